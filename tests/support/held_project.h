#pragma once
// A program holding a project folder in a process of its own, as another workbench would, until it
// is let go (it lets the project go as a program ending does) or killed (it dies holding it, and its
// lock file stays). The holder is GEO on ws-07, since 06:10:00; its process is the holder's number.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/made_mode.h"
#include "base/project_lock.h"

namespace testing_support {

class HeldProject {
 public:
  // `umask` is the one the holder's user works under.
  explicit HeldProject(const std::filesystem::path& folder, mode_t umask = 022) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      base::set_umask(umask);
      ::close(ready[0]);
      // Until SIGTERM (let go: the lock goes as at a program's end) or SIGKILL.
      sigset_t wait_for;
      sigemptyset(&wait_for);
      sigaddset(&wait_for, SIGTERM);
      sigprocmask(SIG_BLOCK, &wait_for, nullptr);
      {
        const base::ProjectLock lock(folder, {"GEO", "ws-07", static_cast<long>(::getpid()), "06:10:00"});
        const char c = lock.held() ? 'h' : 'n';
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        int signal = 0;
        sigwait(&wait_for, &signal);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    held_ = ::read(ready[0], &c, 1) == 1 && c == 'h';
    ::close(ready[0]);
  }
  ~HeldProject() { kill(); }
  HeldProject(const HeldProject&) = delete;
  HeldProject& operator=(const HeldProject&) = delete;

  bool held() const { return held_; }
  pid_t process() const { return pid_; }
  // Lets the project go: the holder ends as a program does, its lock file removed.
  void let_go() { end(SIGTERM); }
  // Dies holding the project: its lock file stays.
  void kill() { end(SIGKILL); }

 private:
  void end(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace testing_support
