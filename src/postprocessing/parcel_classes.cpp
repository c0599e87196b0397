#include "postprocessing/parcel_classes.h"

#include "base/text_rules.h"

namespace {
constexpr int kDecimals = 5;
double rounded(double value) {
  return base::round_decimals(value, kDecimals);
}
}  // namespace

ParcelClasses parcel_classes(double z, double t, const std::vector<float>& p, const std::vector<float>& g,
                             const std::vector<float>& cutoffs) {
  const std::size_t n = cutoffs.size();
  // Index 0 stands for the block itself: all of its tonnage, at its estimate, above c0 = 0.
  std::vector<float> c(n + 1, 0), pk(n + 1, 0), gk(n + 1, 0);
  gk[0] = static_cast<float>(z);
  for (std::size_t k = 1; k <= n; ++k) {
    c[k] = cutoffs[k - 1];
    pk[k] = p[k - 1] < 0 ? 0 : p[k - 1];
    gk[k] = g[k - 1] < 0 ? 0 : g[k - 1];
  }
  std::vector<double> x(n + 1);
  x[0] = t;
  for (std::size_t k = 1; k <= n; ++k) x[k] = t * pk[k];

  std::vector<double> tp(n + 2, 0), gp(n + 2, 0);
  double sum = 0;
  for (std::size_t k = 1; k <= n; ++k) {
    tp[k] = x[k - 1] - x[k];
    if (tp[k] < 0) tp[k] = 0;
    sum += tp[k];
  }
  tp[n + 1] = t - sum < 0 ? 0 : t - sum;
  for (std::size_t k = 1; k <= n; ++k) {
    gp[k] = tp[k] > 0 ? (gk[k - 1] * x[k - 1] - gk[k] * x[k]) / tp[k] : 0;
    if (gp[k] < 0) gp[k] = 0;
    // A grade outside its class, an empty class's 0 among them, is taken as the class midpoint.
    if (gp[k] < c[k - 1] || gp[k] > c[k]) gp[k] = (c[k - 1] + c[k]) / 2.0f;
  }
  gp[n + 1] = gk[n];

  ParcelClasses result;
  for (std::size_t k = 1; k <= n + 1; ++k) {
    result.tp.push_back(rounded(tp[k]));
    result.gp.push_back(rounded(gp[k]));
  }
  result.t = rounded(t);
  result.z = rounded(z < 0 ? 0 : z);
  return result;
}
