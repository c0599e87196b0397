#include "base/drives.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/folder_names.h"
#include "base/input_file.h"
#include "base/project_gate.h"
#include "base/project_lock.h"
#include "base/removal.h"
#include "base/text_rules.h"
#include "base/user_folders.h"
#include "base/walked_names.h"

namespace fs = std::filesystem;

namespace base {
namespace {

constexpr int kDeviceUnavailable = 68;

// Whole, as every path the map gives must be: a command line works in the folder it keeps
// (kept_folder.h), and a relative name would be looked up there.
fs::path default_root() {
  if (const char* env = std::getenv("OXV_DRIVES"); env && *env) {
    std::error_code ec;
    const auto whole = fs::absolute(env, ec);
    return ec ? fs::path(env) : whole;
  }
  return user_data_folder() / "drives";
}

struct DriveState {
  fs::path root;       // found on first use: error 76 when the environment names no folder for it
  fs::path one_drive;  // drive C's folder while the map is that one drive's; empty otherwise
  char current = 'c';
  std::map<char, std::vector<std::string>> current_dirs;  // names below each drive's root
  // The current directory's host folder, made the first time it is asked after the directory or
  // the map changed (current_folder()); empty until then.
  fs::path current_folder;
};

DriveState& unrooted_state() {
  static DriveState s;
  return s;
}

DriveState& state() {
  DriveState& s = unrooted_state();
  if (s.root.empty() && s.one_drive.empty()) s.root = default_root();
  return s;
}

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool has_drive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

std::vector<std::string> split_names(std::string_view path) {
  std::vector<std::string> names;
  std::string name;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!name.empty()) names.push_back(std::move(name));
      name.clear();
    } else {
      name += c;
    }
  }
  if (!name.empty()) names.push_back(std::move(name));
  return names;
}

// Whether the walk of every name reaches a file of `type` (S_IFREG, S_IFDIR) at `host` (walked_names.h).
bool reached_as(const fs::path& host, mode_t type) {
  const auto reached = status_at(host);
  return reached.reached() && (reached.status.st_mode & S_IFMT) == type;
}

// Whether something stands at `host`, links followed.
bool stands_on_disk(const char* host) {
  struct stat status {};
  return ::stat(host, &status) == 0;
}

// The entry of `folder` whose name matches `name` without regard to case, for a name that does not
// stand there as given; the name itself when none does.
std::string name_matched_in(const fs::path& folder, const std::string& name) {
  std::string found = name;
  for_each_name_in(folder, name.size(), name.size(), [&](std::string_view candidate) {
    if (!iequals(candidate, name)) return true;
    found = candidate;
    return false;
  });
  return found;
}

// A drive the map does not hold is refused as Windows refuses a drive that does not exist, rather
// than made on the fly.
[[noreturn]] void refuse_missing_drive(char letter) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  raise_error(kDeviceUnavailable, std::string("drive ") + upper + ": does not exist");
}

// The folder the map's paths are named from: the one drive's folder, or the folder of the drives.
const fs::path& map_folder() {
  const DriveState& s = state();
  return s.one_drive.empty() ? s.root : s.one_drive;
}

// Where a drive's folder lies in the map, whether it is there or not. A map of one drive has no
// place for another letter.
fs::path drive_root(char letter) {
  const DriveState& s = state();
  if (s.one_drive.empty()) return s.root / std::string(1, lower(letter));
  if (lower(letter) != 'c') refuse_missing_drive(letter);
  return s.one_drive;
}

// The folder of a drive the map holds; drive C is always there. Another letter without a folder
// is refused.
fs::path mapped_folder(char letter) {
  const fs::path folder = drive_root(letter);
  std::error_code ec;
  if (lower(letter) != 'c' && !fs::is_directory(folder, ec)) refuse_missing_drive(letter);
  return drive_folder(letter);
}

// `folder` with `name` added below it, as fs::path's "/" adds it.
void add_name(std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  folder += name;
}

