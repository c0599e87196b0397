#include "base/decimal_digits.h"

#include <charconv>
#include <cmath>

namespace base {
namespace {

// Reads the digits and the exponent of a text d.ddd...e[+-]XX into `d`.
void read_scientific(const char* text, const char* end, DecimalDigits& d) {
  const char* c = text;
  for (; c != end && *c != 'e'; ++c)
    if (*c != '.') d.digit[d.count++] = *c;
  ++c;  // past 'e'
  if (c != end && *c == '+') ++c;
  std::from_chars(c, end, d.exponent);
}

}  // namespace

DecimalDigits decimal_digits(double value, int significant) {
  char text[48];
  DecimalDigits d{};
  // The shortest text that reads back as the same double is much quicker to find. When it has no
  // more digits than asked for, it is also the rounding to `significant` digits from 15 on: the
  // double lies within 2^-53 of it, well inside half a unit of the 15th digit.
  if (significant >= 15) {
    const char* end =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific).ptr;
    read_scientific(text, end, d);
    if (d.count <= significant) {
      while (d.count < significant) d.digit[d.count++] = '0';
      return d;
    }
    d = {};
  }
  const char* end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific,
                                  significant - 1)
                        .ptr;
  read_scientific(text, end, d);
  return d;
}

long long leading_whole(const DecimalDigits& digits, int count) {
  long long whole = 0;
  for (int i = 0; i < count; ++i) whole = whole * 10 + (digits.digit[i] - '0');
  return whole;
}

double scaled_decimal(long long whole, int power) {
  // Both factors exact in a double: one multiplication or division rounds once, to the nearest.
  constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr long long kExactWhole = 1LL << 53;
  if (whole >= -kExactWhole && whole <= kExactWhole && power >= -22 && power <= 22) {
    const double w = static_cast<double>(whole);
    return power >= 0 ? w * kExactPowers[power] : w / kExactPowers[-power];
  }
  char text[48];
  char* mark = std::to_chars(text, text + 24, whole).ptr;  // 20 digits and a sign at most
  *mark = 'e';
  const char* end = std::to_chars(mark + 1, text + sizeof text, power).ptr;
  double value = 0;
  std::from_chars(text, end, value);
  return value;
}

}  // namespace base
