#pragma once
// The window a modal show waits on is on the screen: shown, not minimised, and above the window it lies
// in (a child window's background window comes up with it). Whatever takes it off the screen while the
// show waits - its background window hidden, the window manager minimising it with the program's other
// windows, a map the window manager lost while windows were hidden and shown around it - puts it back,
// for nobody can answer a window that is not there, and the program would wait for ever.
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qtview {

// Puts `top` (a window, or the frame of a child window in its background window) on the screen, above
// the window it lies in; false when it is not on the screen afterwards.
bool bring_on_screen(QWidget& top);

// Keeps `top` on the screen while `wanted` holds (the form is shown and its modal show waits).
class KeptOnScreen : public QObject {
 public:
  KeptOnScreen(QWidget& top, std::function<bool()> wanted);
  ~KeptOnScreen() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void bring_back_soon();
  // A window the window system shows nothing of although it counts as shown: its map was lost.
  void check_mapped();

  QPointer<QWidget> top_;
  QPointer<QWidget> owner_;  // the window `top` lies in, when it is a child window
  std::function<bool()> wanted_;
  QTimer mapped_check_;
  int unmapped_checks_ = 0;
  bool pending_ = false;
};

// Runs `dialog` modally under the modal rule of the program's forms: it lies over the window the person
// works in (its owner, when it has none of its own) and stays on the screen until it is answered.
// Returns what QDialog::exec returns.
int exec_on_screen(QDialog& dialog);

}  // namespace qtview
