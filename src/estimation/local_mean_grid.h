#pragma once
// The grid of the global and local means, fixed at the start of a run from the "Global Mean" boxes of
// the block-model origins form: the coarse prototype the local means are estimated on, the cells the
// composites are declustered in, and the horizontal slabs (one per cell layer) each mean belongs to.
// A grade-control chain works on cells three times as wide in X and Y, as many as cover the boxes' cells
// (a third of their number, rounded up), and one 2000 m slab.
#include <array>
#include <string>
#include <variant>

struct LocalMeanGrid {
  std::array<std::string, 3> origin_text;  // the origin boxes' texts, trimmed, as the commands carry them
  std::array<double, 3> origin{};
  std::array<double, 3> cell{};
  std::array<double, 3> count{};

  double half_cell(int axis) const { return cell[static_cast<std::size_t>(axis)] / 2; }
  int slabs() const { return static_cast<int>(count[2]); }
  // The bottom of slab s (1..slabs()); its top is the bottom of slab s + 1.
  double slab_bottom(int s) const { return origin[2] + (s - 1) * cell[2]; }
};

// The nine boxes in the order of the form: X, Y, Z origin; X, Y, Z cell size; cells in X, Y, Z.
using GlobalMeanBoxes = std::array<std::string, 9>;

// The grid of a run (`chain`: a grade-control chain) from boxes that hold their rules (the origins
// form's check), or the message that names a count that leaves a chain no coarse cell (none at all).
std::variant<LocalMeanGrid, std::string> local_mean_grid(const GlobalMeanBoxes& boxes, bool chain);
