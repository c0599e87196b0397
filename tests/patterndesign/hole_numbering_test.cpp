// The numbering of the holes: the direction table, the side, the serpentine over a 3 x 3 pattern
// worked by hand, the pairing of collars and toes and the lines handed to the save.
#include "patterndesign/hole_numbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(SweepDirection, TurnAndOrientationOfEachDirection) {
  struct Case {
    double d;
    int r, o;
  };
  for (const auto& c : std::vector<Case>{{0, 0, 0},
                                         {1, 89, 90},
                                         {45, 45, 90},
                                         {90, 0, 90},
                                         {135, 45, 180},
                                         {180, 0, 180},
                                         {225, 45, 270},
                                         {270, 0, 270},
                                         {315, 45, 0},
                                         {359, 1, 0},
                                         {89.5, 0, 90},  // rounded to 90 (half to even)
                                         {0.5, 0, 0}}) {
    const auto direction = sweep_direction(c.d);
    ASSERT_TRUE(direction) << c.d;
    EXPECT_EQ(std::make_pair(direction->rotation, direction->orientation), std::make_pair(c.r, c.o)) << c.d;
  }
  EXPECT_FALSE(sweep_direction(360));
  EXPECT_FALSE(sweep_direction(-1));

  // The preview: 90 - 44.5 = 45.5 -> 46 and 90 - 45.5 = 44.5 -> 44 (halves to even).
  std::vector<int> turns;
  for (double d : {45.0, 100.0, 44.5, 45.5, 90.0, 0.0, 359.6, 360.0}) turns.push_back(preview_rotation(d));
  EXPECT_EQ(turns, (std::vector<int>{45, 80, 46, 44, 0, 0, 0, 0}));
}

// A vertical hole at (x, y): collar at 3965, toe at 3958.7; the turned coordinates equal the own
// ones (a direction on a quarter line turns nothing).
PatternHole hole(double x, double y, double pvalue) {
  HolePoint collar{x, y, 3965, x, y, 3965, pvalue, 1, 55, 0, 0};
  HolePoint toe = collar;
  toe.nzp = toe.zp = 3958.7;
  toe.ptn = 2;
  return {collar, toe};
}

// The holes of the given places sorted as the package sorts them for the orientation code.
std::vector<PatternHole> sorted_pattern(const std::vector<std::pair<double, double>>& places, int code) {
  std::vector<PatternHole> holes;
  double pvalue = 1;
  for (const auto& [x, y] : places) holes.push_back(hole(x, y, pvalue++));
  std::stable_sort(holes.begin(), holes.end(), [code](const PatternHole& a, const PatternHole& b) {
    return code == 1
               ? std::make_pair(a.collar.nxp, a.collar.nyp) < std::make_pair(b.collar.nxp, b.collar.nyp)
               : std::make_pair(a.collar.nyp, a.collar.nxp) < std::make_pair(b.collar.nyp, b.collar.nxp);
  });
  return holes;
}

const std::vector<std::pair<double, double>> k3x3{{100, 200}, {105, 200}, {110, 200}, {100, 204}, {105, 204},
                                                  {110, 204}, {100, 208}, {105, 208}, {110, 208}};
// XP 100..110 and YP 200..208: ranges 10 and 8, centre (105, 204).
const SweepExtent kExtent{100, 110, 10, 200, 208, 8};

using Ids = std::map<std::pair<double, double>, std::int32_t>;

struct Sweep {
  std::vector<NumberedHole> numbered;
  SweepPlan plan;
  Ids ids() const {
    Ids out;
    for (const auto& n : numbered) out[{n.hole.collar.xp, n.hole.collar.yp}] = n.id;
    return out;
  }
  std::vector<std::int32_t> order() const {
    std::vector<std::int32_t> out;
    for (const auto& n : numbered) out.push_back(n.id);
    return out;
  }
};

Sweep sweep(double d, double start_x, double start_y,
            const std::vector<std::pair<double, double>>& places = k3x3, double tolerance = 2,
            const SweepExtent& extent = kExtent) {
  const auto direction = sweep_direction(d);
  const auto plan = plan_sweep(*direction, start_x, start_y, extent, 5, 4, tolerance);
  const auto holes = sorted_pattern(places, plan->orientation_code);
  return {number_holes(holes, *plan, "3960001"), *plan};
}

