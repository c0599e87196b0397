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
#include <cctype>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/file_size_limit.h"
#include "base/lock_wait.h"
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

// Refuses DIR when this user may not open it (another member's, made at umask 077): whose it is and
// what to ask, where the system would say only that it was not found or not permitted.
void refuse_unopened(const fs::path& host) {
  if (const auto why = base::unentered_folder_reason(host); !why.empty())
    throw std::runtime_error(why + ". Nothing was run");
}

// Makes DIR the current directory. A folder outside the drive map becomes drive C of a map of that
// one drive, held in this process: nothing is made on disk, so nothing is left behind however dmcmd
// ends.
void enter_directory(const std::string& dir) {
  if (is_windows_path(dir)) {
    refuse_unopened(base::resolve(dir));
    base::ch_drive(dir);
    base::ch_dir(dir);
    return;
  }
  refuse_unopened(dir);
  const auto host = fs::canonical(dir);
  if (const auto windows = base::windows_path_in_map(host)) {
    base::ch_drive(*windows);
    base::ch_dir(*windows);
    return;
  }
  base::map_one_drive(host);
}

// The file a dump reads: NAME (".dm" added when it has none) in DIR.
fs::path dumped_file(const std::string& dir, const std::string& name) {
  const bool has_extension = name.size() > 3 && name.compare(name.size() - 3, 3, ".dm") == 0;
  enter_directory(dir);
  return base::resolve(has_extension ? name : name + ".dm");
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

// A command that waits on another program's lock for longer than a moment says so once, on the
// standard error stream, so that a script's person does not take the wait for a hang: what it waits
// for, whose the lock is, how long it may wait, and that Ctrl+C stops it (nothing is written yet).
class LockWaitTold : public base::LockWaitShown {
 public:
  bool waiting(const base::LockWait& wait) override {
    if (told_) return true;
    told_ = true;
    std::cerr << "dmcmd: waiting for " << wait.what << ", which another program is using"
              << (wait.holder.empty() ? "" : ": " + wait.holder) << "; refused if it is not free after "
              << std::chrono::duration_cast<std::chrono::seconds>(wait.limit).count()
              << " seconds (Ctrl+C stops waiting; nothing of this command is written yet)\n";
    return true;
  }
  void ended() override { told_ = false; }

 private:
  bool told_ = false;
};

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
  LockWaitTold lock_wait;
  base::set_lock_wait_shown(&lock_wait);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || args[0] != "-C") return usage();
  int result = 0;
  try {
    if (args.size() >= 3 && args[2] == "--dump") {
      if (args.size() != 4) return usage();
      dump(dumped_file(args[1], args[3]));
    } else {
      enter_directory(args[1]);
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
