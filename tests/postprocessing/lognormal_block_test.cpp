// The lognormal arithmetic of a block: the normal distribution polynomial, the lower 90 % limit and
// efficiency of a kriged block, and the SMU proportion and grade above each cut-off. Every expected
// value is worked out from the definitions in the comments beside it.
#include "postprocessing/lognormal_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/errors.h"
#include "base/fixed_text.h"
#include "platform/companions.h"
#include "platform/companions/recording_error_log.h"
#include "postprocessing/m_cnorm_f004.h"

namespace {

// Phi(x) = 1 - q for x > 0, q for x < 0, with q = 1 / (2 p^16) and
// p = 1 + .049867347 u + .0211410061 u^2 + .0032776263 u^3 + .0000380036 u^4 + .0000488906 u^5
//     + .000005383 u^6, u = |x|.
TEST(NormalDistribution, PolynomialValues) {
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
  struct Case {
    double x;
    double phi;
  };
  const Case cases[] = {
      // u = 1: p = 1.0778275873, p^16 = 3.3027..., q = .1586553192214073.
      {1, 0.8413446807785927},
      {-1, 0.1586553192214073},
      // u = .5: p = 1.0306563..., p^16 = 1.6210..., q = .3085374539439512.
      {.5, 0.6914625460560488},
      // u = 6: p = 3.5515..., p^16 = 4.0062e8, q = 1.24806126860866e-9 on both sides.
      {6, 0.9999999987519387},
      {-6, 1.24806126860866e-9},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(m_cnorm_f004(c.x), c.phi) << c.x;
  // Exact values: 0 gives .5; above 6 the tail is dropped.
  EXPECT_EQ(m_cnorm_f004(0), 0.5);
  EXPECT_EQ(m_cnorm_f004(6.0001), 1.0);
  // The erf-based value at 1 is .8413447460685429; the polynomial differs from it in the 8th place.
  EXPECT_GT(std::abs(m_cnorm_f004(1) - 0.8413447460685429), 6e-8);
  EXPECT_TRUE(log->entries().empty());
  // u = 20000: p is about 5.383e-6 * 20000^6 = 3.4e20, whose 16th power leaves double precision.
  EXPECT_EQ(m_cnorm_f004(-20000), 0.0);
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].error_number, 210);
}

TEST(ConfidenceBlock, LimitAndEfficiency) {
  // r = V / m^2 (V = KV, or KV m^2 when the flag is 1), s2 = ln(1 + r),
  // L = exp(ln z - s2/2 - 1.28 sqrt(s2)), P = 100 (1 - L/z), E = 100 (BV - V) / BV.
  struct Case {
    double z, kv, m, bv, flag;
    double z_used;
    const char* p;
    const char* e;
  };
  const Case cases[] = {
      // r = .5, s2 = ln 1.5 = .405465, L = 2 exp(-.202733 - .815052) = .722788, P = 63.860624;
      // E = 100 (1 - .5) / 1 = 50.
      {2, .5, 1, 1, 0, 2, "63.860624", "50.000000"},
      // z below .01 is raised to .01 (single precision); L/z does not depend on z: P as above.
      {.004, .5, 1, 1, 0, static_cast<double>(0.01f), "63.860624", "50.000000"},
      // Flag 1: V = .5 * 4 = 2, r = 2 / 4 = .5 as above; E = 100 (4 - 2) / 4 = 50.
      {2, .5, 2, 4, 1, 2, "63.860624", "50.000000"},
      // No variance: L = z, P = 0; E = 100.
      {1.7, 0, 1.3, .9, 0, 1.7, "0.000000", "100.000000"},
      // m^2 = 1.44, r = .138889, s2 = .130053, L/z = exp(-.065027 - .461605) = .590591, P = 40.940892;
      // E = 100 (.8 - .2) / .8 = 75 (.8 single is .800000012, still 75.000000).
      {1.5, .2, 1.2, .8, 0, 1.5, "40.940892", "75.000000"},
      // r = 1.5, s2 = ln 2.5 = .916291, L/z = exp(-.458145 - 1.225260) = .185741, P = 81.425876;
      // BV single 1.20000005: E = 100 (1.20000005 - 1.5) / 1.20000005 = -24.999995.
      {3, 1.5, 1, 1.2, 0, 3, "81.425876", "-24.999995"},
      // A negative relative variance counts as 0: P = 0; E = 100 (1 + .1) / 1 = 110.
      {2, -.1, 1, 1, 0, 2, "0.000000", "110.000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z << " " << c.kv << " " << c.m << " " << c.bv << " " << c.flag);
    const auto block = confidence_block(c.z, c.kv, c.m, c.bv, c.flag);
    EXPECT_EQ(block.z, c.z_used);
    EXPECT_EQ(block.raised, c.z < .01);
    EXPECT_EQ(block.negative_variance, c.kv < 0);
    EXPECT_EQ(base::fixed_text(block.p, 6), c.p);
    EXPECT_EQ(base::fixed_text(block.e, 6), c.e);
  }
  // An average grade or a block variance of 0 is no block: division by zero.
  for (auto [m, bv] : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
    try {
      confidence_block(2, .5, m, bv, 0);
      ADD_FAILURE() << "no error for m " << m << ", bv " << bv;
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), 11);
    }
  }
}

