#include "platform/qt/window_modality.h"

#include <QWidget>
#include <QWindow>

namespace qtview {

void set_window_modality(QWidget& window, Qt::WindowModality modality) {
  // A child window in the background window has no modality of its own.
  if (!window.isWindow() || window.windowModality() == modality) return;
  if (!window.isVisible()) {
    window.setWindowModality(modality);
    return;
  }
  QWindow* handle = window.windowHandle();
  const QPoint place = handle ? handle->position() : window.pos();
  window.hide();
  window.setWindowModality(modality);
  // Set afresh, the place counts as the program's own: the window manager keeps it.
  if (handle) handle->setPosition(place);
  window.show();
}

}  // namespace qtview
