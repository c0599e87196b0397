#include "patterndesign/scratch_number.h"

#include <random>

namespace {

std::function<int()>& source() {
  static std::function<int()> current;
  return current;
}

}  // namespace

int scratch_number() {
  if (source()) return source()();
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(1, 1000)(engine);
}

void set_scratch_number_source(std::function<int()> source_function) {
  source() = std::move(source_function);
}
