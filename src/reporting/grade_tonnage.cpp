#include "reporting/grade_tonnage.h"

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine/table.h"
#include "reporting/extract_lines.h"
#include "reporting/whittle_log.h"

namespace {

int required_column(const std::vector<std::string_view>& header, const std::string& field) {
  const int column = field_column(header, field);
  if (column < 0) base::raise_error(base::err::kTypeMismatch, "the model has no field " + field);
  return column;
}

// A class's share of its cell: an absent TPk holds nothing of it.
float class_share(float tp) {
  return platform::dm::is_absent(tp) ? 0.0f : tp;
}

}  // namespace

GradeTonnageTable grade_tonnage(std::istream& extract, const std::vector<float>& cutoffs, float default_sg,
                                const model_cells::ReefShares& shares) {
  const std::size_t n = cutoffs.size();
  std::string header_line;
  next_extract_line(extract, header_line);
  const auto header = extract_items(header_line);
  // A model without SG is weighed at the default SG throughout, as a cell whose SG is not usable is.
  // Finalising a model calls its channel width TT.
  const int sg = field_column(header, "SG"),
            cw = field_column(header, "CW") >= 0 ? field_column(header, "CW") : field_column(header, "TT");
  if (cw < 0)
    base::raise_error(base::err::kTypeMismatch,
                      "the model has no field CW (nor TT, as Final Models calls it)");
  const std::string cw_field(header[static_cast<std::size_t>(cw)]);
  const int xinc = required_column(header, "XINC"), yinc = required_column(header, "YINC"),
            zinc = required_column(header, "ZINC");
  const int ijk = field_column(header, "IJK"), propg = field_column(header, "PROPG");
  std::vector<int> tp(n), gp(n);
  for (std::size_t k = 0; k < n; ++k) {
    tp[k] = required_column(header, "TP" + std::to_string(k + 1));
    gp[k] = required_column(header, "GP" + std::to_string(k + 1));
  }

  GradeTonnageTable table;
  table.tonnage.assign(n, 0.0f);
  table.metal.assign(n, 0.0f);
  float tonnage_sum = 0, width_sum = 0;
  std::vector<float> class_tonnage(n), class_metal(n);
  std::string line;
  while (next_extract_line(extract, line)) {
    if (line.empty()) continue;
    const auto items = extract_items(line);
    const auto value = [&items](int column) { return static_cast<float>(item_number(items, column)); };
    // SG above 0.0001 is the cell's own, as the table has always taken it.
    const double cell_sg = sg >= 0 ? item_number(items, sg) : 0.0;
    const std::optional<double> sg_held = sg >= 0 && !platform::dm::is_absent(cell_sg) && cell_sg >= 0.0001
                                              ? std::optional<double>(cell_sg)
                                              : std::nullopt;
    const std::optional<double> held_density = cell_density(sg_held, default_sg);
    if (!held_density) {
      table.absent.left_out("SG");
      continue;
    }
    // A cell of a model that carries SG, weighed at the default for want of its own, is told.
    if (sg >= 0 && !sg_held)
      table.absent.at_default("SG", base::plain_number_text(default_sg, base::Precision::Single));
    // A class holding part of the cell at a grade not known cannot be counted at any grade.
    std::string ungraded;
    for (std::size_t j = 0; j < n && ungraded.empty(); ++j)
      if (class_share(value(tp[j])) > 0 && platform::dm::is_absent(item_number(items, gp[j])))
        ungraded = "GP" + std::to_string(j + 1) + " (its TP" + std::to_string(j + 1) + " above 0)";
    if (!ungraded.empty()) {
      table.absent.left_out(ungraded);
      continue;
    }
    const float density = static_cast<float>(*held_density);
    const float volume = value(xinc) * value(yinc) * value(zinc);
    // A cell holds TPj of its volume in class j. A cell cut to its reef (its proportion PROPG, or the
    // classes' where it has none) is reef throughout: its volume shares out over the classes as its
    // proportions do.
    float proportions = 0;
    for (std::size_t j = 0; j < n; ++j) proportions += class_share(value(tp[j]));
    const double proportion = propg >= 0 && value(propg) > 0 ? value(propg) : proportions;
    const model_cells::ReefShares::Kind kind =
        shares.kind(ijk < 0 ? -1.0 : item_number(items, ijk), item_number(items, xinc),
                    item_number(items, yinc), item_number(items, zinc), proportion);
    if (kind == model_cells::ReefShares::Kind::Unknown) ++table.unknown_records;
    const bool cut = kind == model_cells::ReefShares::Kind::CutToReef;
    const float share = !cut ? 1.0f : (proportions > 0 ? 1.0f / proportions : 0.0f);
    bool class_one_alone = true;
    for (std::size_t j = 0; j < n; ++j) {
      class_tonnage[j] = volume * density * class_share(value(tp[j])) * share;
      class_metal[j] = class_tonnage[j] > 0 ? class_tonnage[j] * value(gp[j]) : 0.0f;
      if (j > 0 && class_tonnage[j] != 0) class_one_alone = false;
    }
    if (class_one_alone) {
      // The whole cell at its own grade: above cut-off 0 always, above a grade when it reaches it.
      const float grade = value(gp[0]);
      for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && grade < cutoffs[k]) continue;
        table.tonnage[k] += class_tonnage[0];
        table.metal[k] += class_metal[0];
      }
    } else {
      // Above class k: the classes k .. N+1, summed from the top down.
      float above_tonnage = 0, above_metal = 0;
      for (std::size_t k = n; k-- > 0;) {
        above_tonnage += class_tonnage[k];
        above_metal += class_metal[k];
        table.tonnage[k] += above_tonnage;
        table.metal[k] += above_metal;
      }
    }
    float cell_tonnage = 0;
    for (std::size_t k = n; k-- > 0;) cell_tonnage += class_tonnage[k];
    if (platform::dm::is_absent(item_number(items, cw))) {
      if (cell_tonnage > 0) table.absent.out_of_mean(cw_field);
      continue;
    }
    tonnage_sum += cell_tonnage;
    width_sum += cell_tonnage * value(cw);
  }

  for (std::size_t k = 0; k < n; ++k) {
    table.grade.push_back(table.tonnage[k] > 0 ? table.metal[k] / table.tonnage[k] : 0.0f);
    table.moz.push_back(table.metal[k] / kGramsPerTroyOunce / 1000000.0f);
  }
  table.average_cw = tonnage_sum > 0 ? width_sum / tonnage_sum : 0.0f;
  return table;
}
