// The user's edits of the design window, as the window on the screen and the answers file make
// them: digitising, snapping, picking in plan and in section, moving, inserting and deleting points,
// deleting and recolouring strings, and undo. What the edits leave is read back through the
// commands a step sends afterwards (write-all-strings, write-points).
#include "platform/datamine/designwindow/window_edits.h"

#include <gtest/gtest.h>

#include "../command_checks.h"

namespace {

using dm_testing::DatamineProject;
using platform::dm::design_window;
using platform::dm::PointRef;
using platform::dm::Vector3;
using platform::dm::ViewAxes;
using Texts = std::vector<std::string>;

// Strings at ZP 100: 1 a 10 m square from (0,0), open (four corners); 2 a closed 10 m square from
// (20,0) (its first corner repeated as its fifth point). Points: (50,0,90) and (60,0,95).
class WindowEdits : public ::testing::Test {
 protected:
  WindowEdits() {
    project.run("unload-all-data");
    project.write_table("sq", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                        {{"1", "1", "0", "0", "100", "5"},
                         {"1", "2", "10", "0", "100", "5"},
                         {"1", "3", "10", "10", "100", "5"},
                         {"1", "4", "0", "10", "100", "5"},
                         {"2", "1", "20", "0", "100", "6"},
                         {"2", "2", "30", "0", "100", "6"},
                         {"2", "3", "30", "10", "100", "6"},
                         {"2", "4", "20", "10", "100", "6"},
                         {"2", "5", "20", "0", "100", "6"}});
    project.write_table("pts", {"XPT", "YPT", "ZPT", "COLOUR"},
                        {{"50", "0", "90", "1"}, {"60", "0", "95", "1"}});
    project.run("get-all-strings &sq ''");
    project.run("get-points &pts ''");
  }
  ~WindowEdits() override { project.run("unload-all-data"); }

  // One field of the strings as the window writes them back.
  Texts written(const std::string& field) {
    project.run("write-all-strings &_out ''");
    return project.column("_out", field);
  }
  Texts points(const std::string& field) {
    project.run("write-points &_pts ''");
    return project.column("_pts", field);
  }
  // The window's number of the string loaded with this PVALUE.
  std::size_t string_number(std::size_t loaded) const {
    return design_window().all_strings()[loaded - 1].number;
  }

