// Wireframes and strings built from data (addtri, surtri, perdtm, cogtri, ellipse, conpol), on small
// shapes worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <random>

#include "../command_checks.h"
#include "surface_strings.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using Texts = std::vector<std::string>;
using platform::dm::Table;

std::size_t field(const Table& t, const char* name) {
  const int f = t.find(name);
  EXPECT_GE(f, 0) << name;
  return static_cast<std::size_t>(f);
}

// The corners of each triangle of a wireframe, looked up through its point file.
std::vector<std::array<std::array<double, 3>, 3>> corners(const DatamineProject& project,
                                                          const std::string& tr, const std::string& pt) {
  const auto triangles = project.read_table(tr), points = project.read_table(pt);
  std::map<double, std::array<double, 3>> at;
  for (std::size_t r = 0; r < points.rows(); ++r)
    at[points.number(field(points, "PID"), r)] = {points.number(field(points, "XP"), r),
                                                  points.number(field(points, "YP"), r),
                                                  points.number(field(points, "ZP"), r)};
  std::vector<std::array<std::array<double, 3>, 3>> result;
  for (std::size_t r = 0; r < triangles.rows(); ++r)
    result.push_back({at[triangles.number(field(triangles, "PID1"), r)],
                      at[triangles.number(field(triangles, "PID2"), r)],
                      at[triangles.number(field(triangles, "PID3"), r)]});
  return result;
}

// The volume a closed wireframe encloses: the sum over its triangles of a . (b x c) / 6 (the
// divergence theorem), positive when the triangles run anticlockwise seen from outside.
double enclosed_volume(const std::vector<std::array<std::array<double, 3>, 3>>& triangles) {
  double volume = 0;
  for (const auto& [a, b, c] : triangles)
    volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
               a[2] * (b[0] * c[1] - b[1] * c[0])) /
              6;
  return volume;
}

// The plan area of a triangle, signed: positive anticlockwise.
double plan_area(const std::array<std::array<double, 3>, 3>& t) {
  return ((t[1][0] - t[0][0]) * (t[2][1] - t[0][1]) - (t[1][1] - t[0][1]) * (t[2][0] - t[0][0])) / 2;
}

// The height of the surface at (x, y) in plan, interpolated in the triangle that holds it (either
// one, on an edge they share); nothing beyond the surface.
std::optional<double> height_at(const std::vector<std::array<std::array<double, 3>, 3>>& triangles, double x,
                                double y) {
  for (const auto& t : triangles) {
    const double area = plan_area(t);
    const std::array<std::array<double, 3>, 3> with_a{{{x, y, 0}, t[1], t[2]}},
        with_b{{t[0], {x, y, 0}, t[2]}}, with_c{{t[0], t[1], {x, y, 0}}};
    const double a = plan_area(with_a) / area, b = plan_area(with_b) / area, c = plan_area(with_c) / area;
    if (a >= -1e-12 && b >= -1e-12 && c >= -1e-12) return a * t[0][2] + b * t[1][2] + c * t[2][2];
  }
  return std::nullopt;
}

class WireframeBuilding : public ::testing::Test {
 protected:
  DatamineProject project;
};

