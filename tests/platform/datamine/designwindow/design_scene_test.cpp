// What the design window draws of what the commands load into it: strings in their colours with
// their labels, wireframes as edges, cuts and faces, drillholes and model cells coloured by a field,
// each with its legend.
#include "platform/datamine/designwindow/design_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../dm_fixture.h"
#include "platform/datamine/designwindow/hole_traces.h"

namespace {

using dm_testing::DatamineProject;
using platform::dm::build_scene;
using platform::dm::colour_of_code;
using platform::dm::design_window;
using platform::dm::DesignScene;
using platform::dm::ramp_colour;
using platform::dm::SceneChoices;
using platform::dm::SceneFiles;
using platform::dm::Vector3;
using platform::dm::ViewCamera;

void expect_near(const std::vector<Vector3>& line, const std::vector<Vector3>& expected) {
  ASSERT_EQ(line.size(), expected.size());
  for (std::size_t i = 0; i < line.size(); ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(line[i][k], expected[i][k], 1e-9) << "point " << i;
}

class DesignScene_ : public ::testing::Test {
 protected:
  DesignScene_() {
    project.run("unload-all-data");
    // A square perimeter (colour 5, project P7) from (0, 0) to (10, 10) and an open line (colour 6)
    // at Z 100.
    project.write_table("pers", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR", "PROJNO:A8", "SYMBOL"},
                        {{"1", "1", "0", "0", "100", "5", "P7", "0"},
                         {"1", "2", "10", "0", "100", "5", "P7", "0"},
                         {"1", "3", "10", "10", "100", "5", "P7", "0"},
                         {"1", "4", "0", "10", "100", "5", "P7", "0"},
                         {"2", "1", "20", "0", "100", "6", "P8", "3"},
                         {"2", "2", "30", "0", "100", "6", "P8", "3"}});
    project.run("get-all-strings &pers ''");
  }
  ~DesignScene_() override { project.run("unload-all-data"); }

  DesignScene scene(const ViewCamera& camera, const SceneChoices& choices = {}) {
    return build_scene(design_window(), camera, choices, files);
  }

  // A cube of side 10 from (0, 0, 0): 8 corners, 12 triangles, two on each face.
  void load_cube() {
    std::vector<std::vector<std::string>> corners;
    for (int k = 0; k < 8; ++k)
      corners.push_back({std::to_string(k + 1), std::to_string(10 * (k & 1)),
                         std::to_string(10 * (k >> 1 & 1)), std::to_string(10 * (k >> 2 & 1))});
    project.write_table("cube_pt", {"PID", "XP", "YP", "ZP"}, corners);
    project.write_table("cube_tr", {"PID1", "PID2", "PID3"},
                        {{"1", "3", "4"},
                         {"1", "4", "2"},
                         {"5", "6", "8"},
                         {"5", "8", "7"},
                         {"1", "2", "6"},
                         {"1", "6", "5"},
                         {"3", "7", "8"},
                         {"3", "8", "4"},
                         {"1", "5", "7"},
                         {"1", "7", "3"},
                         {"2", "4", "8"},
                         {"2", "8", "6"}});
    project.run("get-wf-data &cube_tr &cube_pt");
  }

  DatamineProject project;
  SceneFiles files;
};

TEST_F(DesignScene_, StringsAreDrawnInTheirColoursWithTheirSymbolsAndLabels) {
  // A string of a file without PROJNO has no value to show: no label.
  project.write_table("cut", {"PVALUE", "PTN", "XP", "YP", "ZP"},
                      {{"1", "1", "50", "0", "100"}, {"1", "2", "60", "0", "100"}});
  project.run("get-all-strings &cut ''");
  project.run("annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' '' '' '' ''");
  design_window().selected = {design_window().all_strings()[1].number};
  const auto plan = scene(ViewCamera::plan(100));
  ASSERT_EQ(plan.strings.size(), 3u);
  EXPECT_EQ(plan.strings[2].colour, platform::dm::kForeground) << "a string without COLOUR";
  EXPECT_EQ(plan.strings[0].colour, colour_of_code(5));
  EXPECT_EQ(plan.strings[0].points.size(), 4u);
  EXPECT_FALSE(plan.strings[0].selected);
  EXPECT_EQ(plan.strings[1].colour, colour_of_code(6));
  EXPECT_EQ(plan.strings[1].symbol, 3);
  EXPECT_TRUE(plan.strings[1].selected);
  // Each label stands in the middle of its string: the square's at (5, 5), the line's half way.
  ASSERT_EQ(plan.labels.size(), 2u);
  EXPECT_EQ(plan.labels[0].text, "P7");
  EXPECT_NEAR(plan.labels[0].at[0], 5, 1e-12);
  EXPECT_NEAR(plan.labels[0].at[1], 5, 1e-12);
  EXPECT_NEAR(plan.labels[0].at[2], 100, 1e-12);
  EXPECT_EQ(plan.labels[1].text, "P8");
  EXPECT_NEAR(plan.labels[1].at[0], 25, 1e-12);

  // A filter hides a string from the picture too.
  project.run("filter-strings 'COLOUR=6' ''");
  const auto filtered = scene(ViewCamera::plan(100));
  // (the string without COLOUR has an absent one, which the filter leaves out)
  ASSERT_EQ(filtered.strings.size(), 1u);
  EXPECT_EQ(filtered.strings[0].colour, colour_of_code(6));
}

TEST_F(DesignScene_, ASectionsSlabShowsOnlyTheDataNearItsPlane) {
  // Looking north at Y 4 with a slab of 3 m: the square's east and west sides (X 10 and 0, Y 0 to
  // 10; the square is a perimeter, drawn back to its first point) show from Y 1 to 7; its north and
  // south sides (Y 10 and 0) do not; the line at Y 0 neither.
  const auto near = scene(ViewCamera::section_looking_north(4), {"", "", 3});
  ASSERT_EQ(near.strings.size(), 2u);
  const auto& square = near.strings[0];
  EXPECT_TRUE(square.closed);
  EXPECT_FALSE(near.strings[1].closed);
  ASSERT_EQ(square.parts.size(), 2u);
  expect_near(square.parts[0], {{10, 1, 100}, {10, 7, 100}});
  expect_near(square.parts[1], {{0, 7, 100}, {0, 1, 100}});
  EXPECT_EQ(square.shown, (std::vector<char>{0, 0, 0, 0})) << "no corner lies within 3 m of Y 4";
  EXPECT_TRUE(near.strings[1].parts.empty());
  // Without a slab everything shows, projected.
  const auto all = scene(ViewCamera::section_looking_north(4));
  EXPECT_EQ(all.strings[0].parts.size(), 1u);
  EXPECT_EQ(all.strings[0].shown, (std::vector<char>{1, 1, 1, 1}));
}

// The total length of the lines, and whether every end lies on the plane w = 0 of the camera.
double total_length(const std::vector<platform::dm::SceneSegment>& lines) {
  double length = 0;
  for (const auto& s : lines) length += std::hypot(s.b[0] - s.a[0], s.b[1] - s.a[1], s.b[2] - s.a[2]);
  return length;
}

TEST_F(DesignScene_, AWireframeIsItsEdgesInPlanItsCutInSectionAndItsFacesInAnOrbit) {
  load_cube();
  // In plan: the 12 sides of the cube and the 6 diagonals of its faces, each once: 12 x 10 + 6 x
  // 10 sqrt 2.
  const auto plan = scene(ViewCamera::plan(5));
  EXPECT_EQ(plan.wireframe_lines.size(), 18u);
  EXPECT_NEAR(total_length(plan.wireframe_lines), 120 + 60 * std::sqrt(2.0), 1e-9);
  EXPECT_EQ(plan.wireframe_lines.front().colour, colour_of_code(platform::dm::kWireframeColourCode));
  // A section looking north at Y 4 cuts the cube in a square of side 10: 40 m of cut, every end at
  // Y 4, in X and Z from 0 to 10. The four side faces crossed are cut twice each (two triangles).
  for (const auto& [what, camera, length] :
       {std::tuple{"looking north at Y 4", ViewCamera::section_looking_north(4), 40.0},
        // The way from (0, 2) to (10, 7) crosses the cube's square over hypot(10, 5) m: a rectangle of
        // that width and 10 m high.
        std::tuple{"from (0, 2) to (10, 7)", *ViewCamera::section({0, 2, 0}, {10, 7, 0}),
                   2 * std::hypot(10.0, 5.0) + 20}}) {
    SCOPED_TRACE(what);
    const auto section = scene(camera);
    EXPECT_NEAR(total_length(section.wireframe_lines), length, 1e-9);
    for (const auto& s : section.wireframe_lines) {
      EXPECT_NEAR(camera.to_view(s.a)[2], 0, 1e-9);
      EXPECT_NEAR(camera.to_view(s.b)[2], 0, 1e-9);
    }
  }
  EXPECT_EQ(scene(ViewCamera::orbit({5, 5, 5}, 30, 20)).wireframe_faces.size(), 12u);
  // A section beside the cube cuts nothing.
  EXPECT_TRUE(scene(ViewCamera::section_looking_north(11)).wireframe_lines.empty());
}

TEST_F(DesignScene_, DrillholesAreColouredByTheChosenFieldWithALegend) {
  // One hole collared at (0, 0, 100), drilled at bearing 90 (east) and dip 60, with two samples of
  // 5 m as the desurvey writes them: each centred on its middle depth d (2.5 and 7.5) at
  // X = d cos 60, Z = 100 - d sin 60. And a vertical hole at (20, 0) given by its sample ends.
  const double c = std::cos(60 * M_PI / 180), s = std::sin(60 * M_PI / 180);
  auto text = [](double v) { return platform::dm::format_number(v); };
  project.write_table(
      "holes", {"BHID:A8", "FROM", "TO", "X", "Y", "Z", "LENGTH", "A0", "B0", "AU", "CU"},
      {{"H1", "0", "5", text(2.5 * c), "0", text(100 - 2.5 * s), "5", "90", "60", "1.5", "0.2"},
       {"H1", "5", "10", text(7.5 * c), "0", text(100 - 7.5 * s), "5", "90", "60", "3.25", "0.4"}});
  project.write_table("vert",
                      {"BHID:A8", "X", "Y", "Z", "XSTART", "YSTART", "ZSTART", "XEND", "YEND", "ZEND", "AU"},
                      {{"V1", "20", "0", "97", "20", "0", "100", "20", "0", "94", "-"}});
  project.run("get-drillholes &holes '' 'yes'");
  project.run("get-drillholes &vert '' 'yes'");
  const auto plan = scene(ViewCamera::plan(100));
  EXPECT_EQ(plan.hole_fields, (std::vector<std::string>{"AU", "CU"}));
  ASSERT_EQ(plan.hole_samples.size(), 3u);
  // The first sample runs from the collar to 5 m down the hole: (5 cos 60, 0, 100 - 5 sin 60).
  const auto& first = plan.hole_samples[0];
  EXPECT_NEAR(first.a[0], 0, 1e-9);
  EXPECT_NEAR(first.a[2], 100, 1e-9);
  EXPECT_NEAR(first.b[0], 2.5, 1e-9);
  EXPECT_NEAR(first.b[2], 100 - 5 * s, 1e-9);
  EXPECT_NEAR(plan.hole_samples[2].a[2], 100, 1e-12);
  EXPECT_NEAR(plan.hole_samples[2].b[2], 94, 1e-12);
  // AU by default: 1.5 and 3.25 in two classes, low blue and high red; the sample without AU grey.
  EXPECT_EQ(plan.hole_colours.field(), "AU");
  EXPECT_EQ(plan.hole_samples[0].colour, ramp_colour(0));
  EXPECT_EQ(plan.hole_samples[1].colour, ramp_colour(1));
  EXPECT_EQ(plan.hole_samples[2].colour, platform::dm::kAbsentColour);
  EXPECT_EQ(plan.hole_colours.classes().back().label, "absent");
  // Coloured by CU instead.
  const auto by_copper = scene(ViewCamera::plan(100), {"cu", "", 0});
  EXPECT_EQ(by_copper.hole_colours.field(), "CU");

  // A file removed after it was shown is named as a problem and the rest is still drawn.
  std::filesystem::remove(base::resolve("vert.dm"));
  const auto without = scene(ViewCamera::plan(100));
  EXPECT_EQ(without.hole_samples.size(), 2u);
  EXPECT_EQ(without.problems, (std::vector<std::string>{"drillholes vert is missing"}));
}

TEST_F(DesignScene_, TheModelsCellsInTheViewAreColouredByTheChosenField) {
  // Two cells of 10 m stacked, AU 0.8 below (Z 0 to 10) and 2.4 above (Z 10 to 20).
  project.write_table(
      "mod", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "AU", "DENSITY"},
      {{"5", "5", "5", "10", "10", "10", "0.8", "2.7"}, {"5", "5", "15", "10", "10", "10", "2.4", "2.7"}});
  project.run("open-model-file &mod '1.0' 'yes'");
  // A plan at 10 cuts the upper cell only (its bottom); AU's two values make two classes.
  const auto plan = scene(ViewCamera::plan(10));
  EXPECT_EQ(plan.cell_fields, (std::vector<std::string>{"AU", "DENSITY"}));
  ASSERT_EQ(plan.cells.size(), 1u);
  EXPECT_EQ(plan.cells[0].colour, ramp_colour(1));
  EXPECT_NEAR(plan.cells[0].corners[2][0], 10, 1e-12);
  // A section looking north through them shows both.
  EXPECT_EQ(scene(ViewCamera::section_looking_north(5)).cells.size(), 2u);
  // A plan with a slab of 20 round 10 shows both, the upper last (on top, seen from above).
  const auto slab = scene(ViewCamera::plan(10), {"", "", 20});
  ASSERT_EQ(slab.cells.size(), 2u);
  EXPECT_EQ(slab.cells[1].colour, ramp_colour(1));
  // A model without cell sizes is named, not drawn.
  project.write_table("pts", {"XC", "YC", "ZC", "AU"}, {{"1", "1", "1", "1"}});
  project.run("open-model-file &pts '1.0' 'yes'");
  const auto points_only = scene(ViewCamera::plan(1));
  EXPECT_TRUE(points_only.cells.empty());
  EXPECT_EQ(points_only.problems, (std::vector<std::string>{"model pts: no numeric XINC"}));
}

// The field a model or the holes are coloured by when the user has chosen none or one the file lacks.
TEST(ColourField, TheChosenFieldThenTheGoldGradeThenAFieldNamedAfterItThenTheFirst) {
  using platform::dm::colour_field;
  struct Case {
    std::vector<std::string> fields;
    std::string wanted, chosen;
  };
  const std::vector<Case> cases{
      {{"CW", "AU"}, "cw", "CW"},                                // the user's choice, in any case
      {{"PROPG", "AU_SILL", "AU_FF", "AU_BV", "AU"}, "", "AU"},  // a kriged model: its grade
      {{"PROPG", "AU_SILL", "AU"}, "DIP", "AU"},                 // a choice the file lacks
      {{"PROPG", "AUOK", "AUSK"}, "", "AUOK"},                   // no AU: the first named after it
      {{"CW", "PROPG"}, "", "CW"},
      {{}, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(colour_field(c.fields, c.wanted), c.chosen) << c.chosen;
}

// The same grade chosen for the holes and the model is classed over both, so that a hole and a cell
// of one colour hold like grades: AU 1.5 and 3.25 in the holes, 0.8 and 2.4 in the cells; sorted
// 0.8, 1.5, 2.4, 3.25, the bounds at indexes 4k/6 = 0 (the lowest: none), 1, 2, 2 (again), 3 are
// 1.5, 2.4 and 3.25 (3.3 rounded would leave the top class empty): four classes.
TEST_F(DesignScene_, OneGradeChosenForHolesAndModelIsClassedOverBoth) {
  project.write_table("holes", {"X", "Y", "Z", "LENGTH", "AU"},
                      {{"1", "1", "15", "2", "1.5"}, {"2", "2", "15", "2", "3.25"}});
  project.write_table(
      "mod", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "AU"},
      {{"5", "5", "15", "10", "10", "10", "0.8"}, {"15", "5", "15", "10", "10", "10", "2.4"}});
  project.run("get-drillholes &holes '' 'yes'");
  project.run("open-model-file &mod '1.0' 'yes'");
  const auto plan = scene(ViewCamera::plan(15));
  EXPECT_TRUE(plan.shared_legend);
  std::vector<std::string> labels;
  for (const auto& c : plan.cell_colours.classes()) labels.push_back(c.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"< 1.5", "1.5 - 2.4", "2.4 - 3.25", ">= 3.25"}));
  ASSERT_EQ(plan.hole_samples.size(), 2u);
  EXPECT_EQ(plan.hole_samples[0].colour, ramp_colour(1.0 / 3));
  EXPECT_EQ(plan.hole_samples[1].colour, ramp_colour(1));
  ASSERT_EQ(plan.cells.size(), 2u);
  EXPECT_EQ(plan.cells[0].colour, ramp_colour(0));
  EXPECT_EQ(plan.cells[1].colour, ramp_colour(2.0 / 3));
  // Another field for the model: each has its own classes.
  project.write_table("mod", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "AU", "CU"},
                      {{"5", "5", "15", "10", "10", "10", "0.8", "1.25"}});
  EXPECT_FALSE(scene(ViewCamera::plan(15), {"AU", "CU", 0}).shared_legend);
}

}  // namespace
