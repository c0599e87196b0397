#pragma once
// The initial pattern of blast-hole positions: a regular grid over a fixed window of 1300 m in X by
// 1400 m in Y from the grid origin, square or staggered, which the blast perimeter cuts afterwards.
//
// Row i (from 1) lies at Y0 + (i - 1/2) dy. In a square grid point j (from 1) of every row lies at
// X0 + (j - 1/2) dx; in a staggered ("Triangle") grid the even rows start half a spacing earlier, at
// X0 + (j - 1) dx, so that neighbouring rows are offset by half a spacing. Each coordinate is worked
// out from its index, so that no rounding builds up along a row.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

inline constexpr double kGridWindowX = 1300;
inline constexpr double kGridWindowY = 1400;

struct PatternGrid {
  double dx = 0, dy = 0;
  bool staggered = true;
  double x0 = 0, y0 = 0;
  std::int32_t nx = 0, ny = 0;  // points in a row, rows; none when not above 0

  double x(std::int32_t row, std::int32_t point) const;
  double y(std::int32_t row) const { return y0 + (row - 0.5) * dy; }
};

bool even_row(std::int32_t row);

// The grid of two spacings over the window: nx = Int(1300 / dx), ny = Int(1400 / dy) (rounded down).
// Nothing when a spacing is 0 or a count does not fit 16 bits (the package's point file would not
// hold it); a negative spacing or one wider than the window gives a count of 0 or less and no point.
std::optional<PatternGrid> pattern_grid(double dx, double dy, bool staggered, double x0, double y0);

// Writes grid.csv: one line "x,y" per point, rows by rising Y, points by rising X, no header; the
// numbers in plain form (up to 15 significant digits, a zero before the point of a fraction).
// Returns the number of points written. Raises the runtime error of a file that cannot be written.
std::int64_t write_grid_csv(const std::filesystem::path& path, const PatternGrid& grid);
