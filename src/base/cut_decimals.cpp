#include "base/cut_decimals.h"

#include <algorithm>
#include <cmath>

#include "base/decimal_digits.h"

namespace base {

double cut_decimals(double value, int decimals) {
  if (value == 0 || !std::isfinite(value)) return value;
  constexpr int kDigits = 15;
  const DecimalDigits d = decimal_digits(value, kDigits);
  const int keep = std::clamp(d.exponent + decimals + 1, 0, kDigits);
  long long whole = leading_whole(d, keep);
  const bool dropped = std::any_of(d.digit + keep, d.digit + d.count, [](char c) { return c != '0'; });
  // Below zero, cutting off a part moves away from zero.
  if (value < 0 && dropped) ++whole;
  const double magnitude = scaled_decimal(whole, d.exponent - keep + 1);
  return value < 0 ? -magnitude : magnitude;
}

}  // namespace base
