#include "platform/qt/window_modality.h"

#include <QWidget>
#include <QWindow>

namespace qtview {

namespace {

void hidden_and_shown_again(QWidget& window, const std::function<void()>& while_hidden) {
  QWindow* handle = window.windowHandle();
  const QPoint place = handle ? handle->position() : window.pos();
  window.hide();
  if (while_hidden) while_hidden();
  // Set afresh, the place counts as the program's own: the window manager keeps it.
  if (handle) handle->setPosition(place);
  window.show();
}

}  // namespace

void set_window_modality(QWidget& window, Qt::WindowModality modality) {
  // A child window in the background window has no modality of its own.
  if (!window.isWindow() || window.windowModality() == modality) return;
  if (!window.isVisible()) {
    window.setWindowModality(modality);
    return;
  }
  hidden_and_shown_again(window, [&] { window.setWindowModality(modality); });
}

void show_afresh(QWidget& window) {
  if (window.isWindow() && window.isVisible()) hidden_and_shown_again(window, nullptr);
}

}  // namespace qtview
