// Hole draping: the depths taken from the boxes and the command chain of each mode.
#include "patterndesign/hole_draping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/design_window.h"

namespace {

using Commands = std::vector<std::string>;

TEST(DrapeDepths, EveryBoxMustBeANumber) {
  const auto depths = drape_depths({"3960", " 1.3 ", "3"});
  ASSERT_TRUE(depths);
  EXPECT_EQ(depths->bench_level, 3960);
  EXPECT_EQ(depths->subdrill, 1.3);
  EXPECT_EQ(depths->minimum_length, 3);
  for (const DrapeBoxes& refused :
       {DrapeBoxes{"3960", "1.3m", "3"}, DrapeBoxes{"", "1.3", "3"}, DrapeBoxes{"3960", "1.3", "three"}})
    EXPECT_FALSE(drape_depths(refused))
        << refused.bench_level << "|" << refused.subdrill << "|" << refused.minimum_length;
}

class HoleDraping : public pattern_testing::DesignFormTest {
 protected:
  HoleDraping() { package_drapes_one_hole(); }
  Commands drape(DrapeMode mode, DrapeDepths depths = {3960, 1.3, 3}) {
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    recorder.clear();
    drape_holes(*dm, {mode, 3300, depths, "base_tr", "base_pt", DrapeWaits::every_step});
    return recorder.commands();
  }
};

// Steps 1 to 3, the same in every mode.
const Commands kPointsToTopography{
    "erase-all 'yes'",
    "write-points &_tgrid2 ''",
    "unload-all-data",
    "copynr  &IN=_tgrid2 &OUT=_tmp1",
    "extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'PVALUE=RECORDNO' '' 'GO'",
    "copy  &IN=_tmp2 &OUT=_tmp3",
    "copy  &IN=_tmp2 &OUT=_tmp4",
    "extra  &IN=_tmp3 &OUT=_tmp3b @ECHO=0 'PTN=1' 'XP=XPT' 'YP=YPT' 'ZP=3300' 'ERASE(RECORDNO,XPT,YPT,ZPT)' "
    "'' 'GO'",
    "extra  &IN=_tmp4 &OUT=_tmp4b @ECHO=0 'PTN=2' 'XP=XPT+0.01' 'YP=YPT+0.01' 'ZP=3300' "
    "'ERASE(RECORDNO,XPT,YPT,ZPT)' '' 'GO'",
    "append  &IN1=_tmp3b &IN2=_tmp4b &OUT=_tmpap @SEQUENCE=0 @PROTODD=0 @PRINT=0",
    "sortx  &IN=_tmpap &OUT=_tmp5 *KEY1=PVALUE *KEY2=PTN @BINS=5 @ORDER=1",
    "selexy  &IN=dtopo_pt &PERIM=project_per &OUT=_tmptopo_pt *X=XP *Y=YP @OUTSIDE=0 @PRINT=0",
    "copy  &IN=dtopo_tr &OUT=_tmptopo_tr",
    "perdtm  &PERIMIN=_tmp5 &PERIMOUT=_TMPDTM &WIRETR=dtopo_tr &WIREPT=dtopo_pt",
};
const std::string kLengths =
    "extra  &IN=_tmpdtm1 &OUT=_tmpdtm2 @ECHO=0 'IF(PTN==1)' 'LENTE=ZP-NEXT(ZP)' 'END' 'IF (PTN==2)' "
    "'LENTE=PREV(ZP)-ZP' 'END' '' 'GO'";
const Commands kShow{"get-all-strings &_tmpper ''", "zoom-all-graphics",
                     "get-wf-data &_tmptopo_tr &_tmptopo_pt", "get-wf-data &_tmp_tr &_tmp_pt",
                     "get-all-strings &_TMPDTM4 ''"};
const std::string kToeAtBench =
    "extra  &IN=_tmpdtm &OUT=_tmpdtm1 @ECHO=0 'COLOUR=55' 'IF (PTN==2)' 'ZP=3960-1.3' 'XP=PREV(XP)' "
    "'YP=PREV(YP)' 'END' '' 'GO'";

Commands joined(std::initializer_list<Commands> parts) {
  Commands all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(HoleDraping, CappedHolesLoseTheirExcessAboveTheBench) {
  // The cap is the subdrill plus the bench height: 1.3 + 10 = 11.3.
  EXPECT_EQ(drape(DrapeMode::drape_capped),
            joined({kPointsToTopography,
                    {kToeAtBench, kLengths,
                     "extra  &IN=_tmpdtm2 &OUT=_tmpdtm3 @ECHO=0 'COLOUR=55' 'IF (LENTE>11.3)' 'IF (PTN==1)' "
                     "'ZP=ZP-(LENTE-11.3)' 'END' 'END' 'IF (LENTE>11.3)' 'LENTE=11.3' 'END' '' 'GO'",
                     "copy  &IN=_tmpdtm3 &OUT=_tmpdtm4 {LENTE>3}"},
                    kShow}));
}

TEST_F(HoleDraping, HolesToTheBenchKeepTheirTopOnTheTopography) {
  // A subdrill of 0.5 goes into the expression with its zero; the minimum as a number.
  EXPECT_EQ(
      drape(DrapeMode::drape_to_bench, {3960, 0.5, 2.5}),
      joined({kPointsToTopography,
              {"extra  &IN=_tmpdtm &OUT=_tmpdtm1 @ECHO=0 'COLOUR=55' 'IF (PTN==2)' 'ZP=3960-0.5' "
               "'XP=PREV(XP)' 'YP=PREV(YP)' 'END' '' 'GO'",
               kLengths, "copy  &IN=_tmpdtm2 &OUT=_tmpdtm3", "copy  &IN=_tmpdtm3 &OUT=_tmpdtm4 {LENTE>2.5}"},
              kShow}));
}

TEST_F(HoleDraping, HolesBetweenTwoSurfacesTakeTheirToeFromTheirOwnBasePoint) {
  EXPECT_EQ(drape(DrapeMode::drape_two_surfaces),
            joined({kPointsToTopography,
                    {"perdtm  &PERIMIN=_tmp5 &PERIMOUT=_tmpdtmb &WIRETR=base_tr &WIREPT=base_pt",
                     "extra  &IN=_tmpdtmb &OUT=_tmpdtmb2 @ECHO=0 'COLOUR=55' 'IF (PTN==1)' 'PTN=3' 'END' "
                     "'IF (PTN==2)' 'PTN=4' 'END' '' 'GO'",
                     "extra  &IN=_tmpdtmb2 &OUT=_tmpdtmb3 @ECHO=0 'ZP=ZP-1.3' '' 'GO'",
                     "append  &IN1=_tmpdtm &IN2=_tmpdtmb3 &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                     // By hole and point: collar, toe, then the hole's own lowered base point.
                     "sortx  &IN=_tmp &OUT=_tmp1 *KEY1=PVALUE *KEY2=PTN @BINS=5 @ORDER=1",
                     "extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'COLOUR=55' 'IF (PTN==2)' 'ZP=NEXT(ZP)' "
                     "'XP=PREV(XP)' 'YP=PREV(YP)' 'END' '' 'GO'",
                     "copy  &IN=_tmp2 &OUT=_tmpdtm1 {PTN<3}", kLengths, "copy  &IN=_tmpdtm2 &OUT=_tmpdtm3",
                     "copy  &IN=_tmpdtm3 &OUT=_tmpdtm4 {LENTE>3}"},
                    kShow}));
}

}  // namespace

namespace {

// The chain carried out by the stand-in on flat surfaces, the numbers worked by hand from the bench
// 3960, the subdrill and the surface heights.
class DrapedHoles : public pattern_testing::DesignFormTest {
 protected:
  DrapedHoles() { platform::use_standin(); }

