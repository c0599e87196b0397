#pragma once
// Cutting a number to n decimals: the largest multiple of 10^-n not above it, taken on the number's
// decimal form of 15 significant digits, so that 1.005 cut to 3 decimals stays 1.005 (its binary
// value lies just below it) and -.0005 becomes -.001.
namespace base {

double cut_decimals(double value, int decimals);

}  // namespace base
