// The design window on the offscreen screen, driven by real mouse events: strings picked under the
// cursor at every zoom, strings digitised where the user clicks, points moved, inserted and
// deleted, strings deleted and recoloured, undone; and a step's task handed to the user and ended
// with Done, Cancel or by closing the window, while the program's event loop runs on.
#include "platform/qt/design_window_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "canvas_pixel.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/dm_fixture.h"
#include "platform/forms.h"
#include "platform/qt/design_window_host.h"
#include "qt_fixture.h"

namespace {

using platform::dm::design_window;
using platform::dm::Vector3;
using qtview::DesignTool;

// Strings of the window at Z 100: a square perimeter (PVALUE 1, colour 5) from (0, 0) to (10, 10),
// and a line (PVALUE 2, colour 6) 2 m north of it from (0, 12) to (10, 12).
class DesignWindowView : public QtViewTest {
 protected:
  DesignWindowView() {
    platform::set_design_window_host(&host);
    project.write_table("pers", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                        {{"1", "1", "0", "0", "100", "5"},
                         {"1", "2", "10", "0", "100", "5"},
                         {"1", "3", "10", "10", "100", "5"},
                         {"1", "4", "0", "10", "100", "5"},
                         {"2", "1", "0", "12", "100", "6"},
                         {"2", "2", "10", "12", "100", "6"}});
    project.run("unload-all-data");
    project.run("get-all-strings &pers ''");
    project.run("zoom-all-graphics");
    host.show();
    window().resize(1000, 700);
    QCoreApplication::processEvents();
    canvas().zoom_all();
  }
  ~DesignWindowView() override {
    platform::set_design_window_host(nullptr);
    project.run("unload-all-data");
  }

  qtview::DesignWindowView& window() { return host.view(); }
  qtview::DesignCanvas& canvas() { return window().canvas(); }
  // The pixel where a world point is drawn.
  QPoint pixel(const Vector3& p) { return canvas_pixel(canvas(), p); }
  void click(const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&canvas(), button, Qt::NoModifier, at);
  }
  std::size_t string_number(std::size_t index) { return design_window().all_strings().at(index).number; }
  // The XP, YP, ZP of a string's records.
  std::vector<Vector3> vertices(std::size_t index) {
    const auto& w = design_window();
    const auto s = w.all_strings().at(index);
    std::vector<Vector3> all;
    for (std::size_t r = s.first; r < s.first + s.count; ++r)
      all.push_back({w.strings.number(static_cast<std::size_t>(w.strings.find("XP")), r),
                     w.strings.number(static_cast<std::size_t>(w.strings.find("YP")), r),
                     w.strings.number(static_cast<std::size_t>(w.strings.find("ZP")), r)});
    return all;
  }

  dm_testing::DatamineProject project;
  qtview::DesignWindowHost host;
};

