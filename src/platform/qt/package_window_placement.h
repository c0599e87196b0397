#pragma once
// Where a window of the package opens that is no form of the program (a file shown as a table): by the
// placement rule of window_placement.h, inside the screen and clear of the package's windows' title
// bars and tool rows.
#include <QWidget>

namespace qtview {

// Places `window`, already shown, inside its screen (made smaller when it is larger than the screen),
// where it covers no title bar, menu, tool row or task button of a window of the package.
void place_beside_package_windows(QWidget& window);

}  // namespace qtview
