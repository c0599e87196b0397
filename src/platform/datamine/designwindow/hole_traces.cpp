#include "platform/datamine/designwindow/hole_traces.h"

#include <array>
#include <cmath>

namespace platform::dm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The numeric field of that name, or nothing.
const NumberColumn* numbers(const Table& table, const char* name) {
  const int f = table.find(name);
  if (f < 0 || !table.is_numeric(static_cast<std::size_t>(f))) return nullptr;
  return &table.numbers(static_cast<std::size_t>(f));
}

bool known(double value) {
  return !is_absent(value) && std::isfinite(value);
}

// The value of a field at a record, or `otherwise` when the file lacks the field or the value.
double value_or(const NumberColumn* field, std::size_t r, double otherwise) {
  return field && known((*field)[r]) ? (*field)[r] : otherwise;
}

}  // namespace

std::vector<SampleTrace> sample_traces(const Table& holes, std::string& problem) {
  std::vector<SampleTrace> samples;
  const auto* x = numbers(holes, "X");
  const auto* y = numbers(holes, "Y");
  const auto* z = numbers(holes, "Z");
  if (!x || !y || !z) {
    problem = "no numeric X, Y and Z";
    return samples;
  }
  const std::array<const NumberColumn*, 6> ends{numbers(holes, "XSTART"), numbers(holes, "YSTART"),
                                                numbers(holes, "ZSTART"), numbers(holes, "XEND"),
                                                numbers(holes, "YEND"),   numbers(holes, "ZEND")};
  const bool has_ends = ends[0] && ends[1] && ends[2] && ends[3] && ends[4] && ends[5];
  const auto* length = numbers(holes, "LENGTH");
  const auto* from = numbers(holes, "FROM");
  const auto* to = numbers(holes, "TO");
  const auto* bearing = numbers(holes, "A0");
  const auto* dip = numbers(holes, "B0");
  samples.reserve(holes.rows());
  for (std::size_t r = 0; r < holes.rows(); ++r) {
    if (has_ends) {
      const Vector3 a{(*ends[0])[r], (*ends[1])[r], (*ends[2])[r]},
          b{(*ends[3])[r], (*ends[4])[r], (*ends[5])[r]};
      if (known(a[0]) && known(a[1]) && known(a[2]) && known(b[0]) && known(b[1]) && known(b[2])) {
        samples.push_back({a, b, r});
        continue;
      }
    }
    const Vector3 middle{(*x)[r], (*y)[r], (*z)[r]};
    if (!known(middle[0]) || !known(middle[1]) || !known(middle[2])) continue;
    double half = value_or(length, r, NAN);
    if (!std::isfinite(half) && from && to && known((*from)[r]) && known((*to)[r]))
      half = (*to)[r] - (*from)[r];
    half = std::isfinite(half) ? std::fabs(half) / 2 : 0;
    const double a = value_or(bearing, r, 0) * kDegree, d = value_or(dip, r, 90) * kDegree;
    // Down the hole: along the bearing in plan, the dip below the horizontal.
    const Vector3 down{std::sin(a) * std::cos(d), std::cos(a) * std::cos(d), -std::sin(d)};
    samples.push_back({{middle[0] - half * down[0], middle[1] - half * down[1], middle[2] - half * down[2]},
                       {middle[0] + half * down[0], middle[1] + half * down[1], middle[2] + half * down[2]},
                       r});
  }
  return samples;
}

}  // namespace platform::dm
