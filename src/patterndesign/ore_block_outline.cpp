#include "patterndesign/ore_block_outline.h"

#include <algorithm>
#include <cmath>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine/table.h"

namespace {

// Written by the same window from the same string, the points carry the same values; a hair of
// tolerance keeps a value written and read back in another width the same point.
constexpr double kTolerance = 1e-6;

}  // namespace

std::optional<OreBlockOutline> ore_block_outline(const std::string& file) {
  const std::string name = file + ".dm";
  if (!base::file_exists(name)) return std::nullopt;
  try {
    const platform::dm::Table points = platform::dm::read_table_file(base::resolve(name));
    const int x = points.find("XP");
    const int y = points.find("YP");
    const int z = points.find("ZP");
    if (x < 0 || y < 0) return std::nullopt;
    OreBlockOutline outline;
    for (std::size_t r = 0; r < points.rows(); ++r)
      outline.push_back({points.number(static_cast<std::size_t>(x), r),
                         points.number(static_cast<std::size_t>(y), r),
                         z < 0 ? 0.0 : points.number(static_cast<std::size_t>(z), r)});
    return outline;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool same_outline(const OreBlockOutline& a, const OreBlockOutline& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& p, const auto& q) {
           for (std::size_t k = 0; k < 3; ++k) {
             const bool p_absent = platform::dm::is_absent(p[k]);
             if (p_absent != platform::dm::is_absent(q[k])) return false;
             if (!p_absent && std::fabs(p[k] - q[k]) > kTolerance) return false;
           }
           return true;
         });
}

std::string outline_extent(const OreBlockOutline& outline) {
  if (outline.empty()) return "no points";
  double x0 = outline.front()[0], x1 = x0, y0 = outline.front()[1], y1 = y0;
  for (const auto& p : outline) {
    x0 = std::min(x0, p[0]);
    x1 = std::max(x1, p[0]);
    y0 = std::min(y0, p[1]);
    y1 = std::max(y1, p[1]);
  }
  // To the centimetre: a point dragged in the design window lies anywhere.
  const auto shown = [](double v) { return base::number_text(std::round(v * 100) / 100); };
  return "X " + shown(x0) + "-" + shown(x1) + ", Y " + shown(y0) + "-" + shown(y1);
}
