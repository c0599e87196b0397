// make-the-dtm: the design window's surface through the strings and points it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "../command_checks.h"
#include "../geometry/surface_strings.h"

namespace {

using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using Corner = std::array<double, 3>;
using Triangle = std::array<Corner, 3>;

// The triangles of a wireframe as their corners, each turned to start at its lowest X (then Y) so
// that the order of its corners (the way it turns) is kept; sorted.
std::vector<Triangle> triangles_of(const DatamineProject& project, const std::string& tr,
                                   const std::string& pt) {
  const auto pids = project.column(pt, "PID"), xs = project.column(pt, "XP"), ys = project.column(pt, "YP"),
             zs = project.column(pt, "ZP");
  std::map<std::string, Corner> at;
  for (std::size_t p = 0; p < pids.size(); ++p)
    at[pids[p]] = {std::stod(xs[p]), std::stod(ys[p]), std::stod(zs[p])};
  const auto p1 = project.column(tr, "PID1"), p2 = project.column(tr, "PID2"),
             p3 = project.column(tr, "PID3");
  std::vector<Triangle> triangles;
  for (std::size_t t = 0; t < p1.size(); ++t) {
    Triangle corners{at.at(p1[t]), at.at(p2[t]), at.at(p3[t])};
    std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
    triangles.push_back(corners);
  }
  std::sort(triangles.begin(), triangles.end());
  return triangles;
}

class MakeTheDtm : public ::testing::Test {
 protected:
  MakeTheDtm() { project.run("unload-all-data"); }
  ~MakeTheDtm() override { project.run("unload-all-data"); }
  DatamineProject project;
};

TEST_F(MakeTheDtm, TriangulatesTheStringsAndPointsShown) {
  // Three strings: A (0,0,100) - B (10,0,100); C (5,8,110); D (5,-6,90). A point at A's X, Y but
  // Z 50 (the string's height holds there) and one at (20,20) hidden by the point filter.
  // The hull A D B C has two triangulations, split by AB or by CD. The circle through A, B, C has
  // its centre on x = 5 at y = k with 5^2 + k^2 = (8 - k)^2, k = 39/16 = 2.4375, radius
  // sqrt(25 + 5.94) = 5.5625; D lies 2.4375 + 6 = 8.4375 from the centre, outside it, so the
  // Delaunay split is AB: triangles A B C (area 10 x 8 / 2 = 40) and A D B (10 x 6 / 2 = 30), both
  // anticlockwise in plan.
  project.write_table("str", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                      {{"1", "1", "0", "0", "100", "5"},
                       {"1", "2", "10", "0", "100", "5"},
                       {"2", "1", "5", "8", "110", "5"},
                       {"3", "1", "5", "-6", "90", "5"}});
  project.write_table("pts", {"XB", "YB", "ZB", "REEF:A8"},
                      {{"0", "0", "50", "ECB"}, {"20", "20", "70", "VCR"}});
  project.run("get-points &pts 'yes' 'XB' 'YB' 'ZB' ''");
  project.run("filter-points 'REEF='ECB'' ''");
  project.run("get-all-strings &str ''");
  project.run("make-the-dtm 'select-colour-4'     @attribute='COLOUR',4.0 'continue'");
  project.run("write-wf-data &_tecb_tr &_tecb_pt");
  const std::vector<Triangle> expected = {
      Triangle{Corner{0, 0, 100}, Corner{5, -6, 90}, Corner{10, 0, 100}},
      Triangle{Corner{0, 0, 100}, Corner{10, 0, 100}, Corner{5, 8, 110}},
  };
  EXPECT_EQ(triangles_of(project, "_tecb_tr", "_tecb_pt"), expected);
  // The surface takes the colour it is made in.
  EXPECT_EQ(project.column("_tecb_tr", "COLOUR"), (std::vector<std::string>{"4", "4"}));

  // Too few points shown: rejected, and the window keeps the surface it had.
  project.run("erase-all 'yes'");
  project.run("filter-points 'REEF='MBT'' ''");
  expect_rejected(project, "make-the-dtm 'select-colour-4'     @attribute='COLOUR',4.0 'continue'",
                  "make-the-dtm needs three points");
  project.run("write-wf-data &_again_tr &_again_pt");
  EXPECT_EQ(triangles_of(project, "_again_tr", "_again_pt"), expected);
}

// Strings are break lines: every segment of a string shown is an edge of the surface.
TEST_F(MakeTheDtm, FollowsTheStringsShown) {
  // A ridge string (-10,0) - (10,0) at ZP 10 and two points (0,-5), (0,5) at ZP 0. The four
  // points alone are split by the short diagonal (0,-5) - (0,5): (0,5) lies 2.5 from the centre
  // (0,7.5) of the circle through (-10,0), (10,0), (0,-5) (10^2 + k^2 = (k+5)^2, k = 7.5, radius
  // 12.5). The ridge as an edge gives the two triangles on either side of it instead.
  project.write_table("ridge", {"PVALUE", "PTN", "XP", "YP", "ZP"},
                      {{"1", "1", "-10", "0", "10"}, {"1", "2", "10", "0", "10"}});
  project.write_table("low", {"XPT", "YPT", "ZPT"}, {{"0", "-5", "0"}, {"0", "5", "0"}});
  project.run("get-points &low ''");
  project.run("get-all-strings &ridge ''");
  project.run("make-the-dtm 'select-colour-2'     @attribute='COLOUR',2.0 'continue'");
  project.run("write-wf-data &r_tr &r_pt");
  EXPECT_EQ(triangles_of(project, "r_tr", "r_pt"),
            (std::vector<Triangle>{Triangle{Corner{-10, 0, 10}, Corner{0, -5, 0}, Corner{10, 0, 10}},
                                   Triangle{Corner{-10, 0, 10}, Corner{10, 0, 10}, Corner{0, 5, 0}}}));

  // The chevron of surface_strings.h as a closed string: with its six sides as edges, the hull
  // A C D E F (no boundary strings: the wizard's default) holds the notch A B C outside the string
  // and, inside it, A B F, B E F, B C D, B D E (worked there).
  project.run("unload-all-data");
  project.write_table("chevron", dm_testing::kStringFields, dm_testing::chevron(true));
  project.run("get-all-strings &chevron ''");
  project.run("make-the-dtm 'select-colour-2'     @attribute='COLOUR',2.0 'continue'");
  project.run("write-wf-data &c_tr &c_pt");
  const Corner a{0, 0, 5}, b{4, 6, 5}, c{8, 0, 5}, d{8, 2, 5}, e{4, 9, 5}, f{0, 3, 5};
  std::vector<Triangle> expected{{a, c, b}, {a, b, f}, {b, e, f}, {b, c, d}, {b, d, e}};
  for (auto& t : expected) std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(triangles_of(project, "c_tr", "c_pt"), expected);
}

}  // namespace