  DatamineProject project;
};

// Digitised in plan after zoom-all (the view plane at the strings' mean ZP, 100): the clicked X, Y,
// Z 100 unless typed. The new string takes the PVALUE above the largest loaded (2 + 1 = 3), PTN
// 1 to 4 with the closing repeat of its first point, the colour chosen for new strings and the
// display fields SYMBOL and LSTYLE 0.
TEST_F(WindowEdits, ADigitisedStringComesBackWithTheClickedCoordinates) {
  project.run("zoom-all-graphics");
  auto& window = design_window();
  window.new_string_colour = 7;
  platform::dm::add_vertex(window, {5, 50, platform::dm::digitising_z(window, std::nullopt)});
  platform::dm::add_vertex(window, {15.25, 50, platform::dm::digitising_z(window, 120.5)});
  platform::dm::add_vertex(window, {15.25, 60.75, platform::dm::digitising_z(window, std::nullopt)});
  EXPECT_TRUE(platform::dm::close_string(window));
  ASSERT_TRUE(platform::dm::finish_string(window));
  EXPECT_FALSE(window.digitising);

  const auto rows = [](Texts loaded, Texts drawn) {
    loaded.insert(loaded.end(), drawn.begin(), drawn.end());
    return loaded;
  };
  EXPECT_EQ(written("XP"),
            rows({"0", "10", "10", "0", "20", "30", "30", "20", "20"}, {"5", "15.25", "15.25", "5"}));
  EXPECT_EQ(written("YP"),
            rows({"0", "0", "10", "10", "0", "0", "10", "10", "0"}, {"50", "50", "60.75", "50"}));
  EXPECT_EQ(written("ZP"), rows(Texts(9, "100"), {"100", "120.5", "100", "100"}));
  EXPECT_EQ(written("PVALUE"), rows({"1", "1", "1", "1", "2", "2", "2", "2", "2"}, Texts(4, "3")));
  EXPECT_EQ(written("PTN"), rows({"1", "2", "3", "4", "1", "2", "3", "4", "5"}, {"1", "2", "3", "4"}));
  EXPECT_EQ(written("COLOUR"), rows({"5", "5", "5", "5", "6", "6", "6", "6", "6"}, Texts(4, "7")));
  EXPECT_EQ(written("SYMBOL"), rows(Texts(9, "-1E+30"), Texts(4, "0")));

  // Two points and no close: an open string; a string of fewer than three points does not close.
  platform::dm::add_vertex(window, {0, -5, 100});
  platform::dm::add_vertex(window, {8, -5, 100});
  EXPECT_FALSE(platform::dm::close_string(window));
  ASSERT_TRUE(platform::dm::finish_string(window));
  EXPECT_EQ(written("PVALUE").back(), "4");
  EXPECT_EQ(written("XP").back(), "8");
  EXPECT_FALSE(platform::dm::finish_string(window)) << "nothing is being digitised";
}

// Snapping goes to the nearest loaded point or string vertex within the tolerance, measured in
// the view: from (10.75, 1) the corner (10, 0) lies sqrt(0.75^2 + 1^2) = 1.25 away, from
// (10.75, 1.0625) sqrt(0.5625 + 1.12890625) = 1.3005 away.
TEST_F(WindowEdits, SnappingTakesTheNearestLoadedPointWithinTheTolerance) {
  struct Case {
    Vector3 clicked;
    double tolerance;
    Vector3 expected;
  } const cases[] = {
      {{10.75, 1, 0}, 1.25, {10, 0, 100}},             // the string's corner, its Z too
      {{10.75, 1.0625, 0}, 1.25, {10.75, 1.0625, 0}},  // 1.3005 away: not snapped
      {{50.2, 0.1, 0}, 0.5, {50, 0, 90}},              // a loaded point
  };
  for (const auto& c : cases) {
    auto& window = design_window();
    const auto at = platform::dm::add_vertex_snapped(window, ViewAxes::plan(), c.clicked, c.tolerance);
    EXPECT_EQ(at, c.expected) << c.clicked[0] << " " << c.clicked[1];
    EXPECT_EQ(window.digitising->vertices.back(), c.expected);
    platform::dm::abandon_string(window);
  }
}

// A blast hole (collar and toe on one vertical, seen in plan as one point) standing on the east side of
// square 1, and the square loaded after it (drawn on top). A click beside the hole (0.3 m north, within
// reach of its collar and on the square's side itself) picks the hole; along the side away from the
// hole the square is picked.
TEST_F(WindowEdits, AHoleStandingOnAPerimetersLineIsPickedAtTheHole) {
  project.run("unload-all-data");
  project.write_table("hole", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                      {{"1", "1", "10", "5", "110", "55"}, {"1", "2", "10", "5", "98.7", "55"}});
  project.run("get-all-strings &hole ''");
  project.run("get-all-strings &sq ''");
  const auto& window = design_window();
  const auto hole = design_window().all_strings()[0].number;
  const auto square = design_window().all_strings()[1].number;
  struct Case {
    platform::dm::ViewPoint at;
    std::size_t expected;
  } const cases[] = {{{10, 5}, hole}, {{10, 5.3}, hole}, {{10.2, 5}, hole}, {{10, 8}, square}};
  for (const auto& c : cases) {
    const auto hit = platform::dm::nearest_string(window, ViewAxes::plan(), c.at, 0.5);
    ASSERT_TRUE(hit) << c.at.u << " " << c.at.v;
    EXPECT_EQ(hit->string, c.expected) << c.at.u << " " << c.at.v;
  }
}

// A pick measures the distance in the view it is made in. In plan (5, 100.5) lies 90.5 m north of
// both squares; in a section along X (east to the right, Z up) both squares are seen edge on at Z
// 100, and (u 5, v 100.5) lies 0.5 above string 1's edge and 15 from string 2 (u 20 .. 30).
TEST_F(WindowEdits, APickTakesTheStringNearestWhereTheUserClickedInThatView) {
  const auto& window = design_window();
  struct Case {
    const char* view;
    ViewAxes axes;
    platform::dm::ViewPoint at;
    double tolerance;
    std::optional<std::size_t> expected;  // loaded string 1 or 2
  } const cases[] = {
      {"plan, beside string 1's east side", ViewAxes::plan(), {10.6, 5}, 1, 1},
      {"plan, between the squares", ViewAxes::plan(), {15, 5}, 1, std::nullopt},
      {"plan, exactly between: the one drawn last", ViewAxes::plan(), {15, 5}, 5, 2},
      {"plan, north of both", ViewAxes::plan(), {5, 100.5}, 1, std::nullopt},
      {"section along X", ViewAxes::section(90), {5, 100.5}, 1, 1},
      {"section along X, string 2", ViewAxes::section(90), {25, 99.2}, 1, 2},
  };
  for (const auto& c : cases) {
    const auto hit = platform::dm::nearest_string(window, c.axes, c.at, c.tolerance);
    ASSERT_EQ(hit.has_value(), c.expected.has_value()) << c.view;
    if (hit) {
      EXPECT_EQ(hit->string, string_number(*c.expected)) << c.view;
    }
  }
  // Points: the vertex (30, 10) and the loaded point (60, 0); a filter hides what it does not show.
  const auto vertex = platform::dm::nearest_point(window, ViewAxes::plan(), {29.5, 10.2}, 1);
  ASSERT_TRUE(vertex);
  EXPECT_EQ(vertex->ref.kind, PointRef::Kind::vertex);
  EXPECT_EQ(vertex->at, (Vector3{30, 10, 100}));
  const auto point = platform::dm::nearest_point(window, ViewAxes::plan(), {59.5, 0}, 1);
  ASSERT_TRUE(point);
  EXPECT_EQ(point->ref, (PointRef{PointRef::Kind::point, 1}));
  EXPECT_FALSE(platform::dm::nearest_point(window, ViewAxes::plan(), {29.5, 10.2}, 1,
                                           platform::dm::PointKinds::points));
  project.run("filter-strings 'COLOUR=5' ''");
  EXPECT_FALSE(platform::dm::nearest_string(window, ViewAxes::plan(), {25, 0.5}, 1)) << "string 2 is hidden";
}

// Each edit, then undo: the strings as the edit leaves them, then as they were.
TEST_F(WindowEdits, EachEditChangesWhatIsWrittenAndUndoPutsItBack) {
  using Edit = std::function<void(platform::dm::DesignWindow&)>;
  const auto vertex = [](std::size_t row) { return PointRef{PointRef::Kind::vertex, row}; };
  struct Case {
    const char* edit;
    Edit apply;
    Texts xp, yp, ptn, colour;
  } const cases[] = {
      {"move string 1's second corner to (12, -1)",
       [&](auto& w) {
         platform::dm::move_point(w, vertex(1), {12, -1, 100});
       },
       {"0", "12", "10", "0", "20", "30", "30", "20", "20"},
       {"0", "-1", "10", "10", "0", "0", "10", "10", "0"},
       {"1", "2", "3", "4", "1", "2", "3", "4", "5"},
       {"5", "5", "5", "5", "6", "6", "6", "6", "6"}},
      {"move the first corner of closed string 2: its repeat moves with it",
       [&](auto& w) {
         platform::dm::move_point(w, vertex(4), {18, -2, 100});
       },
       {"0", "10", "10", "0", "18", "30", "30", "20", "18"},
       {"0", "0", "10", "10", "-2", "0", "10", "10", "-2"},
       {"1", "2", "3", "4", "1", "2", "3", "4", "5"},
       {"5", "5", "5", "5", "6", "6", "6", "6", "6"}},
      {"insert a corner at (5, 0) on string 1's first side",
       [&](auto& w) {
         platform::dm::insert_vertex(w, string_number(1), 0, {5, 0, 100});
       },
       {"0", "5", "10", "10", "0", "20", "30", "30", "20", "20"},
       {"0", "0", "0", "10", "10", "0", "0", "10", "10", "0"},
       {"1", "2", "3", "4", "5", "1", "2", "3", "4", "5"},
       {"5", "5", "5", "5", "5", "6", "6", "6", "6", "6"}},
      {"delete string 1's third corner",
       [&](auto& w) { platform::dm::delete_point(w, vertex(2)); },
       {"0", "10", "0", "20", "30", "30", "20", "20"},
       {"0", "0", "10", "0", "0", "10", "10", "0"},
       {"1", "2", "3", "1", "2", "3", "4", "5"},
       {"5", "5", "5", "6", "6", "6", "6", "6"}},
      {"delete the first corner of closed string 2: it closes on (30, 0)",
       [&](auto& w) { platform::dm::delete_point(w, vertex(8)); },
       {"0", "10", "10", "0", "30", "30", "20", "30"},
       {"0", "0", "10", "10", "0", "10", "10", "0"},
       {"1", "2", "3", "4", "1", "2", "3", "4"},
       {"5", "5", "5", "5", "6", "6", "6", "6"}},
      {"delete string 1",
       [&](auto& w) { platform::dm::delete_string(w, string_number(1)); },
       {"20", "30", "30", "20", "20"},
       {"0", "0", "10", "10", "0"},
       {"1", "2", "3", "4", "5"},
       {"6", "6", "6", "6", "6"}},
      {"recolour string 2 to 53",
       [&](auto& w) { platform::dm::recolour_string(w, string_number(2), 53); },
       {"0", "10", "10", "0", "20", "30", "30", "20", "20"},
       {"0", "0", "10", "10", "0", "0", "10", "10", "0"},
       {"1", "2", "3", "4", "1", "2", "3", "4", "5"},
       {"5", "5", "5", "5", "53", "53", "53", "53", "53"}},
  };
  const Texts xp0 = written("XP"), yp0 = written("YP"), ptn0 = written("PTN"), colour0 = written("COLOUR");
  for (const auto& c : cases) {
    auto& window = design_window();
    c.apply(window);
    EXPECT_EQ(written("XP"), c.xp) << c.edit;
    EXPECT_EQ(written("YP"), c.yp) << c.edit;
    EXPECT_EQ(written("PTN"), c.ptn) << c.edit;
    EXPECT_EQ(written("COLOUR"), c.colour) << c.edit;
    EXPECT_TRUE(platform::dm::undo_last_edit(window)) << c.edit;
    EXPECT_EQ(written("XP"), xp0) << c.edit << ", undone";
    EXPECT_EQ(written("YP"), yp0) << c.edit << ", undone";
    EXPECT_EQ(written("PTN"), ptn0) << c.edit << ", undone";
    EXPECT_EQ(written("COLOUR"), colour0) << c.edit << ", undone";
  }
}

TEST_F(WindowEdits, PointsMoveAndGoAndUndoBringsThemBack) {
  auto& window = design_window();
  platform::dm::move_point(window, {PointRef::Kind::point, 0}, {51.5, 2, 90});
  platform::dm::delete_point(window, {PointRef::Kind::point, 1});
  EXPECT_EQ(points("XPT"), (Texts{"51.5"}));
  EXPECT_EQ(points("YPT"), (Texts{"2"}));
  EXPECT_TRUE(platform::dm::undo_last_edit(window));
  EXPECT_EQ(points("XPT"), (Texts{"51.5", "60"}));
  EXPECT_TRUE(platform::dm::undo_last_edit(window));
  EXPECT_EQ(points("XPT"), (Texts{"50", "60"}));
  EXPECT_FALSE(platform::dm::undo_last_edit(window)) << "nothing left to undo";

  // A command that changes the window ends what can be undone: undoing the move now would undo the
  // command's erasing too.
  platform::dm::move_point(window, {PointRef::Kind::point, 0}, {52, 0, 90});
  project.run("erase-all-points 'yes'");
  EXPECT_FALSE(platform::dm::undo_last_edit(window));
  EXPECT_TRUE(points("XPT").empty());
}

}  // namespace

namespace {

// A vertex typed while digitising: X Y at the height given (the Z box's, the plan's), or X Y Z.
TEST(TypedVertex, TwoOrThreeNumbersApartByBlanksOrACommaAndNothingElse) {
  const struct Case {
    const char* text;
    std::optional<Vector3> vertex;
  } cases[] = {
      {"1200.5 2100", Vector3{1200.5, 2100, 1150}},
      {" 1200.5, 2100 , 1160 ", Vector3{1200.5, 2100, 1160}},
      {"1e3\t2e3\t-5", Vector3{1000, 2000, -5}},
      {"1200", std::nullopt},
      {"1 2 3 4", std::nullopt},
      {"1200 north", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::dm::typed_vertex(c.text, 1150), c.vertex);
  }
}

}  // namespace
