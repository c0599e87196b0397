#pragma once
// A column of a model's cells filled along vertical lines: each parent column (I, J) is split in
// plan into nx x ny sub-columns; down the line through each sub-column's centre some heights are
// filled (a list of spans). A cell filled through in every sub-column is written whole, a cell
// none fills is left out, and any other cell is cut into its sub-columns, each cut in Z at the
// heights where its own filling starts and ends ("seam-following"): a thin or dipping body keeps
// its volume however the cells lie against it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/datamine/blockmodels/model_frame.h"
#include "platform/datamine/geometry/cell_fill.h"

namespace platform::dm {

// Heights [low, high] filled along a line.
struct HeightSpan {
  double low = 0;
  double high = 0;
};

// Sorts spans and joins those that overlap or touch.
void join_spans(std::vector<HeightSpan>& spans);

class ColumnFill {
 public:
  ColumnFill(const ModelFrame& frame, int sub_x, int sub_y);

  int sub_columns() const { return sub_x_ * sub_y_; }
  // The plan centre of sub-column s of parent column (i, j). Asked for every sub-column of a
  // model: defined here, so that the fill's loop has it inline.
  std::array<double, 2> sub_centre(std::int64_t i, std::int64_t j, int s) const {
    const double dx = frame_.cell_size[0] / sub_x_, dy = frame_.cell_size[1] / sub_y_;
    return {frame_.origin[0] + static_cast<double>(i) * frame_.cell_size[0] + (s % sub_x_ + 0.5) * dx,
            frame_.origin[1] + static_cast<double>(j) * frame_.cell_size[1] + (s / sub_x_ + 0.5) * dy};
  }

  // Appends to `pieces` the cells and pieces of parent column (i, j), its cells from the bottom up,
  // given the filled spans of each sub-column (merged, in any Z range: they are cut to the
  // model), the pieces taking value row `values`.
  void add_column(std::int64_t i, std::int64_t j, const std::vector<std::vector<HeightSpan>>& filled,
                  std::size_t values, std::vector<FilledPiece>& pieces) const;

 private:
  const ModelFrame& frame_;
  int sub_x_, sub_y_;
};

}  // namespace platform::dm
