#include "platform/datamine/geometry/perimeter_file.h"

#include <unordered_map>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/plan_polygon.h"
#include "platform/datamine/selection.h"

namespace platform::dm {

std::size_t PerimeterFile::field(std::string_view name) const {
  const int f = table.find(name);
  if (f < 0) reject("field " + std::string(name) + " is not in the perimeter file");
  return static_cast<std::size_t>(f);
}

std::size_t PerimeterFile::coordinate(std::string_view name) const {
  const auto f = field(name);
  if (!table.is_numeric(f)) reject("field " + std::string(name) + " of the perimeter file is not numeric");
  return f;
}

PerimeterFile read_perimeters(CommandContext& context, const std::string& name,
                              const std::vector<std::string>& selections, bool perimeters_only) {
  PerimeterFile file;
  const auto whole = context.read_table(name);
  file.table = selections.empty() ? whole : whole.pick_rows(selected_rows(whole, selections));
  const auto pvalue = file.field("PVALUE");
  file.coordinate("XP");
  file.coordinate("YP");
  std::unordered_map<std::string, std::size_t> index;
  for (std::size_t r = 0; r < file.table.rows(); ++r) {
    auto key = file.table.value_text(pvalue, r);
    const auto [at, added] = index.try_emplace(key, file.perimeters.size());
    if (added) file.perimeters.push_back({std::move(key), {}});
    file.perimeters[at->second].records.push_back(r);
  }
  if (perimeters_only) {
    std::erase_if(file.perimeters, [&](const Perimeter& p) {
      if (p.records.size() >= 3) return false;
      context.note("perimeter " + p.pvalue + " of " + name + " has fewer than three points: left out");
      return true;
    });
  }
  return file;
}

std::array<std::size_t, 3> string_point_fields(const Table& table, const std::string& file) {
  std::array<std::size_t, 3> xyz{};
  const char* names[3] = {"XP", "YP", "ZP"};
  for (std::size_t a = 0; a < 3; ++a) {
    const int f = table.find(names[a]);
    if (f < 0 || !table.is_numeric(static_cast<std::size_t>(f)))
      reject("field " + std::string(names[a]) + " is not a numeric field of " + file);
    xyz[a] = static_cast<std::size_t>(f);
  }
  return xyz;
}

bool is_string_point_field(std::string_view name) {
  for (const char* own : {"XP", "YP", "ZP", "PTN", "PVALUE"})
    if (base::iequals(name, own)) return true;
  return false;
}

std::vector<PlanPoint> plan_points(const PerimeterFile& file, const Perimeter& perimeter) {
  const auto xp = file.coordinate("XP"), yp = file.coordinate("YP");
  std::vector<PlanPoint> points;
  points.reserve(perimeter.records.size());
  for (auto r : perimeter.records) points.push_back({file.table.number(xp, r), file.table.number(yp, r)});
  return points;
}

}  // namespace platform::dm
