#include "patterndesign/offered_bench.h"

#include <algorithm>
#include <cmath>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine/table.h"
#include "shared/shared_state.h"

namespace {

constexpr double kBenchStep = 10;  // the steps of the bench box's arrows

// The bench at the middle of the ground of the topography's points, when the project has them.
std::optional<double> middle_of_the_ground() {
  if (!base::file_exists("dtopo_pt.dm")) return std::nullopt;
  const platform::dm::Table points = platform::dm::read_table_file(base::resolve("dtopo_pt.dm"));
  const int zp = points.find("ZP");
  if (zp < 0) return std::nullopt;
  std::optional<double> low, high;
  for (std::size_t r = 0; r < points.rows(); ++r) {
    const double z = points.number(static_cast<std::size_t>(zp), r);
    if (platform::dm::is_absent(z)) continue;
    low = low ? std::min(*low, z) : z;
    high = high ? std::max(*high, z) : z;
  }
  if (!low) return std::nullopt;
  return std::floor((*low + *high) / 2 / kBenchStep) * kBenchStep;
}

}  // namespace

std::optional<std::string> offered_bench() {
  if (base::parse_number(g_project_area)) return base::trim(g_project_area);
  if (const auto bench = middle_of_the_ground()) return base::number_text(*bench);
  return std::nullopt;
}
