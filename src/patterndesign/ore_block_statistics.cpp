#include "patterndesign/ore_block_statistics.h"

#include <array>
#include <cmath>
#include <sstream>
#include <vector>

#include "base/text_rules.h"
#include "platform/datamine/table.h"

namespace {

constexpr std::size_t kMostLines = 10;

struct Statistic {
  const char* name;
  double OreBlockTotals::*value;
};
constexpr std::array<Statistic, 9> kStatistics{{{"VOL", &OreBlockTotals::vol},
                                                {"TON", &OreBlockTotals::ton},
                                                {"WAU", &OreBlockTotals::wau},
                                                {"WCU", &OreBlockTotals::wcu},
                                                {"WS", &OreBlockTotals::ws},
                                                {"WSG", &OreBlockTotals::wsg},
                                                {"WNSR", &OreBlockTotals::wnsr},
                                                {"WFETOT", &OreBlockTotals::wfetot},
                                                {"WMCODE", &OreBlockTotals::wmcode}}};

std::string plain(double value) {
  return base::plain_number_text(value, base::Precision::Double);
}

}  // namespace

OreBlockTotalsRead read_ore_block_totals(std::string_view extract) {
  std::istringstream in{std::string(extract)};
  std::string line;
  std::getline(in, line);  // the header
  std::vector<std::pair<double, std::string>> lines;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (lines.size() == kMostLines)
      return {std::nullopt,
              "The block's statistics have more than " + std::to_string(kMostLines) + " lines."};
    const auto items = base::read_items(line);
    lines.emplace_back(base::numeric_prefix(items.front()), items.size() > 1 ? items[1] : std::string());
  }
  OreBlockTotals totals;
  std::string missing;
  for (const auto& statistic : kStatistics) {
    bool found = false;
    for (const auto& [total, name] : lines) {
      if (name != statistic.name) continue;
      totals.*statistic.value = total;
      found = true;
    }
    if (!found) missing += (missing.empty() ? "" : ", ") + std::string(statistic.name);
  }
  if (!missing.empty()) return {std::nullopt, "The block's statistics lack " + missing + "."};
  return {totals, {}};
}

double floor_to_step(double value, double step) {
  return std::floor(value / step + 1e-6) * step;
}

std::string ore_material_type(double mean_mcode, double mean_nsr, double mean_autot) {
  if (floor_to_step(mean_mcode, 1) == 4) {
    if (mean_nsr >= 8.32) return "OM";
    if (mean_nsr > 4) return "WP";
    return "W";
  }
  if (mean_autot >= 0.9) return "OHL";
  if (mean_autot >= 0.5) return "OLL";
  return "WOX";
}

OreBlockValues ore_block_values(const OreBlockTotals& totals) {
  // The package totals no cell as absent (-1E+30): a block without cells has no volume and no
  // tonnes, never a volume of -1E+30.
  OreBlockTotals t = totals;
  for (double* total : {&t.vol, &t.ton, &t.wau, &t.wcu, &t.ws, &t.wsg, &t.wnsr, &t.wfetot, &t.wmcode})
    if (platform::dm::is_absent(*total)) *total = 0;
  OreBlockValues v;
  v.has_cells = t.vol > 0;
  if (v.has_cells) {
    v.sg = t.wsg / t.vol;
    v.autot = t.wau / t.vol;
    v.cutot = t.wcu / t.vol;
    v.stot = t.ws / t.vol;
    v.nsr = t.wnsr / t.vol;
    v.fetot = t.wfetot / t.vol;
    v.mcode = t.wmcode / t.vol;
  }
  v.volume_text = plain(floor_to_step(t.vol, 1));
  v.tonnes_text = plain(floor_to_step(t.ton, 1));
  v.density_text = plain(floor_to_step(v.sg, 0.01));
  v.autot_text = plain(floor_to_step(v.autot, 0.01));
  v.cutot_text = plain(floor_to_step(v.cutot, 0.01));
  v.stot_text = plain(floor_to_step(v.stot, 0.01));
  v.nsr_text = plain(floor_to_step(v.nsr, 0.01));
  v.fetot_text = plain(floor_to_step(v.fetot, 0.01));
  v.mcode_text = base::label_text(floor_to_step(v.mcode, 0.001), base::Precision::Double);
  v.material_type = ore_material_type(v.mcode, v.nsr, v.autot);
  return v;
}

std::string area_text(double area) {
  return plain(floor_to_step(area, 0.01));
}
