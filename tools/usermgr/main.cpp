// oxv-usermgr: the user manager companion program (see user_manager.h).
#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "base/file_size_limit.h"
#include "usermgr/user_manager.h"

namespace {

// A line of standard input; on a terminal the prompt is shown and the typing is not echoed.
std::optional<std::string> read_password(std::string_view prompt) {
  const bool terminal = ::isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    std::cerr << prompt << std::flush;
    ::tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  const bool read = static_cast<bool>(std::getline(std::cin, line));
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << "\n";
  }
  if (!read) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  base::ignore_file_size_signal();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return usermgr::run(args, read_password, std::cout, std::cerr);
}
