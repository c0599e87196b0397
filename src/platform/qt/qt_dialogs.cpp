#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/qt/modal_on_screen.h"
#include "platform/qt/notice_placement.h"
#include "platform/qt/open_file_dialog.h"
#include "platform/qt/units.h"

namespace qtview {

namespace {

using namespace dialogs;

QString title_or_default(const std::string& title) {
  return qs(title.empty() ? application_title() : title);
}

QMessageBox::Icon icon_of(int icon) {
  switch (icon) {
    case vbCritical:
      return QMessageBox::Critical;
    case vbQuestion:
      return QMessageBox::Question;
    case vbExclamation:
      return QMessageBox::Warning;
    case vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

std::vector<std::pair<int, QMessageBox::StandardButton>> buttons_of(int set) {
  switch (set) {
    case vbOKCancel:
      return {{vbOK, QMessageBox::Ok}, {vbCancel, QMessageBox::Cancel}};
    case vbAbortRetryIgnore:
      return {{vbAbort, QMessageBox::Abort}, {vbRetry, QMessageBox::Retry}, {vbIgnore, QMessageBox::Ignore}};
    case vbYesNoCancel:
      return {{vbYes, QMessageBox::Yes}, {vbNo, QMessageBox::No}, {vbCancel, QMessageBox::Cancel}};
    case vbYesNo:
      return {{vbYes, QMessageBox::Yes}, {vbNo, QMessageBox::No}};
    case vbRetryCancel:
      return {{vbRetry, QMessageBox::Retry}, {vbCancel, QMessageBox::Cancel}};
    default:
      return {{vbOK, QMessageBox::Ok}};
  }
}

}  // namespace

void fit_title(QMessageBox& box) {
  // Room for the title bar's own buttons (close, and a window manager's others) beside the title.
  constexpr int kTitleBarButtons = 120;
  const int title =
      QFontMetrics(QApplication::font("QWorkspaceTitleBar")).horizontalAdvance(box.windowTitle());
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(title + kTitleBarButtons, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

int QtDialogs::message(const Message& message) {
  show_waiting_notices();
  since_box_.clear();
  QMessageBox box(icon_of(message.icon()), title_or_default(message.title), qs(message.text));
  box.setTextFormat(Qt::PlainText);  // the text as it is, blanks and angle brackets included
  fit_title(box);
  const auto buttons = buttons_of(message.buttons());
  std::vector<QAbstractButton*> added;
  for (const auto& [answer, button] : buttons) added.push_back(box.addButton(button));
  const std::size_t default_index = static_cast<std::size_t>(message.default_button() / vbDefaultButton2);
  if (default_index < added.size()) box.setDefaultButton(static_cast<QPushButton*>(added[default_index]));
  // Over every window, forms kept on top and notices included: the box must be answered before
  // anything else takes a click, so nothing may hide it.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  exec_on_screen(box);
  show_waiting_notices_later();
  for (std::size_t i = 0; i < added.size(); ++i)
    if (box.clickedButton() == added[i]) return buttons[i].first;
  // Closed without a button: Cancel where there is one, else the last button.
  return answer_offered(message.buttons(), vbCancel) ? vbCancel : buttons.back().first;
}

namespace {

// Keeps a notice clickable over the form shown modally in front: it makes the notice a transient
// window of that form, which the form's modality does not block.
class NoticeKeptClickable : public QObject {
 public:
  using QObject::QObject;
  static void follow_modal(QWidget& notice) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == &notice || !notice.windowHandle() || !modal->windowHandle()) return;
    // A box shown over the notice itself (the person was in the notice when a step raised it) is
    // answered first: the notice going over it in turn would make each stand over the other, and the
    // window system's walk up that chain at the next click would never end.
    if (notice.windowHandle()->isAncestorOf(modal->windowHandle(), QWindow::IncludeTransients)) return;
    notice.windowHandle()->setTransientParent(modal->windowHandle());
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked)
      if (auto* notice = qobject_cast<QWidget*>(watched)) follow_modal(*notice);
    return false;
  }
};

}  // namespace

void QtDialogs::notice(const Notice& notice) {
  QWidget* modal = QApplication::activeModalWidget();
  waiting_.push_back({notice, modal, modal != nullptr});
  show_waiting_notices_later();
}

// A notice goes up over the window shown modally when it was given (a step run from the Recon form
// tells of its stop there), or with no such window in front. One shown modally since then waits for
// the person: the notice waits with it.
bool QtDialogs::may_go_up(const Waiting& waiting) const {
  QWidget* modal = QApplication::activeModalWidget();
  return !modal || (waiting.given_under_modal && modal == waiting.given_under.data());
}

void QtDialogs::withdraw_notices() {
  waiting_.clear();
  for (const QPointer<QMessageBox>& box : std::exchange(since_box_, {}))
    if (box) box->close();
}

void QtDialogs::show_waiting_notices_later() {
  if (waiting_.empty() || show_planned_) return;
  show_planned_ = true;
  QTimer::singleShot(0, qApp, [this] {
    show_planned_ = false;
    // A box or dialog being answered keeps them back: they go up when it has closed. So does a window
    // shown modally since they were given.
    const bool kept_back = std::ranges::any_of(waiting_, [this](const Waiting& w) { return !may_go_up(w); });
    if (qobject_cast<QDialog*>(QApplication::activeModalWidget()) || kept_back) {
      show_planned_ = true;
      QTimer::singleShot(200, qApp, [this] {
        show_planned_ = false;
        show_waiting_notices_later();
      });
      return;
    }
    show_waiting_notices();
  });
}

void QtDialogs::show_waiting_notices() {
  std::vector<Waiting> kept_back;
  for (Waiting& waiting : std::exchange(waiting_, {})) {
    if (!may_go_up(waiting)) {
      kept_back.push_back(std::move(waiting));
      continue;
    }
    const Notice& notice = waiting.notice;
    auto* box = new QMessageBox(QMessageBox::Warning, title_or_default(notice.title), qs(notice.text),
                                QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    fit_title(*box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // A form shown modally (the Recon form, the bench view) takes the clicks of every window but those
    // that stand for it: the notice goes with the form in front whenever one is, so that its OK can be
    // clicked, whether the form was up before the notice or came up after it went up.
    box->installEventFilter(new NoticeKeptClickable(box));
    // It stays in sight until the person closes it: the windows the step brings back must not hide it.
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // It comes up by itself, while the person types or clicks in another window: it takes neither the
    // keys nor the clicks meant for that window. A window system that activates a window shown
    // whatever it is asked gives the keys back.
    const QPointer<QWidget> had_keys = QApplication::activeWindow();
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->show();
    QTimer::singleShot(0, box, [box, had_keys] {
      if (had_keys && had_keys->isVisible() && QApplication::activeWindow() == box)
        had_keys->activateWindow();
    });
    place_clear_of_windows(*box);
    NoticeKeptClickable::follow_modal(*box);
    since_box_.emplace_back(box);
  }
  waiting_ = std::move(kept_back);
  show_waiting_notices_later();
}

std::optional<std::string> QtDialogs::input(const InputRequest& request) {
  show_waiting_notices();
  QInputDialog dialog;
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  dialog.setWindowTitle(title_or_default(request.title));
  dialog.setLabelText(qs(request.prompt));
  dialog.setTextValue(qs(request.default_text));
  if (exec_on_screen(dialog) != QDialog::Accepted) return std::nullopt;
  return ss(dialog.textValue());
}

std::optional<std::string> QtDialogs::open_file(const OpenFileRequest& request) {
  OpenFileDialog dialog(request);
  if (exec_on_screen(dialog) != QDialog::Accepted || dialog.chosen().empty()) return std::nullopt;
  return dialog.chosen();
}

std::optional<std::string> QtDialogs::pick_folder(const FolderRequest& request) {
  OpenFileDialog dialog({.title = request.title, .initial_dir = request.initial_dir},
                        OpenFileDialog::Mode::Folder);
  if (exec_on_screen(dialog) != QDialog::Accepted || dialog.chosen().empty()) return std::nullopt;
  return dialog.chosen();
}

}  // namespace qtview
