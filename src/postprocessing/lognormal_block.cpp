#include "postprocessing/lognormal_block.h"

#include <cmath>

#include "base/errors.h"
#include "postprocessing/m_cnorm_f004.h"

namespace {
// The standard normal quantile of a one-sided 90 % limit.
constexpr double kQuantile90 = 1.28;
}  // namespace

ConfidenceBlock confidence_block(double z, double kv, double m, double bv, double relative_flag) {
  const float m_single = static_cast<float>(m);
  const float m2 = m_single * m_single;
  const float bv_single = static_cast<float>(bv);
  if (m2 == 0 || bv_single == 0) base::raise_error(11);
  ConfidenceBlock block;
  const double v = relative_flag == 1 ? kv * m2 : kv;
  block.z = z;
  if (z < kMinimumEstimate) {
    block.z = kMinimumEstimate;
    block.raised = true;
  }
  const double r = v / m2;
  double s2 = 0;
  if (r < 0)
    block.negative_variance = true;
  else
    s2 = std::log(1 + r);
  const double limit = std::exp(std::log(block.z) - s2 / 2 - kQuantile90 * std::sqrt(s2));
  block.p = 100 * (1 - limit / block.z);
  block.e = 100 * (bv_single - v) / bv_single;
  return block;
}

SmuGradeTonnage smu_above_cutoffs(double z, double vk, double vd, double m, double relative_flag,
                                  const std::vector<double>& cutoffs) {
  if (m == 0) base::raise_error(5);
  SmuGradeTonnage result;
  if (relative_flag == 1) {
    vk *= m * m;
    vd *= m * m;
  }
  if (vk < 0) {
    result.negative_vk = true;
    vk = 0;
  }
  result.vk = vk;
  result.vd = vd;
  const double s = std::sqrt(std::log(1 + (vk + vd) / (m * m)));
  const bool lognormal = s > 0;
  if (lognormal && z <= 0) base::raise_error(5);
  for (const double c : cutoffs) {
    double p = 0, g = 0;
    if (!lognormal) {
      // Without spread every SMU of the block has the block's grade.
      if (z >= c) p = 1, g = z;
    } else if (c <= 0) {
      // All of the tonnage lies above a cut-off of 0 or less.
      p = 1, g = z;
    } else {
      const double t = std::log(c / z);
      p = 1 - m_cnorm_f004(t / s + s / 2);
      if (p > 0) g = z * (1 - m_cnorm_f004(t / s - s / 2)) / p;
    }
    result.p.push_back(p);
    result.g.push_back(g);
  }
  return result;
}
