// The row of opt_drill.csv: 33 items in the header's order, typed answers as typed, the data grid only
// with the dummy grid, lowc and krigeff in fixed form.
#include "postprocessing/drill_spacing_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// NUGGET .2, ST1 .5, ST2 .3 (sill 1), FBVS .4, FBVL .7: BVS .6, BVL .3; information effect .1, so the
// dispersion variance is (.6 - .3) - .1 = .2. OK mean .1, LG mean -.05:
// RSOK = (.6 - .1 + .05) / (.6 - .1 + .1) = .55 / .6 = .916666666666667.
// AVGRADE 2: m^2 4, r .025, s2 = ln 1.025 = .024693, lower = exp(-.012346 - 1.28 x .157140) = .807765,
// lowc 19.223493; krigeff = 100 (.3 - .1) / .3 with .3 single (.300000012) = 66.666668.
DrillSpacingRow worked_row() {
  DrillSpacingRow r;
  r.date = {2026, 3, 14, 9, 30, 0};
  r.domain = 1;
  r.reef = "A1";
  r.nugget = .2;
  r.fbvs = .4;
  r.fbvl = .7;
  r.variances = information_effect_variances(.2, .5, .3, .4, .7, .1);
  r.avgrade = 2;
  r.vrgrade = 1.5;
  r.par = "AU";
  r.krig_type = "SK";
  r.data_grid = {"10", "10", "1"};
  r.smu = {"30", "30", "1"};
  r.parent = {"10", "20", "3"};
  r.discretisation = {"5", "5", "1"};
  r.figures = drill_spacing_figures(2, .1, .3);
  r.sk_mean = .12;
  r.ok_mean = .1;
  r.lg_mean = -.05;
  r.rsok = slope_of_regression(.6, .1, -.05);
  return r;
}

TEST(DrillSpacingRow, ItemsInTheHeadersOrder) {
  struct Case {
    const char* what;
    DrillSpacingRow row;
    std::string expected;
  };
  DrillSpacingRow typed = worked_row();
  // Current holes instead of the dummy grid: no data grid. Typed answers: the effect "-.05" is taken as
  // 0 (written 0), the dispersion then (.6 - .3) - 0 = .3 and its typed ".30" is written as typed.
  typed.data_grid = {"", "", ""};
  typed.variances = information_effect_variances(.2, .5, .3, .4, .7, -.05);
  typed.typed_effect = "-.05";
  typed.typed_dispersion = ".30";
  const Case cases[] = {
      {"dummy grid", worked_row(),
       "03-14-2026, 1 ,A1, .2 , 1 , .4 , .7 , .6 , .3 , .1 , .2 , 2 , 1.5 ,AU,SK,10,10,1,30,30,1,10,20,3,"
       "19.223493,66.666668, .12 , .1 ,-.05 , .916666666666667 ,5,5,1"},
      {"typed answers", typed,
       "03-14-2026, 1 ,A1, .2 , 1 , .4 , .7 , .6 , .3 , 0 ,.30, 2 , 1.5 ,AU,SK,,,,30,30,1,10,20,3,"
       "19.223493,66.666668, .12 , .1 ,-.05 , .916666666666667 ,5,5,1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(opt_drill_row(c.row), c.expected) << c.what;
    // As many items as the header names.
    const std::string row = opt_drill_row(c.row);
    EXPECT_EQ(std::count(row.begin(), row.end(), ','),
              std::count(kOptDrillHeader, kOptDrillHeader + std::string(kOptDrillHeader).size(), ','))
        << c.what;
  }
}

}  // namespace