// At each zoom (three wheel steps out, none, eight in; 1.25 times a step) the click lands 3 pixels
// east of the square's east side: within the 6 pixels of a pick. The line 2 m north lies 2 m x
// scale pixels off: out of reach at every zoom here (the smallest scale is above 8 pixels a metre).
// View > Design Window brings the window back whatever became of it: minimised (with no task bar it
// could not be found again), closed, or behind another window of the program.
TEST_F(DesignWindowView, ShowingItBringsItBackMinimisedClosedOrBehindAnotherWindow) {
  QWidget other;
  other.resize(300, 200);
  const struct {
    const char* what;
    std::function<void(QWidget&)> away;
  } cases[] = {
      {"minimised", [](QWidget& w) { w.showMinimized(); }},
      {"closed", [](QWidget& w) { w.close(); }},
      {"minimised, then closed",
       [](QWidget& w) {
         w.showMinimized();
         w.close();
       }},
      {"behind another window",
       [&](QWidget&) {
         other.show();
         other.activateWindow();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.away(window());
    QCoreApplication::processEvents();
    platform::show_design_window();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(window().isMinimized());
    EXPECT_TRUE(window().isActiveWindow());
    other.hide();
  }
}

TEST_F(DesignWindowView, AClickPicksTheStringUnderTheCursorAtThreeZoomLevels) {
  canvas().set_tool(DesignTool::pick);
  const double fitted = canvas().camera().scale();
  for (const int steps : {-3, 0, 8}) {
    SCOPED_TRACE(steps);
    canvas().zoom_all();
    const QPointF east = pixel({10, 5, 100});
    QWheelEvent wheel(east, canvas().mapToGlobal(east), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&canvas(), &wheel);
    EXPECT_NEAR(canvas().camera().scale(), fitted * std::pow(1.25, steps), fitted * 1e-9);
    ASSERT_GT(canvas().camera().scale(), 8.0) << "the line must lie beyond the pick's reach";

    platform::dm::clear_selection(design_window());
    click(pixel({10, 5, 100}) + QPoint(3, 0));
    EXPECT_EQ(design_window().selected, (std::set<std::size_t>{string_number(0)}));
    click(pixel({5, 12, 100}) + QPoint(0, -3));
    EXPECT_EQ(design_window().selected, (std::set<std::size_t>{string_number(1)}));
    // Away from anything: nothing picked, the selection stays.
    click(pixel({5, 5, 100}));
    EXPECT_EQ(design_window().selected, (std::set<std::size_t>{string_number(1)}));
  }
}

// Four clicks in the plan at Z 100 (the view plane zoom-all-graphics set), away from every loaded
// point, and a right click to end: the string's vertices are the world positions under the
// clicked pixels, at most half a pixel from the points aimed at, at the view plane's Z; with a Z
// typed, at that Z.
TEST_F(DesignWindowView, ADigitisedStringsVerticesAreTheClickedWorldCoordinates) {
  const double pixel_size = 1 / canvas().camera().scale();
  for (const auto& [typed, z] : {std::pair{QString(), 100.0}, std::pair{QString("96.5"), 96.5}}) {
    SCOPED_TRACE(typed.toStdString());
    window().set_tool(DesignTool::digitise);
    window().findChild<QLineEdit*>("typed_z")->setText(typed);
    // Each pass aims elsewhere: a click near a vertex of the string before would snap to it.
    const double dx = z == 100 ? 0 : 0.9;
    const std::vector<Vector3> aimed{
        {2.3 + dx, 3.1, z}, {7.9 + dx, 2.2, z}, {8.4, 7.7 + dx, z}, {3.2, 6.6 + dx, z}};
    std::vector<Vector3> under;
    for (const auto& p : aimed) {
      const QPoint at = pixel(p);
      under.push_back(canvas().world_at(at));
      click(at);
    }
    click(pixel(aimed.back()) + QPoint(40, 40), Qt::RightButton);
    const auto drawn = vertices(design_window().all_strings().size() - 1);
    ASSERT_EQ(drawn.size(), aimed.size());
    for (std::size_t i = 0; i < aimed.size(); ++i) {
      EXPECT_NEAR(drawn[i][0], under[i][0], 1e-9) << i;
      EXPECT_NEAR(drawn[i][1], under[i][1], 1e-9) << i;
      EXPECT_EQ(drawn[i][2], z) << i;
      EXPECT_LE(std::hypot(drawn[i][0] - aimed[i][0], drawn[i][1] - aimed[i][1]), pixel_size) << i;
    }
  }
}

// One edit by the mouse per case, from the strings as loaded, and what it leaves.
TEST_F(DesignWindowView, EachToolTurnsTheMouseIntoItsEdit) {
  struct Case {
    std::string what;
    DesignTool tool;
    std::function<void()> mouse;
    std::function<void()> check;
  };
  const std::vector<Case> cases{
      {"a vertex dragged keeps its Z", DesignTool::move_point,
       [&] {
         QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, pixel({10, 10, 100}));
         QTest::mouseMove(&canvas(), pixel({12, 11, 100}));
         QTest::mouseMove(&canvas(), pixel({14, 12.5, 100}));
         QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, pixel({14, 12.5, 100}));
       },
       [&] {
         const auto moved = vertices(0)[2];
         const auto target = canvas().world_at(pixel({14, 12.5, 100}));
         EXPECT_NEAR(moved[0], target[0], 1e-9);
         EXPECT_NEAR(moved[1], target[1], 1e-9);
         EXPECT_EQ(moved[2], 100);
       }},
      {"a vertex inserted on a side", DesignTool::insert_point,
       [&] {
         click(pixel({5, 0, 100}));
       },
       [&] {
         const auto square = vertices(0);
         ASSERT_EQ(square.size(), 5u);
         EXPECT_NEAR(square[1][0], 5, 1 / canvas().camera().scale());
         EXPECT_NEAR(square[1][1], 0, 1e-9);
       }},
      {"a vertex inserted on a perimeter's way back", DesignTool::insert_point,
       [&] {
         click(pixel({0, 4, 100}));
       },
       [&] {
         const auto square = vertices(0);
         ASSERT_EQ(square.size(), 5u);
         EXPECT_NEAR(square[4][0], 0, 1e-9);
         EXPECT_NEAR(square[4][1], 4, 1 / canvas().camera().scale());
       }},
      {"a vertex deleted", DesignTool::delete_point,
       [&] {
         click(pixel({0, 10, 100}));
       },
       [&] { EXPECT_EQ(vertices(0).size(), 3u); }},
      {"a string deleted", DesignTool::delete_string,
       [&] {
         click(pixel({5, 12, 100}));
       },
       [&] { EXPECT_EQ(design_window().all_strings().size(), 1u); }},
      // On the square's west side: its way back from the last point to the first.
      {"a string recoloured 53", DesignTool::recolour,
       [&] {
         click(pixel({0, 5, 100}));
       },
       [&] {
         const auto& w = design_window();
         EXPECT_EQ(w.strings.number(static_cast<std::size_t>(w.strings.find("COLOUR")), 0), 53);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    project.run("unload-all-data");
    project.run("get-all-strings &pers ''");
    window().set_tool(c.tool);
    canvas().set_colour(53);
    c.mouse();
    c.check();
    // Ctrl+Z takes the edit back.
    QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(vertices(0).size(), 4u);
    EXPECT_EQ(design_window().all_strings().size(), 2u);
    EXPECT_EQ(vertices(0)[2], (Vector3{10, 10, 100}));
  }
}

// The section line: two clicks in the plan, and the window looks square at the vertical plane
// through them (both on it, the first to the left of the second). The orbit turns as the mouse
// drags it: 100 pixels to the left, 40 degrees.
TEST_F(DesignWindowView, TwoClicksGiveASectionAndADragTurnsTheOrbit) {
  window().show_view(qtview::DesignView::section_line);
  const Vector3 a{2, 3, 100}, b{8, 9, 100};
  const QPoint pa = pixel(a), pb = pixel(b);
  const Vector3 wa = canvas().world_at(pa), wb = canvas().world_at(pb);
  click(pa);
  click(pb);
  const auto& camera = canvas().camera();
  ASSERT_EQ(camera.kind(), platform::dm::ViewKind::Section);
  EXPECT_NEAR(camera.to_view(wa)[2], 0, 1e-9);
  EXPECT_NEAR(camera.to_view(wb)[2], 0, 1e-9);
  EXPECT_LT(camera.to_view(wa)[0], camera.to_view(wb)[0]);
  EXPECT_EQ(canvas().tool(), DesignTool::pick);

  window().show_view(qtview::DesignView::orbit);
  const double bearing = canvas().camera().azimuth();
  const QPoint from(500, 300);
  QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&canvas(), from + QPoint(-50, 0));
  QTest::mouseMove(&canvas(), from + QPoint(-100, 0));
  QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, from + QPoint(-100, 0));
  EXPECT_NEAR(std::fmod(canvas().camera().azimuth() - bearing + 360, 360), 40, 1e-9);
}

