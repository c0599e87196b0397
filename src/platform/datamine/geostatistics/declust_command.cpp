// declust: cell declustering, one record per occupied cell of a regular grid.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>

#include "base/text_rules.h"
#include "platform/datamine/command_parameters.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/selected_input.h"

namespace platform::dm {

namespace {

struct Grid {
  std::array<double, 3> origin{}, size{};

  // The cell holding a coordinate along one axis. A sample on a cell face belongs to the upper
  // cell; the small allowance keeps a face such as 0.3 on a 0.1 grid (2.9999999999999996 cells
  // from the origin) on the face.
  std::int64_t cell(int axis, double value) const {
    const double steps = (value - origin[axis]) / size[axis];
    return static_cast<std::int64_t>(std::floor(steps + 1e-9 * std::max(1.0, std::abs(steps))));
  }
  double centre(int axis, std::int64_t cell) const { return origin[axis] + (cell + 0.5) * size[axis]; }
};

using CellKey = std::array<std::int64_t, 3>;  // i, j, k

struct CellKeyHash {
  std::size_t operator()(const CellKey& key) const {
    return std::hash<std::int64_t>()(key[0] * 73856093 ^ key[1] * 19349663 ^ key[2] * 83492791);
  }
};

// Sums and counts of the numeric fields per cell, and the first sample's texts.
class CellAverages {
 public:
  explicit CellAverages(const std::vector<Field>& fields)
      : out_(fields), sums_(fields.size()), counts_(fields.size()) {}

  void add(const CellKey& key, const Table& chunk, std::size_t row) {
    auto [at, is_new] = index_.try_emplace(key, cells_.size());
    const auto cell = at->second;
    if (is_new) {
      cells_.push_back(key);
      samples_.push_back(0);
      out_.add_row();
      for (std::size_t f = 0; f < out_.field_count(); ++f) {
        sums_[f].push_back(0.0);
        counts_[f].push_back(0);
        if (!out_.is_numeric(f)) out_.copy_value(f, cell, chunk, f, row);
      }
    }
    samples_[cell] += 1;
    for (std::size_t f = 0; f < out_.field_count(); ++f) {
      if (!out_.is_numeric(f)) continue;
      const double v = chunk.number(f, row);
      if (is_absent(v)) continue;
      sums_[f][cell] += v;
      counts_[f][cell] += 1;
    }
  }

  // The cells in grid order (Z slowest, then Y, then X), with the means, NSAMPLES and, when asked,
  // the cell centres.
  Table result(const Grid& grid, bool centres) {
    for (std::size_t f = 0; f < out_.field_count(); ++f)
      if (out_.is_numeric(f))
        for (std::size_t c = 0; c < cells_.size(); ++c)
          out_.set_number(f, c, counts_[f][c] > 0 ? sums_[f][c] / counts_[f][c] : kAbsent);
    set_column("NSAMPLES", [&](std::size_t c) { return static_cast<double>(samples_[c]); });
    if (centres) {
      const char* names[] = {"XCENTRE", "YCENTRE", "ZCENTRE"};
      for (int a = 0; a < 3; ++a)
        set_column(names[a], [&](std::size_t c) { return grid.centre(a, cells_[c][a]); });
    }
    std::vector<std::size_t> order(cells_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const auto &ka = cells_[a], &kb = cells_[b];
      return std::tie(ka[2], ka[1], ka[0]) < std::tie(kb[2], kb[1], kb[0]);
    });
    return out_.pick_rows(order);
  }

 private:
  // A numeric field of the output (added when the input lacks it) filled cell by cell.
  template <typename Value>
  void set_column(const char* name, Value value) {
    int f = out_.find(name);
    if (f < 0 || !out_.is_numeric(static_cast<std::size_t>(f)))
      f = static_cast<int>(out_.add_field({name, FieldType::Numeric, 0}));
    for (std::size_t c = 0; c < cells_.size(); ++c) out_.set_number(static_cast<std::size_t>(f), c, value(c));
  }

  Table out_;
  std::vector<std::vector<double>> sums_;
  std::vector<std::vector<std::size_t>> counts_;
  std::vector<std::size_t> samples_;
  std::vector<CellKey> cells_;
  std::unordered_map<CellKey, std::size_t, CellKeyHash> index_;
};

// "declust   &IN=_tmp1 &OUT=_TMPd *X=X *Y=Y *Z=Z @METHOD=4 @XGRID=50 @YGRID=50 @ZGRID=10
// @XORIG=0 @YORIG=0 @ZORIG=0 @CENTRE=1": the grid of XGRID x YGRID x ZGRID cells from the origin;
// one record of &OUT per cell holding samples, in grid order, with every numeric field averaged
// over the cell's samples (absent values left out; absent when none), the texts of its first
// sample, NSAMPLES and, with @CENTRE=1, XCENTRE, YCENTRE and ZCENTRE. Samples without coordinates
// are left out and counted in the journal. Only cell declustering (@METHOD=4) is carried out.
void run_declust(const CommandText& command, CommandContext& context) {
  const SelectedInput in(context, command);
  const auto out_name = context.required_file(command, "OUT");
  if (const double method = number_parameter(command, "METHOD", 4); method != 4)
    reject("@METHOD=" + format_number(method) + " is not carried out (only cell declustering, 4)");
  Grid grid;
  const char* axes[] = {"X", "Y", "Z"};
  std::array<std::size_t, 3> coordinate{};
  for (int a = 0; a < 3; ++a) {
    const std::string axis = axes[a];
    grid.size[a] = positive_parameter(command, axis + "GRID");
    grid.origin[a] = number_parameter(command, axis + "ORIG", 0.0);
    coordinate[a] = in.field(required_field_name(command, axis));
    if (in.fields()[coordinate[a]].type != FieldType::Numeric)
      reject("field " + in.fields()[coordinate[a]].name + " is not numeric");
  }
  const bool centres = number_parameter(command, "CENTRE", 0) == 1;

  CellAverages cells(in.fields());
  std::size_t unplaced = 0;
  in.for_each_chunk(in.file().all_fields(), [&](const Table& chunk, const std::vector<std::size_t>& rows) {
    for (auto r : rows) {
      CellKey key;
      bool placed = true;
      for (int a = 0; a < 3; ++a) {
        const double v = chunk.number(coordinate[a], r);
        if (is_absent(v))
          placed = false;
        else
          key[a] = grid.cell(a, v);
      }
      if (placed)
        cells.add(key, chunk, r);
      else
        ++unplaced;
    }
  });
  if (unplaced > 0) context.note(std::to_string(unplaced) + " samples without coordinates left out");
  context.write_table(out_name, cells.result(grid, centres));
}

const CommandRegistration declust_command({"declust"}, run_declust);

}  // namespace

}  // namespace platform::dm