TEST(HoleNumbering, SerpentineOverAThreeByThreePattern) {
  // d 0 from (100, 200): side R (100 < 105), columns (code 1) from 100 by +5, 2 + 10 / 5 = 4 passes;
  // column 100 rises, 105 falls (reversed: 3 + 3 - j + 1), 110 rises.
  const auto columns = sweep(0, 100, 200);
  EXPECT_EQ(columns.plan.orientation_code, 1);
  EXPECT_EQ(columns.plan.passes, 4);
  EXPECT_EQ(columns.plan.first_line, 100);
  EXPECT_EQ(columns.plan.step, 5);
  EXPECT_EQ(columns.ids(), (Ids{{{100, 200}, 1},
                                {{100, 204}, 2},
                                {{100, 208}, 3},
                                {{105, 208}, 4},
                                {{105, 204}, 5},
                                {{105, 200}, 6},
                                {{110, 200}, 7},
                                {{110, 204}, 8},
                                {{110, 208}, 9}}));
  EXPECT_EQ(columns.order(), (std::vector<std::int32_t>{1, 2, 3, 6, 5, 4, 7, 8, 9}));

  struct Case {
    const char* name;
    Sweep result;
    Ids ids;
  };
  const std::vector<Case> cases{
      // d 180: the first column is taken in reverse.
      {"180",
       sweep(180, 100, 200),
       {{{100, 200}, 3},
        {{100, 204}, 2},
        {{100, 208}, 1},
        {{105, 200}, 4},
        {{105, 204}, 5},
        {{105, 208}, 6},
        {{110, 200}, 9},
        {{110, 204}, 8},
        {{110, 208}, 7}}},
      // d 90: rows (code 2), side U (200 < 204), from 200 by +4.
      {"90",
       sweep(90, 100, 200),
       {{{100, 200}, 1},
        {{105, 200}, 2},
        {{110, 200}, 3},
        {{110, 204}, 4},
        {{105, 204}, 5},
        {{100, 204}, 6},
        {{100, 208}, 7},
        {{105, 208}, 8},
        {{110, 208}, 9}}},
      {"270",
       sweep(270, 100, 200),
       {{{100, 200}, 3},
        {{105, 200}, 2},
        {{110, 200}, 1},
        {{100, 204}, 4},
        {{105, 204}, 5},
        {{110, 204}, 6},
        {{110, 208}, 7},
        {{105, 208}, 8},
        {{100, 208}, 9}}},
      // Start right of the centre, and at the centre: side L, from 110 by -5.
      {"right",
       sweep(0, 110, 208),
       {{{110, 200}, 1},
        {{110, 204}, 2},
        {{110, 208}, 3},
        {{105, 200}, 6},
        {{105, 204}, 5},
        {{105, 208}, 4},
        {{100, 200}, 7},
        {{100, 204}, 8},
        {{100, 208}, 9}}},
      {"centre",
       sweep(0, 105, 204),
       {{{110, 200}, 1},
        {{110, 204}, 2},
        {{110, 208}, 3},
        {{105, 200}, 6},
        {{105, 204}, 5},
        {{105, 208}, 4},
        {{100, 200}, 7},
        {{100, 204}, 8},
        {{100, 208}, 9}}},
      // Columns 100 and 110 only: the empty line at 105 still flips the sense.
      {"gap",
       sweep(0, 100, 200, {{100, 200}, {100, 204}, {100, 208}, {110, 200}, {110, 204}, {110, 208}}),
       {{{100, 200}, 1},
        {{100, 204}, 2},
        {{100, 208}, 3},
        {{110, 200}, 4},
        {{110, 204}, 5},
        {{110, 208}, 6}}},
      // A tolerance of 0 takes no hole: the bands are strict.
      {"tolerance 0",
       sweep(0, 100, 200, k3x3, 0),
       {{{100, 200}, 0},
        {{100, 204}, 0},
        {{100, 208}, 0},
        {{105, 200}, 0},
        {{105, 204}, 0},
        {{105, 208}, 0},
        {{110, 200}, 0},
        {{110, 204}, 0},
        {{110, 208}, 0}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result.ids(), c.ids) << c.name;

  for (const auto& n : sweep(0, 100, 200, k3x3, 0).numbered) EXPECT_EQ(n.bhid, "0");
  EXPECT_EQ(columns.numbered.front().bhid, "3960001001");
  EXPECT_FALSE(plan_sweep(*sweep_direction(0), 100, 200, kExtent, 0, 4, 2)) << "a column spacing of 0";
  EXPECT_FALSE(plan_sweep(*sweep_direction(90), 100, 200, kExtent, 5, 0, 2)) << "a row spacing of 0";
}

TEST(HoleNumbering, HoleIdsPadTheNumberToThreeDigits) {
  EXPECT_EQ(hole_id("3960001", 1), "3960001001");
  EXPECT_EQ(hole_id("3960001", 12), "3960001012");
  EXPECT_EQ(hole_id("3960001", 1000), "39600011000");
}

TEST(HoleNumbering, PointsPairByTheirHoleWhereverTheySort) {
  // An inclined hole 2 whose toe sorts away from its collar, between the points of hole 3.
  const auto h1 = hole(100, 200, 1), h2 = hole(105, 200, 2), h3 = hole(104, 200, 3);
  auto toe2 = h2.toe;
  toe2.nxp = 104.5;
  const auto paired = pair_holes({h1.collar, h1.toe, h3.collar, toe2, h3.toe, h2.collar});
  ASSERT_TRUE(paired.refusal.empty()) << paired.refusal;
  ASSERT_EQ(paired.holes.size(), 3u);
  EXPECT_EQ(paired.holes[0].collar.pvalue, 1);
  EXPECT_EQ(paired.holes[1].collar.pvalue, 3);
  EXPECT_EQ(paired.holes[2].collar.pvalue, 2);
  EXPECT_EQ(paired.holes[2].toe.nxp, 104.5);

  // A collar without its toe, and a string of three points, are no blast holes.
  EXPECT_EQ(
      pair_holes({h1.collar, h1.toe, h2.collar}).refusal,
      "Hole 2 is not a blast hole of two points (a collar and a toe). Only blast holes can be numbered.");
  auto third = h1.toe;
  third.ptn = 3;
  EXPECT_FALSE(pair_holes({h1.collar, h1.toe, third}).refusal.empty());
}

TEST(HoleNumbering, LinesOfTheHandOverFile) {
  const auto h = hole(100.5, 200, 7);
  EXPECT_EQ(numbered_hole_line(h.collar, 12, "3960001012"),
            " 100.5 , 200 , 3965 , 7 , 1 , 55 , 0 , 0 , 12 ,3960001012\r\n");
  EXPECT_EQ(numbered_hole_line(h.toe, 0, "0"), " 100.5 , 200 , 3958.7 , 7 , 2 , 55 , 0 , 0 , 0 ,0\r\n");
}

}  // namespace
