#include "platform/datamine/geometry/column_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::dm {

namespace {

// A piece thinner than this share of the cell height is rounding, not fill; an interval reaching
// this close to a cell face reaches it.
constexpr double kThin = 1e-9;

}  // namespace

void join_spans(std::vector<HeightSpan>& spans) {
  std::sort(spans.begin(), spans.end(),
            [](const HeightSpan& a, const HeightSpan& b) { return a.low < b.low; });
  std::size_t kept = 0;
  for (const auto& interval : spans) {
    if (kept > 0 && interval.low <= spans[kept - 1].high)
      spans[kept - 1].high = std::max(spans[kept - 1].high, interval.high);
    else
      spans[kept++] = interval;
  }
  spans.resize(kept);
}

ColumnFill::ColumnFill(const ModelFrame& frame, int sub_x, int sub_y)
    : frame_(frame), sub_x_(std::max(sub_x, 1)), sub_y_(std::max(sub_y, 1)) {}

void ColumnFill::add_column(std::int64_t i, std::int64_t j,
                            const std::vector<std::vector<HeightSpan>>& filled, std::size_t values,
                            std::vector<FilledPiece>& pieces) const {
  const double dz = frame_.cell_size[2], bottom = frame_.origin[2];
  const double top = bottom + static_cast<double>(frame_.counts[2]) * dz;
  // The cells any sub-column fills.
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const auto& column : filled)
    if (!column.empty()) low = std::min(low, column.front().low), high = std::max(high, column.back().high);
  low = std::max(low, bottom), high = std::min(high, top);
  if (!(high - low > kThin * dz)) return;
  const auto first = static_cast<std::int64_t>(std::floor((low - bottom) / dz + kThin));
  const auto last =
      std::min(frame_.counts[2] - 1, static_cast<std::int64_t>(std::ceil((high - bottom) / dz - kThin)) - 1);

  const double dx = frame_.cell_size[0] / sub_x_, dy = frame_.cell_size[1] / sub_y_;
  std::vector<std::size_t> next(filled.size(), 0);  // per sub-column: the first interval not below the cell
  for (auto k = std::max<std::int64_t>(first, 0); k <= last; ++k) {
    const CellIndex index{i, j, k};
    const auto cell = frame_.cell_box(index);
    const double z0 = cell.low[2], z1 = cell.high[2], thin = kThin * dz;
    bool any = false, whole = true;
    for (std::size_t s = 0; s < filled.size(); ++s) {
      const auto& column = filled[s];
      while (next[s] < column.size() && column[next[s]].high <= z0 + thin) ++next[s];
      bool through = false;
      for (auto n = next[s]; n < column.size() && column[n].low < z1 - thin; ++n) {
        any = true;
        through = through || (column[n].low <= z0 + thin && column[n].high >= z1 - thin);
      }
      whole = whole && through;
    }
    if (!any) continue;
    const auto ijk = frame_.ijk(index);
    if (whole) {
      pieces.push_back({ijk, cell, values});
      continue;
    }
    for (std::size_t s = 0; s < filled.size(); ++s) {
      const auto& column = filled[s];
      const int sx = static_cast<int>(s) % sub_x_, sy = static_cast<int>(s) / sub_x_;
      for (auto n = next[s]; n < column.size() && column[n].low < z1 - thin; ++n) {
        const double a = std::max(column[n].low, z0), b = std::min(column[n].high, z1);
        if (b - a <= thin) continue;
        Box piece;
        piece.low = {cell.low[0] + sx * dx, cell.low[1] + sy * dy, a};
        piece.high = {sx + 1 == sub_x_ ? cell.high[0] : cell.low[0] + (sx + 1) * dx,
                      sy + 1 == sub_y_ ? cell.high[1] : cell.low[1] + (sy + 1) * dy, b};
        pieces.push_back({ijk, piece, values});
      }
    }
  }
}

}  // namespace platform::dm