TEST_F(WireframeBuilding, AddtriNumbersTheSecondWireframePastTheFirst) {
  project.write_table("a_pt", {"PID", "XP", "YP", "ZP"},
                      {{"1", "0", "0", "0"}, {"2", "1", "0", "0"}, {"3", "0", "1", "0"}});
  project.write_table("a_tr", {"TRIANGLE", "PID1", "PID2", "PID3", "WFVALUE"}, {{"1", "1", "2", "3", "3"}});
  project.write_table("b_pt", {"PID", "XP", "YP", "ZP"},
                      {{"1", "5", "5", "1"}, {"2", "6", "5", "1"}, {"3", "5", "6", "1"}});
  project.write_table("b_tr", {"TRIANGLE", "PID1", "PID2", "PID3", "COLOUR"}, {{"1", "1", "3", "2", "7"}});
  project.run(
      "addtri  &WIRETR1=a_tr &WIREPT1=a_pt &WIRETR2=b_tr &WIREPT2=b_pt &WIRETROU=_TMP_TR &WIREPTOU=_TMP_PT");
  EXPECT_EQ(project.column("_tmp_pt", "PID"), (Texts{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(project.column("_tmp_pt", "XP"), (Texts{"0", "1", "0", "5", "6", "5"}));
  EXPECT_EQ(project.column("_tmp_tr", "TRIANGLE"), (Texts{"1", "2"}));
  // The second triangle's corners 1, 3, 2 become 4, 6, 5; each keeps its own attributes.
  EXPECT_EQ(project.column("_tmp_tr", "PID2"), (Texts{"2", "6"}));
  EXPECT_EQ(project.column("_tmp_tr", "WFVALUE"), (Texts{"3", "-1E+30"}));
  EXPECT_EQ(project.column("_tmp_tr", "COLOUR"), (Texts{"-1E+30", "7"}));
  expect_rejected(
      project, "addtri  &WIRETR1=a_tr &WIREPT1=a_pt &WIRETR2=nothere &WIREPT2=b_pt &WIRETROU=x &WIREPTOU=y",
      "nothere");
  EXPECT_FALSE(project.has_table("x"));
}

TEST_F(WireframeBuilding, SurtriTriangulatesTheStringPointsInPlan) {
  // The unit square's corners, at heights 0, 1, 2, 3: two triangles of plan area 1/2 each.
  project.write_table("sq", {"PVALUE", "PTN", "XP", "YP", "ZP"},
                      {{"1", "1", "0", "0", "0"},
                       {"1", "2", "1", "0", "1"},
                       {"1", "3", "1", "1", "2"},
                       {"1", "4", "0", "1", "3"},
                       {"2", "1", "1", "1", "9"},               // repeats a corner in plan: left out
                       {"3", "1", "0.003", "0.004", "7"},       // 0.005 from (0,0): a place of its own
                       {"4", "1", "0.0003", "-0.0004", "8"}});  // 0.0005 from (0,0): left out
  project.run(
      "surtri  &WIRETR=_TMP_TR &WIREPT=_TMP_PT &PERIMIN=sq @SURFACE=1 @BOUNDARY=0 @SYSTEM=3 @COG=0 "
      "@ERRTRACE=0 "
      "@HBRATIO=0.05 @CHECK=1");
  const auto triangles = corners(project, "_tmp_tr", "_tmp_pt");
  // Five places, four on the hull and one inside it: 2 x 5 - 4 - 2 = 4 triangles over the square.
  ASSERT_EQ(triangles.size(), 4u);
  double area = 0;
  for (const auto& t : triangles) {
    EXPECT_GT(plan_area(t), 0);  // anticlockwise: the surface faces up
    area += plan_area(t);
  }
  EXPECT_DOUBLE_EQ(area, 1.0);
  EXPECT_EQ(project.column("_tmp_pt", "ZP"), (Texts{"0", "1", "2", "3", "7"}));
  EXPECT_NE(project.read_text("dmjournal.txt").find("2 points lie within 0.001 in plan of an earlier point"),
            std::string::npos);

  project.write_table("line", {"PVALUE", "PTN", "XP", "YP", "ZP"},
                      {{"1", "1", "0", "0", "0"}, {"1", "2", "1", "1", "0"}, {"1", "3", "2", "2", "0"}});
  expect_rejected(project, "surtri  &WIRETR=l_tr &WIREPT=l_pt &PERIMIN=line", "not in one line");
  EXPECT_FALSE(project.has_table("l_tr"));
}

TEST_F(WireframeBuilding, SurtriKeepsTheSurfaceToTheSideOfTheBoundaryAsked) {
  // Two perimeters at ZP 5, each a simple polygon of n corners and no point inside: whichever way
  // its inside is triangulated, that takes n - 2 triangles covering exactly its area (shoelace);
  // the rest of the convex hull is what lies outside it.
  //
  // An L, corners (0,0) (20,0) (20,10) (10,10) (10,20) (0,20): area 20x20 - 10x10 = 300, 4
  // triangles; the hull adds the notch (20,10) (10,20) (10,10), 50, one triangle: 350 in 5.
  //
  // The chevron of surface_strings.h: area 22 in 4 triangles; its hull 46 in 5, the notch 24 in
  // one. Its corners alone are triangulated across it, so only its sides as edges keep the
  // surface inside it.
  //
  // The L again with a string of two points (a break line, not a perimeter) from (15,13) in the
  // notch to (5,3) inside the L, along y = x - 2: it crosses the side (20,10) - (10,10) at (12,10),
  // a new point on the perimeter, and the areas stay. A polygon of n points along its edge and i
  // inside takes n + 2i - 2 triangles: the L, 7 along it ((12,10) added) and (5,3) inside: 7; the
  // notch, 4 along it and (15,13) inside: 4; the hull, 5 along it and 4 inside ((10,10), (12,10),
  // (15,13), (5,3)): 11.
  const std::vector<std::vector<std::string>> l_shape{
      {"1", "1", "0", "0", "5"},   {"1", "2", "20", "0", "5"},  {"1", "3", "20", "10", "5"},
      {"1", "4", "10", "10", "5"}, {"1", "5", "10", "20", "5"}, {"1", "6", "0", "20", "5"}};
  project.write_table("lper", dm_testing::kStringFields, l_shape);
  auto crossed = l_shape;
  crossed.push_back({"2", "1", "15", "13", "5"});
  crossed.push_back({"2", "2", "5", "3", "5"});
  project.write_table("lcross", dm_testing::kStringFields, crossed);
  project.write_table("chevron", dm_testing::kStringFields, dm_testing::chevron(false));
  struct Case {
    const char* perimeter;
    const char* boundary;
    std::size_t triangles;
    double area;
  } const cases[] = {
      {"lper", "@BOUNDARY=0", 4, 300},  // the perimeter is the outer edge: the L itself
      {"lper", "@BOUNDARY=1", 1, 50},   // the perimeter is a hole: only the notch is left
      {"lper", "", 5, 350},             // no boundary: the convex hull
      {"chevron", "@BOUNDARY=0", 4, 22},
      {"chevron", "@BOUNDARY=1", 1, 24},
      {"chevron", "", 5, 46},
      {"lcross", "@BOUNDARY=0", 7, 300},
      {"lcross", "@BOUNDARY=1", 4, 50},
      {"lcross", "", 11, 350},
  };
  for (const auto& c : cases) {
    project.run(std::string("surtri  &WIRETR=b_tr &WIREPT=b_pt &PERIMIN=") + c.perimeter + " @SURFACE=1 " +
                c.boundary + " @SYSTEM=3 @COG=0");
    const auto triangles = corners(project, "b_tr", "b_pt");
    EXPECT_EQ(triangles.size(), c.triangles) << c.perimeter << " " << c.boundary;
    double area = 0;
    for (const auto& t : triangles) area += plan_area(t);
    EXPECT_DOUBLE_EQ(area, c.area) << c.perimeter << " " << c.boundary;
  }
}

// Perimeters that share a side, or run over a point, bound the surface by the even-odd rule all the
// same: a side run along twice is crossed twice, and a side through a point is two edges, each
// crossed once.
TEST_F(WireframeBuilding, SurtriBoundsBySharedSidesAndSidesThroughPoints) {
  // Two squares of 10 side by side, (0,0)-(10,10) and (10,0)-(20,10), sharing the side x = 10:
  // both inside, the rectangle 20 x 10 = 200, its six corners all on its edge: 6 - 2 = 4
  // triangles. Nothing of the hull lies outside them.
  const std::vector<std::vector<std::string>> twins{{"1", "1", "0", "0", "5"},   {"1", "2", "10", "0", "5"},
                                                    {"1", "3", "10", "10", "5"}, {"1", "4", "0", "10", "5"},
                                                    {"2", "1", "10", "0", "5"},  {"2", "2", "20", "0", "5"},
                                                    {"2", "3", "20", "10", "5"}, {"2", "4", "10", "10", "5"}};
  // The square (0,0)-(10,10) with a spot height (5,0) on its lower side, one (5,5) inside and one
  // (15,5) beyond it. Inside: area 100, five points along its edge and one inside, 5 + 2 - 2 = 5
  // triangles; outside: the triangle (10,0) (15,5) (10,10), 10 x 5 / 2 = 25; the hull 125 in 6
  // triangles (six points along its edge, (5,5) inside).
  const std::vector<std::vector<std::string>> spotted{{"1", "1", "0", "0", "5"},   {"1", "2", "10", "0", "5"},
                                                      {"1", "3", "10", "10", "5"}, {"1", "4", "0", "10", "5"},
                                                      {"2", "1", "5", "0", "1"},   {"3", "1", "5", "5", "9"},
                                                      {"4", "1", "15", "5", "7"}};
  project.write_table("twins", dm_testing::kStringFields, twins);
  project.write_table("spotted", dm_testing::kStringFields, spotted);
  struct Case {
    const char* perimeter;
    const char* boundary;
    std::size_t triangles;
    double area;
  } const cases[] = {
      {"twins", "@BOUNDARY=0", 4, 200},  {"twins", "", 4, 200},   {"spotted", "@BOUNDARY=0", 5, 100},
      {"spotted", "@BOUNDARY=1", 1, 25}, {"spotted", "", 6, 125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.perimeter) + " " + c.boundary);
    project.run(std::string("surtri  &WIRETR=b_tr &WIREPT=b_pt &PERIMIN=") + c.perimeter + " @SURFACE=1 " +
                c.boundary);
    const auto triangles = corners(project, "b_tr", "b_pt");
    EXPECT_EQ(triangles.size(), c.triangles);
    double area = 0;
    for (const auto& t : triangles) area += plan_area(t);
    EXPECT_DOUBLE_EQ(area, c.area);
  }
  // The spot height on the side keeps its own height: the surface is at 1 there.
  project.run("surtri  &WIRETR=b_tr &WIREPT=b_pt &PERIMIN=spotted @SURFACE=1 @BOUNDARY=0");
  EXPECT_DOUBLE_EQ(height_at(corners(project, "b_tr", "b_pt"), 5, 0).value_or(-1), 1.0);
  expect_rejected(project, "surtri  &WIRETR=o_tr &WIREPT=o_pt &PERIMIN=twins @SURFACE=1 @BOUNDARY=1",
                  "a triangle on the kept side of the boundary");
}

TEST_F(WireframeBuilding, SurtriTakesStringsAsBreakLines) {
  struct Height {
    double x, y, z;
  };
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> strings;
    std::size_t triangles;
    double area;
    std::vector<Height> heights;
    const char* selection = "";
  } const cases[] = {
      // A ridge string (-10,0) - (10,0) at ZP 10 between two low points (0,-5) and (0,5) at ZP 0.
      // The four points alone are split by the short diagonal: (0,5) lies inside the circle
      // through (-10,0), (10,0), (0,-5) (centre (0,k) with 10^2 + k^2 = (k+5)^2, k = 7.5, radius
      // 12.5; (0,5) is 2.5 from the centre), which would put the surface at 0 on the middle of the
      // ridge. With the ridge as an edge: two triangles meeting along it over the hull, a rhombus
      // of diagonals 20 and 10 (area 100), each a plane from height 10 on the ridge to 0 at its
      // low point 5 m away: z = 10 - 2|y|, so z(0,0) = 10, z(0,+-2.5) = 5, z(5,1) = 8.
      {"ridge",
       {{"1", "1", "-10", "0", "10"},
        {"1", "2", "10", "0", "10"},
        {"2", "1", "0", "-5", "0"},
        {"3", "1", "0", "5", "0"}},
       2,
       100,
       {{0, 0, 10}, {0, 2.5, 5}, {0, -2.5, 5}, {5, 1, 8}, {-5, -1, 8}}},
      // The same with the ridge's second point written after the first low point: its records
      // are still one string, the ridge, and the surface the same.
      {"ridge written around a low point",
       {{"1", "1", "-10", "0", "10"},
        {"2", "1", "0", "-5", "0"},
        {"1", "2", "10", "0", "10"},
        {"3", "1", "0", "5", "0"}},
       2,
       100,
       {{0, 0, 10}, {0, 2.5, 5}, {0, -2.5, 5}, {5, 1, 8}, {-5, -1, 8}}},
      // Of those, the ridge and the low point south of it chosen: one triangle, base 20 and height
      // 5 (area 50), from 10 on the ridge down to 0 at (0,-5).
      {"ridge and one low point chosen",
       {{"1", "1", "-10", "0", "10"},
        {"2", "1", "0", "-5", "0"},
        {"1", "2", "10", "0", "10"},
        {"3", "1", "0", "5", "0"}},
       1,
       50,
       {{0, 0, 10}, {0, -2.5, 5}, {5, -1, 8}},
       " {PVALUE<3}"},
      // Two strings crossing at (0,0): one from (-10,0) at 0 to (10,0) at 20 (10 where they cross),
      // the other from (0,-10) at 30 to (0,10) at 50 (40 there). They meet at a new point, the
      // fifth, at the mean height (10 + 40) / 2 = 25; the square's four corners each join it: 4
      // triangles over the hull, a square of diagonals 20, area 20 x 20 / 2 = 200. Along the first
      // string the surface rises from 0 to 25 over 10 m: 12.5 at (-5,0).
      {"crossing",
       {{"1", "1", "-10", "0", "0"},
        {"1", "2", "10", "0", "20"},
        {"2", "1", "0", "-10", "30"},
        {"2", "2", "0", "10", "50"}},
       4,
       200,
       {{0, 0, 25}, {-5, 0, 12.5}, {0, 5, 37.5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    project.write_table("strings", dm_testing::kStringFields, c.strings);
    project.run(std::string("surtri  &WIRETR=s_tr &WIREPT=s_pt &PERIMIN=strings @SURFACE=1") + c.selection);
    const auto triangles = corners(project, "s_tr", "s_pt");
    EXPECT_EQ(triangles.size(), c.triangles);
    double area = 0;
    for (const auto& t : triangles) area += plan_area(t);
    EXPECT_DOUBLE_EQ(area, c.area);
    for (const auto& h : c.heights)
      EXPECT_NEAR(height_at(triangles, h.x, h.y).value_or(-1), h.z, 1e-12) << h.x << " " << h.y;
  }
  // The crossing point is written after the points of the strings.
  EXPECT_EQ(project.column("s_pt", "XP"), (Texts{"-10", "10", "0", "0", "0"}));
  EXPECT_EQ(project.column("s_pt", "ZP"), (Texts{"0", "20", "30", "50", "25"}));
}

// Many strings crossing each other, one of them twice over and one running along another for a
// stretch: the surface still covers the square the four corner points span, 100 x 100 = 10,000,
// every triangle faces up, and every height, a crossing point's too (a mean of heights along the
// strings), lies within the heights given (0 to 50).
TEST_F(WireframeBuilding, SurtriResolvesStringsCrossingInEveryWay) {
  std::vector<std::vector<std::string>> rows{{"1", "1", "0", "0", "0"},
                                             {"2", "1", "100", "0", "0"},
                                             {"3", "1", "100", "100", "0"},
                                             {"4", "1", "0", "100", "0"}};
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(1, 99), height(0, 50);
  for (int string = 5; string < 45; ++string)
    for (int point = 1; point <= 5; ++point)
      rows.push_back({std::to_string(string), std::to_string(point), std::to_string(place(random)),
                      std::to_string(place(random)), std::to_string(height(random))});
  for (int point = 1; point <= 5; ++point) {  // string 5 again, and along string 5's first segment
    auto again = rows[4 + static_cast<std::size_t>(point) - 1];
    again[0] = "45";
    rows.push_back(again);
  }
  const auto& a = rows[4];
  const auto& b = rows[5];
  const auto between = [&](int f, double t) {
    return std::to_string(std::stod(a[f]) + t * (std::stod(b[f]) - std::stod(a[f])));
  };
  rows.push_back({"46", "1", between(2, 0.25), between(3, 0.25), "50"});
  rows.push_back({"46", "2", between(2, 0.75), between(3, 0.75), "0"});
  project.write_table("tangle", dm_testing::kStringFields, rows);
  project.run("surtri  &WIRETR=t_tr &WIREPT=t_pt &PERIMIN=tangle @SURFACE=1");
  const auto triangles = corners(project, "t_tr", "t_pt");
  double area = 0;
  for (const auto& t : triangles) {
    EXPECT_GT(plan_area(t), 0);
    area += plan_area(t);
    for (const auto& corner : t) {
      EXPECT_GE(corner[2], 0);
      EXPECT_LE(corner[2], 50);
    }
  }
  EXPECT_NEAR(area, 10000, 1e-6);
  EXPECT_GT(project.read_table("t_pt").rows(), rows.size());  // crossing points were added
}

TEST_F(WireframeBuilding, PerdtmDrapesStringsOnTheSurface) {
  // A tilted triangle through (0,0,0), (3,0,3), (0,3,6): the plane z = x + 2y. At its centroid
  // (1, 1) the height is the mean of the corners, (0 + 3 + 6) / 3 = 3 = 1 + 2x1; at (2, 0.5):
  // 2 + 1 = 3; (5, 5) lies beyond it and keeps its ZP.
  project.write_table("dtm_pt", {"PID", "XP", "YP", "ZP"},
                      {{"1", "0", "0", "0"}, {"2", "3", "0", "3"}, {"3", "0", "3", "6"}});
  project.write_table("dtm_tr", {"TRIANGLE", "PID1", "PID2", "PID3"}, {{"1", "1", "2", "3"}});
  project.write_table("str", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                      {{"7", "1", "1", "1", "100", "55"},
                       {"7", "2", "5", "5", "100", "55"},
                       {"8", "1", "2", "0.5", "-4", "1"}});
  project.run("perdtm  &PERIMIN=str &PERIMOUT=_TMPDTM &WIRETR=dtm_tr &WIREPT=dtm_pt");
  EXPECT_EQ(project.column("_tmpdtm", "ZP"), (Texts{"3", "100", "3"}));
  EXPECT_EQ(project.column("_tmpdtm", "PVALUE"), (Texts{"7", "7", "8"}));
  EXPECT_EQ(project.column("_tmpdtm", "COLOUR"), (Texts{"55", "55", "1"}));
  EXPECT_NE(project.read_text("dmjournal.txt").find("1 points lie beyond the surface"), std::string::npos);
  expect_rejected(project, "perdtm  &PERIMIN=dtm_tr &PERIMOUT=bad &WIRETR=dtm_tr &WIREPT=dtm_pt", "field XP");
}

TEST_F(WireframeBuilding, CogtriPlacesAPointAtEachTriangleWithItsDip) {
  // (0,0,0), (3,0,0), (0,3,3): the plane z = y rises northwards, so it dips 45 degrees to the south
  // (180); its centroid is (1, 1, 1). The flat triangle dips 0.
  project.write_table(
      "t_pt", {"PID", "XP", "YP", "ZP"},
      {{"1", "0", "0", "0"}, {"2", "3", "0", "0"}, {"3", "0", "3", "3"}, {"4", "0", "3", "0"}});
  project.write_table("t_tr", {"TRIANGLE", "PID1", "PID2", "PID3", "WFVALUE"},
                      {{"1", "1", "2", "3", "3"}, {"2", "1", "4", "2", "5"}});
  project.run("cogtri    &WTRIN=t_tr &WPTIN=t_pt &PTNOUT=dippnt @VERTEX=0@SYMBOL=216 @SYMSIZE=2");
  const auto points = project.read_table("dippnt");
  ASSERT_EQ(points.rows(), 2u);
  const double expected[2][5] = {{1, 1, 1, 45, 180}, {1, 1, 0, 0, 0}};
  const char* names[5] = {"XPT", "YPT", "ZPT", "SDIP", "DIPDIRN"};
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t k = 0; k < 5; ++k)
      EXPECT_NEAR(points.number(field(points, names[k]), r), expected[r][k], 1e-9) << names[k];
  EXPECT_EQ(project.column("dippnt", "WFVALUE"), (Texts{"3", "5"}));
  EXPECT_LT(points.find("PID1"), 0);
}

TEST_F(WireframeBuilding, EllipseIsAClosedEllipsoidTurnedAsDataAreTurned) {
  project.run(
      "ellipse   &WIRETR=ellipse_tr &WIREPT=ellipse_pt @SREFNUM=12 @SANGLE1=30 @SANGLE2=0 @SANGLE3=0 "
      "@SAXIS1=3 "
      "@SAXIS2=1 @SAXIS3=3 @SDIST1=100 @SDIST2=50 @SDIST3=10 @XCENTRE=1000 @YCENTRE=2000 @ZCENTRE=100 "
      "@ECHO=0");
  const auto triangles = corners(project, "ellipse_tr", "ellipse_pt");
  // 48 x 24 facets: 48 at each pole and 2 x 48 in each of the 22 bands between.
  EXPECT_EQ(triangles.size(), 2u * 48 + 22u * 96);
  // Its volume against 4/3 pi a b c: the facets lie inside the surface, 99.3 % of it.
  const double ellipsoid = 4.0 / 3.0 * std::numbers::pi * 100 * 50 * 10;
  const double volume = enclosed_volume(triangles);
  EXPECT_GT(volume, 0.99 * ellipsoid);
  EXPECT_LT(volume, ellipsoid);
  // The point farthest from the centre ends the long axis: (100, 0, 0) turned 30 degrees clockwise
  // seen from above lies at (100 cos 30, -100 sin 30, 0) = (86.603, -50, 0) from the centre.
  const auto points = project.read_table("ellipse_pt");
  double farthest = 0, fx = 0, fy = 0;
  for (std::size_t r = 0; r < points.rows(); ++r) {
    const double dx = points.number(1, r) - 1000, dy = points.number(2, r) - 2000,
                 dz = points.number(3, r) - 100;
    if (const double d = std::sqrt(dx * dx + dy * dy + dz * dz); d > farthest) {
      farthest = d;
      fx = dx;
      fy = dy;
    }
  }
  EXPECT_NEAR(farthest, 100, 1e-9);
  EXPECT_NEAR(std::abs(fx), 86.60254, 1e-4);
  EXPECT_NEAR(fy / fx, -50 / 86.60254, 1e-5);  // either end of the axis
  expect_rejected(project, "ellipse  &WIRETR=e2_tr &WIREPT=e2_pt @SDIST1=0 @SDIST2=1 @SDIST3=1",
                  "@SDIST1 must be above zero");
  EXPECT_FALSE(project.has_table("e2_tr"));
}

TEST_F(WireframeBuilding, ConpolOutlinesThePointsByTheirConvexHull) {
  // A 10 m square's corners and its centre: the hull is the square, anticlockwise; pushed out by 1 m
  // it becomes the square from -1 to 11.
  project.write_table("pts", {"XPT", "YPT", "ZPT"},
                      {{"0", "0", "5"},
                       {"10", "0", "5"},
                       {"5", "5", "5"},
                       {"10", "10", "5"},
                       {"0", "10", "5"},
                       {"5", "0", "5"}});
  struct Case {
    const char* extdis;
    Texts xp, yp;
  } const cases[] = {
      {"0", {"0", "10", "10", "0"}, {"0", "0", "10", "10"}},
      {"1", {"-1", "11", "11", "-1"}, {"-1", "-1", "11", "11"}},
  };
  for (const auto& c : cases) {
    project.run(std::string("conpol  &IN=pts &PERIMOUT=dip_per *X=XPT *Y=YPT @MAXLEN=50 @EXTDIS=") +
                c.extdis);
    EXPECT_EQ(project.column("dip_per", "XP"), c.xp) << c.extdis;
    EXPECT_EQ(project.column("dip_per", "YP"), c.yp) << c.extdis;
    EXPECT_EQ(project.column("dip_per", "PVALUE"), (Texts{"1", "1", "1", "1"}));
    EXPECT_EQ(project.column("dip_per", "PTN"), (Texts{"1", "2", "3", "4"}));
  }
  project.write_table("line", {"XPT", "YPT"}, {{"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}});
  expect_rejected(project, "conpol  &IN=line &PERIMOUT=bad *X=XPT *Y=YPT", "not in one line");
  EXPECT_FALSE(project.has_table("bad"));
}

TEST_F(WireframeBuilding, ConpolClingsToAConcaveSetUnderMaxlen) {
  // Points every 5 m along the sides of an L: corners (0,0) (20,0) (20,10) (10,10) (10,20) (0,20),
  // 16 points (perimeter 80 m / 5 m), area 20x20 - 10x10 = 300 m2. Its convex hull bridges the notch
  // with the chord (20,10)-(10,20), 14.14 m, adding the notch's triangle of 10x10/2 = 50 m2. Every
  // other edge a triangulation of the notch can have is at least the 5x5 diagonal, 7.07 m.
  std::vector<std::vector<std::string>> rows;
  const auto side = [&](double x0, double y0, double x1, double y1) {  // from (x0,y0), its end left out
    const int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 5);
    for (int i = 0; i < steps; ++i)
      rows.push_back(
          {std::to_string(x0 + (x1 - x0) * i / steps), std::to_string(y0 + (y1 - y0) * i / steps)});
  };
  side(0, 0, 20, 0), side(20, 0, 20, 10), side(20, 10, 10, 10), side(10, 10, 10, 20), side(10, 20, 0, 20),
      side(0, 20, 0, 0);
  ASSERT_EQ(rows.size(), 16u);
  project.write_table("lpts", {"XPT", "YPT"}, rows);
  struct Case {
    const char* parameters;
    Texts xp, yp;
  } const cases[] = {
      // No chord may exceed 6 m: the notch is opened down to the L's own 5 m sides; anticlockwise
      // from the lowest X, the points along straight sides left out.
      {"@MAXLEN=6", {"0", "20", "20", "10", "10", "0"}, {"0", "0", "10", "10", "20", "20"}},
      // The 14.14 m chord is allowed, and so is the convex hull without @MAXLEN.
      {"@MAXLEN=15", {"0", "20", "20", "10", "0"}, {"0", "0", "10", "20", "20"}},
      {"", {"0", "20", "20", "10", "0"}, {"0", "0", "10", "20", "20"}},
      // The L pushed out by 1 m: each side moves 1 m outward; the inner corner (10,10) moves with
      // its two sides to (11,11).
      {"@MAXLEN=6 @EXTDIS=1", {"-1", "21", "21", "11", "11", "-1"}, {"-1", "-1", "11", "11", "21", "21"}},
  };
  for (const auto& c : cases) {
    project.run(std::string("conpol  &IN=lpts &PERIMOUT=lper *X=XPT *Y=YPT ") + c.parameters);
    EXPECT_EQ(project.column("lper", "XP"), c.xp) << c.parameters;
    EXPECT_EQ(project.column("lper", "YP"), c.yp) << c.parameters;
  }
  // Two clusters 95 m apart under a 10 m limit: every point is on the hull already, so opening a
  // chord between the clusters would leave one outside or split the outline in two; the hull stays
  // ((5,0) and (100,0) lie along its bottom side).
  project.write_table("two", {"XPT", "YPT"},
                      {{"0", "0"}, {"5", "0"}, {"0", "5"}, {"100", "0"}, {"105", "0"}, {"100", "5"}});
  project.run("conpol  &IN=two &PERIMOUT=tper *X=XPT *Y=YPT @MAXLEN=10");
  EXPECT_EQ(project.column("tper", "XP"), (Texts{"0", "105", "100", "0"}));
  EXPECT_EQ(project.column("tper", "YP"), (Texts{"0", "0", "5", "5"}));
  expect_rejected(project, "conpol  &IN=lpts &PERIMOUT=bad *X=XPT *Y=YPT @MAXLEN=0",
                  "@MAXLEN must be above zero");
}

TEST_F(WireframeBuilding, BlkperTracesTheCellsCutByEachPlane) {
  // Plan of 1 m cells at Z 0-1: an L of three, (0,0) (1,0) (0,1) in X, Y; one touching its corner
  // (2,1) at (2,1)..(3,2); one that would fill the L but is not selected (HFLAG 0).
  project.write_table("fmod2", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "HFLAG"},
                      {{"0.5", "0.5", "0.5", "1", "1", "1", "1"},
                       {"1.5", "0.5", "0.5", "1", "1", "1", "1"},
                       {"0.5", "1.5", "0.5", "1", "1", "1", "1"},
                       {"2.5", "1.5", "0.5", "1", "1", "1", "1"},
                       {"1.5", "1.5", "0.5", "1", "1", "1", "0"}});
  project.run(
      "blkper  &IN=fmod2 &OUT=per @DIRECT=1 @STARTPOS=0.5 @STEPSIZE=10 @NUMPLANE=2 @SMOOTH=0 {HFLAG>0.5}");
  // Plane 1 (Z 0.5): the L's ring anticlockwise from its lowest corner, every cell corner on it: 8
  // points, shoelace area 3; then the corner cell on its own. Plane 2 (Z 10.5) cuts nothing.
  EXPECT_EQ(project.column("per", "PVALUE"),
            (Texts{"101", "101", "101", "101", "101", "101", "101", "101", "102", "102", "102", "102"}));
  EXPECT_EQ(project.column("per", "XP"), (Texts{"0", "1", "2", "2", "1", "1", "0", "0", "2", "3", "3", "2"}));
  EXPECT_EQ(project.column("per", "YP"), (Texts{"0", "0", "0", "1", "1", "2", "2", "1", "1", "1", "2", "2"}));
  EXPECT_EQ(project.column("per", "ZP"), Texts(12, "0.5"));
  EXPECT_EQ(project.column("per", "PTN"),
            (Texts{"1", "2", "3", "4", "5", "6", "7", "8", "1", "2", "3", "4"}));
  // @SMOOTH=1 joins the middles of the cell sides: the L's first side (0,0)-(1,0) gives (0.5,0),
  // and so on round it; each of its five outer corners is cut off by a triangle of 0.5 x 0.5 / 2 =
  // 0.125 and its inner corner (1,1) gains one, so the ring's area is 3 - 5 x 0.125 + 0.125 = 2.5.
  project.run("blkper  &IN=fmod2 &OUT=smooth @DIRECT=1 @STARTPOS=0.5 @NUMPLANE=1 @SMOOTH=1 {HFLAG>0.5}");
  EXPECT_EQ(project.column("smooth", "XP"),
            (Texts{"0.5", "1.5", "2", "1.5", "1", "0.5", "0", "0", "2.5", "3", "2.5", "2"}));
  EXPECT_EQ(project.column("smooth", "YP"),
            (Texts{"0", "0", "0.5", "1", "1.5", "2", "1.5", "0.5", "1", "1.5", "2", "1.5"}));
  // The same cells across X at 0.5 (a section in Y and Z): the cells at X 0-1, (0,0) and (0,1),
  // stacked in Y: one ring of 6 points from Y 0 to 2, Z 0 to 1.
  project.run("blkper  &IN=fmod2 &OUT=sec @DIRECT=3 @STARTPOS=0.5 @STEPSIZE=1 @NUMPLANE=1 {HFLAG>0.5}");
  EXPECT_EQ(project.column("sec", "YP"), (Texts{"0", "1", "2", "2", "1", "0"}));
  EXPECT_EQ(project.column("sec", "ZP"), (Texts{"0", "0", "0", "1", "1", "1"}));
  EXPECT_EQ(project.column("sec", "XP"), Texts(6, "0.5"));
  expect_rejected(project, "blkper  &IN=fmod2 &OUT=bad @DIRECT=4", "@DIRECT must be 1 (Z), 2 (Y) or 3 (X)");
  EXPECT_FALSE(project.has_table("bad"));
}

}  // namespace
