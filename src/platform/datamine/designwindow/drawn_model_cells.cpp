#include "platform/datamine/designwindow/drawn_model_cells.h"

#include <algorithm>
#include <array>

namespace platform::dm {

std::vector<ModelCell> model_cells(const Table& model, std::string& problem) {
  std::vector<ModelCell> cells;
  std::array<const NumberColumn*, 6> place{};
  const char* names[] = {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"};
  for (std::size_t k = 0; k < 6; ++k) {
    const int f = model.find(names[k]);
    if (f < 0 || !model.is_numeric(static_cast<std::size_t>(f))) {
      problem = std::string("no numeric ") + names[k];
      return cells;
    }
    place[k] = &model.numbers(static_cast<std::size_t>(f));
  }
  cells.reserve(model.rows());
  for (std::size_t r = 0; r < model.rows(); ++r) {
    const Cell cell{{(*place[0])[r], (*place[1])[r], (*place[2])[r]},
                    {(*place[3])[r], (*place[4])[r], (*place[5])[r]}};
    if (std::any_of(cell.centre.begin(), cell.centre.end(), is_absent) ||
        std::any_of(cell.size.begin(), cell.size.end(), [](double s) { return is_absent(s) || !(s > 0); }))
      continue;
    cells.push_back({cell, r});
  }
  return cells;
}

}  // namespace platform::dm
