#include "reporting/mining_block_classes.h"

#include "base/text_rules.h"
#include "reporting/whittle_log.h"

bool dilute_to_unit_width(float cw, ClassValues& tp, ClassValues& gp) {
  if (cw >= 1) return true;
  if (cw <= 0) return false;
  ClassValues metal{};
  float sum = 0;
  for (std::size_t k = 0; k < kMiningBlockClasses; ++k) {
    metal[k] = gp[k] * tp[k];
    tp[k] = tp[k] * (1 / cw);
    sum += tp[k];
  }
  if (sum > 1)
    for (float& proportion : tp) proportion = proportion * (1 / sum);
  for (std::size_t k = 0; k < kMiningBlockClasses; ++k)
    if (tp[k] > 0) gp[k] = metal[k] / tp[k];
  return true;
}

void MiningBlockTable::add_cell(float volume, float sg, const ClassValues& tp, const ClassValues& gp) {
  float above_tonnage = 0, above_metal = 0;
  for (std::size_t l = kMiningBlockClasses; l-- > 0;) {
    const float t = volume * sg * tp[l];
    above_tonnage += t;
    above_metal += gp[l] * t;
    tonnage[l] += above_tonnage;
    metal[l] += above_metal;
  }
}

float MiningBlockTable::grade(std::size_t row) const {
  return tonnage[row] > 0 ? metal[row] / tonnage[row] : 0.0f;
}

std::string mining_block_table_text(const std::string& model, const std::string& date,
                                    const std::vector<std::string>& labels, const MiningBlockTable& table,
                                    const std::string& extra_header,
                                    const std::vector<std::string>& extra_items) {
  std::string text = "\r\n" + model + "\r\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz" +
                     (extra_header.empty() ? "" : "," + extra_header) + "\r\n";
  for (std::size_t k = 0; k < kMiningBlockClasses; ++k) {
    const std::string label = k < labels.size() ? labels[k] : "";
    const double moz = static_cast<double>(table.metal[k]) / 31.10348 / 1000000;
    text += model + "," + date + "," + label + "," + whittle_number(table.tonnage[k]) + "," +
            whittle_number(table.grade(k)) + "," + whittle_number(table.metal[k]) + "," +
            base::label_text(moz) + " " + (k < extra_items.size() ? "," + extra_items[k] : "") + "\r\n";
  }
  return text;
}
