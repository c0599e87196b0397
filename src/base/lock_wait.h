#pragma once
// A wait for another program's lock that lasts: a command waits up to a minute for a file another
// process writes (writer_lock.h). A program whose person would take a silent minute for a hang shows
// the wait - on what, whose the lock is, and a way to stop waiting - by registering a LockWaitShown;
// base knows nothing of windows, so the layer that draws them registers itself here. Without one the
// wait is silent, as a library's is.
//
//   LockWaitWatch watch("file big.dm", [&] { return "its lock big.dm.lock is held by ..."; }, limit);
//   while (!try_lock()) { if (!watch.go_on()) break; sleep(...); }   // false: stopped by the person
#include <chrono>
#include <functional>
#include <string>

namespace base {

// A wait as it is shown.
struct LockWait {
  std::string what;    // "file big.dm"
  std::string holder;  // "its lock big.dm.lock is held by dmcmd (process 4711) of ben"
  std::chrono::milliseconds waited{};
  std::chrono::milliseconds limit{};  // the wait is refused after so long
};

// How a program shows a wait: asked again and again, on the thread that waits, while the wait lasts
// past kLockWaitShownAfter; it answers false when the person stops waiting. ended() follows the last
// call, however the wait ended.
class LockWaitShown {
 public:
  virtual ~LockWaitShown() = default;
  virtual bool waiting(const LockWait& wait) = 0;
  virtual void ended() = 0;
};

// A shorter wait is not shown: most locks are let go within it, and a window that flashed up at
// every command would be noise.
inline constexpr std::chrono::milliseconds kLockWaitShownAfter{1000};

// Installs how waits are shown (nullptr: not shown); answers the one before.
LockWaitShown* set_lock_wait_shown(LockWaitShown* shown);

// One wait, from its start: shown once it has lasted kLockWaitShownAfter. Who holds the lock is asked
// of `holder` as the wait is first shown and once a second after (a holder may end and another take
// the lock).
class LockWaitWatch {
 public:
  LockWaitWatch(std::string what, std::function<std::string()> holder, std::chrono::milliseconds limit);
  ~LockWaitWatch();
  LockWaitWatch(const LockWaitWatch&) = delete;
  LockWaitWatch& operator=(const LockWaitWatch&) = delete;

  // False once the person stopped waiting; true while the wait goes on.
  bool go_on();
  bool stopped() const { return stopped_; }
  // How long it has waited so far.
  std::chrono::milliseconds waited() const;

 private:
  LockWait wait_;
  std::function<std::string()> holder_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point holder_asked_{};
  LockWaitShown* shown_ = nullptr;  // the one showing this wait, once shown
  bool stopped_ = false;
};

}  // namespace base
