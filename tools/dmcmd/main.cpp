// dmcmd: how a user runs Datamine commands through the stand-in and inspects what a step produced.
//
//   dmcmd -C DIR 'command' ...     runs the commands in DIR, in order (from standard input, one per
//                                  line, when none is given); stops at the first that fails
//   dmcmd -C DIR --dump NAME       prints the Datamine file NAME(.dm) of DIR as text
//
// DIR is a Windows path of the drive map ("C:\proj") or a folder of this machine. Commands are not
// run in a project a workbench holds (base/project_lock.h): the holder is named and nothing is
// written; its files can still be dumped. Each command is checked as it comes to be run, against
// every folder it may write in (DIR, and the folder each of its files resolves to: "..\x", another
// drive's path, a link), so a command read from standard input after a workbench took the project
// is refused too. A command shares the folders it writes in from that check until its outputs are
// in place (platform/datamine/command_line_hold.h): several dmcmd may run in one project side by
// side, and a workbench cannot take the project while one of their commands writes there.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_size_limit.h"
#include "platform/datamine.h"
#include "platform/datamine/command_line_hold.h"
#include "platform/datamine/table.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUsage = 2;
constexpr int kFailed = 1;

int usage() {
  std::cerr << "usage: dmcmd -C DIR 'command' ...\n"
               "       dmcmd -C DIR < commands.txt\n"
               "       dmcmd -C DIR --dump NAME\n";
  return kUsage;
}

bool is_windows_path(const std::string& dir) {
  return dir.size() >= 2 && std::isalpha(static_cast<unsigned char>(dir[0])) && dir[1] == ':';
}

// The temporary drive map of a folder outside the map: a folder holding only the link "c" to it,
// made new under a random name (mkdtemp: never one another user made or could guess), and held
// with an flock for as long as this dmcmd runs. It goes when dmcmd ends in any way it can notice: a
// normal end, an error, a misuse, or a signal that stops it (interrupt, termination, hang-up). One
// left by a dmcmd that was killed outright is removed by the next dmcmd: a map of this user's that
// holds its link and that nobody holds locked (the kernel dropped the lock of the killed process).
class ScratchMap {
 public:
  static constexpr const char* kPrefix = "dmcmd-";

  ~ScratchMap() { remove(); }

  // Makes the map for `host` and points the drive map at it.
  void make(const fs::path& host) {
    remove_abandoned();
    auto pattern = (fs::temp_directory_path() / (std::string(kPrefix) + "XXXXXX")).string();
    // The handlers come first: a signal that arrives while the map is being made still removes
    // whatever of it exists.
    active_ = this;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, on_signal);
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a folder in " + pattern + ": " + std::strerror(errno));
    folder_ = pattern;
    folder_text_ = folder_.string();
    link_ = (folder_ / "c").string();
    // Locked before the link is made: a folder with its link is always held while its dmcmd runs.
    lock_fd_ = ::open(folder_text_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (lock_fd_ < 0 || ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0)
      throw std::runtime_error("cannot lock " + folder_text_ + ": " + std::strerror(errno));
    fs::create_directory_symlink(host, folder_ / "c");
    base::set_drives_root(folder_);
  }

  void remove() {
    if (folder_.empty()) return;
    active_ = nullptr;
    ::unlink(link_.c_str());  // the link, not the folder it points to
    ::rmdir(folder_text_.c_str());
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = -1;
    folder_.clear();
  }

