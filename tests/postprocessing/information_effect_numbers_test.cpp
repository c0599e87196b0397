// The information effect's arithmetic, worked from its definitions: sill = NUGGET + ST1 + ST2,
// BVS = sill - FBVS, BVL = sill - FBVL, dispersion = (BVS - BVL) - IE (IE below 0 taken as 0); the
// drill-spacing slope of regression, lower deviation and kriging efficiency; the result line.
#include "postprocessing/information_effect_numbers.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/fixed_text.h"
#include "base/text_rules.h"

namespace {

std::string text(double value) {
  return base::number_text(value, base::Precision::Double);
}

TEST(InformationEffect, Variances) {
  struct Case {
    double typed;
    const char* effect;
    const char* dispersion;
  };
  // NUGGET .2, ST1 .5, ST2 .3: sill 1; FBVS .4, FBVL .7: BVS .6, BVL .3, BVS - BVL = .3.
  const Case cases[] = {
      {.1, ".1", ".2"},   // .3 - .1
      {-.05, "0", ".3"},  // IE below 0 taken as 0: .3 - 0
      {.5, ".5", "-.2"},  // .3 - .5: negative, written 0 in the result file
  };
  for (const auto& c : cases) {
    const auto v = information_effect_variances(.2, .5, .3, .4, .7, c.typed);
    EXPECT_EQ(text(v.sill), "1");
    EXPECT_EQ(text(v.bvs), ".6");
    EXPECT_EQ(text(v.bvl), ".3");
    EXPECT_EQ(text(v.effect), c.effect) << c.typed;
    EXPECT_EQ(text(v.dispersion), c.dispersion) << c.typed;
  }
}

TEST(InformationEffect, ResultLine) {
  // Prompts off, SK mean .1, AVGRADE 2, VRGRADE 1.5.
  const auto v = information_effect_variances(.2, .5, .3, .4, .7, .1);
  EXPECT_EQ(information_effect_line(.2, v, .4, .7, std::nullopt, std::nullopt, 2, 1.5, "AU", "SK"),
            " .2 , 1 , .4 , .7 , .6 , .3 , .1 , .2 , 2 , 1.5 ,AU,SK, 0 ");
  // Typed values stay as typed; a typed negative effect is replaced by 0, a negative dispersion too.
  EXPECT_EQ(
      information_effect_line(.2, v, .4, .7, std::string("0.10"), std::string(".20"), 2, 1.5, "AU", "OK"),
      " .2 , 1 , .4 , .7 , .6 , .3 ,0.10,.20, 2 , 1.5 ,AU,OK, 0 ");
  const auto negative = information_effect_variances(.2, .5, .3, .4, .7, .5);
  EXPECT_EQ(
      information_effect_line(.2, negative, .4, .7, std::string(".5"), std::nullopt, 2, 1.5, "AU", "SK"),
      " .2 , 1 , .4 , .7 , .6 , .3 ,.5, 0 , 2 , 1.5 ,AU,SK, 0 ");
}

TEST(DrillSpacing, RowFigures) {
  struct Case {
    double bvs, ok, lg, avgrade, ie, bvl;
    const char* rsok;
    const char* lowc;
    const char* krigeff;
  };
  const Case cases[] = {
      // RSOK = (.6 - .1 + .05) / (.6 - .1 + .1) = .55 / .6; s2 = ln(1 + .1 / 4) = .0246926,
      // lower = exp(-.0123463 - 1.28 * .1571389) = .8077651; krigeff with BVL single .30000001:
      // 100 * .20000001 / .30000001 = 66.666668 (in double it would be 66.666667).
      {.6, .1, -.05, 2, .1, .3, "0.916666666666667", "19.223493", "66.666668"},
      // RSOK = (.8 - .25 + .02) / (.8 - .25 + .04) = .57 / .59; s2 = ln(1 + .12 / 1.69) = .0686233.
      {.8, .25, .02, 1.3, .12, .45, "0.966101694915254", "30.895309", "73.333333"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base::plain_number_text(slope_of_regression(c.bvs, c.ok, c.lg), base::Precision::Double),
              c.rsok);
    const auto figures = drill_spacing_figures(c.avgrade, c.ie, c.bvl);
    EXPECT_EQ(base::fixed_text(figures.lowc, 6), c.lowc);
    EXPECT_EQ(base::fixed_text(figures.krigeff, 6), c.krigeff);
  }
  // Zero denominators are errors the run reports.
  EXPECT_THROW(slope_of_regression(.1, .1, 0), base::RuntimeError);
  EXPECT_THROW(drill_spacing_figures(0, .1, .3), base::RuntimeError);
  EXPECT_THROW(drill_spacing_figures(2, .1, 0), base::RuntimeError);
}

}  // namespace