// Each name is matched from the deepest folder that stands on disk with every name as given: a path
// that stands whole, as nearly every one a command names does, takes one look, and one that does not
// takes a look at each folder up from its end until one stands. The names below that folder are
// matched without regard to case, one folder at a time.
fs::path host_path(const WinPath& path) {
  if (path.names.empty()) return mapped_folder(path.drive);
  std::string host = drive_root(path.drive).native();
  std::vector<std::size_t> ends;  // where the text of each leading name ends
  for (const auto& name : path.names) {
    add_name(host, name);
    ends.push_back(host.size());
  }
  std::size_t as_given = ends.size();  // leading names that stand on disk as given
  for (; as_given > 0; --as_given) {
    host.resize(ends[as_given - 1]);
    if (stands_on_disk(host.c_str())) break;
  }
  if (as_given == ends.size()) return host;
  // A name that stands below the drive's folder shows the drive mapped; with none, the map is asked
  // (and C's folder made).
  if (as_given == 0) host = mapped_folder(path.drive).native();
  for (std::size_t i = as_given; i < path.names.size(); ++i) {
    // The first name below is known not to stand as given: its folder is looked through at once.
    add_name(host, i == as_given ? name_matched_in(host, path.names[i]) : existing_name(host, path.names[i]));
  }
  return host;
}

}  // namespace

std::string existing_name(const fs::path& folder, const std::string& name) {
  if (stands_on_disk((folder / name).c_str())) return name;
  return name_matched_in(folder, name);
}

fs::path drives_root() {
  return state().root;
}

namespace {

void reset_map(const fs::path& root, const fs::path& one_drive) {
  DriveState& s = unrooted_state();
  s.root = root;
  s.one_drive = one_drive;
  s.current = 'c';
  s.current_dirs.clear();
  s.current_folder.clear();
}

}  // namespace

void set_drives_root(const fs::path& root) {
  reset_map(root, {});
}

void map_one_drive(const fs::path& folder) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec);
  reset_map({}, ec ? folder : absolute);
}

bool one_drive_mapped() {
  return !unrooted_state().one_drive.empty();
}

fs::path drive_folder(char letter) {
  fs::path folder = drive_root(letter);
  // The one drive's folder is the person's own: it is never made.
  if (one_drive_mapped()) return folder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

std::vector<char> mapped_drives() {
  std::vector<char> letters{'c'};
  if (one_drive_mapped()) return letters;
  std::error_code ec;
  for (fs::directory_iterator it(state().root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code entry;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])) && it->is_directory(entry) &&
        !entry)
      letters.push_back(lower(name[0]));
  }
  std::sort(letters.begin(), letters.end());
  letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
  return letters;
}

std::string WinPath::text() const {
  std::string out(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive))));
  out += ":";
  if (names.empty()) return out + "\\";
  for (const auto& name : names) out += "\\" + name;
  return out;
}

WinPath absolute_path(std::string_view path) {
  if (!path.empty() && path[0] == '/')
    raise_error(err::kBadFileName, "The path \"" + std::string(path) + "\" is a host path, not a drive path");
  WinPath out;
  std::string_view rest = path;
  if (has_drive(path)) {
    out.drive = lower(path[0]);
    rest = path.substr(2);
  } else {
    out.drive = state().current;
  }
  const bool rooted = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  if (!rooted) out.names = state().current_dirs[out.drive];
  for (auto& name : split_names(rest)) {
    if (name == ".") continue;
    if (name == "..") {
      if (out.names.empty())
        raise_error(err::kBadFileName, "The path \"" + std::string(path) + "\" leads outside its drive");
      out.names.pop_back();
      continue;
    }
    out.names.push_back(std::move(name));
  }
  return out;
}

fs::path resolve(std::string_view path) {
  return host_path(absolute_path(path));
}

