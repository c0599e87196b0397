#include "platform/datamine/geometry/place_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace platform::dm {
namespace {

using Plan = std::array<double, 2>;

// A point within a millimetre of one held is found whichever squares of the grid the two fall in
// (the squares are 4 mm across: across a side, across a corner, at the origin, far from it); one a
// millimetre or more away is not.
TEST(PlaceGrid, FindsAHeldPointWithinReachAcrossTheSquares) {
  struct Case {
    const char* what;
    Plan held, asked;
    bool found;
  } const cases[] = {
      {"same square", {0.001, 0.001}, {0.0015, 0.0012}, true},
      {"across a side at x = 4 mm, 0.2 mm apart", {0.0039, 0.002}, {0.0041, 0.002}, true},
      {"across the origin's corner, 0.28 mm apart", {-0.0001, -0.0001}, {0.0001, 0.0001}, true},
      // 0.7 mm along each axis: sqrt(2) x 0.7 = 0.99 mm.
      {"diagonally across a corner, 0.99 mm apart", {0.0039, 0.0039}, {0.0046, 0.0046}, true},
      {"survey coordinates, 0.7 mm apart", {500000.0004, 7000000.0004}, {500000.0011, 7000000.0004}, true},
      {"negative coordinates across a side", {-0.0041, -7.0}, {-0.0039, -7.0}, true},
      {"exactly 1 mm apart", {0.0, 0.0}, {0.001, 0.0}, false},
      {"1.1 mm apart", {0.0, 0.0}, {0.0011, 0.0}, false},
      {"1 m apart", {10.0, 10.0}, {11.0, 10.0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Plan> points{c.held};
    PlaceGrid grid(0.001, 1);
    grid.add(c.held[0], c.held[1], 0);
    EXPECT_EQ(grid.find(c.asked[0], c.asked[1], points), c.found ? 0u : PlaceGrid::kNone);
  }
}

// Between two held points 1.5 mm apart, a point 0.75 mm from each is the first one's place; one
// 0.1 mm from the second and 1.4 mm from the first is the second's.
TEST(PlaceGrid, GivesTheFirstHeldOfTwoWithinReach) {
  const std::vector<Plan> points{{0.0, 0.0}, {0.0015, 0.0}};
  PlaceGrid grid(0.001, 2);
  for (std::size_t p = 0; p < points.size(); ++p) grid.add(points[p][0], points[p][1], p);
  EXPECT_EQ(grid.find(0.00075, 0.0, points), 0u);
  EXPECT_EQ(grid.find(0.0014, 0.0, points), 1u);
}

// Sized for one point and given 10,000 on a 1 m grid, it grows and still finds every one, and no
// place between them.
TEST(PlaceGrid, KeepsEveryPointAsItGrows) {
  std::vector<Plan> points;
  PlaceGrid grid(0.001, 1);
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j) {
      grid.add(i, j, points.size());
      points.push_back({static_cast<double>(i), static_cast<double>(j)});
    }
  for (std::size_t p = 0; p < points.size(); ++p) {
    ASSERT_EQ(grid.find(points[p][0] + 0.0003, points[p][1] - 0.0003, points), p);
    ASSERT_EQ(grid.find(points[p][0] + 0.5, points[p][1], points), PlaceGrid::kNone);
  }
}

}  // namespace
}  // namespace platform::dm
