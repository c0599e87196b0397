#pragma once
// Numbers in fixed-point form, as the reports of post-processing write percentages.
#include <cstddef>
#include <string>

namespace base {

// A number with `decimals` places, at least one integer digit and no blanks, as the format
// "####0.000000" gives it for six: 63.860624 -> "63.860624", .5 -> "0.500000", -24.999995 ->
// "-24.999995". A value that rounds to zero has no sign.
std::string fixed_text(double value, int decimals);

// The share `part` of `whole` things in whole per cent: "36 %". Only all of them is "100 %" and only
// none "0 %": a share that rounding would make one of these is "over 99 %" or "under 1 %" (1,999 of
// 2,000 is not all of them). A whole of 0 is "0 %".
std::string count_share_text(std::size_t part, std::size_t whole);

}  // namespace base
