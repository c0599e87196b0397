// Inclining marked holes: the quadrant split of the bearing and where the package's expressions put
// the toe, checked against the toe's east and north parts sin(b) x DIST and cos(b) x DIST.
#include "patterndesign/hole_angles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "patterndesign/hole_marking_steps.h"
#include "patterndesign/qy_pbh.h"

namespace {

TEST(HoleAngles, QuadrantsAndToeOffsets) {
  struct Case {
    double bearing, dip, length;
    int quadrant;
    double within, east, north;
  };
  const std::vector<Case> cases{
      // DIST = tan(90 - 60) x 10 = 5.7735; sin 45 x 5.7735 = 4.0825.
      {45, 60, 10, 1, 45, 4.0825, 4.0825},
      {135, 60, 10, 2, 45, 4.0825, -4.0825},
      {225, 60, 10, 3, 45, -4.0825, -4.0825},
      {315, 60, 10, 4, 45, -4.0825, 4.0825},
      {90, 60, 10, 1, 90, 5.7735, 0},
      {180, 60, 10, 2, 90, 0, -5.7735},
      {270, 60, 10, 3, 90, -5.7735, 0},
      {360, 60, 10, 4, 90, 0, 5.7735},
      {0, 60, 10, 1, 0, 0, 5.7735},
      // DIST = tan 45 x 12 = 12: sin 30 x 12 = 6, cos 30 x 12 = 10.3923.
      {30, 45, 12, 1, 30, 6, 10.3923},
      // DIST = tan 15 x 10 = 2.6795: sin 200 x 2.6795 = -0.9164, cos 200 x 2.6795 = -2.5179.
      {200, 75, 10, 3, 20, -0.9164, -2.5179},
      // DIST = tan 10 x 5 = 0.8816: sin 100 x 0.8816 = 0.8682, cos 100 x 0.8816 = -0.1531.
      {100, 80, 5, 2, 10, 0.8682, -0.1531},
      // A vertical hole stays vertical.
      {45, 90, 10, 1, 45, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bearing) + " / " + std::to_string(c.dip));
    const auto angle = hole_angle(c.bearing, c.dip);
    ASSERT_TRUE(angle);
    EXPECT_EQ(angle->quadrant, c.quadrant);
    EXPECT_DOUBLE_EQ(angle->within, c.within);
    const auto toe = toe_offset(*angle, c.length);
    EXPECT_NEAR(toe.east, c.east, 5e-5);
    EXPECT_NEAR(toe.north, c.north, 5e-5);
  }
  EXPECT_FALSE(hole_angle("45", ""));
  EXPECT_FALSE(hole_angle("361", "60"));
  EXPECT_FALSE(hole_angle("-1", "60"));
  EXPECT_FALSE(hole_angle("45", "0"));
  EXPECT_FALSE(hole_angle("45", "91"));
  EXPECT_TRUE(hole_angle(" 45 ", "60"));
}

TEST(HoleAngles, TheFirstExpressionCarriesTheQuadrantAndTheDipTerm) {
  EXPECT_EQ(incline_command(*hole_angle(45, 60)),
            "extra  &IN=_tmpbh1 &OUT=_tmpbh2 @ECHO=0 'IF (PTN==2)' 'BHANGLE=45' 'Q=1' 'LENGTH=PREV(ZP)-ZP' "
            "'DIST=TAN(30)*LENGTH' 'END' '' 'GO'");
  EXPECT_EQ(incline_command(*hole_angle(200, 75.5)),
            "extra  &IN=_tmpbh1 &OUT=_tmpbh2 @ECHO=0 'IF (PTN==2)' 'BHANGLE=20' 'Q=3' 'LENGTH=PREV(ZP)-ZP' "
            "'DIST=TAN(14.5)*LENGTH' 'END' '' 'GO'");
}

}  // namespace

#include "fixture.h"
#include "patterndesign/qy_pbh.h"
#include "platform/datamine/designwindow/window_edits.h"

namespace {

class InclinedHoles : public pattern_testing::DesignFormTest {
 protected:
  InclinedHoles() { platform::use_standin(); }
  ~InclinedHoles() override {
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand("unload-all-data");
  }

