#include "base/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace base {
namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kFifteen = 15;

// The whole number nearest to `scaled`, a scaled magnitude known to within `error`: nothing when it
// lies within `error` of a half, where the scaled value cannot tell on which side the exact one lies.
std::optional<long long> nearest_whole_clear_of_half(double scaled, double error) {
  const double below = std::floor(scaled);
  const double beyond = scaled - below - 0.5;
  if (std::fabs(beyond) <= error) return std::nullopt;
  return static_cast<long long>(below) + (beyond > 0 ? 1 : 0);
}

// The 15 digits of a positive magnitude rounded to 15 significant digits, found by scaling it to a
// whole number of 15 digits: one multiplication or division by an exact power of ten, within half a
// binary step of the exact product (at most 1/16 below 10^15). Its rounding to the nearest whole
// number is the exact product's whenever it lies farther than that from a half. False, leaving `d`
// alone, otherwise, and for magnitudes the exact powers of ten do not reach.
bool scaled_fifteen_digits(double magnitude, DecimalDigits& d) {
  if (!(magnitude >= 1e-7 && magnitude < 1e22)) return false;
  constexpr double kError = 1.0 / 16;
  // 10^exponent <= magnitude < 10^(exponent + 2): from the binary exponent.
  int exponent = static_cast<int>(std::floor(std::ilogb(magnitude) * 0.30102999566398120));
  for (int pass = 0; pass < 2; ++pass, ++exponent) {
    const int power = kFifteen - 1 - exponent;  // from -8 to 22
    const double scaled = power >= 0 ? magnitude * kExactPowers[power] : magnitude / kExactPowers[-power];
    if (scaled >= 1e15) continue;
    if (scaled < 1e14 + 1) return false;  // the exact product may lie below 10^14
    const auto whole = nearest_whole_clear_of_half(scaled, kError);
    if (!whole || *whole >= 1000000000000000) return false;  // or rounded up to the next power of ten
    auto rest = *whole;
    for (int i = kFifteen - 1; i >= 0; --i, rest /= 10) d.digit[i] = static_cast<char>('0' + rest % 10);
    d.count = kFifteen;
    d.exponent = exponent;
    return true;
  }
  return false;
}

// Reads the digits and the exponent of a text d.ddd...e[+-]XX (as to_chars writes it) into `d`.
void read_scientific(const char* text, const char* end, DecimalDigits& d) {
  const char* e = std::find(text, end, 'e');
  d.digit[0] = text[0];
  int count = 1;
  if (e - text > 2) {  // the digits after the point
    std::copy(text + 2, e, d.digit + 1);
    count += static_cast<int>(e - text - 2);
  }
  d.count = count;
  const char* c = e + 1;
  const bool negative = *c == '-';
  int exponent = 0;
  for (++c; c != end; ++c) exponent = exponent * 10 + (*c - '0');
  d.exponent = negative ? -exponent : exponent;
}

// Rounds the shortest text's digits in `d` (more than `significant` of them) to `significant`,
// halves to even; false, leaving `d` as it was, when the digits dropped are exactly a half. The
// shortest text lies nearer to the value than any other text of as many digits, and has fewer digits
// than any other text that reads back as the value: so no half-way point of the rounding (a text of
// significant + 1 digits) lies between it and the value, and both round alike. Only a text that is
// itself such a half leaves open on which side of it the value lies.
bool round_shortest(DecimalDigits& d, int significant) {
  const char* dropped = d.digit + significant;
  const char* end = d.digit + d.count;
  const bool beyond_half =
      *dropped > '5' || (*dropped == '5' && std::any_of(dropped + 1, end, [](char c) { return c != '0'; }));
  if (*dropped == '5' && !beyond_half) return false;
  std::fill(d.digit + significant, d.digit + d.count, '\0');
  d.count = significant;
  if (!beyond_half) return true;
  int i = significant - 1;
  while (i >= 0 && d.digit[i] == '9') d.digit[i--] = '0';
  if (i >= 0) {
    ++d.digit[i];
  } else {
    // 99...9 rounded up: 10...0, one decade higher.
    d.digit[0] = '1';
    ++d.exponent;
  }
  return true;
}

}  // namespace

DecimalDigits decimal_digits(double value, int significant) {
  char text[48];
  DecimalDigits d{};
  // Scaling finds 15 digits quickest. Otherwise the shortest text that reads back as the same double
  // is much quicker to find than the rounding. When it has no more digits than asked for, it is also
  // the rounding to `significant` digits from 15 on: the double lies within 2^-53 of it, well inside
  // half a unit of the 15th digit.
  if (significant == kFifteen && scaled_fifteen_digits(std::fabs(value), d)) return d;
  if (significant >= kFifteen) {
    const char* end =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific).ptr;
    read_scientific(text, end, d);
    if (d.count <= significant) {
      while (d.count < significant) d.digit[d.count++] = '0';
      return d;
    }
    if (round_shortest(d, significant)) return d;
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

std::optional<long long> scaled_rounding(double magnitude, int decimals, int significant) {
  if (decimals < 0 || decimals > 22 || significant < 3 || significant > kFifteen) return std::nullopt;
  const double scaled = magnitude * kExactPowers[decimals];  // within 2^-53 of it
  if (!(scaled >= 1 && scaled < kExactPowers[significant - 2])) return std::nullopt;
  // The rounding to `significant` digits moves the magnitude by at most half a unit of its last
  // digit, under 10^(1 - significant) of it: a half farther from the scaled magnitude than that
  // lies on the same side of both.
  return nearest_whole_clear_of_half(scaled, scaled / kExactPowers[significant - 1]);
}

}  // namespace base
