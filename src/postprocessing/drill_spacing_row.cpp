#include "postprocessing/drill_spacing_row.h"

#include <cstdio>

#include "base/fixed_text.h"
#include "postprocessing/post_run.h"

std::string opt_drill_row(const DrillSpacingRow& r) {
  char date[40];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", r.date.month, r.date.day, r.date.year);
  ItemRow row;
  row.text(date).number(r.domain).text(r.reef);
  add_result_items(row, r.nugget, r.variances, r.fbvs, r.fbvl, r.typed_effect, r.typed_dispersion, r.avgrade,
                   r.vrgrade, r.par, r.krig_type);
  for (const auto* boxes : {&r.data_grid, &r.smu, &r.parent})
    for (const std::string& text : *boxes) row.text(text);
  row.text(base::fixed_text(r.figures.lowc, 6)).text(base::fixed_text(r.figures.krigeff, 6));
  row.number(r.sk_mean).number(r.ok_mean).number(r.lg_mean).number(r.rsok);
  for (const std::string& text : r.discretisation) row.text(text);
  return row.str();
}
