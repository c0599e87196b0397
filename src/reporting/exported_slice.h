#pragma once
// What the grade-control slice handed to the mine planners holds, for the MineSight export's closing
// words: its cells and their tonnes, and the cells whose estimate is the floor of 0.01, which the
// grade-control chains' kriging gives every cell it could not estimate (no sample in any search
// volume), with their share of the tonnes and the grade of the slice with and without them. The
// planners weigh a slice by how much of it carries an estimate.
//
// The estimate is read from AU, the kriged gold estimate the combination of geological and grade
// models carries under the variable's name, where the model has it; otherwise from GP1, which is that
// estimate in an undiluted model (a diluted model's GP1 is diluted, its AU is not).
#include <cstddef>
#include <optional>
#include <string>

struct SliceFigures {
  std::string estimate = "GP1";  // the field the floor was read from
  std::size_t cells = 0;
  double tonnes = 0;
  double grade_tonnes = 0;  // the tonnes times GP1, summed
  std::size_t floor_cells = 0;
  double floor_tonnes = 0;
  double floor_grade_tonnes = 0;
};

// The figures of the slice `file` (a Datamine file of the project directory, named with ".dm"): each
// cell weighs XINC x YINC x ZINC x TP1 x SG tonnes (none where one of them is absent) at its GP1, and
// carries the floor when its estimate is 0.01. Nothing when the file cannot be read.
std::optional<SliceFigures> slice_figures(const std::string& file);

// "530 of the 1,933 cells (26.7 % of the 1,215,000 t exported) carry AU = 0.01, the floor the
// grade-control kriging gives the cells it could not estimate: the exported grade GP1, 1.4632, is 1.9934
// over the other 1,403 cells." Without the tonnes and grades where the cells weigh none; empty when no
// cell carries the floor.
std::string floor_cells_text(const SliceFigures& slice);
