#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "base/file_pieces.h"
#include "base/file_size_limit.h"
#include "base/kept_folder.h"
#include "base/login_names.h"
#include "base/made_mode.h"
#include "base/project_gate.h"
#include "base/shown_path.h"

namespace base {

namespace {

// A name taken already is tried again under another tag; so many taken ones mean something else is
// wrong.
constexpr int kMostTries = 100;

}  // namespace

std::string failure_reason(int error) {
  // A file-size limit (EFBIG, file_size_limit.h) is told as that limit: there may be room on the disk.
  if (error == EFBIG) return file_size_limit_reason();
  // A quota used up is the user's share of the disk, not the disk: freeing the disk's space would
  // not help, freeing the user's own files (or a larger quota) would.
  if (error == EDQUOT) return "your disk quota is used up (" + std::system_category().message(error) + ")";
  return error == ENOSPC ? "the disk is full (" + std::system_category().message(error) + ")"
                         : std::system_category().message(error);
}

std::string write_failure(const std::filesystem::path& target, const std::string& why) {
  return "file " + target.filename().string() + " cannot be written: " + why;
}

std::string write_failure(const std::filesystem::path& target, int error) {
  return write_failure(target, failure_reason(error));
}

namespace {

// The group a file of another user's is best shared in: the folder's group when this user is in it (a
// team's setgid folder gives it to what is made there), else a group its owner and this user are both
// in; nothing when none is known.
std::optional<gid_t> group_to_share_in(const std::filesystem::path& path, const struct stat& status) {
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  struct stat folder_status {};
  if (::stat(folder.c_str(), &folder_status) == 0 && in_group(folder_status.st_gid))
    return folder_status.st_gid;
  for (const gid_t group : groups_of(status.st_uid))
    if (in_group(group)) return group;
  return std::nullopt;
}

// `why` with what to ask of `asked` for the file or folder of `status` at `path`, named `named` in the
// commands: that the group (which lacks `lacks` of its bits) may `let`, where this user is in its
// group; else that it is first given to a group the two share.
std::string group_ask(const std::string& why, const std::string& asked, const std::filesystem::path& path,
                      const struct stat& status, const std::string& lacks, const std::string& let,
                      const std::string& named) {
  const std::string chmod = lacks.empty() ? "" : "chmod g+" + lacks + " " + named;
  if (in_group(status.st_gid))
    return lacks.empty() ? why : why + ": ask " + asked + " to let the group " + let + " (" + chmod + ")";
  const auto group = group_to_share_in(path, status);
  if (!group)
    return why + ": ask " + asked + " to give it to a group you both belong to" +
           (lacks.empty() ? "" : " and let the group " + let);
  const auto group_shown = group_name(*group).value_or(std::to_string(*group));
  return why + ": ask " + asked + " to give it to the group " + group_shown +
         (lacks.empty() ? "" : " and let the group " + let) + " (chgrp " + group_shown + " " + named +
         (chmod.empty() ? "" : "; " + chmod) + ")";
}

}  // namespace

std::string not_yours_reason(const std::filesystem::path& path, const struct stat& status) {
  const auto owner = login_name(status.st_uid).value_or("user " + std::to_string(status.st_uid));
  const auto name = path.filename().string();
  const bool readable = ::access(path.c_str(), R_OK) == 0;
  std::string why = "made by " + owner +
                    (readable ? "; you may read it, not write it" : "; you may neither read nor write it");
  // What the group lacks to share the file, both reading and writing: asked for one alone, the owner
  // would leave the group a file it may write and not read (0620), or read and not write.
  std::string lacks = (status.st_mode & S_IRGRP) ? "" : "r";
  if (!(status.st_mode & S_IWGRP)) lacks += "w";
  const std::string let = lacks == "rw" ? "read and write it" : lacks == "r" ? "read it" : "write it";
  // The group the file is in lets this user at it once its owner lets the group; a file of a group
  // this user is not in is first given to a group the two share.
  return group_ask(why, owner, path, status, lacks, let, name);
}

namespace {

// The folder as its owner reaches it, for the command they are asked to run: its real path, not the
// path of this user's own drive map (a link in a private folder the owner cannot open).
std::string reached_by_owner(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto real = std::filesystem::canonical(folder, ec);
  return ec ? folder.string() : real.string();
}

// Who is asked to change a folder: its owner, or the administrator for one of the superuser's.
std::string asked_of(uid_t owner) {
  if (owner == 0) return "the administrator";
  return login_name(owner).value_or("user " + std::to_string(owner));
}

// What the group lacks of `wanted` ("rwx" in order) in a folder of `status`.
std::string group_lacks(const struct stat& status, const std::string& wanted) {
  std::string lacks;
  if (wanted.find('r') != std::string::npos && !(status.st_mode & S_IRGRP)) lacks += "r";
  if (wanted.find('w') != std::string::npos && !(status.st_mode & S_IWGRP)) lacks += "w";
  if (wanted.find('x') != std::string::npos && !(status.st_mode & S_IXGRP)) lacks += "x";
  return lacks;
}

// The folder of `status` at `folder`, named as `subject` ("its folder"), with whose it is, what this
// user may not do in it (`refused`: "you may not write in it") and what to ask its owner for the group
// (`let`: "write in it", needing `wanted` of the group's bits).
std::string folder_ask(const std::string& subject, const std::filesystem::path& folder,
                       const struct stat& status, const std::string& refused, const std::string& let,
                       const std::string& wanted) {
  const auto shown = subject + " " + shown_path(folder);
  const auto owner = login_name(status.st_uid).value_or("user " + std::to_string(status.st_uid));
  const std::string why = shown + " is " + owner + "'s, and " + refused;
  return group_ask(why, asked_of(status.st_uid), folder, status, group_lacks(status, wanted), let,
                   reached_by_owner(folder));
}

}  // namespace

std::string closed_folder_reason(const std::filesystem::path& path) {
  const auto folder = path.empty() ? std::filesystem::path(".") : path;
  if (::access(folder.c_str(), W_OK | X_OK) == 0 || errno != EACCES) return {};
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return {};
  if (status.st_uid == ::geteuid()) return "its folder " + shown_path(folder) + " is read-only";
  // What the group lacks to make files there: writing, and passing through to them.
  return folder_ask("its folder", folder, status, "you may not write in it", "write in it", "wx");
}

std::string unentered_folder_reason(const std::filesystem::path& folder) {
  if (::access(folder.c_str(), R_OK | X_OK) == 0 || errno != EACCES) return {};
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid == ::geteuid())
    return {};
  // A team's project is read, written and passed through by every member.
  return folder_ask("the folder", folder, status, "you may not open it", "read, write and open it", "rwx");
}

