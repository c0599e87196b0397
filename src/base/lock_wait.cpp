/*
 * Times one wait for a lock: the waiting loop calls go_on between tries, which reports to the
 * registered LockWaitShown once the wait has lasted, and the destructor ends the showing.
 */
#include "base/lock_wait.h"

#include <atomic>

namespace base {

namespace {

std::atomic<LockWaitShown*> g_shown{nullptr};

constexpr std::chrono::seconds kHolderAskedAgainAfter{1};

}  // namespace

LockWaitShown* set_lock_wait_shown(LockWaitShown* shown) {
  return g_shown.exchange(shown);
}

LockWaitWatch::LockWaitWatch(std::string what, std::function<std::string()> holder,
                             std::chrono::milliseconds limit)
    : holder_(std::move(holder)), start_(std::chrono::steady_clock::now()) {
  wait_.what = std::move(what);
  wait_.limit = limit;
}

LockWaitWatch::~LockWaitWatch() {
  if (shown_) shown_->ended();
}

std::chrono::milliseconds LockWaitWatch::waited() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
}

bool LockWaitWatch::go_on() {
  if (stopped_) return false;
  const auto now = std::chrono::steady_clock::now();
  wait_.waited = waited();
  if (wait_.waited < kLockWaitShownAfter) return true;
  if (!shown_) {
    // Kept for the rest of the wait, so ended() reaches the one that was asked even if another is
    // installed meanwhile; it must outlive this watch.
    shown_ = g_shown.load();
    if (!shown_) return true;
  }
  // holder_asked_ starts at the clock's epoch, so the first showing asks at once.
  if (now - holder_asked_ >= kHolderAskedAgainAfter) {
    wait_.holder = holder_();
    holder_asked_ = now;
  }
  stopped_ = !shown_->waiting(wait_);
  return !stopped_;
}

}  // namespace base
