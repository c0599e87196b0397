#include "platform/qt/modal_on_screen.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include "platform/qt/window_modality.h"

namespace qtview {

namespace {

// How often a waiting modal window is checked for a map the window manager lost.
constexpr int kMappedCheckMs = 1000;

bool offscreen() {
  return QGuiApplication::platformName() == QLatin1String("offscreen");
}

void show_window(QWidget& window) {
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  if (!window.isVisible()) window.show();
  // Without a window manager there is no stacking to change.
  if (!offscreen()) {
    window.raise();
    window.activateWindow();
  }
}

bool taken_off_screen(const QEvent& event, const QWidget& widget) {
  return event.type() == QEvent::Hide || (event.type() == QEvent::WindowStateChange && widget.isMinimized());
}

// The window a dialog opened now belongs over: the modal window being answered, else the active
// window, else the last shown of the program's windows.
QWidget* dialog_owner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  const QWidgetList tops = QApplication::topLevelWidgets();
  for (auto it = tops.crbegin(); it != tops.crend(); ++it)
    if ((*it)->isVisible() && !(*it)->isMinimized() && (*it)->isWindow()) return *it;
  return nullptr;
}

}  // namespace

int exec_on_screen(QDialog& dialog) {
  // Over its owner by the window system's stacking alone: a parent widget would own the dialog, and a
  // window closed while it is answered would take the dialog with it.
  if (!dialog.parentWidget())
    if (QWidget* owner = dialog_owner(); owner && owner != &dialog && owner->windowHandle()) {
      dialog.winId();
      dialog.windowHandle()->setTransientParent(owner->windowHandle());
    }
  bool answering = true;
  QObject::connect(&dialog, &QDialog::finished, &dialog, [&answering] { answering = false; });
  KeptOnScreen kept(dialog, [&answering] { return answering; });
  return dialog.exec();
}

bool bring_on_screen(QWidget& top) {
  QWidget* window = top.window();
  if (window != &top) {
    // A child window: its background window comes up, and it comes to the front of the others in it.
    show_window(*window);
    if (!top.isVisible()) top.show();
    top.raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(&top); sub && sub->mdiArea())
      sub->mdiArea()->setActiveSubWindow(sub);
  } else {
    show_window(top);
  }
  return top.isVisible() && !window->isMinimized();
}

KeptOnScreen::KeptOnScreen(QWidget& top, std::function<bool()> wanted)
    : top_(&top), wanted_(std::move(wanted)) {
  top.installEventFilter(this);
  if (QWidget* window = top.window(); window != &top) {
    owner_ = window;
    window->installEventFilter(this);
  }
  connect(&mapped_check_, &QTimer::timeout, this, [this] { check_mapped(); });
  mapped_check_.start(kMappedCheckMs);
}

KeptOnScreen::~KeptOnScreen() {
  if (top_) top_->removeEventFilter(this);
  if (owner_) owner_->removeEventFilter(this);
}

bool KeptOnScreen::eventFilter(QObject* watched, QEvent* event) {
  if (auto* widget = qobject_cast<QWidget*>(watched); widget && taken_off_screen(*event, *widget))
    bring_back_soon();
  return false;
}

// Put back once the event that took the window away is over (a window is not shown from its own hide).
void KeptOnScreen::bring_back_soon() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    pending_ = false;
    if (top_ && wanted_()) bring_on_screen(*top_);
  });
}

void KeptOnScreen::check_mapped() {
  if (!top_ || !wanted_()) return;
  QWidget* window = top_->window();
  const QWindow* handle = window->windowHandle();
  if (!window->isVisible() || window->isMinimized()) {
    bring_on_screen(*top_);
    return;
  }
  // A window just shown may not have been mapped yet: only one unmapped at two checks in a row is lost.
  if (!handle || handle->isExposed()) {
    unmapped_checks_ = 0;
    return;
  }
  if (++unmapped_checks_ < 2) return;
  unmapped_checks_ = 0;
  show_afresh(*window);
  bring_on_screen(*top_);
}

}  // namespace qtview
