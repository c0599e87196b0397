#include "platform/desktop/child_processes.h"

#include <sys/wait.h>

#include <thread>

namespace desktop {

void reap_when_done(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
}

std::optional<int> exit_status_within(pid_t pid, std::chrono::milliseconds limit) {
  constexpr std::chrono::milliseconds kStep{20};
  for (auto waited = std::chrono::milliseconds{0};; waited += kStep) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    if (waited >= limit) break;
    std::this_thread::sleep_for(kStep);
  }
  reap_when_done(pid);
  return std::nullopt;
}

}  // namespace desktop
