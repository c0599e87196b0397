#include "estimation/local_mean_grid.h"

#include <cmath>

#include "base/text_rules.h"

namespace {

const char* const kBoxNames[9] = {"X origin",    "Y origin", "Z origin", "X cell size", "Y cell size",
                                  "Z cell size", "Num X",    "Num Y",    "Num Z"};
constexpr double kChainFactor = 3;         // a chain's coarse cells span three grade cells in X and Y
constexpr double kChainSlabHeight = 2000;  // and one slab holds the whole reef

std::string refusal(int box, const std::string& text, const char* what) {
  return std::string("The Global Mean box ") + kBoxNames[box] + " must hold " + what + " (it holds \"" +
         text + "\"). The global and local means were not calculated.";
}

}  // namespace

std::variant<LocalMeanGrid, std::string> local_mean_grid(const GlobalMeanBoxes& boxes, bool chain) {
  std::array<double, 9> value{};
  for (std::size_t b = 0; b < 9; ++b) value[b] = base::parse_number(boxes[b]).value_or(0);
  LocalMeanGrid grid;
  for (std::size_t a = 0; a < 3; ++a) {
    grid.origin_text[a] = base::trim(boxes[a]);
    grid.origin[a] = value[a];
    grid.cell[a] = value[3 + a];
    grid.count[a] = value[6 + a];
  }
  if (chain) {
    for (std::size_t a = 0; a < 2; ++a) {
      grid.cell[a] *= kChainFactor;
      // Rounded up: the coarse cells cover the whole of what the boxes' cells cover. Rounded down, 8
      // cells of 100 m became 2 of 300 m, and the grid left out the reef beyond 600 m.
      grid.count[a] = std::ceil(grid.count[a] / kChainFactor);
      if (grid.count[a] < 1)
        return refusal(static_cast<int>(6 + a), boxes[6 + a], "at least one cell for a grade-control chain");
    }
    grid.cell[2] = kChainSlabHeight;
    grid.count[2] = 1;
  }
  return grid;
}
