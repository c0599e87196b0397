#pragma once
// Where a notice goes up: by the one placement rule (window_placement.h), among every window of the
// program on the screen, so that it covers no title bar, button, tick or box another window shows.
// A notice comes up by itself, while the person works in another window (a document the desktop could
// not open after the step went on, a reminder on a tick): put over that window's controls, it would
// take the clicks meant for them.
class QWidget;

namespace qtview {

void place_clear_of_windows(QWidget& notice);

}  // namespace qtview
