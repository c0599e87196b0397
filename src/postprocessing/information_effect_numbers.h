#pragma once
// The arithmetic of the information effect of one reef and domain: the block variances from the
// variogram's sill and F functions, the dispersion variance left after the information effect, and
// for the drill-spacing study the slope of regression, the lognormal lower deviation and the kriging
// efficiency. The package computes the kriging variances and F functions; these are the program's.
#include <optional>
#include <string>

class ItemRow;

struct InformationEffectVariances {
  double sill = 0;        // NUGGET + ST1PAR4 + ST2PAR4
  double bvs = 0;         // sill - FBVS, the SMU block variance
  double bvl = 0;         // sill - FBVL, the parent block variance
  double effect = 0;      // the information effect used: one below 0 is taken as 0
  double dispersion = 0;  // (BVS - BVL) - information effect; the result file takes 0 when negative
};

InformationEffectVariances information_effect_variances(double nugget, double st1, double st2, double fbvs,
                                                        double fbvl, double information_effect);

// The slope of regression of ordinary kriging: (BVS - OK + |LG|) / (BVS - OK + 2 |LG|). A zero
// denominator raises "Division by zero" (11).
double slope_of_regression(double bvs, double ok_mean, double lg_mean);

struct DrillSpacingFigures {
  double lowc = 0;     // 100 (1 - exp(-s2/2 - 1.28 sqrt(s2))), s2 = ln(1 + IE / m^2), m and m^2 single
  double krigeff = 0;  // 100 (BVL - IE) / BVL, BVL single
};
// An average grade or a BVL of 0 raises "Division by zero" (11).
DrillSpacingFigures drill_spacing_figures(double average_grade, double information_effect, double bvl);

// The result line of ie_<reef>d<dom>_<ft>.txt (without its line end): nugget, sill, FBVS, FBVL, BVS,
// BVL, the information effect and the dispersion variance (the typed text when given and not replaced
// by 0), AVGRADE, VRGRADE, the variable, the kriging type and 0.
std::string information_effect_line(double nugget, const InformationEffectVariances& v, double fbvs,
                                    double fbvl, const std::optional<std::string>& typed_effect,
                                    const std::optional<std::string>& typed_dispersion, double avgrade,
                                    double vrgrade, const std::string& par, const std::string& krig_type);

// The items the result line and the drill-spacing row share, nugget to kriging type, added to `row`.
void add_result_items(ItemRow& row, double nugget, const InformationEffectVariances& v, double fbvs,
                      double fbvl, const std::optional<std::string>& typed_effect,
                      const std::optional<std::string>& typed_dispersion, double avgrade, double vrgrade,
                      const std::string& par, const std::string& krig_type);
