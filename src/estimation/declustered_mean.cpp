#include "estimation/declustered_mean.h"

std::optional<float> declustered_mean(const std::vector<double>& values) {
  constexpr double kCounted = 0.0001;
  float sum = 0;
  int count = 0;
  for (double v : values) {
    sum += static_cast<float>(v);
    if (v > kCounted) ++count;
  }
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count);
}
