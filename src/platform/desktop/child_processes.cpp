#include "platform/desktop/child_processes.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace desktop {

bool start_child(std::vector<std::string> argv, bool search_path, std::function<void(int status)> ended) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  const int failed = search_path ? ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ)
                                 : ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (failed != 0) return false;
  std::thread([pid, ended = std::move(ended)] {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (ended) ended(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }).detach();
  return true;
}

}  // namespace desktop
