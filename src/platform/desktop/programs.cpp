// Programs started by the workbench: spawned with an argument vector, never through a shell, and
// never waited for.
#include <sys/stat.h>
#include <unistd.h>

#include "base/drives.h"
#include "base/errors.h"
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
  std::vector<std::string> args = command;
  args.front() = program;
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
