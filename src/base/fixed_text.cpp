#include "base/fixed_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace base {

std::string fixed_text(double value, int decimals) {
  char text[352];  // the widest double in fixed form with 20 decimals
  std::string wide;
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
  if (result.ec != std::errc{}) {  // more decimals than the buffer holds
    wide.resize(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, value)));
    std::snprintf(wide.data(), wide.size() + 1, "%.*f", decimals, value);
    written = wide;
  }
  if (written.starts_with('-') && written.find_first_not_of("-0.") == std::string_view::npos)
    written.remove_prefix(1);
  return std::string(written);
}

std::string count_share_text(std::size_t part, std::size_t whole) {
  if (part == 0 || whole == 0) return "0 %";
  if (part >= whole) return "100 %";
  const long long percent = std::llround(100.0 * static_cast<double>(part) / static_cast<double>(whole));
  if (percent < 1) return "under 1 %";
  if (percent > 99) return "over 99 %";
  return std::to_string(percent) + " %";
}

}  // namespace base
