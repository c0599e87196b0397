#include "patterndesign/bench_window.h"

#include "base/text_rules.h"

std::optional<BenchWindow> bench_window(std::string_view level_text, std::string_view half_height_text) {
  const auto level = base::parse_number(level_text);
  if (!level) return std::nullopt;
  return BenchWindow{base::trim(level_text), *level, base::numeric_prefix(half_height_text)};
}

std::string bound_text(double value) {
  return base::label_text(value, base::Precision::Double);
}
