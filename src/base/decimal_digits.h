#pragma once
// The decimal digits of a number, worked out without the locale and without the heap: the common
// ground of the number texts and of rounding and cutting on a number's decimal form, which the
// post-processing steps do for every value of a million-block file.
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

}  // namespace base