std::string read_failure(const std::filesystem::path& path, int error) {
  struct stat status {};
  const auto why = error == EACCES && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                           status.st_uid != ::geteuid()
                       ? not_yours_reason(path, status)
                       : failure_reason(error);
  return "file " + path.filename().string() + " cannot be read: " + why;
}

namespace {

// A file and its folder that one member made and the group may read and not write, as a team's
// project made at umask 022 is: one ask of that member for both, "made by ana, as its folder C:\x
// is; you may read them, not write them: ask ana to let the group write both (chmod g+w /srv/x
// /srv/x/B.dm)", where two asks of the same person would tell the one fault twice. "" otherwise.
std::string one_ask_for_both(const std::filesystem::path& path, const struct stat& status) {
  const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  struct stat folder_status {};
  if (::stat(folder.c_str(), &folder_status) != 0 || folder_status.st_uid != status.st_uid ||
      !in_group(status.st_gid) || !in_group(folder_status.st_gid) || !(status.st_mode & S_IRGRP) ||
      (status.st_mode & S_IWGRP) || (folder_status.st_mode & (S_IWGRP | S_IXGRP)) != S_IXGRP)
    return {};
  const auto owner = login_name(status.st_uid).value_or("user " + std::to_string(status.st_uid));
  const auto reached = reached_by_owner(folder);
  return "made by " + owner + ", as its folder " + shown_path(folder) +
         " is; you may read them, not write them: ask " + asked_of(status.st_uid) +
         " to let the group write both (chmod g+w " + reached + " " +
         (std::filesystem::path(reached) / path.filename()).string() + ")";
}

}  // namespace

std::string read_only_reason(const std::filesystem::path& path, const struct stat& status) {
  // Read-only is the owner's word (no write bit at all) or the disk's (mounted read-only); a file
  // that only another user may write is told as theirs, with what to ask them.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return "it is read-only";
  if (::access(path.c_str(), W_OK) != 0) {
    if (errno != EACCES) return "it is read-only";
    // A file is written anew beside itself and put in its place: a folder closed to this user keeps
    // it as well, and is named, so that letting the file be written is not all that is asked.
    const auto folder = closed_folder_reason(path.parent_path());
    if (folder.empty()) return not_yours_reason(path, status);
    if (const auto both = one_ask_for_both(path, status); !both.empty()) return both;
    return not_yours_reason(path, status) + "; " + folder;
  }
  return {};
}

std::string read_only_reason(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  return read_only_reason(path, status);
}

