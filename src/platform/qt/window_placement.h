#pragma once
// Where a window goes when it is shown or when the program moves it: one rule for every window of the
// program. A window stays where it asks to be when it lies inside its area there (the screen, or the
// background window for a child window) and neither covers nor is covered in what a person needs of a
// window: its title bar, its buttons and tool rows, then its other controls. Otherwise it goes to the
// nearest place inside the area where nothing needed is covered, or failing that, where least is.
#include <QPoint>
#include <QRect>
#include <vector>

namespace qtview {

// What a window shows, in the coordinates of the area the windows share.
struct WindowInSight {
  QRect frame;                  // the whole window, title bar and borders included
  std::vector<QRect> needed;    // its title bar, menu bar, buttons and tool rows: what a person must reach
  std::vector<QRect> controls;  // its other controls: to be read and filled in
};

// The top-left corner of the frame of `placed` (as it asks to be placed) inside `area`, among `others`.
QPoint place_window(const WindowInSight& placed, const QRect& area, const std::vector<WindowInSight>& others);

}  // namespace qtview
