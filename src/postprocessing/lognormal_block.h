#pragma once
// The lognormal arithmetic of one kriged block: its lower 90 % confidence limit and kriging
// efficiency, and the proportion and mean grade of its selective mining units above each cut-off.
#include <vector>

// What the limit of one block comes to.
struct ConfidenceBlock {
  double z = 0;                    // the estimate used: one below 0.01 is raised to 0.01 (single precision)
  bool raised = false;             // the estimate was below 0.01
  bool negative_variance = false;  // the relative variance was below 0: taken as 0, so P is 0
  double p = 0;                    // percentage by which the lower 90 % limit lies below the estimate
  double e = 0;                    // kriging efficiency in percent
};

// Estimates below this are raised to it before the logarithm is taken.
inline constexpr float kMinimumEstimate = 0.01f;

// The block of estimate z and kriging variance kv, with the block variance bv and the variogram's
// average grade m of the domain; relative_flag 1 means kv is relative to m squared. m, m squared and
// bv are held at single precision. An m or bv of 0 raises "Division by zero" (11).
ConfidenceBlock confidence_block(double z, double kv, double m, double bv, double relative_flag);

// The SMU proportion P and mean grade G above each cut-off of a block.
struct SmuGradeTonnage {
  std::vector<double> p, g;
  double vk = 0, vd = 0;  // the variances used (scaled when relative; a negative vk counted as 0)
  bool negative_vk = false;
};

// The block of estimate z, kriging variance vk and dispersion variance vd, the variogram's average
// grade m and the relative flag (1: both variances are relative to m squared). The SMU grades are
// lognormal with mean z and log-variance log(1 + (vk + vd) / m²); without any variance every SMU
// carries the block's own grade. An m of 0, or an estimate of 0 or less with a variance, raises
// "Invalid procedure call" (5).
SmuGradeTonnage smu_above_cutoffs(double z, double vk, double vd, double m, double relative_flag,
                                  const std::vector<double>& cutoffs);
