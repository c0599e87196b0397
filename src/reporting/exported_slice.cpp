#include "reporting/exported_slice.h"

#include <cmath>
#include <exception>
#include <vector>

#include "base/drives.h"
#include "base/fixed_text.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "shared/estimate_floor.h"
#include "shared/shared_state.h"

namespace {

using platform::dm::is_absent;

// An estimate at the kriging's floor: the package keeps it as written, so a stored 0.01 reads back within
// this of it.
constexpr double kFloorTolerance = 1e-9;

// Tonnes as the person reads them: whole, grouped in threes ("1,215,000 t").
std::string tonnes_text(double tonnes) {
  return base::grouped_count(static_cast<std::size_t>(std::llround(tonnes))) + " t";
}

}  // namespace

std::optional<SliceFigures> slice_figures(const std::string& file) {
  try {
    const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + file));
    SliceFigures slice;
    if (in.find("AU") >= 0) slice.estimate = "AU";
    const std::vector<std::string> names{"XINC", "YINC", "ZINC", "TP1", "SG", "GP1", slice.estimate};
    std::vector<int> at;
    std::vector<std::size_t> read;
    for (const std::string& name : names) {
      const int f = in.find(name);
      at.push_back(f < 0 ? -1 : static_cast<int>(read.size()));
      if (f >= 0) read.push_back(static_cast<std::size_t>(f));
    }
    platform::dm::Table chunk;
    for (std::size_t first = 0; first < in.rows(); first += in.chunk_rows()) {
      in.read(first, in.chunk_rows(), read, chunk);
      for (std::size_t r = 0; r < chunk.rows(); ++r) {
        const auto value = [&](std::size_t n) {
          return at[n] < 0 ? platform::dm::kAbsent : chunk.number(static_cast<std::size_t>(at[n]), r);
        };
        double tonnes = 1;
        for (std::size_t n = 0; n < 5; ++n) tonnes = is_absent(value(n)) ? 0 : tonnes * value(n);
        const double grade = value(5);
        const double grade_tonnes = is_absent(grade) ? 0 : tonnes * grade;
        ++slice.cells;
        slice.tonnes += tonnes;
        slice.grade_tonnes += grade_tonnes;
        const double estimate = value(6);
        if (!is_absent(estimate) && std::abs(estimate - kEstimateFloor) <= kFloorTolerance) {
          ++slice.floor_cells;
          slice.floor_tonnes += tonnes;
          slice.floor_grade_tonnes += grade_tonnes;
        }
      }
    }
    return slice;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string floor_cells_text(const SliceFigures& slice) {
  if (slice.floor_cells == 0) return {};
  std::string text = base::grouped_count(slice.floor_cells) + " of the " + base::grouped_count(slice.cells) +
                     (slice.cells == 1 ? " cell" : " cells");
  const bool weighed = slice.tonnes > 0;
  if (weighed)
    text += " (" + base::fixed_text(100 * slice.floor_tonnes / slice.tonnes, 1) + " % of the " +
            tonnes_text(slice.tonnes) + " exported)";
  text += std::string(slice.floor_cells == 1 ? " carries" : " carry") + " " + slice.estimate +
          " = 0.01, the floor the grade-control kriging gives the cells it could not estimate";
  const std::size_t others = slice.cells - slice.floor_cells;
  const double other_tonnes = slice.tonnes - slice.floor_tonnes;
  if (weighed && others > 0 && other_tonnes > 0)
    text += ": the exported grade GP1, " + base::fixed_text(slice.grade_tonnes / slice.tonnes, 4) + ", is " +
            base::fixed_text((slice.grade_tonnes - slice.floor_grade_tonnes) / other_tonnes, 4) +
            " over the other " + base::grouped_count(others) + (others == 1 ? " cell" : " cells");
  return text + ".";
}
