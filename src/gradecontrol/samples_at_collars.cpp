#include "gradecontrol/samples_at_collars.h"

#include <array>
#include <exception>
#include <map>
#include <set>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine/table.h"
#include "shared/shared_state.h"

std::optional<std::string> samples_at_collars(const std::string& file) {
  platform::dm::Table samples;
  try {
    samples = platform::dm::read_table_file(base::resolve(g_project_dir + "\\" + file + ".dm"));
  } catch (const std::exception&) {
    return std::nullopt;  // no file to tell from: the compositing tells what it lacks
  }
  const int hole = samples.find("BHID"), from = samples.find("FROM");
  const int x = samples.find("X"), y = samples.find("Y"), z = samples.find("Z");
  if (hole < 0 || from < 0 || x < 0 || y < 0 || z < 0) return std::nullopt;
  struct Hole {
    std::set<double> depths;
    std::set<std::array<double, 3>> points;
  };
  std::map<std::string, Hole> holes;
  for (std::size_t r = 0; r < samples.rows(); ++r) {
    Hole& h = holes[std::string(samples.text(static_cast<std::size_t>(hole), r))];
    const auto value = [&](int f) { return samples.number(static_cast<std::size_t>(f), r); };
    h.depths.insert(value(from));
    h.points.insert({value(x), value(y), value(z)});
  }
  bool down_the_hole = false;
  for (const auto& [name, h] : holes) {
    if (h.points.size() > 1) return std::nullopt;  // a hole whose samples lie along it: desurveyed
    down_the_hole = down_the_hole || h.depths.size() > 1;
  }
  if (!down_the_hole) return std::nullopt;
  return "The " + base::grouped_count(samples.rows()) + " samples of " + file +
         " sit at their holes' collars (" + base::grouped_count(holes.size()) +
         (holes.size() == 1 ? " hole" : " holes") +
         ", each sample at its collar's X, Y and Z whatever its depth): they are not desurveyed, and their "
         "composites would lie at the collars, not where the reefs are. Desurvey the holes (import them "
         "with their surveys through the drill-hole import), then create the composite file again.";
}
