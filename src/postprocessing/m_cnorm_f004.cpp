#include "postprocessing/m_cnorm_f004.h"

#include <cmath>

#include "base/errors.h"
#include "shared/procedure_failure.h"

namespace {

constexpr double kCoefficients[] = {0.049867347,  0.0211410061, 0.0032776263,
                                    0.0000380036, 0.0000488906, 0.000005383};
// Above this argument the upper tail is taken as 0.
constexpr double kUpperCut = 6;

}  // namespace

double m_cnorm_f004(const double& x) {
  return run_procedure(
      {210, " ", "m_cnorm_f004"},
      [&] {
        const double u = std::abs(x);
        double p = 1;
        for (int k = 0; k < 6; ++k) p += kCoefficients[k] * std::pow(u, k + 1);
        double q = 0;
        if (!(x > kUpperCut)) {
          const double p16 = std::pow(p, 16);
          if (!std::isfinite(p16)) base::raise_error(6);
          q = 1 / (p16 + p16);
        }
        if (x < 0) return q;
        if (x == 0) return 0.5;
        return 1 - q;
      },
      0.0);
}
