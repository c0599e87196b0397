#include "patterndesign/pattern_grid.h"

#include <cmath>
#include <limits>

#include "base/errors.h"
#include "base/file_writer.h"
#include "base/text_rules.h"

double PatternGrid::x(std::int32_t row, std::int32_t point) const {
  if (staggered && even_row(row)) return x0 + (point - 1) * dx;
  return x0 + (point - 0.5) * dx;
}

bool even_row(std::int32_t row) {
  return row % 2 == 0;
}

std::optional<PatternGrid> pattern_grid(double dx, double dy, bool staggered, double x0, double y0) {
  if (dx == 0 || dy == 0) return std::nullopt;
  const double nx = std::floor(kGridWindowX / dx);
  const double ny = std::floor(kGridWindowY / dy);
  constexpr double kLargest = std::numeric_limits<std::int16_t>::max();
  constexpr double kSmallest = std::numeric_limits<std::int16_t>::min();
  if (nx > kLargest || ny > kLargest || nx < kSmallest || ny < kSmallest) return std::nullopt;
  return PatternGrid{dx, dy, staggered, x0, y0, static_cast<std::int32_t>(nx), static_cast<std::int32_t>(ny)};
}

std::int64_t write_grid_csv(const std::filesystem::path& path, const PatternGrid& grid) {
  base::FileWriter file(path, base::WriteMode::Replace);
  std::int64_t written = 0;
  std::string line;
  for (std::int32_t i = 1; i <= grid.ny; ++i) {
    const std::string y = base::plain_number_text(grid.y(i), base::Precision::Double);
    for (std::int32_t j = 1; j <= grid.nx; ++j) {
      line = base::plain_number_text(grid.x(i, j), base::Precision::Double);
      line += ',';
      line += y;
      line += "\r\n";
      file.write(line);
      ++written;
    }
  }
  file.commit();
  return written;
}