TEST(FixedText, SixDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c :
       {Case{63.8606244, "63.860624"}, Case{.5, "0.500000"}, Case{50, "50.000000"},
        Case{-24.9999952, "-24.999995"}, Case{123456.7, "123456.700000"}, Case{-1e-9, "0.000000"}})
    EXPECT_EQ(base::fixed_text(c.value, 6), c.text) << c.value;
}

TEST(SmuAboveCutoffs, LognormalProportionAndGrade) {
  // s = sqrt(ln(1 + (Vk + Vd) / m^2)), t = ln(c / z), P = 1 - Phi(t/s + s/2),
  // G = z (1 - Phi(t/s - s/2)) / P, Phi the polynomial above.
  const std::vector<double> cutoffs = {.5, .7, .9, 1.1, 1.5, 2};
  struct Case {
    const char* title;
    double z, vk, vd, m, flag;
    std::vector<double> p, g;
    double vk_used, vd_used;
  };
  const Case cases[] = {
      // s = sqrt(ln 1.5) = .636761; at c = .5: t = -.693147, t/s = -1.088550, P = 1 - Phi(-.770170) =
      // .7794004.
      {"z 1, Vk .3, Vd .2, m 1",
       1,
       .3,
       .2,
       1,
       0,
       {.7794004, .5955163, .4392317, .3198706, .169753, .0797237},
       {1.1807491, 1.360448, 1.5612528, 1.7725418, 2.2096691, 2.7670513},
       .3,
       .2},
      // Flag 1, m 2: Vk 1.2, Vd .8, (1.2 + .8) / 4 = .5 as above.
      {"relative, m 2",
       1,
       .3,
       .2,
       2,
       1,
       {.7794004, .5955163, .4392317, .3198706, .169753, .0797237},
       {1.1807491, 1.360448, 1.5612528, 1.7725418, 2.2096691, 2.7670513},
       1.2,
       .8},
      // s = sqrt(ln(1 + .5 / 1.44)) = .546257.
      {"z .8, Vk .4, Vd .1, m 1.2",
       .8,
       .4,
       .1,
       1.2,
       0,
       {.7217163, .4886815, .3125224, .19592, .0771648, .0255075},
       {.9661171, 1.14204, 1.3383123, 1.5440872, 1.9682027, 2.5074339},
       .4,
       .1},
      // Vk 0 still spreads by Vd: s = sqrt(ln 1.2) = .427004.
      {"Vk 0, Vd .2",
       1,
       0,
       .2,
       1,
       0,
       {.9207056, .7329717, .5132644, .3311611, .1223981, .033118},
       {1.0501532, 1.1635766, 1.3196522, 1.4981329, 1.88596, 2.3942975},
       0,
       .2},
      // No spread: every SMU has the block's grade 1.1, at or above the first four cut-offs.
      {"no variance", 1.1, 0, 0, 1, 0, {1, 1, 1, 1, 0, 0}, {1.1, 1.1, 1.1, 1.1, 0, 0}, 0, 0},
      // A negative Vk counts as 0: as "Vk 0, Vd .2".
      {"negative Vk",
       1,
       -.1,
       .2,
       1,
       0,
       {.9207056, .7329717, .5132644, .3311611, .1223981, .033118},
       {1.0501532, 1.1635766, 1.3196522, 1.4981329, 1.88596, 2.3942975},
       0,
       .2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto result = smu_above_cutoffs(c.z, c.vk, c.vd, c.m, c.flag, cutoffs);
    ASSERT_EQ(result.p.size(), cutoffs.size());
    for (std::size_t i = 0; i < cutoffs.size(); ++i) {
      EXPECT_NEAR(result.p[i], c.p[i], 6e-8) << "P at " << cutoffs[i];
      EXPECT_NEAR(result.g[i], c.g[i], 6e-8) << "G at " << cutoffs[i];
    }
    EXPECT_DOUBLE_EQ(result.vk, c.vk_used);
    EXPECT_DOUBLE_EQ(result.vd, c.vd_used);
    EXPECT_EQ(result.negative_vk, c.vk < 0);
  }
  // A cut-off of 0 takes the whole block at its grade.
  const auto zero = smu_above_cutoffs(1, .3, .2, 1, 0, {0});
  EXPECT_EQ(zero.p, (std::vector<double>{1}));
  EXPECT_EQ(zero.g, (std::vector<double>{1}));
}

}  // namespace