  // A square surface over (0, 0) - (100, 100) at height z at X 0, falling east by `slope` a metre.
  static void flat_surface(const std::string& triangles, const std::string& points, double z,
                           double slope = 0) {
    const std::string h = std::to_string(z), east = std::to_string(z - 100 * slope);
    pattern_testing::write_dm(
        points, {"PID", "XP", "YP", "ZP"},
        {{"1", "0", "0", h}, {"2", "100", "0", east}, {"3", "100", "100", east}, {"4", "0", "100", h}});
    pattern_testing::write_dm(triangles, {"PID1", "PID2", "PID3"}, {{"1", "2", "3"}, {"1", "3", "4"}});
  }

  struct Hole {
    double x, y, top, bottom, lente;
  };

  // Drapes points at the given places (x, y) and gives the finished holes.
  std::vector<Hole> drape(DrapeMode mode, double topography, DrapeDepths depths,
                          const std::vector<std::pair<double, double>>& places) {
    flat_surface("dtopo_tr", "dtopo_pt", topography, slope);
    flat_surface("_tmp_tr", "_tmp_pt", topography, slope);
    flat_surface("base_tr", "base_pt", 3950);
    const std::vector<std::vector<std::string>> square{{"1", "1", "0", "0", "0"},
                                                       {"1", "2", "100", "0", "0"},
                                                       {"1", "3", "100", "100", "0"},
                                                       {"1", "4", "0", "100", "0"}};
    pattern_testing::write_dm("project_per", {"PVALUE", "PTN", "XP", "YP", "ZP"}, square);
    pattern_testing::write_dm("_tmpper", {"PVALUE", "PTN", "XP", "YP", "ZP"}, square);
    std::vector<std::vector<std::string>> rows;
    for (const auto& [x, y] : places) rows.push_back({std::to_string(x), std::to_string(y), "3300", "1"});
    pattern_testing::write_dm("grid", {"XPT", "YPT", "ZPT", "COLOUR"}, rows);
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand("unload-all-data");
    dm->ParseCommand("get-points &grid ''");
    outcome = drape_holes(*dm, {mode, 3300, depths, "base_tr", "base_pt", DrapeWaits::every_step});

    const auto holes = pattern_testing::read_dm("_tmpdtm4");
    auto col = [&](const char* name) { return static_cast<std::size_t>(holes.find(name)); };
    std::vector<Hole> out;
    for (std::size_t r = 0; r + 1 < holes.rows(); r += 2) {
      EXPECT_EQ(holes.number(col("PTN"), r), 1);
      EXPECT_EQ(holes.number(col("PTN"), r + 1), 2);
      EXPECT_EQ(holes.number(col("PVALUE"), r), holes.number(col("PVALUE"), r + 1));
      EXPECT_EQ(holes.number(col("COLOUR"), r), 55);
      EXPECT_EQ(holes.number(col("XP"), r), holes.number(col("XP"), r + 1))
          << "the toe stands under the collar";
      EXPECT_EQ(holes.number(col("YP"), r), holes.number(col("YP"), r + 1));
      EXPECT_EQ(holes.number(col("LENTE"), r), holes.number(col("LENTE"), r + 1));
      out.push_back({holes.number(col("XP"), r), holes.number(col("YP"), r), holes.number(col("ZP"), r),
                     holes.number(col("ZP"), r + 1), holes.number(col("LENTE"), r)});
    }
    EXPECT_EQ(holes.rows() % 2, 0u);
    // A refused drape leaves its holes in _tmpdtm4 but makes none.
    EXPECT_EQ(outcome.holes, outcome.refusal.empty() ? out.size() : 0u);
    return out;
  }

