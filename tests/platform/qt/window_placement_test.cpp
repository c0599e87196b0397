// The placement rule on its own: where a window goes among others in an area, in pixels.
#include "platform/qt/window_placement.h"

#include <gtest/gtest.h>

namespace {

using qtview::place_window;
using qtview::WindowInSight;

// A window of `size` at `corner` with a title bar 20 pixels high and one button at the bottom left.
WindowInSight window(QPoint corner, QSize size) {
  WindowInSight w;
  w.frame = QRect(corner, size);
  w.needed = {QRect(corner, QSize(size.width(), 20)),
              QRect(corner + QPoint(10, size.height() - 40), QSize(80, 30))};
  w.controls = {QRect(corner + QPoint(10, 30), QSize(size.width() - 20, size.height() - 80))};
  return w;
}

// A design window on the right of a 1600 x 1000 screen: title bar and tool rows across its top, its
// drawing below them, its status line at the bottom.
WindowInSight design_window() {
  WindowInSight w;
  w.frame = QRect(320, 0, 1280, 1000);
  w.needed = {QRect(320, 0, 1280, 100), QRect(320, 980, 1280, 20)};
  w.controls = {QRect(320, 100, 1280, 880)};
  return w;
}

TEST(WindowPlacement, AWindowStaysWhereItAsksUnlessThatHidesWhatAPersonNeedsOrLeavesTheArea) {
  const QRect screen(0, 0, 1600, 1000);
  const WindowInSight reefs = window({0, 0}, {400, 600});
  struct Case {
    const char* what;
    WindowInSight placed;
    std::vector<WindowInSight> others;
    QPoint expected;
  };
  const Case cases[] = {
      {"alone and inside: where it asks", window({100, 50}, {300, 200}), {}, {100, 50}},
      {"beside another: where it asks", window({420, 0}, {300, 200}), {reefs}, {420, 0}},
      {"off the right edge: moved in as far as it takes", window({1500, 900}, {300, 200}), {}, {1300, 800}},
      {"wider than the area: its left edge and title bar stay in",
       window({-50, -10}, {1700, 200}),
       {},
       {0, 0}},
      // Over the reef list's title bar: the nearest place clear of the other window, right beside it.
      {"over another's title bar: beside it", window({100, 0}, {300, 200}), {reefs}, {404, 0}},
      // Over its controls: below it (604 - 300 = 304 down) is nearer than right of it (404 - 50 = 354
      // across).
      {"over another's controls: below it", window({50, 300}, {300, 200}), {reefs}, {50, 604}},
      // Beside the design window's tool rows there is room for a narrow form on the left.
      {"a narrow form over the tool rows: left of the design window",
       window({400, 10}, {280, 400}),
       {design_window()},
       {36, 10}},
      // A form too wide for the room left of it goes where it hides none of the tool rows and least of
      // the drawing, and the drawing least of it: at the left edge, just below the tool rows.
      {"a wide form: below the tool rows, hiding least of the drawing",
       window({400, 10}, {600, 400}),
       {design_window()},
       {0, 104}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(place_window(c.placed, screen, c.others), c.expected);
  }
}

}  // namespace
