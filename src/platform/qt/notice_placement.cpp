#include "platform/qt/notice_placement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <vector>

#include "platform/qt/window_placement.h"

namespace qtview {

namespace {

QRect on_screen(const QWidget& widget) {
  return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// What a window shows, in screen coordinates: its frame, its title bar, buttons and ticks, which a
// person must reach, and the boxes and lists they read and fill in. `frame` is the window's frame (a
// child window's own within its background window); `client` the part below its title bar.
WindowInSight in_sight(const QRect& frame, const QWidget& client) {
  WindowInSight sight{frame, {}, {}};
  const int title = client.mapToGlobal(QPoint(0, 0)).y() - frame.top();
  if (title > 0) sight.needed.push_back(QRect(frame.topLeft(), QSize(frame.width(), title)));
  for (const QWidget* part : client.findChildren<QWidget*>()) {
    if (!part->isVisible()) continue;
    if (qobject_cast<const QAbstractButton*>(part) || qobject_cast<const QMenuBar*>(part))
      sight.needed.push_back(on_screen(*part));
    else if (qobject_cast<const QLineEdit*>(part) || qobject_cast<const QComboBox*>(part) ||
             qobject_cast<const QAbstractItemView*>(part) || qobject_cast<const QAbstractSpinBox*>(part))
      sight.controls.push_back(on_screen(*part));
  }
  return sight;
}

// The program's windows on the screen. A background window counts by its menu bar and by each child
// window in it: its grey area holds nothing a person needs.
std::vector<WindowInSight> windows_on_screen(const QWidget& notice) {
  std::vector<WindowInSight> windows;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top == &notice || !top->isVisible() || top->isMinimized() || !top->isWindow()) continue;
    if (auto* area = top->findChild<QMdiArea*>()) {
      if (auto* bar = top->findChild<QMenuBar*>(); bar && bar->isVisible())
        windows.push_back({on_screen(*bar), {on_screen(*bar)}, {}});
      for (QMdiSubWindow* child : area->subWindowList())
        if (child->isVisible() && child->widget())
          windows.push_back(in_sight(on_screen(*child), *child->widget()));
      continue;
    }
    windows.push_back(in_sight(top->frameGeometry(), *top));
  }
  return windows;
}

}  // namespace

void place_clear_of_windows(QWidget& notice) {
  const QScreen* screen = notice.screen() ? notice.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  WindowInSight sight{notice.frameGeometry(), {}, {}};
  const int title = notice.geometry().top() - sight.frame.top();
  if (title > 0) sight.needed.push_back(QRect(sight.frame.topLeft(), QSize(sight.frame.width(), title)));
  for (const QAbstractButton* button : notice.findChildren<QAbstractButton*>())
    if (button->isVisible()) sight.needed.push_back(on_screen(*button));
  sight.controls.push_back(notice.geometry());
  const QPoint corner = place_window(sight, screen->availableGeometry(), windows_on_screen(notice));
  // A window's place is that of its frame.
  if (corner != sight.frame.topLeft()) notice.move(corner);
}

}  // namespace qtview
