#include "postprocessing/ldc_allocation.h"

#include <cmath>

#include "base/cut_decimals.h"

namespace {
// Below this the block's own grade is kept.
constexpr double kSmallestGrade = 0.0000001;
}  // namespace

PooledClasses pool_lm_block(const std::vector<SmuClasses>& blocks) {
  PooledClasses pooled;
  pooled.blocks = static_cast<int>(blocks.size());
  pooled.p.assign(kLdcClasses, 0);
  pooled.m.assign(kLdcClasses, 0);
  pooled.a.assign(kLdcClasses, 0);
  pooled.g.assign(kLdcClasses, 0);
  for (const auto& block : blocks) {
    for (int k = 0; k < kLdcClasses; ++k) {
      if (block.tp[k] < 0) continue;
      pooled.p[k] += block.tp[k];
      pooled.m[k] += block.tp[k] * block.gp[k];
    }
  }
  double metal = 0;
  for (int k = 0; k < kLdcClasses; ++k) {
    if (pooled.blocks > 0) pooled.a[k] = pooled.p[k] / pooled.blocks;
    if (pooled.p[k] > 0) pooled.g[k] = pooled.m[k] / pooled.p[k];
    pooled.total += pooled.p[k];
    metal += pooled.p[k] * pooled.g[k];
  }
  if (pooled.total > 0) pooled.grade = metal / pooled.total;
  return pooled;
}

LdcAllocation allocate_ldc(PooledClasses pooled, const std::vector<SmuClasses>& blocks) {
  LdcAllocation result;
  int c = 0;  // the class pointer, kept from one block to the next
  for (const auto& block : blocks) {
    double t = 0;
    for (double tp : block.tp) t += tp;
    result.taken += t;
    double need = t, metal = 0;
    do {
      const double take = need >= pooled.p[c] ? pooled.p[c] : need;
      metal += pooled.g[c] * take;
      need -= pooled.p[c];
      if (need <= 0) {
        need = 0;
        pooled.p[c] -= take;  // what is left of the class stays for the next block
      } else {
        ++c;
      }
    } while (c < kLdcClasses && need != 0);
    if (c >= kLdcClasses) c = kLdcClasses - 1;
    double au_ldc = t > 0 ? base::cut_decimals(metal / t, 4) : block.au;
    if (au_ldc < kSmallestGrade) au_ldc = block.au;
    result.au_ldc.push_back(au_ldc);
  }
  return result;
}

bool totals_differ(double pooled, double taken) {
  return std::abs(pooled - taken) > 1e-6 * std::abs(pooled);
}
