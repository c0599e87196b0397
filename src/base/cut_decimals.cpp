#include "base/cut_decimals.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace base {

double cut_decimals(double value, int decimals) {
  if (value == 0 || !std::isfinite(value)) return value;
  constexpr int kDigits = 15;
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", kDigits - 1, std::abs(value));
  // The digits d.dddd... of the magnitude and its power of ten: digit i stands for 10^(exponent - i).
  std::string digits(1, text[0]);
  digits.append(text + 2, kDigits - 1);
  const int exponent = std::atoi(std::strchr(text, 'e') + 1);
  int keep = exponent + decimals + 1;
  if (keep < 0) keep = 0;
  if (keep > kDigits) keep = kDigits;
  long long whole = keep == 0 ? 0 : std::stoll(digits.substr(0, static_cast<std::size_t>(keep)));
  const bool dropped = digits.find_first_not_of('0', static_cast<std::size_t>(keep)) != std::string::npos;
  // Below zero, cutting off a part moves away from zero.
  if (value < 0 && dropped) ++whole;
  const double magnitude = std::stod(std::to_string(whole) + "e" + std::to_string(exponent - keep + 1));
  return value < 0 ? -magnitude : magnitude;
}

}  // namespace base
