#pragma once
// The decimal digits of a number, worked out without the locale and without the heap: the common
// ground of the number texts and of rounding and cutting on a number's decimal form, which the
// post-processing steps do for every value of a million-block file.
#include <optional>

namespace base {

struct DecimalDigits {
  char digit[24];  // '0'..'9'; digit i stands for 10^(exponent - i)
  int count;
  int exponent;
};

// The magnitude of a finite, non-zero value rounded to `significant` digits (1 to 17), halves to
// even: 2.5 to 1 digit gives "2", 0.000123456 to 3 gives "123" with exponent -4.
DecimalDigits decimal_digits(double value, int significant);

// The first `count` digits as a whole number: "12345" with count 3 gives 123.
long long leading_whole(const DecimalDigits& digits, int count);

// The double nearest to whole x 10^power.
double scaled_decimal(long long whole, int power);

// The whole number nearest to a positive magnitude x 10^decimals, halves to even, taken on the
// magnitude rounded to `significant` digits (7 or 15) first. Found quickly by scaling when it lies
// between 1 and 10^(significant - 2) and the scaled magnitude is not close to a half; otherwise
// nothing, and the rounding must be made on the digits.
std::optional<long long> scaled_rounding(double magnitude, int decimals, int significant);

}  // namespace base
