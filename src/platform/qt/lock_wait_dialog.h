#pragma once
// A wait for another program's lock, shown once it lasts (base/lock_wait.h): a small window over the
// program's windows says what the command waits for and whose the lock is, counts the seconds, and has
// a button to stop waiting. While it is up the program's windows go on painting and the window answers:
// the wait hands the window system its events between its tries. The window is modal to the program,
// so nothing else starts while a command waits.
#include <QPointer>
#include <QProgressDialog>

#include "base/lock_wait.h"

namespace qtview {

inline constexpr const char* kLockWaitWindowName = "lock_wait";
inline constexpr const char* kStopWaitingCaption = "Stop Waiting";

class LockWaitDialog : public base::LockWaitShown {
 public:
  ~LockWaitDialog() override;
  bool waiting(const base::LockWait& wait) override;
  void ended() override;

 private:
  QPointer<QProgressDialog> dialog_;
};

// The words the window shows for `wait`.
std::string lock_wait_text(const base::LockWait& wait);

}  // namespace qtview