namespace {

// The target once the project's gate lets it be written (project_gate.h), and the folder a command
// line keeps still stands at its name (kept_folder.h): a refused one is refused before anything, the
// writers' lock among it, is made beside it.
std::filesystem::path gated(std::filesystem::path target) {
  auto why = project_write_refusal(target);
  if (why.empty()) why = kept_folder_refusal(target);
  if (!why.empty()) throw std::runtime_error(write_failure(target, why));
  return target;
}

// The target's folder as the walk reaches it; one that cannot be reached is refused before anything
// is made there.
PlacedFile placed_in_folder(const std::filesystem::path& target) {
  PlacedFile placed(target);
  if (!placed.reached()) {
    const auto folder = placed.error() == EACCES ? closed_folder_reason(target.parent_path()) : std::string();
    throw std::runtime_error(write_failure(target, folder.empty() ? placed.why() : folder));
  }
  return placed;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target, ScratchKind kind, TagSource tags)
    : target_(gated(std::move(target))), placed_(placed_in_folder(target_)), lock_(target_) {
  // An output takes the place of the plain file at its name only when that file may be written,
  // and then with its permissions: a file the user shared with the group stays shared. Whatever
  // else stands there (a link) is replaced, never followed. Checked under the writers' lock.
  struct stat earlier {};
  const bool replaces =
      kind == ScratchKind::Part &&
      ::fstatat(placed_.folder(), placed_.name().c_str(), &earlier, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(earlier.st_mode);
  if (replaces) {
    if (const auto why = read_only_reason(target_, earlier); !why.empty())
      throw std::runtime_error(write_failure(target_, why));
  }
  // The first writer of the target while this process holds its lock clears what killed writers
  // left: nothing of this process's can be among it yet.
  lock_.remove_leftovers_once();
  // Private while it is written: nobody reads a half-written output or a sort's run. A part file
  // is given the output's mode when it becomes the output: the earlier file's, or what the umask
  // leaves of 0666 (made_mode.h), so that a team's folder at umask 002 lets every member write it.
  final_mode_ = replaces ? earlier.st_mode & 07777 : made_mode();
  int error = EEXIST;
  for (int tries = 0; fd_ < 0 && error == EEXIST && tries < kMostTries; ++tries) {
    scratch_name_ = scratch_path(placed_.name(), kind, tags()).string();
    fd_ = ::openat(placed_.folder(), scratch_name_.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivate);
    error = errno;
  }
  temporary_ = (target_.parent_path() / scratch_name_).string();
  if (fd_ < 0) {
    const auto folder = error == EACCES ? closed_folder_reason(target_.parent_path()) : std::string();
    throw std::runtime_error(folder.empty() ? write_failure(target_, error) : write_failure(target_, folder));
  }
  // Held while the file lives: a scratch file nobody holds is a leftover (leftovers.h). The file is
  // new, so nobody else holds it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) fail(errno);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) {
    ::unlinkat(placed_.folder(), scratch_name_.c_str(), 0);
    ::close(fd_);
  }
}

void AtomicFile::fail(int error) {
  ::unlinkat(placed_.folder(), scratch_name_.c_str(), 0);
  ::close(fd_);
  fd_ = -1;
  throw std::runtime_error(write_failure(target_, error));
}

void AtomicFile::set_permissions(unsigned mode) {
  final_mode_ = static_cast<mode_t>(mode) & 07777;
}

void AtomicFile::write(const void* data, std::size_t size) {
  write({{const_cast<void*>(data), size}});
}

void AtomicFile::write(std::vector<iovec> pieces) {
  if (const int error = write_pieces(fd_, -1, std::move(pieces))) fail(error);
}

void AtomicFile::write_at(std::uint64_t offset, const void* data, std::size_t size) {
  write_at(offset, {{const_cast<void*>(data), size}});
}

void AtomicFile::write_at(std::uint64_t offset, std::vector<iovec> pieces) {
  if (const int error = write_pieces(fd_, static_cast<std::int64_t>(offset), std::move(pieces))) fail(error);
}

void AtomicFile::commit() {
  // Some file systems (NFS among them) report a full disk only when the file is closed. Once closed
  // the file's flock is gone; the lock of the target's writers still keeps every other writer from
  // taking it for a leftover until it is renamed.
  const int fd = fd_;
  fd_ = -1;
  int error = ::fchmod(fd, final_mode_) == 0 ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // Not put in a kept folder renamed away while the output was made: it may hold what was read from
  // the folder put at its name.
  const auto moved = error == 0 ? kept_folder_refusal(target_) : std::string();
  // rename() replaces whatever the target's name holds, a link included, without following it.
  if (error == 0 && moved.empty() &&
      ::renameat(placed_.folder(), scratch_name_.c_str(), placed_.folder(), placed_.name().c_str()) != 0)
    error = errno;
  if (error != 0 || !moved.empty()) {
    ::unlinkat(placed_.folder(), scratch_name_.c_str(), 0);
    throw std::runtime_error(moved.empty() ? write_failure(target_, error) : write_failure(target_, moved));
  }
  note_put_in_place(target_);
}

}  // namespace base
