// A command that waits on another program's lock: once the wait lasts, a window says what it waits
// for and whose the lock is, the program's windows go on answering meanwhile, and "Stop Waiting" ends
// the wait at once with a refusal that says it was stopped and names the holder.
#include "base/lock_wait.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>

#include "base/login_names.h"
#include "base/writer_lock.h"
#include "platform/qt/lock_wait_dialog.h"
#include "qt_fixture.h"
#include "support/temp_drives.h"

namespace {

// A process named dmcmd that holds the writers' lock of `target` until told to end.
class HeldElsewhere {
 public:
  explicit HeldElsewhere(const std::filesystem::path& target) {
    if (::pipe(ready_) != 0 || ::pipe(done_) != 0) throw std::runtime_error("no pipe");
    process_ = ::fork();
    if (process_ == 0) {
      ::prctl(PR_SET_NAME, "dmcmd");
      const base::WriterLock lock(target);
      char c = 'h';
      if (::write(ready_[1], &c, 1) != 1 || ::read(done_[0], &c, 1) != 1) ::_exit(8);
      ::_exit(0);
    }
    char c = 0;
    if (::read(ready_[0], &c, 1) != 1) throw std::runtime_error("the holder did not start");
  }
  ~HeldElsewhere() {
    char c = 'd';
    if (::write(done_[1], &c, 1) == 1) ::waitpid(process_, nullptr, 0);
    for (const int fd : {ready_[0], ready_[1], done_[0], done_[1]}) ::close(fd);
  }
  pid_t process() const { return process_; }

 private:
  int ready_[2]{};
  int done_[2]{};
  pid_t process_ = 0;
};

QProgressDialog* wait_window() {
  for (auto* top : QApplication::topLevelWidgets())
    if (top->objectName() == qtview::kLockWaitWindowName && top->isVisible())
      return qobject_cast<QProgressDialog*>(top);
  return nullptr;
}

class LockWaitShown : public QtViewTest {
 protected:
  LockWaitShown() { before_shown_ = base::set_lock_wait_shown(&shown_); }
  ~LockWaitShown() override {
    base::set_lock_wait_shown(before_shown_);
    base::set_writer_lock_wait(before_wait_);
  }

  testing_support::TempDrives drives;
  qtview::LockWaitDialog shown_;
  base::LockWaitShown* before_shown_ = nullptr;
  std::chrono::milliseconds before_wait_ = base::set_writer_lock_wait(std::chrono::seconds(8));
};

TEST_F(LockWaitShown, AHeldLocksWaitIsShownNamingItsHolderTheWindowAnswersAndStopWaitingRefuses) {
  const auto target = drives.root() / "big.dm";
  const HeldElsewhere holder(target);
  const std::string held_by = "its lock big.dm.lock is held by dmcmd (process " +
                              std::to_string(holder.process()) + ") of " +
                              base::login_name(::getuid()).value_or("user " + std::to_string(::getuid()));

  // The main window's clock, which ticks only while the program answers its window system.
  QLabel clock("0");
  clock.show();
  int ticks_while_waiting = 0;
  QTimer ticking;
  QObject::connect(&ticking, &QTimer::timeout, [&] {
    if (wait_window()) ++ticks_while_waiting;
    clock.setText(QString::number(ticks_while_waiting));
  });
  ticking.start(100);

  // Two seconds into the wait the person reads the window and stops waiting.
  std::string shown;
  bool stop_offered = false;
  QTimer::singleShot(2000, [&] {
    auto* window = wait_window();
    if (!window) return;
    shown = window->labelText().toStdString();
    for (auto* button : window->findChildren<QPushButton*>())
      if (button->text() == qtview::kStopWaitingCaption) {
        stop_offered = true;
        button->click();
      }
  });

  std::string refusal;
  const auto asked = std::chrono::steady_clock::now();
  try {
    const base::WriterLock taken(target);
  } catch (const std::runtime_error& e) {
    refusal = e.what();
  }
  const auto waited = std::chrono::steady_clock::now() - asked;

  EXPECT_NE(shown.find("Waiting for file big.dm, which another program is using: " + held_by + "."),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("refused if it is not free after 8 seconds"), std::string::npos) << shown;
  EXPECT_TRUE(stop_offered);
  // Ticking every 100 ms from the window's first second to its second one: a frozen program ticks never.
  EXPECT_GE(ticks_while_waiting, 3);
  // Stopped, not waited out: the refusal says so and names the holder.
  EXPECT_LT(waited, std::chrono::seconds(6));
  EXPECT_TRUE(
      refusal.starts_with("file big.dm is in use by another command and you stopped waiting for it after "))
      << refusal;
  EXPECT_TRUE(refusal.ends_with(" seconds: " + held_by) || refusal.ends_with(" second: " + held_by))
      << refusal;
  QCoreApplication::processEvents();
  EXPECT_EQ(wait_window(), nullptr);
}

// A person's note at the lock's name (kept as big.dm.lock): the wait names it as what it is, no holder
// on another computer; the window, whatever the length of its words, stays within the screen with
// Stop Waiting on it; and the refusal says the person stopped waiting, not that the minute ran out.
TEST_F(LockWaitShown, APersonsNoteAtTheLocksNameIsNamedAsItIsAndStopWaitingStaysOnTheScreen) {
  const auto target = drives.root() / "big.dm";
  std::ofstream(drives.root() / "big.dm.lock") << "Ben: back at three, do not touch big.dm\n";
  const std::string me = base::login_name(::getuid()).value_or("user " + std::to_string(::getuid()));

  std::string shown;
  bool fits = false, stop_on_screen = false;
  QTimer::singleShot(2000, [&] {
    auto* window = wait_window();
    if (!window) return;
    shown = window->labelText().toStdString();
    const QRect screen = window->screen()->availableGeometry();
    fits = window->frameGeometry().width() <= screen.width();
    for (auto* button : window->findChildren<QPushButton*>())
      if (button->text() == qtview::kStopWaitingCaption) {
        stop_on_screen = screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
        button->click();
      }
  });

  std::string refusal;
  try {
    const base::WriterLock taken(target);
  } catch (const std::runtime_error& e) {
    refusal = e.what();
  }

  EXPECT_NE(shown.find("big.dm.lock is a file of " + me + "'s, not a lock of this program's."),
            std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("another computer"), std::string::npos) << shown;
  EXPECT_TRUE(fits);
  EXPECT_TRUE(stop_on_screen);
  EXPECT_TRUE(refusal.starts_with("file big.dm cannot be locked: big.dm.lock is a file of " + me +
                                  "'s, not a lock of this program's, and you stopped waiting for it after "))
      << refusal;
  EXPECT_EQ(refusal.find("after 8 seconds"), std::string::npos) << refusal;
}

}  // namespace
