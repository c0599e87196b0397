#include "shared/model_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <tuple>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "shared/shared_state.h"

namespace {

using platform::dm::is_absent;
using platform::dm::Table;
using platform::dm::TableFileReader;

// Sizes within a millionth of each other are one size: the package writes sizes as doubles, and a
// subcell's size is worked out from its faces.
bool same_size(double a, double b) {
  return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b));
}

std::filesystem::path project_file(const std::string& file) {
  return base::resolve(g_project_dir + "\\" + file);
}

std::string shown_name(const std::string& file) {
  return file.size() > 3 && base::iequals(std::string_view(file).substr(file.size() - 3), ".dm")
             ? file.substr(0, file.size() - 3)
             : file;
}

// Calls `each` with every chunk of `fields` of the file (a field the file lacks is left out of the
// chunk, and its index in `columns` is -1).
void for_each_chunk(const std::string& file, const std::vector<std::string>& fields,
                    const std::function<void(const Table&, const std::vector<int>&)>& each) {
  try {
    const TableFileReader in(project_file(file));
    std::vector<std::size_t> read;
    std::vector<int> columns;
    for (const std::string& name : fields) {
      const int f = in.find(name);
      columns.push_back(f < 0 ? -1 : static_cast<int>(read.size()));
      if (f >= 0) read.push_back(static_cast<std::size_t>(f));
    }
    Table chunk;
    for (std::size_t first = 0; first < in.rows(); first += in.chunk_rows()) {
      in.read(first, in.chunk_rows(), read, chunk);
      each(chunk, columns);
    }
  } catch (const base::RuntimeError&) {
    throw;
  } catch (const std::exception& e) {
    base::raise_error(base::err::kFileNotFound, shown_name(file) + " cannot be read: " + e.what());
  }
}

double value(const Table& chunk, int column, std::size_t row) {
  return column < 0 ? platform::dm::kAbsent : chunk.number(static_cast<std::size_t>(column), row);
}

// A cell: its parent IJK and its centre to the millimetre.
using CellKey = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;

// The cells of a file, sorted, each once.
std::vector<CellKey> cells_of(const std::string& file, std::size_t& records) {
  std::vector<CellKey> cells;
  records = 0;
  for_each_chunk(file, {"IJK", "XC", "YC", "ZC"}, [&](const Table& chunk, const std::vector<int>& c) {
    for (std::size_t r = 0; r < chunk.rows(); ++r) {
      const auto mm = [&](int column) {
        const double v = value(chunk, column, r);
        return is_absent(v) ? INT64_MIN : static_cast<std::int64_t>(std::llround(v * 1000));
      };
      const double ijk = value(chunk, c[0], r);
      cells.push_back(
          {is_absent(ijk) ? -1 : static_cast<std::int64_t>(std::llround(ijk)), mm(c[1]), mm(c[2]), mm(c[3])});
      ++records;
    }
  });
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

}  // namespace

