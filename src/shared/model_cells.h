#pragma once
// The cells of the project's block models, read for the checks that keep a resource whole: whether two
// models of one reef hold the same cells, which cells holding reef carry no grade, and how much reef a
// record holds.
//
// A block model's records are whole cells of its prototype or subcells of them; a proportion field
// (PROPG, PROPGR, TP1..) gives the share of the whole (parent) cell that the reef fills. So a whole
// cell holds its volume times its proportion of reef. A subcell is a part the package cut out of its
// cell: the final model "cut to its proportion" (<reef>_finmod_s) keeps each cell's reef as a subcell
// of that height, so its volume already is the reef's. Counting a subcell's volume times its
// proportion would count the proportion twice.
//
// Files are Datamine files of the project directory, named with ".dm" ("A1_pgrm.dm").
#include <cstddef>
#include <optional>
#include <string>

// The size of a model's whole cells: the prototype's cell, which the file keeps as the default of
// XINC, YINC and ZINC.
struct CellSize {
  double x = 0, y = 0, z = 0;
};

// The parent cell of a block model; nothing for a file that is no block model (no XINC, YINC and
// ZINC with a size above 0 as their default) or cannot be read.
std::optional<CellSize> parent_cell_size(const std::string& file);

// Whether a record of these sizes is a whole cell of `parent` (any record is, where the parent is not
// known).
bool is_whole_cell(double xinc, double yinc, double zinc, const std::optional<CellSize>& parent);

// The reef a record holds: its volume, times its proportion where it is a whole cell of `parent`
// (or where the parent is not known); a subcell's volume alone. A proportion not above 0 counts as 1.
double reef_volume(double xinc, double yinc, double zinc, double proportion,
                   const std::optional<CellSize>& parent);

// How the cells of `model` stand against those of `expected` (both block models of one prototype):
// a cell is its parent cell IJK with its centre.
struct CellComparison {
  std::size_t expected_cells = 0;
  std::size_t model_cells = 0;
  std::size_t missing = 0;  // cells of `expected` that `model` lacks
  std::size_t extra = 0;    // cells of `model` that `expected` lacks
  bool same() const { return missing == 0 && extra == 0; }
};
// Raises the runtime error 53 naming a file that cannot be read.
CellComparison compare_cells(const std::string& expected, const std::string& model);

// The records of `model` that hold reef (`proportion` above 0) and those of them without a value of
// `grade`, with the reef volume of these (reef_volume above).
struct UngradedCells {
  std::size_t reef_cells = 0;
  std::size_t ungraded = 0;
  double ungraded_volume = 0;
};
// A model without the proportion field has no reef cells; one without the grade field leaves every reef
// cell ungraded. Raises the runtime error 53 naming a file that cannot be read.
UngradedCells ungraded_cells(const std::string& model, const std::string& proportion,
                             const std::string& grade);

// "1,123 of the 1,933 cells of rr_A1mod_ALL1 that hold reef carry no AU (130,570 m3 of reef)"; empty
// when every reef cell carries one.
std::string ungraded_cells_text(const std::string& model, const UngradedCells& cells,
                                const std::string& grade);
