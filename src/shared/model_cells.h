#pragma once
// The cells of the project's block models, read for the checks that keep a resource whole: whether two
// models of one reef hold the same cells, which cells holding reef carry no grade, and how much reef a
// record holds.
//
// A block model's records are whole cells of its prototype or parts of them; a proportion field
// (PROPG, PROPGR, TP1..) gives the share of the whole (parent) cell that the reef fills. A record holds
// its volume times its proportion of reef: a whole cell, and the parts the package cuts a cell into
// when it puts models of other cells together (they fill their parent between them). The final model
// "cut to its proportion" (<reef>_finmod_s) is different: it keeps a cell's reef alone, as one part of
// the cell's height times the proportion, so that part's volume already is the reef's, and counting it
// times its proportion would count the proportion twice.
//
// Files are Datamine files of the project directory, named with ".dm" ("A1_pgrm.dm").
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace model_cells {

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

// The reef the records of one model hold. The records are shown first (add), so that it is known which
// parent cells their records fill; then each record is told apart:
//   - a whole cell, or a part of a cell its model's records fill between them: it holds its volume
//     times its proportion;
//   - a cell cut to its reef: a part of its cell, in a cell its records do not fill, whose volume is its
//     proportion of the cell's: its volume is its reef;
//   - any other part: a part of a cell cut to its reef after it was cut from its cell (a model cut to
//     its proportion from a model of parts), or a part of a cell the rest of which a later step dropped.
//     How much reef it holds cannot be told from its proportion.
class ReefShares {
 public:
  enum class Kind { Proportional, CutToReef, Unknown };

  explicit ReefShares(std::optional<CellSize> parent) : parent_(parent) {}
  // Records that are each cut to the reef they hold, whatever proportion they carry: the parts of a
  // model's cells that lie in a start model, whose cells are the reef alone. A record of no reef
  // (proportion not above 0) holds none.
  static ReefShares every_record_cut_to_reef();

  // A record of parent cell `ijk` (absent or negative: not known).
  void add(double ijk, double xinc, double yinc, double zinc);
  // What the record is; every record is proportional where the model's whole cell is not known.
  Kind kind(double ijk, double xinc, double yinc, double zinc, double proportion) const;
  // The reef the record holds: its volume alone when it is cut to its reef, otherwise its volume times
  // its proportion (a proportion not above 0 counts as 1).
  double reef_volume(double ijk, double xinc, double yinc, double zinc, double proportion) const;

 private:
  std::optional<CellSize> parent_;
  bool every_record_cut_ = false;
  std::unordered_map<long long, double> filled_;  // the volume of each parent cell's records
};

}  // namespace model_cells

// The reef shares of the block model `file` ("A1_finmod_p.dm"): its whole cell and the volume its
// records fill of each parent cell, read from the whole model. The records a perimeter keeps of a model
// are told apart by these: a part of a cell whose sibling part lies outside the perimeter still fills
// its cell with it. Every record counts its volume times its proportion where the model's whole cell is
// not known (a file that is no block model, or none).
model_cells::ReefShares model_reef_shares(const std::string& file);

// The records of the block model `file` that hold reef (`proportion` above 0) but whose reef cannot be
// told from their proportion (ReefShares::Kind::Unknown), read from the whole model: a table checks
// them before it writes any part of the model. None where the model's whole cell is not known (a file
// that is no block model, or none).
std::size_t unknown_reef_records(const std::string& file, const std::string& proportion);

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
// `grade`, with the reef volume of these (ReefShares above).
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
