#include "platform/qt/lock_wait_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QThread>

#include "platform/dialogs.h"

namespace qtview {

namespace {

long whole_seconds(std::chrono::milliseconds time) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(time).count());
}

// How long the window system is given its events between two tries of the lock.
constexpr int kEventsMs = 20;

}  // namespace

std::string lock_wait_text(const base::LockWait& wait) {
  const auto limit = whole_seconds(wait.limit);
  return "Waiting for " + wait.what + ", which another program is using" +
         (wait.holder.empty() ? std::string() : ": " + wait.holder) +
         ".\n\nThe command goes on as soon as it is let go, and is refused if it is not free after " +
         std::to_string(limit) + " seconds (" + std::to_string(whole_seconds(wait.waited)) +
         " so far). Stop Waiting refuses it now.";
}

LockWaitDialog::~LockWaitDialog() {
  delete dialog_.data();
}

bool LockWaitDialog::waiting(const base::LockWait& wait) {
  // Only the windows' thread may draw; a wait on another thread goes on unseen.
  if (!qApp || QThread::currentThread() != qApp->thread()) return true;
  if (!dialog_) {
    dialog_ = new QProgressDialog(QApplication::activeWindow());
    dialog_->setObjectName(kLockWaitWindowName);
    dialog_->setWindowTitle(QString::fromStdString(dialogs::application_title()));
    dialog_->setCancelButtonText(kStopWaitingCaption);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    dialog_->setRange(0, static_cast<int>(whole_seconds(wait.limit)));
    dialog_->setMinimumWidth(480);
    // The words wrapped: on one line a holder's name and the wait's words make the window wider than
    // the screen, and Stop Waiting falls off its edge.
    auto* label = new QLabel(dialog_);
    label->setWordWrap(true);
    label->setMinimumWidth(480);
    dialog_->setLabel(label);
    dialog_->show();
  }
  dialog_->setLabelText(QString::fromStdString(lock_wait_text(wait)));
  dialog_->setValue(static_cast<int>(whole_seconds(wait.waited)));
  QCoreApplication::processEvents(QEventLoop::AllEvents, kEventsMs);
  return dialog_ && !dialog_->wasCanceled();
}

void LockWaitDialog::ended() {
  if (!dialog_) return;
  dialog_->hide();
  dialog_->deleteLater();
  dialog_.clear();
}

}  // namespace qtview
