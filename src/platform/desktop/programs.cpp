// Programs started by the workbench: spawned with an argument vector, never through a shell, and
// never waited for.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/drives.h"
#include "base/errors.h"
#include "base/private_place.h"
#include "platform/desktop.h"
#include "platform/desktop/child_processes.h"

namespace desktop {

namespace {

ProgramStarter& starter() {
  static ProgramStarter s;
  return s;
}

bool spawn_program(const std::vector<std::string>& command, WindowStyle) {
  if (command.empty()) return false;
  std::string program;
  try {
    program = base::resolve(command.front()).string();
  } catch (const base::RuntimeError&) {
    return false;
  }
  struct stat info {};
  if (::stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(program.c_str(), X_OK) != 0)
    return false;
  // A program another user could replace, or put another in its place, is not run: it would run as
  // this person, handed what the caller passes (a user's name, the users database's path). Checked as
  // opened (base/private_place.h), then started by the path of the file checked, in folders nobody
  // else may change.
  static const base::PrivateFileWords words{"the program", "change it to run what they like as you",
                                            "put a program of their own in its place, to be run as you", ""};
  // Opened only to be checked and named, never read: a program its owner let others run but not read
  // (chmod 711) starts as well.
  const base::PrivateFile checked = base::open_private_file(program, O_PATH, words);
  std::vector<std::string> args = command;
  args.front() = checked.real().string();
  return start_child(std::move(args), false);
}

}  // namespace

bool start_program(const std::vector<std::string>& command, WindowStyle style) {
  return starter() ? starter()(command, style) : spawn_program(command, style);
}

void set_program_starter(ProgramStarter s) {
  starter() = std::move(s);
}

std::optional<std::string> registry_value(Hive, std::string_view, std::string_view) {
  return std::nullopt;
}

}  // namespace desktop