// A step hands the window over and waits; timers play the user. The program's event loop runs
// meanwhile (a timer of the program fires during the task).
TEST_F(DesignWindowView, AStepsTaskEndsWithDoneCancelOrTheWindowClosed) {
  struct Case {
    std::string what;
    platform::UserTask task;
    std::function<void()> user;
    platform::UserTaskEnd end;
    bool cancel_offered;
  };
  const std::vector<Case> cases{
      {"a pick ended with Done",
       {.kind = platform::UserTaskKind::pick, .prompt = "Pick the perimeter"},
       [&] {
         click(pixel({10, 5, 100}));
         QTest::mouseClick(window().done_button(), Qt::LeftButton);
       },
       platform::UserTaskEnd::done,
       true},
      {"a drawing cancelled",
       {.kind = platform::UserTaskKind::draw, .prompt = "Draw the perimeters"},
       [&] { QTest::mouseClick(window().cancel_button(), Qt::LeftButton); },
       platform::UserTaskEnd::cancelled,
       true},
      {"a drawing whose window is closed",
       {.kind = platform::UserTaskKind::draw, .prompt = "Draw"},
       [&] { window().close(); },
       platform::UserTaskEnd::cancelled,
       true},
      {"a look ended by closing the window",
       {.kind = platform::UserTaskKind::look, .prompt = "Check the wireframes"},
       [&] { window().close(); },
       platform::UserTaskEnd::done,
       false},
      {"the step's box with OK only",
       {.kind = platform::UserTaskKind::draw,
        .prompt = "Draw and close this box",
        .box = dialogs::vbInformation,
        .title = "Dip domains"},
       [&] {
         EXPECT_EQ(window().done_button()->text(), "OK");
         EXPECT_EQ(window().task_label()->text(), "Dip domains: Draw and close this box");
         QTest::mouseClick(window().done_button(), Qt::LeftButton);
       },
       platform::UserTaskEnd::done,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool program_ticked = false;
    QTimer::singleShot(0, [&] { program_ticked = true; });
    bool offered = false;
    QTimer::singleShot(20, [&] {
      EXPECT_TRUE(window().task_running());
      EXPECT_TRUE(window().isModal()) << "the program's other windows wait for the user";
      offered = window().cancel_button()->isVisibleTo(&window());
      c.user();
    });
    const auto end = host.run(c.task);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(offered, c.cancel_offered);
    EXPECT_TRUE(program_ticked);
    EXPECT_FALSE(window().isModal());
  }
}

// Done keeps a string still being digitised: the user's work is not lost for want of "End string".
TEST_F(DesignWindowView, DoneEndsTheStringBeingDigitised) {
  const std::size_t before = design_window().all_strings().size();
  QTimer::singleShot(20, [&] {
    for (const Vector3& p : {Vector3{20, 20, 100}, Vector3{25, 20, 100}}) click(pixel(p));
    QTest::mouseClick(window().done_button(), Qt::LeftButton);
  });
  EXPECT_EQ(host.run({.kind = platform::UserTaskKind::draw, .prompt = "Draw"}), platform::UserTaskEnd::done);
  EXPECT_EQ(design_window().all_strings().size(), before + 1);
  EXPECT_FALSE(design_window().digitising.has_value());
}

// A form of a task, 300 x 200 pixels, with its one button.
class frm_task : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_task";
  frm_task() : Form(form_name) {
    set_caption("Task");
    move(0, 0, 4500, 3000);
    Command1.set_caption("Apply");
    Command1.set_geometry({120, 120, 1200, 375});
  }
  forms::CommandButton Command1{*this, "Command1"};
};