  DrapeOutcome outcome;
  double slope = 0;  // of the topography, falling east
};

TEST_F(DrapedHoles, TopsBottomsAndLengthsOnFlatGround) {
  struct Case {
    const char* name;
    DrapeMode mode;
    double topography;
    DrapeDepths depths;
    bool kept;
    double top, bottom, lente;
  };
  const DrapeDepths defaults{3960, 1.3, 3};
  const std::vector<Case> cases{
      // Toe at 3960 - 1.3 = 3958.7. Topography 15 m above the bench: capped at 3960 + 10 = 3970,
      // length 3970 - 3958.7 = 11.3; to the bench the top stays at 3975, length 16.3.
      {"capped 3975", DrapeMode::drape_capped, 3975, defaults, true, 3970, 3958.7, 11.3},
      {"to bench 3975", DrapeMode::drape_to_bench, 3975, defaults, true, 3975, 3958.7, 16.3},
      // 3965 - 3958.7 = 6.3 in both modes.
      {"capped 3965", DrapeMode::drape_capped, 3965, defaults, true, 3965, 3958.7, 6.3},
      {"to bench 3965", DrapeMode::drape_to_bench, 3965, defaults, true, 3965, 3958.7, 6.3},
      // 3961 - 3958.7 = 2.3 and 3955 - 3958.7 = -3.7: not above the minimum 3, dropped.
      {"capped 3961", DrapeMode::drape_capped, 3961, defaults, false, 0, 0, 0},
      {"capped 3955", DrapeMode::drape_capped, 3955, defaults, false, 0, 0, 0},
      // Subdrill 1.5: toe 3958.5; 3961.5 gives exactly 3 (dropped), 3961.51 gives 3.01 (kept).
      {"exactly the minimum", DrapeMode::drape_capped, 3961.5, {3960, 1.5, 3}, false, 0, 0, 0},
      {"just above the minimum",
       DrapeMode::drape_capped,
       3961.51,
       {3960, 1.5, 3},
       true,
       3961.51,
       3958.5,
       3.01},
      // Base surface at 3950: toe 3950 - 1.3 = 3948.7, length 3965 - 3948.7 = 16.3.
      {"two surfaces", DrapeMode::drape_two_surfaces, 3965, defaults, true, 3965, 3948.7, 16.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto holes = drape(c.mode, c.topography, c.depths, {{30, 60}});
    ASSERT_EQ(holes.size(), c.kept ? 1u : 0u);
    if (!c.kept) continue;
    EXPECT_NEAR(holes[0].x, 30, 1e-9);
    EXPECT_NEAR(holes[0].y, 60, 1e-9);
    EXPECT_NEAR(holes[0].top, c.top, 1e-9);
    EXPECT_NEAR(holes[0].bottom, c.bottom, 1e-9);
    EXPECT_NEAR(holes[0].lente, c.lente, 1e-9);
  }
}

// Holes left out as too short are counted in the closing words. The ground falls east from 3975 at
// X 0 by 0.2 a metre: 3969 at X 30, 3959 at X 80, 3957 at X 90; toes at 3960 - 1.3 = 3958.7, so the
// holes are 10.3, 0.3 and -1.7 m long, and only the first is longer than the minimum 3.
TEST_F(DrapedHoles, HolesLeftOutAsTooShortAreCounted) {
  slope = 0.2;
  const auto holes = drape(DrapeMode::drape_capped, 3975, {3960, 1.3, 3}, {{30, 60}, {80, 60}, {90, 60}});
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_NEAR(holes[0].lente, 10.3, 1e-9);
  EXPECT_EQ(outcome.left_out,
            "1 blast hole was made; 2 holes no longer than the minimum drill length 3 m were left out.");
  slope = 0;
  drape(DrapeMode::drape_capped, 3975, {3960, 1.3, 3}, {{30, 60}, {80, 60}});
  EXPECT_EQ(outcome.left_out, "") << "none left out: nothing more to tell";
}

TEST_F(DrapedHoles, HolesOfOneColumnBetweenTwoSurfacesKeepTheirOwnPlaces) {
  // Three holes sharing XP 30, written in the order 70, 60, 80: hole numbers follow that order.
  const auto holes =
      drape(DrapeMode::drape_two_surfaces, 3965, {3960, 1.3, 3}, {{30, 70}, {30, 60}, {30, 80}});
  ASSERT_EQ(holes.size(), 3u);
  EXPECT_EQ((std::vector<double>{holes[0].y, holes[1].y, holes[2].y}), (std::vector<double>{70, 60, 80}));
  for (const auto& h : holes) EXPECT_NEAR(h.bottom, 3948.7, 1e-9);
}

// A blast hole is at most 100 m long (the length the form's boxes take): holes longer than that are
// refused whole, with the longest named, and the grid's points are shown again. To the bench 3900 with
// the subdrill 1.3 every toe lies at 3898.7: from the ground at 3999.7 a hole is 101 m long, refused;
// from 3997.7 it is 99 m, made. Between two surfaces the toe lies on the base 3950 less the subdrill,
// 3948.7: from 4060 a hole is 111.3 m long, refused.
TEST_F(DrapedHoles, HolesLongerThanABlastHoleAreRefusedAndKeepTheGrid) {
  struct Case {
    DrapeMode mode;
    double topography, bench;
    const char* refusal;  // empty when the hole is made
  };
  for (const Case& c :
       {Case{
            DrapeMode::drape_to_bench, 3999.7, 3900,
            "No blast hole was made: 1 of the 1 holes would be longer than a blast hole's 100 m, the longest "
            "101 m from the ground at 3999.7 down to its toe at 3898.7 (bench level 3900). Check \"Bench "
            "Level (Base of Bench)\" on \"General\". The grid is left as it was."},
        Case{DrapeMode::drape_to_bench, 3997.7, 3900, ""},
        Case{
            DrapeMode::drape_two_surfaces, 4060, 3960,
            "No blast hole was made: 1 of the 1 holes would be longer than a blast hole's 100 m, the longest "
            "111.3 m from the ground at 4060 down to its toe at 3948.7 (bench level 3960). Check \"Bench "
            "Level (Base of Bench)\" on \"General\". The grid is left as it was."}}) {
    SCOPED_TRACE(c.topography);
    drape(c.mode, c.topography, {c.bench, 1.3, 3}, {{30, 60}});
    EXPECT_EQ(outcome.refusal, c.refusal);
    EXPECT_EQ(outcome.holes, *c.refusal ? 0u : 1u);
    const auto& window = platform::dm::design_window();
    EXPECT_EQ(window.points.rows(), *c.refusal ? 1u : 0u) << "a refused drape shows the grid again";
  }
}

// A bench above the ground (the topography 5 m below the bench level 3960): every hole would run up
// from its collar, none is made, and the chain says so with the bench and the ground named. The grid's
// points, which the chain took out of the window, are shown again as they were. A grid beyond the
// topography is named as such.
TEST_F(DrapedHoles, ABenchAboveTheGroundMakesNoHoleAndKeepsTheGrid) {
  struct Case {
    double topography;
    std::vector<std::pair<double, double>> places;
    const char* refusal;
  };
  for (const Case& c :
       {Case{3955,
             {{30, 60}, {50, 60}},
             "No blast hole was made: the bench level 3960 lies above the ground, which lies at 3955 at the "
             "grid's points: every hole would end above its collar (subdrill 1.3). The grid is left as it "
             "was."},
        Case{
            3961,
            {{30, 60}},
            "No blast hole was made: no hole is longer than the minimum drill length 3 between the ground, "
            "which lies at 3961 at the grid's points, and the bench level 3960. The grid is left as it was."},
        Case{
            3955,
            {{30, 60}, {150, 60}},
            "No blast hole was made: the bench level 3960 lies above the ground, which lies at 3955 at the "
            "grid's points: every hole would end above its collar (subdrill 1.3); 1 of the grid's points lie "
            "beyond the topography dtopo_tr. The grid is left as it was."}}) {
    SCOPED_TRACE(c.refusal);
    EXPECT_TRUE(drape(DrapeMode::drape_capped, c.topography, {3960, 1.3, 3}, c.places).empty());
    EXPECT_EQ(outcome.holes, 0u);
    EXPECT_EQ(outcome.refusal, c.refusal);
    const auto& window = platform::dm::design_window();
    ASSERT_EQ(window.points.rows(), c.places.size()) << "the grid's points are shown again";
    for (std::size_t r = 0; r < c.places.size(); ++r) {
      EXPECT_EQ(window.points.number(static_cast<std::size_t>(window.points.find("XPT")), r),
                c.places[r].first);
      EXPECT_EQ(window.points.number(static_cast<std::size_t>(window.points.find("YPT")), r),
                c.places[r].second);
    }
  }
}

}  // namespace
