#include "patterndesign/bench_perimeter_levels.h"

#include "base/drives.h"
#include "base/text_rules.h"
#include "patterndesign/blast_perimeters.h"
#include "platform/datamine/table.h"

std::set<double> perimeter_benches() {
  std::set<double> benches;
  const std::string file = std::string(kBlastPerimeters) + ".dm";
  if (!base::file_exists(file)) return benches;
  const platform::dm::Table perimeters = platform::dm::read_table_file(base::resolve(file));
  const int level = perimeters.find("LEVEL");
  if (level < 0) return benches;
  for (std::size_t r = 0; r < perimeters.rows(); ++r) {
    const double value = perimeters.number(static_cast<std::size_t>(level), r);
    if (!platform::dm::is_absent(value)) benches.insert(value);
  }
  return benches;
}

std::string bench_without_perimeter(double bench) {
  const std::set<double> benches = perimeter_benches();
  for (double level : benches)
    if (level > bench - 1 && level < bench + 1) return {};
  std::string held;
  std::size_t i = 0;
  for (double level : benches)
    held += (i++ == 0 ? "" : i == benches.size() ? " and " : ", ") + base::number_text(level);
  const std::string where =
      benches.empty()
          ? "blast_per holds no perimeter yet: make the blast's perimeter with \"Perimeters\" first"
          : "blast_per holds perimeters of bench" + std::string(benches.size() > 1 ? "es " : " ") + held +
                ". Set \"Bench Level (Base of Bench)\" on \"General\" to the bench of the "
                "perimeter the grid was laid in";
  return "No blast hole was made: bench " + base::number_text(bench) +
         " has no blast perimeter, and the holes of a blast are drilled on the bench of its perimeter; " +
         where + ".";
}
