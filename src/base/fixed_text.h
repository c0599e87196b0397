#pragma once
// Numbers in fixed-point form, as the reports of post-processing write percentages.
#include <string>

namespace base {

// A number with `decimals` places, at least one integer digit and no blanks, as the format
// "####0.000000" gives it for six: 63.860624 -> "63.860624", .5 -> "0.500000", -24.999995 ->
// "-24.999995". A value that rounds to zero has no sign.
std::string fixed_text(double value, int decimals);

}  // namespace base