  // Two designed holes, both 10 m long, beside a planned perimeter, in the design window.
  void show_two_holes_beside_a_perimeter() {
    pattern_testing::write_dm("_holes", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                              {{"1", "1", "100", "200", "3970", "55"},
                               {"1", "2", "100", "200", "3960", "55"},
                               {"2", "1", "110", "200", "3970", "55"},
                               {"2", "2", "110", "200", "3960", "55"}});
    pattern_testing::write_dm("_per", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                              {{"9", "1", "90", "190", "3960", "5"},
                               {"9", "2", "120", "190", "3960", "5"},
                               {"9", "3", "120", "210", "3960", "5"}});
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand("unload-all-data");
    dm->ParseCommand("get-all-strings &_per ''");
    dm->ParseCommand("get-all-strings &_holes ''");
  }
};

TEST_F(InclinedHoles, OnlyTheMarkedHolesToeMovesAndEveryHoleEndsColour55) {
  show_two_holes_beside_a_perimeter();
  // The user clicks hole 1 (seen in plan as its collar, at (100, 200)) and gives it colour 53.
  auto& window = platform::dm::design_window();
  const auto hole = platform::dm::nearest_string(window, platform::dm::ViewAxes::plan(), {100.3, 199.8}, 0.5);
  ASSERT_TRUE(hole);
  platform::dm::recolour_string(window, hole->string, 53);
  auto& form = forms::instance<qy_pbh>();
  form.show();
  driver.click(form.Command25);  // bearing 45, dip 60
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  const auto holes = pattern_testing::read_dm("_tmpbh4");
  ASSERT_EQ(holes.rows(), 4u) << "the perimeter is not among the holes";
  auto at = [&](const char* field, std::size_t r) {
    return holes.number(static_cast<std::size_t>(holes.find(field)), r);
  };
  // The marked toe: 10 x tan 30 = 5.7735 m towards 45 degrees, 4.0825 m east and north.
  EXPECT_NEAR(at("XP", 1), 104.0825, 5e-5);
  EXPECT_NEAR(at("YP", 1), 204.0825, 5e-5);
  EXPECT_EQ(at("ZP", 1), 3960);
  EXPECT_EQ(at("XP", 0), 100);
  EXPECT_EQ(at("XP", 3), 110);
  EXPECT_EQ(at("YP", 3), 200);
  for (std::size_t r = 0; r < 4; ++r) EXPECT_EQ(at("COLOUR", r), 55);
  // The perimeter comes back beside the two holes, for the numbering.
  const auto& shown = platform::dm::design_window();
  EXPECT_EQ(shown.shown_strings().size(), 3u);
  std::size_t perimeter_points = 0;
  const auto colour = static_cast<std::size_t>(shown.strings.find("COLOUR"));
  for (std::size_t r = 0; r < shown.strings.rows(); ++r)
    perimeter_points += shown.strings.number(colour, r) == 5;
  EXPECT_EQ(perimeter_points, 3u);
}

// No hole marked with colour 53: "Set Angle" says so, and the design window keeps the perimeter and
// both holes as they were, their toes under their collars.
TEST_F(InclinedHoles, NoMarkedHoleIsToldAndTheWindowKeepsItsStrings) {
  show_two_holes_beside_a_perimeter();
  auto& form = forms::instance<qy_pbh>();
  form.show();
  driver.expect_message(
      "Set Angle changed nothing: no hole in the design window has colour 53, the colour of the holes it "
      "inclines. Give the holes to incline colour 53 in the design window, then Apply again.");
  driver.click(form.Command25);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  const auto& shown = platform::dm::design_window();
  EXPECT_EQ(shown.shown_strings().size(), 3u) << "the perimeter and both holes";
  const auto x = static_cast<std::size_t>(shown.strings.find("XP"));
  const auto pvalue = static_cast<std::size_t>(shown.strings.find("PVALUE"));
  for (std::size_t r = 0; r < shown.strings.rows(); ++r) {
    const double hole = shown.strings.number(pvalue, r);
    if (hole == 1 || hole == 2) {
      EXPECT_EQ(shown.strings.number(x, r), hole == 1 ? 100 : 110);
    }
  }
}

}  // namespace
