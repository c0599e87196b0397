// The grid of hole positions: counts, the place of each row and point, and grid.csv.
#include "patterndesign/pattern_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/drives.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

constexpr double kX0 = -46000;
constexpr double kY0 = -2907000;

TEST(PatternGrid, CountsAndRefusals) {
  struct Case {
    double dx, dy;
    bool made;
    int nx, ny;
  };
  const std::vector<Case> cases{
      // 1300 / 6.1 = 213.1 and 1400 / 5.3 = 264.2, rounded down.
      {6.1, 5.3, true, 213, 264},
      {1300, 5.3, true, 1, 264},
      {1301, 5.3, true, 0, 264},
      // 1300 / -6.1 = -213.1, rounded down to -214: no point.
      {-6.1, 5.3, true, -214, 264},
      {0, 5.3, false, 0, 0},
      // 1400 / 0.04 = 35000 rows do not fit 16 bits.
      {6.1, 0.04, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + " x " + std::to_string(c.dy));
    const auto grid = pattern_grid(c.dx, c.dy, true, kX0, kY0);
    ASSERT_EQ(grid.has_value(), c.made);
    if (!grid) continue;
    EXPECT_EQ(grid->nx, c.nx);
    EXPECT_EQ(grid->ny, c.ny);
  }
}

TEST(PatternGrid, RowsAreStaggeredByHalfASpacingInATriangleGridOnly) {
  struct Case {
    bool staggered;
    int row, point;
    double x, y;
  };
  const std::vector<Case> cases{
      // Row 1: X0 + 0.5 x 6.1, Y0 + 0.5 x 5.3.
      {true, 1, 1, -45996.95, -2906997.35},
      // Row 2 of a triangle grid starts at X0; Y0 + 1.5 x 5.3 = Y0 + 7.95.
      {true, 2, 1, -46000, -2906992.05},
      {true, 2, 2, -45993.9, -2906992.05},
      {true, 3, 1, -45996.95, -2906986.75},
      // The last point: row 264 (even) at X0 + 212 x 6.1 = X0 + 1293.2, Y0 + 263.5 x 5.3 = Y0 + 1396.55.
      {true, 264, 213, -44706.8, -2905603.45},
      // A square grid starts every row at X0 + 3.05.
      {false, 2, 1, -45996.95, -2906992.05},
      {false, 264, 213, -44703.75, -2905603.45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.point));
    const auto grid = pattern_grid(6.1, 5.3, c.staggered, kX0, kY0);
    EXPECT_NEAR(grid->x(c.row, c.point), c.x, 1e-6);
    EXPECT_NEAR(grid->y(c.row), c.y, 1e-6);
  }
  EXPECT_EQ((std::vector<bool>{even_row(1), even_row(2), even_row(3), even_row(4)}),
            (std::vector<bool>{false, true, false, true}));
}

TEST(PatternGrid, GridFileHoldsEveryPointRowByRow) {
  testing_support::TempDrives drives;
  testing_support::open_step_project(drives);
  const auto grid = pattern_grid(6.1, 5.3, true, kX0, kY0);
  EXPECT_EQ(write_grid_csv(base::resolve("grid.csv"), *grid), 56232);  // 213 x 264
  const auto lines = testing_support::file_lines(drives, "C:\\proj\\grid.csv");
  ASSERT_EQ(lines.size(), 56232u);
  EXPECT_EQ(lines[0], "-45996.95,-2906997.35");
  EXPECT_EQ(lines[1], "-45990.85,-2906997.35");
  EXPECT_EQ(lines[213], "-46000,-2906992.05");
  EXPECT_EQ(lines.back(), "-44706.8,-2905603.45");

  // A grid of small numbers keeps the zero before the point.
  write_grid_csv(base::resolve("grid.csv"), *pattern_grid(650, 700, false, 0, -1000));
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\grid.csv"),
            (std::vector<std::string>{"325,-650", "975,-650", "325,50", "975,50"}));

  write_grid_csv(base::resolve("grid.csv"), *pattern_grid(1301, 5.3, true, kX0, kY0));
  EXPECT_EQ(drives.read("C:\\proj\\grid.csv"), "");
}

}  // namespace
