// Variogram models read from vpar records, and the F function of a block.
#include "platform/datamine/geostatistics/variogram_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/datamine/command_registry.h"

namespace platform::dm {
namespace {

// A vpar table of the given fields with one record of the given values (absent where "-").
Table vpar(const std::vector<std::string>& names, const std::vector<std::vector<double>>& records) {
  Table t;
  for (const auto& name : names) t.add_field({name, FieldType::Numeric, 0});
  for (const auto& values : records) {
    const auto r = t.add_row();
    for (std::size_t f = 0; f < values.size(); ++f) t.set_number(f, r, values[f]);
  }
  return t;
}

const std::vector<std::string> kFields = {"VREFNUM", "VANGLE1", "VANGLE2", "VANGLE3", "VAXIS1",  "VAXIS2",
                                          "VAXIS3",  "NUGGET",  "ST1",     "ST1PAR1", "ST1PAR2", "ST1PAR3",
                                          "ST1PAR4", "ST2",     "ST2PAR1", "ST2PAR2", "ST2PAR3", "ST2PAR4"};

// The model fields with a third structure, ST3 and ST3PAR1-4, after them.
std::vector<std::string> with_third_structure() {
  auto fields = kFields;
  for (const char* name : {"ST3", "ST3PAR1", "ST3PAR2", "ST3PAR3", "ST3PAR4"}) fields.push_back(name);
  return fields;
}

struct GammaCase {
  const char* name;
  std::vector<double> record;
  Vector3 h;
  double expected;
};

// Spherical: gamma = C (1.5 r - 0.5 r^3) below the range, C beyond; r = |h| / a. Exponential and
// gaussian: C (1 - exp(-r)), C (1 - exp(-r^2)).
const GammaCase kGammaCases[] = {
    // r = 5 / 10 = 0.5: 1.5 x 0.5 - 0.5 x 0.125 = 0.6875.
    {"half_range", {1, 0, 0, 0, 3, 1, 3, 0, 1, 10, 10, 10, 1, 0, 0, 0, 0, 0}, {5, 0, 0}, 0.6875},
    {"at_the_range", {1, 0, 0, 0, 3, 1, 3, 0, 1, 10, 10, 10, 1, 0, 0, 0, 0, 0}, {0, 0, 10}, 1.0},
    {"beyond_the_range", {1, 0, 0, 0, 3, 1, 3, 0, 1, 10, 10, 10, 1, 0, 0, 0, 0, 0}, {30, 0, 0}, 1.0},
    // gamma(0) is 0 even with a nugget; any other separation carries it.
    {"zero_separation", {1, 0, 0, 0, 3, 1, 3, 0.4, 1, 10, 10, 10, 1, 0, 0, 0, 0, 0}, {0, 0, 0}, 0.0},
    {"nugget_alone", {1, 0, 0, 0, 3, 1, 3, 0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0.001, 0, 0}, 0.4},
    // 0.2 + 0.5 (r = 20 / 10 beyond) + 0.3 (r = 20 / 40 = 0.5: 0.6875) = 0.2 + 0.5 + 0.20625 = 0.90625.
    {"two_structures",
     {1, 0, 0, 0, 3, 1, 3, 0.2, 1, 10, 10, 10, 0.5, 1, 40, 40, 40, 0.3},
     {0, 20, 0},
     0.90625},
    // Ranges 20 (X), 10 (Y), 5 (Z) on axes turned 90 degrees clockwise about Z: h = (0, 10, 0)
    // turns to (10, 0, 0), r = 10 / 20 = 0.5 -> 0.6875; h = (10, 0, 0) turns to (0, -10, 0),
    // r = 10 / 10 = 1 -> 1.
    {"turned_axes_north", {1, 90, 0, 0, 3, 1, 3, 0, 1, 20, 10, 5, 1, 0, 0, 0, 0, 0}, {0, 10, 0}, 0.6875},
    {"turned_axes_east", {1, 90, 0, 0, 3, 1, 3, 0, 1, 20, 10, 5, 1, 0, 0, 0, 0, 0}, {10, 0, 0}, 1.0},
    // Unturned, h = (0, 0, 2.5) along Z with range 5: r = 0.5 -> 0.6875.
    {"short_z_range", {1, 0, 0, 0, 3, 1, 3, 0, 1, 20, 10, 5, 1, 0, 0, 0, 0, 0}, {0, 0, 2.5}, 0.6875},
    // Exponential (3): 1 - exp(-r); r = 10 / 10 = 1: 1 - 0.3678794 = 0.6321206, on a nugget of 0.2
    // with sill 0.8: 0.2 + 0.8 x 0.6321206 = 0.7056964.
    {"exponential", {1, 0, 0, 0, 3, 1, 3, 0.2, 3, 10, 10, 10, 0.8, 0, 0, 0, 0, 0}, {10, 0, 0}, 0.7056964470},
    // Gaussian (4): 1 - exp(-r^2); r = 5 / 10 = 0.5: 1 - exp(-0.25) = 1 - 0.7788008 = 0.2211992.
    {"gaussian", {1, 0, 0, 0, 3, 1, 3, 0, 4, 10, 10, 10, 1, 0, 0, 0, 0, 0}, {0, 5, 0}, 0.2211992169},
};

TEST(VariogramModel, GammaOfStructuresAlongTurnedAxes) {
  for (const auto& c : kGammaCases) {
    SCOPED_TRACE(c.name);
    const auto model = read_variogram_model(vpar(kFields, {c.record}), 1);
    EXPECT_NEAR(model.gamma(c.h), c.expected, 1e-9);
  }
}

TEST(VariogramModel, FindsItsNumberAndTakesAbsentStructuresAsNone) {
  // Model 12 of two: nugget 0.3 and sill 0.7; model 11 is pure nugget.
  const auto table = vpar({"VREFNUM", "NUGGET", "ST1", "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4"},
                          {{11, 1, 0, 0, 0, 0, 0}, {12, 0.3, 1, 10, 10, 10, 0.7}});
  const auto model = read_variogram_model(table, 12);
  EXPECT_DOUBLE_EQ(model.nugget(), 0.3);
  EXPECT_DOUBLE_EQ(model.sill(), 1.0);
  EXPECT_DOUBLE_EQ(model.covariance({0, 0, 0}), 1.0);
  EXPECT_DOUBLE_EQ(read_variogram_model(table, 11).gamma({100, 0, 0}), 1.0);
  // ST3 present but 0 (no structure), its other fields absent: the two structures, sill
  // 0.2 + 0.5 + 0.3 = 1.
  const auto two = read_variogram_model(
      vpar(with_third_structure(), {{1,   0, 0,  0,  3,  1,   3, 0.2,     1,       10,      10,     10,
                                     0.5, 1, 40, 40, 40, 0.3, 0, kAbsent, kAbsent, kAbsent, kAbsent}}),
      1);
  EXPECT_EQ(two.structures().size(), 2u);
  EXPECT_DOUBLE_EQ(two.sill(), 1.0);
}

TEST(VariogramModel, RejectsWhatItCannotUseNamingIt) {
  const struct {
    std::vector<std::string> fields;
    std::vector<double> record;
    double number;
    const char* reason;
  } cases[] = {
      {kFields, {1, 0, 0, 0, 3, 1, 3, 0, 1, 10, 10, 10, 1, 0, 0, 0, 0, 0}, 7, "variogram model 7 is not in"},
      {kFields, {1, 0, 0, 0, 3, 1, 3, 0, 2, 10, 10, 10, 1, 0, 0, 0, 0, 0}, 1, "structure ST1 2 is not known"},
      {kFields,
       {1, 0, 0, 0, 3, 1, 3, 0, 1, 10, 0, 10, 1, 0, 0, 0, 0, 0},
       1,
       "range ST1PAR2 must be above zero"},
      {kFields, {1, 0, 0, 0, 4, 1, 3, 0, 1, 10, 10, 10, 1, 0, 0, 0, 0, 0}, 1, "VAXIS1 4 is not 1, 2 or 3"},
      {kFields, {1, 0, 0, 0, 3, 1, 3, 0, 1, 10, 10, 10, kAbsent, 0, 0, 0, 0, 0}, 1, "ST1PAR4 is absent"},
      {{"VREFNUM", "ST1"}, {1, 0}, 1, "has no field NUGGET"},
      // A third structure (spherical, range 100, sill 0.5) beside the two: kriging with two of
      // them would leave 0.5 of the sill out.
      {with_third_structure(),
       {1, 0, 0, 0, 3, 1, 3, 0, 1, 10, 10, 10, 1, 1, 40, 40, 40, 0.3, 1, 100, 100, 100, 0.5},
       1,
       "variogram model 1: ST3 is 1, a structure beyond ST1 and ST2"},
  };
  for (const auto& c : cases) {
    try {
      read_variogram_model(vpar(c.fields, {c.record}), c.number);
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const CommandRejected& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(MeanBlockGamma, AveragesOverEveryOrderedPairOfPointsWithTheNuggetInEveryPair) {
  const auto nugget = read_variogram_model(vpar({"VREFNUM", "NUGGET"}, {{1, 1}}), 1);
  const auto spherical =
      read_variogram_model(vpar({"VREFNUM", "NUGGET", "ST1", "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4"},
                                {{1, 0, 1, 10, 10, 10, 1}}),
                           1);
  const auto nugget_and_spherical =
      read_variogram_model(vpar({"VREFNUM", "NUGGET", "ST1", "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4"},
                                {{1, 0.2, 1, 10, 10, 10, 0.8}}),
                           1);
  const struct {
    const char* name;
    const VariogramModel& model;
    std::array<double, 3> block;
    std::array<int, 3> points;
    double expected;
  } cases[] = {
      // A pure nugget of 1: within a block the nugget counts for all four ordered pairs of two
      // points, p = q included -> 4 / 4 = 1 (the block's own covariance 1 - 1 = 0: it averages out).
      {"nugget_two_points", nugget, {10, 1, 1}, {2, 1, 1}, 1.0},
      // So for any number of points: 3 x 2 x 1 = 6 points, 36 pairs each 1 -> 1.
      {"nugget_six_points", nugget, {10, 10, 1}, {3, 2, 1}, 1.0},
      // Points at 2.5 and 7.5, 5 apart: gamma(5) = 0.6875 twice of four pairs -> 0.34375.
      {"spherical_two_points", spherical, {10, 1, 1}, {2, 1, 1}, 0.34375},
      // One point: only p = q -> 0.
      {"one_point", spherical, {10, 10, 10}, {1, 1, 1}, 0.0},
      // Three points at 10/6, 5, 50/6 on X: separations 10/3 (4 ordered pairs) and 20/3 (2).
      // gamma(10/3): r = 1/3, 0.5 - 0.5/27 = 0.4814815; gamma(20/3): r = 2/3, 1 - 0.5 x 8/27 = 0.8518519.
      // F = (4 x 0.4814815 + 2 x 0.8518519) / 9 = 3.6296296 / 9 = 0.4032922.
      {"spherical_three_points", spherical, {10, 1, 1}, {3, 1, 1}, 0.4032922},
      // With a nugget of 0.2 beside a structure of sill 0.8, F = 0.2 + 0.8 x the structure's mean;
      // two points 5 apart as above: 0.2 + 0.8 x 0.34375 = 0.475.
      {"nugget_and_spherical_two_points", nugget_and_spherical, {10, 1, 1}, {2, 1, 1}, 0.475},
      // One point is a point: 0 even with a nugget.
      {"one_point_with_nugget", nugget_and_spherical, {10, 10, 10}, {1, 1, 1}, 0.0},
      // A line of length L along X (range a = 10), as its discretisation grows, tends to the
      // closed form: the distance h between two points uniform on [0, L] has density
      // 2 (L - h) / L^2, mean L / 3 and mean cube L^3 / 10, so the spherical structure's mean is
      // C (1.5 (L/3) / a - 0.5 (L^3/10) / a^3) = C (L / 2a - L^3 / 20a^3).
      // L = a = 10: 0.2 + 0.8 x (0.5 - 0.05) = 0.56; L = 5: 0.2 + 0.8 x (0.25 - 0.00625) = 0.395.
      // (The midpoint discretisation of n = 1000 points makes the mean distance L (1 - 1/n^2) / 3,
      // which moves F by about 0.8 x 1.5 x L / 3n^2a = 4e-7 here: hence the looser tolerance.)
      {"line_of_the_range", nugget_and_spherical, {10, 1, 1}, {1000, 1, 1}, 0.56},
      {"line_of_half_the_range", nugget_and_spherical, {5, 1, 1}, {1000, 1, 1}, 0.395},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(mean_block_gamma(c.model, c.block, c.points), c.expected, 1e-6);
  }
}

}  // namespace
}  // namespace platform::dm