namespace {

// The Windows path on drive `letter` of `full` when it lies in the drive's folder `folder` (both
// absolute and normal); nothing otherwise.
std::optional<WinPath> path_in_drive(const fs::path& full, const fs::path& folder, char letter) {
  const fs::path relative = full.lexically_relative(folder);
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  WinPath out{letter, {}};
  for (const auto& part : relative)
    if (part != ".") out.names.push_back(part.string());
  return out;
}

// The Windows path of `full` when it lies in the map whose folder is `map`: the one drive's folder,
// or the folder of the drives (a drive letter's folder of it; the folder itself and its other
// entries have none). Nothing otherwise.
std::optional<WinPath> path_in_map(const fs::path& full, const fs::path& map) {
  if (one_drive_mapped()) return path_in_drive(full, map, 'c');
  const fs::path relative = full.lexically_relative(map);
  const std::string drive = relative.empty() ? std::string() : relative.begin()->string();
  if (drive.size() != 1 || !std::isalpha(static_cast<unsigned char>(drive[0]))) return std::nullopt;
  return path_in_drive(full, map / drive, lower(drive[0]));
}

bool climbs(const fs::path& path) {
  return std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

}  // namespace

std::string windows_path(const fs::path& host) {
  if (auto path = windows_path_in_map(host)) return std::move(*path);
  raise_error(err::kBadFileName, "The path \"" + host.string() + "\" is outside the drive map");
}

std::optional<std::string> windows_path_in_map(const fs::path& host) {
  // A folder reached through a link in the map (C:\oxvdemo a link to a folder elsewhere) keeps the
  // names it was reached by, as Windows keeps them: the path is taken as written first. A ".."
  // after a link leads elsewhere than it reads, so a path with one is taken as it resolves.
  const fs::path written = fs::absolute(host);
  if (!climbs(written))
    if (const auto path =
            path_in_map(written.lexically_normal(), fs::absolute(map_folder()).lexically_normal()))
      return path->text();
  // A path whose links cannot be followed (a loop) lies nowhere in the map.
  std::error_code host_error, root_error;
  const auto real_host = fs::weakly_canonical(host, host_error);
  const auto real_root = fs::weakly_canonical(map_folder(), root_error);
  if (!host_error && !root_error)
    if (const auto path = path_in_map(real_host, real_root)) return path->text();
  return std::nullopt;
}

char cur_drive() {
  return state().current;
}

fs::path current_folder() {
  // Made once for each directory entered: a command line asks with every command.
  DriveState& s = state();
  if (!s.current_folder.empty()) return s.current_folder;
  const auto& names = s.current_dirs[s.current];
  if (names.empty()) {
    s.current_folder = mapped_folder(s.current);
  } else {
    std::string host = drive_root(s.current).native();
    for (const auto& name : names) add_name(host, name);
    s.current_folder = std::move(host);
  }
  return s.current_folder;
}

std::string cur_dir(char drive) {
  WinPath p;
  p.drive = drive ? lower(drive) : state().current;
  p.names = state().current_dirs[p.drive];
  return p.text();
}

void ch_drive(std::string_view drive) {
  if (drive.empty()) return;
  const char letter = lower(drive[0]);
  const auto drives = mapped_drives();
  if (!std::isalpha(static_cast<unsigned char>(letter)) ||
      std::find(drives.begin(), drives.end(), letter) == drives.end())
    raise_error(kDeviceUnavailable, "Device unavailable");
  DriveState& s = state();
  s.current = letter;
  s.current_folder.clear();
}

void ch_dir(std::string_view path) {
  const WinPath p = absolute_path(path);
  if (!reached_as(host_path(p), S_IFDIR)) raise_error(err::kPathNotFound);
  // Keep the names as they stand on disk, so CurDir shows the folder's own spelling.
  WinPath on_disk{p.drive, {}};
  fs::path host = mapped_folder(p.drive);
  for (const auto& name : p.names) {
    on_disk.names.push_back(existing_name(host, name));
    host /= on_disk.names.back();
  }
  DriveState& s = state();
  s.current_dirs[p.drive] = on_disk.names;
  s.current_folder.clear();
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  // "name.*" also matches a name without any extension.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos && wildcard_match(pattern.substr(0, pattern.size() - 2), name))
    return true;
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || std::tolower(static_cast<unsigned char>(pattern[p])) ==
                                                        std::tolower(static_cast<unsigned char>(name[n])))) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> matching_files(std::string_view pattern) {
  WinPath p = absolute_path(pattern);
  if (p.names.empty()) return {};
  const std::string name_pattern = p.names.back();
  p.names.pop_back();
  std::vector<std::string> names;
  // Listed as the walk of every name reaches the folder (walked_names.h): a link that cannot be
  // followed (a loop, one leading nowhere, one its maker may not read) is no file: it is passed over.
  for (auto& listed : list_folder(host_path(p)).names)
    // The lock of the program that holds the project is its own, not a file of the project.
    if (S_ISREG(listed.status.st_mode) && listed.name != kProjectLockFileName &&
        wildcard_match(name_pattern, listed.name))
      names.push_back(std::move(listed.name));
  std::sort(names.begin(), names.end());
  return names;
}