// Where the window comes to rest after the room beside it was made (the window manager framing it just
// after it is shown, or the user dragging it under a form), the form that then lies over its tool rows
// moves aside, and the window stays where it came to rest.
TEST_F(DesignWindowView, AFormLeftOverTheToolRowsWhenTheWindowMovesMovesAside) {
  auto& form = forms::instance<frm_task>();
  form.show();
  QTest::qWait(20);
  QWidget* top = view.top_widget(form);
  ASSERT_NE(top, nullptr);
  auto tool_rows_under_form = [&] {
    std::vector<std::string> covered;
    for (QToolBar* bar : window().findChildren<QToolBar*>())
      if (bar->isVisible() &&
          top->frameGeometry().intersects(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())))
        covered.push_back(bar->objectName().toStdString());
    return covered;
  };
  // The window's top edge 20 pixels below the form's: its tool rows, under its menu bar, fall inside
  // the form's 200 pixels.
  const QPoint rest(top->frameGeometry().left() + 40, top->frameGeometry().top() + 20);
  window().move(rest);
  QTest::qWait(50);
  EXPECT_EQ(window().pos(), rest);
  EXPECT_TRUE(tool_rows_under_form().empty()) << "still over " << tool_rows_under_form().front();
  EXPECT_TRUE(top->isVisible());
  form.unload();
}

// A form moved over the top of the drawing, where a task's words and its Done appear, moves aside when
// a task begins: the person reads what to do and can end it.
TEST_F(DesignWindowView, AFormOverWhereATaskIsWordedMovesAsideWhenTheTaskBegins) {
  auto& form = forms::instance<frm_task>();
  form.show();
  QTest::qWait(20);
  QWidget* top = view.top_widget(form);
  ASSERT_NE(top, nullptr);
  const QPoint drawing = window().centralWidget()->mapToGlobal(QPoint(0, 0));
  top->move(drawing + QPoint(10, 0));
  QTest::qWait(20);
  QWidget* banner = window().done_button()->parentWidget();
  ASSERT_TRUE(top->frameGeometry().contains(drawing + QPoint(20, 5)))
      << "the form lies where the task will be";
  bool covered = true;
  QTimer::singleShot(20, [&] {
    const QRect words(banner->mapToGlobal(QPoint(0, 0)), banner->size());
    covered = top->frameGeometry().intersects(words);
    QTest::mouseClick(window().done_button(), Qt::LeftButton);
  });
  host.run({.kind = platform::UserTaskKind::pick, .prompt = "Click on the ore block, then press Done."});
  EXPECT_FALSE(covered);
  EXPECT_TRUE(top->isVisible());
  form.unload();
}

}  // namespace