namespace model_cells {

std::optional<CellSize> parent_cell_size(const std::string& file) {
  try {
    const TableFileReader in(project_file(file));
    double size[3];
    const char* names[] = {"XINC", "YINC", "ZINC"};
    for (int a = 0; a < 3; ++a) {
      const int f = in.find(names[a]);
      if (f < 0) return std::nullopt;
      size[a] = in.fields()[static_cast<std::size_t>(f)].default_number;
      if (is_absent(size[a]) || !(size[a] > 0)) return std::nullopt;
    }
    return CellSize{size[0], size[1], size[2]};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool is_whole_cell(double xinc, double yinc, double zinc, const std::optional<CellSize>& parent) {
  return !parent || (same_size(xinc, parent->x) && same_size(yinc, parent->y) && same_size(zinc, parent->z));
}

ReefShares ReefShares::every_record_cut_to_reef() {
  ReefShares shares(std::nullopt);
  shares.every_record_cut_ = true;
  return shares;
}

void ReefShares::add(double ijk, double xinc, double yinc, double zinc) {
  if (is_absent(ijk) || ijk < 0) return;
  filled_[std::llround(ijk)] += xinc * yinc * zinc;
}

ReefShares::Kind ReefShares::kind(double ijk, double xinc, double yinc, double zinc,
                                  double proportion) const {
  if (every_record_cut_) return proportion > 0 ? Kind::CutToReef : Kind::Proportional;
  if (!parent_ || is_whole_cell(xinc, yinc, zinc, parent_) || !(proportion > 0)) return Kind::Proportional;
  const double whole = parent_->x * parent_->y * parent_->z;
  if (!is_absent(ijk) && ijk >= 0) {
    const auto filled = filled_.find(std::llround(ijk));
    if (filled != filled_.end() && filled->second >= whole * (1 - 1e-6)) return Kind::Proportional;
  }
  return std::abs(xinc * yinc * zinc - proportion * whole) <= 1e-6 * whole ? Kind::CutToReef : Kind::Unknown;
}

double ReefShares::reef_volume(double ijk, double xinc, double yinc, double zinc, double proportion) const {
  const double volume = xinc * yinc * zinc;
  if (kind(ijk, xinc, yinc, zinc, proportion) == Kind::CutToReef) return volume;
  return volume * (proportion > 0 ? proportion : 1.0);
}

}  // namespace model_cells

model_cells::ReefShares model_reef_shares(const std::string& file) {
  const std::optional<model_cells::CellSize> parent = model_cells::parent_cell_size(file);
  model_cells::ReefShares shares(parent);
  if (!parent) return shares;
  for_each_chunk(file, {"IJK", "XINC", "YINC", "ZINC"}, [&](const Table& chunk, const std::vector<int>& c) {
    for (std::size_t r = 0; r < chunk.rows(); ++r)
      shares.add(value(chunk, c[0], r), value(chunk, c[1], r), value(chunk, c[2], r), value(chunk, c[3], r));
  });
  return shares;
}

std::size_t unknown_reef_records(const std::string& file, const std::string& proportion) {
  // Where the model's whole cell is not known (no block model, or none), every record is proportional.
  if (!model_cells::parent_cell_size(file)) return 0;
  const model_cells::ReefShares shares = model_reef_shares(file);
  std::size_t unknown = 0;
  for_each_chunk(file, {"IJK", "XINC", "YINC", "ZINC", proportion},
                 [&](const Table& chunk, const std::vector<int>& c) {
                   for (std::size_t r = 0; r < chunk.rows(); ++r) {
                     const double share = value(chunk, c[4], r);
                     if (is_absent(share) || !(share > 0)) continue;
                     if (shares.kind(value(chunk, c[0], r), value(chunk, c[1], r), value(chunk, c[2], r),
                                     value(chunk, c[3], r), share) == model_cells::ReefShares::Kind::Unknown)
                       ++unknown;
                   }
                 });
  return unknown;
}

CellComparison compare_cells(const std::string& expected, const std::string& model) {
  CellComparison comparison;
  const std::vector<CellKey> wanted = cells_of(expected, comparison.expected_cells);
  const std::vector<CellKey> held = cells_of(model, comparison.model_cells);
  // The cells of `from` that `without` lacks, both sorted.
  const auto counted = [](const std::vector<CellKey>& from, const std::vector<CellKey>& without) {
    std::size_t n = 0;
    auto other = without.begin();
    for (const CellKey& cell : from) {
      while (other != without.end() && *other < cell) ++other;
      if (other == without.end() || cell < *other) ++n;
    }
    return n;
  };
  comparison.missing = counted(wanted, held);
  comparison.extra = counted(held, wanted);
  return comparison;
}

UngradedCells ungraded_cells(const std::string& model, const std::string& proportion,
                             const std::string& grade) {
  UngradedCells cells;
  const model_cells::ReefShares shares = model_reef_shares(model);
  const std::vector<std::string> fields{"IJK", "XINC", "YINC", "ZINC", proportion, grade};
  for_each_chunk(model, fields, [&](const Table& chunk, const std::vector<int>& c) {
    for (std::size_t r = 0; r < chunk.rows(); ++r) {
      const double share = value(chunk, c[4], r);
      if (is_absent(share) || !(share > 0)) continue;
      ++cells.reef_cells;
      if (!is_absent(value(chunk, c[5], r))) continue;
      ++cells.ungraded;
      cells.ungraded_volume += shares.reef_volume(value(chunk, c[0], r), value(chunk, c[1], r),
                                                  value(chunk, c[2], r), value(chunk, c[3], r), share);
    }
  });
  return cells;
}

std::string ungraded_cells_text(const std::string& model, const UngradedCells& cells,
                                const std::string& grade) {
  if (cells.ungraded == 0) return {};
  return base::grouped_count(cells.ungraded) + " of the " + base::grouped_count(cells.reef_cells) +
         " cells of " + shown_name(model) + " that hold reef carry no " + grade + " (" +
         base::grouped_count(static_cast<std::size_t>(std::llround(cells.ungraded_volume))) + " m3 of reef)";
}
