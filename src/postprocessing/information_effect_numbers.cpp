#include "postprocessing/information_effect_numbers.h"

#include <cmath>

#include "base/errors.h"
#include "postprocessing/post_run.h"

namespace {
// The standard normal quantile of a one-sided 90 % limit.
constexpr double kQuantile90 = 1.28;
}  // namespace

InformationEffectVariances information_effect_variances(double nugget, double st1, double st2, double fbvs,
                                                        double fbvl, double information_effect) {
  InformationEffectVariances v;
  v.sill = nugget + st1 + st2;
  v.bvs = v.sill - fbvs;
  v.bvl = v.sill - fbvl;
  v.effect = information_effect < 0 ? 0 : information_effect;
  v.dispersion = (v.bvs - v.bvl) - v.effect;
  return v;
}

double slope_of_regression(double bvs, double ok_mean, double lg_mean) {
  const double denominator = bvs - ok_mean + 2 * std::abs(lg_mean);
  if (denominator == 0) base::raise_error(11, "Division by zero");
  return (bvs - ok_mean + std::abs(lg_mean)) / denominator;
}

DrillSpacingFigures drill_spacing_figures(double average_grade, double information_effect, double bvl) {
  const float m = static_cast<float>(average_grade);
  const float m2 = m * m;
  const float bvl_single = static_cast<float>(bvl);
  if (m2 == 0 || bvl_single == 0) base::raise_error(11, "Division by zero");
  const double s2 = std::log(1 + information_effect / m2);
  DrillSpacingFigures figures;
  figures.lowc = 100 * (1 - std::exp(0 - s2 / 2 - kQuantile90 * std::sqrt(s2)));
  figures.krigeff = 100 * (bvl_single - information_effect) / bvl_single;
  return figures;
}

void add_result_items(ItemRow& row, double nugget, const InformationEffectVariances& v, double fbvs,
                      double fbvl, const std::optional<std::string>& typed_effect,
                      const std::optional<std::string>& typed_dispersion, double avgrade, double vrgrade,
                      const std::string& par, const std::string& krig_type) {
  row.number(nugget).number(v.sill).number(fbvs).number(fbvl).number(v.bvs).number(v.bvl);
  // A typed value is written as typed unless it was replaced by 0.
  if (typed_effect && v.effect != 0)
    row.text(*typed_effect);
  else
    row.number(v.effect);
  if (typed_dispersion && v.dispersion >= 0)
    row.text(*typed_dispersion);
  else
    row.number(v.dispersion < 0 ? 0 : v.dispersion);
  row.number(avgrade).number(vrgrade).text(par).text(krig_type);
}

std::string information_effect_line(double nugget, const InformationEffectVariances& v, double fbvs,
                                    double fbvl, const std::optional<std::string>& typed_effect,
                                    const std::optional<std::string>& typed_dispersion, double avgrade,
                                    double vrgrade, const std::string& par, const std::string& krig_type) {
  ItemRow row;
  add_result_items(row, nugget, v, fbvs, fbvl, typed_effect, typed_dispersion, avgrade, vrgrade, par,
                   krig_type);
  row.number(0);
  return row.str();
}