 private:
  // Only calls that are safe in a signal handler: unlink the link, remove the folder, end as the
  // signal would have ended the process.
  static void on_signal(int signal) {
    if (active_ && !active_->folder_text_.empty()) {
      ::unlink(active_->link_.c_str());
      ::rmdir(active_->folder_text_.c_str());
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }

  // The maps of dmcmd processes that no longer run: folders of this user's named as dmcmd names
  // them, holding the link "c", that nobody holds locked. Only the link and the folder are removed,
  // never what the link points to.
  static void remove_abandoned() {
    std::error_code ec;
    for (fs::directory_iterator it(fs::temp_directory_path(), ec), end; !ec && it != end; it.increment(ec)) {
      const auto name = it->path().filename().string();
      if (name.rfind(kPrefix, 0) != 0 || name.size() != std::string_view(kPrefix).size() + 6) continue;
      const int fd = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat status {};
      const auto link = it->path() / "c";
      std::error_code ignored;
      if (::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() && fs::is_symlink(link, ignored) &&
          ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(link.c_str());
        ::rmdir(it->path().c_str());
      }
      ::close(fd);
    }
  }

  static inline ScratchMap* active_ = nullptr;
  fs::path folder_;
  std::string link_, folder_text_;
  int lock_fd_ = -1;
};

// Makes DIR the current directory. A folder outside the drive map becomes drive C of a drive map of
// its own, held in `scratch`.
void enter_directory(const std::string& dir, ScratchMap& scratch) {
  if (is_windows_path(dir)) {
    base::ch_drive(dir);
    base::ch_dir(dir);
    return;
  }
  const auto host = fs::canonical(dir);
  if (const auto windows = base::windows_path_in_map(host)) {
    base::ch_drive(*windows);
    base::ch_dir(*windows);
    return;
  }
  scratch.make(host);
  base::ch_dir("C:\\");
}

// The file a dump reads: NAME (".dm" added when it has none) in DIR. A plain name in a folder outside
// the drive map is looked up in the folder itself, as the map would find it (the name as given,
// else the one entry that matches it without regard to case): reading needs no drive map.
fs::path dumped_file(const std::string& dir, const std::string& name, ScratchMap& scratch) {
  const bool has_extension = name.size() > 3 && name.compare(name.size() - 3, 3, ".dm") == 0;
  const std::string file = has_extension ? name : name + ".dm";
  if (!is_windows_path(dir) && file.find_first_of("\\/:") == std::string::npos) {
    const auto host = fs::canonical(dir);
    if (!base::windows_path_in_map(host)) return host / base::existing_name(host, file);
  }
  enter_directory(dir, scratch);
  return base::resolve(file);
}

void dump(const fs::path& file) {
  const auto table = platform::dm::read_table_file(file);
  // Implicit fields, one value for the file, are shown once, before the records.
  std::vector<std::size_t> columns;
  std::string implicit;
  for (std::size_t f = 0; f < table.field_count(); ++f) {
    const auto& field = table.field(f);
    if (!field.implicit) {
      columns.push_back(f);
      continue;
    }
    const auto value = field.type == platform::dm::FieldType::Alpha
                           ? field.default_text
                           : platform::dm::format_number(field.default_number);
    implicit += (implicit.empty() ? " " : ", ") + field.name + "=" + value;
  }
  std::cout << "# " << table.rows() << " records:";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto& field = table.field(columns[i]);
    std::cout << (i ? ", " : " ") << field.name << " "
              << (field.type == platform::dm::FieldType::Alpha ? "A" + std::to_string(field.width)
                                                               : std::string("N"));
  }
  std::cout << "\n";
  if (!implicit.empty()) std::cout << "# implicit:" << implicit << "\n";
  for (std::size_t i = 0; i < columns.size(); ++i)
    std::cout << (i ? "," : "") << table.field(columns[i]).name;
  std::cout << "\n";
  for (std::size_t r = 0; r < table.rows(); ++r) {
    for (std::size_t i = 0; i < columns.size(); ++i)
      std::cout << (i ? "," : "") << table.value_text(columns[i], r);
    std::cout << "\n";
  }
}

constexpr const char* kLookStill = "can still be looked at (dmcmd -C DIR --dump NAME).";

// Refuses to write in the current directory while a program holds it as its project; every command
// is checked again, against every folder it may write in, when it comes to be run, and holds those
// folders until its outputs are in place.
void check_not_held(const std::string& dir) {
  if (const auto refusal = platform::dm::held_project_refusal(dir, base::resolve(base::cur_dir()));
      !refusal.empty())
    throw std::runtime_error(refusal + ". Nothing was run; its files " + kLookStill);
  platform::dm::hold_written_projects(base::resolve(base::cur_dir()),
                                      std::string(". Its files ") + kLookStill);
}

bool run_one(platform::DatamineObject& dm, const std::string& command) {
  try {
    dm.ParseCommand(command);
    return true;
  } catch (const base::RuntimeError& e) {
    std::cerr << "dmcmd: " << e.description() << "\n";
    return false;
  }
}

int run(const std::vector<std::string>& commands) {
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  for (const auto& command : commands)
    if (!run_one(*dm, command)) return kFailed;
  return 0;
}

// The commands of standard input, one a line, each run as it is read.
int run_standard_input() {
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (!run_one(*dm, line)) return kFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  base::ignore_file_size_signal();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || args[0] != "-C") return usage();
  ScratchMap scratch;
  int result = 0;
  try {
    if (args.size() >= 3 && args[2] == "--dump") {
      if (args.size() != 4) return usage();
      dump(dumped_file(args[1], args[3], scratch));
    } else {
      enter_directory(args[1], scratch);
      check_not_held(args[1]);
      std::vector<std::string> commands(args.begin() + 2, args.end());
      result = commands.empty() ? run_standard_input() : run(commands);
    }
  } catch (const base::RuntimeError& e) {
    std::cerr << "dmcmd: " << e.description() << "\n";
    result = kFailed;
  } catch (const std::exception& e) {
    std::cerr << "dmcmd: " << e.what() << "\n";
    result = kFailed;
  }
  return result;
}