bool file_exists(std::string_view path) {
  return reached_as(resolve(path), S_IFREG);
}

bool dir_exists(std::string_view path) {
  return reached_as(resolve(path), S_IFDIR);
}

namespace {

// Raises 75 when the project's gate keeps `path` from being changed now (project_gate.h): "file
// _t1.dm cannot be deleted: the project c:\proj is open in another program: ...".
void through_gate(const fs::path& path, const char* kind, const char* cannot) {
  if (const auto why = project_write_refusal(path); !why.empty())
    raise_error(err::kPathFileAccessError,
                std::string(kind) + " " + path.filename().string() + " " + cannot + ": " + why);
}

}  // namespace

void kill(std::string_view pattern) {
  WinPath p = absolute_path(pattern);
  const auto names = matching_files(pattern);
  if (names.empty()) raise_error(err::kFileNotFound);
  p.names.pop_back();
  const fs::path folder = host_path(p);
  for (const auto& name : names) {
    // A file its owner made read-only is kept, as every writer keeps it: the person made it so to
    // keep it from being written over, which a delete before a write would get round.
    const auto removal = remove_file(folder / name, ReadOnly::Kept);
    if (removal.error != 0) raise_error(err::kPermissionDenied);
    if (!removal.why_not.empty()) raise_error(err::kPathFileAccessError, removal.refusal(name));
  }
}

void file_copy(std::string_view from, std::string_view to) {
  InputFile in(resolve(from));
  if (in.absent()) raise_error(err::kFileNotFound);
  if (!in.is_open())
    raise_error(err::kPathFileAccessError, "Cannot copy \"" + std::string(from) + "\": " + in.refusal());
  FileWriter out(resolve(to), WriteMode::Replace);
  std::string piece(1 << 16, '\0');
  while (const auto got = in.read(piece.data(), piece.size())) out.write(std::string_view(piece.data(), got));
  out.commit();
}

void mk_dir(std::string_view path) {
  const fs::path host = resolve(path);
  through_gate(host, "folder", "cannot be made");
  // Made in its folder as the walk reached it (walked_names.h).
  const PlacedFile placed(host);
  if (!placed.reached()) {
    if (!placed.refusal().empty())
      raise_error(err::kPathFileAccessError,
                  "folder " + host.filename().string() + " cannot be made: " + placed.refusal());
    raise_error(err::kPathNotFound);
  }
  if (::mkdirat(placed.folder(), placed.name().c_str(), 0777) == 0) return;
  raise_error(errno == EEXIST ? err::kPathFileAccessError : err::kPathNotFound);
}

void rename_path(std::string_view from, std::string_view to) {
  const fs::path source = resolve(from);
  const auto at_source = status_at(source);
  if (!at_source.reached()) raise_error(err::kFileNotFound);
  const fs::path target = resolve(to);
  through_gate(source, "file", "cannot be renamed");
  through_gate(target, "file", "cannot be written");
  // Another name for the same file is renamed to it: "Name a As A".
  if (const auto at_target = status_at(target);
      at_target.error != ENOENT &&
      !(at_target.reached() && at_target.status.st_dev == at_source.status.st_dev &&
        at_target.status.st_ino == at_source.status.st_ino))
    raise_error(58, "File already exists");
  if (const auto why = rename_file(source, target); !why.empty()) raise_error(err::kPathFileAccessError, why);
}

std::uintmax_t file_len(std::string_view path) {
  const fs::path host = resolve(path);
  const auto reached = status_at(host);
  // A link not followed is told as the readers tell it, not as a file that is not there.
  if (!reached.refusal.empty())
    raise_error(err::kPathFileAccessError,
                "file " + host.filename().string() + " cannot be read: " + reached.refusal);
  if (!reached.reached() || !S_ISREG(reached.status.st_mode)) raise_error(err::kFileNotFound);
  return static_cast<std::uintmax_t>(reached.status.st_size);
}

}  // namespace base
