#include "platform/datamine/geostatistics/variogram_fitting.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/text_rules.h"

namespace platform::dm {

namespace {

bool known_type(int type) {
  return type == kNoStructure || type == kSpherical || type == kExponential || type == kGaussian;
}

// A whole number given as a double, or nothing.
std::optional<int> whole(double value) {
  if (!std::isfinite(value) || value != std::floor(value) || std::abs(value) > 1e9) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

VariogramFitting::VariogramFitting(std::string variogram_file, std::string model_file,
                                   std::vector<ExperimentalDirection> directions, VariogramRecord automatic,
                                   std::optional<VariogramRecord> stored)
    : variogram_file_(std::move(variogram_file)),
      model_file_(std::move(model_file)),
      directions_(std::move(directions)),
      automatic_(automatic),
      stored_(std::move(stored)),
      record_(stored_.value_or(automatic)) {}

void VariogramFitting::use_automatic_fit() {
  const double number = record_.number;
  record_ = automatic_;
  record_.number = number;
}

bool VariogramFitting::use_stored_model() {
  if (!stored_) return false;
  const double number = record_.number;
  record_ = *stored_;
  record_.number = number;
  return true;
}

std::array<bool, 18> VariogramFitting::changed_fields() const {
  std::array<bool, 18> changed{};
  const auto now = record_.values();
  const auto before = stored_ ? stored_->values() : std::array<double, 18>{};
  for (std::size_t i = 0; i < changed.size(); ++i) changed[i] = !stored_ || now[i] != before[i];
  return changed;
}

bool VariogramFitting::set_number(double number) {
  if (!whole(number) || number < 0) return false;
  record_.number = number;
  return true;
}

bool VariogramFitting::set_nugget(double nugget) {
  if (!std::isfinite(nugget) || nugget < 0) return false;
  record_.nugget = nugget;
  return true;
}

bool VariogramFitting::set_type(std::size_t structure, int type) {
  if (structure >= record_.structures.size() || !known_type(type)) return false;
  auto& s = record_.structures[structure];
  s.type = type;
  if (type != kNoStructure &&
      std::any_of(s.ranges.begin(), s.ranges.end(), [](double r) { return !(r > 0); })) {
    const double largest = largest_distance(directions_);
    s.ranges.fill(largest > 0 ? largest / 2 : 1.0);
  }
  return true;
}

bool VariogramFitting::set_sill(std::size_t structure, double sill) {
  if (structure >= record_.structures.size() || !std::isfinite(sill) || sill < 0) return false;
  record_.structures[structure].sill = sill;
  return true;
}

bool VariogramFitting::set_range(std::size_t structure, std::size_t axis, double range) {
  if (structure >= record_.structures.size() || axis >= 3 || !std::isfinite(range) || !(range > 0))
    return false;
  record_.structures[structure].ranges[axis] = range;
  return true;
}

bool VariogramFitting::set_angle(std::size_t turn, double degrees) {
  if (turn >= 3 || !std::isfinite(degrees)) return false;
  record_.angles[turn] = degrees;
  return true;
}

bool VariogramFitting::set_axis(std::size_t turn, int axis) {
  if (turn >= 3 || axis < 1 || axis > 3) return false;
  record_.axes[turn] = axis;
  return true;
}

bool VariogramFitting::set_field(std::string_view name, double value) {
  const auto upper = base::to_upper(std::string(name));
  if (upper == "VREFNUM") return set_number(value);
  if (upper == "NUGGET") return set_nugget(value);
  // VANGLEn, VAXISn, STk, STkPARj with one digit each.
  const auto digit = [&upper](std::size_t at) -> std::optional<std::size_t> {
    if (at >= upper.size() || upper[at] < '1' || upper[at] > '3') return std::nullopt;
    return static_cast<std::size_t>(upper[at] - '1');
  };
  if (upper.size() == 7 && upper.starts_with("VANGLE"))
    if (const auto t = digit(6)) return set_angle(*t, value);
  if (upper.size() == 6 && upper.starts_with("VAXIS"))
    if (const auto t = digit(5)) {
      const auto axis = whole(value);
      return axis && set_axis(*t, *axis);
    }
  if (upper.size() == 3 && upper.starts_with("ST"))
    if (const auto k = digit(2); k && *k < 2) {
      const auto type = whole(value);
      return type && set_type(*k, *type);
    }
  if (upper.size() == 7 && upper.starts_with("ST") && upper.substr(3, 3) == "PAR")
    if (const auto k = digit(2); k && *k < 2) {
      if (upper[6] == '4') return set_sill(*k, value);
      if (const auto axis = digit(6)) return set_range(*k, *axis, value);
    }
  return false;
}

double VariogramFitting::model_value(std::size_t direction, double distance) const {
  if (!(distance > 0)) return record_.nugget;
  const auto u = direction_unit(directions_[direction].direction);
  return record_.model().gamma({u[0] * distance, u[1] * distance, u[2] * distance});
}

double VariogramFitting::range_along(std::size_t structure, std::size_t direction) const {
  const auto& a = record_.structures[structure].ranges;
  const auto u = record_.rotation().apply(direction_unit(directions_[direction].direction));
  return 1 / std::hypot(u[0] / a[0], u[1] / a[1], u[2] / a[2]);
}

std::vector<std::pair<double, double>> VariogramFitting::curve(std::size_t direction, double up_to,
                                                               int steps) const {
  std::vector<double> distances;
  for (int i = 0; i <= steps; ++i) distances.push_back(up_to * i / steps);
  for (std::size_t k = 0; k < record_.structures.size(); ++k)
    if (record_.structures[k].type != kNoStructure) {
      const double range = range_along(k, direction);
      if (range < up_to) distances.push_back(range);
    }
  std::sort(distances.begin(), distances.end());
  distances.erase(std::unique(distances.begin(), distances.end()), distances.end());
  std::vector<std::pair<double, double>> points;
  for (const double h : distances) points.emplace_back(h, model_value(direction, h));
  return points;
}

std::vector<FittingHandle> VariogramFitting::handles(double sill_distance) const {
  std::vector<FittingHandle> out;
  out.push_back({FittingHandle::Kind::Nugget, 0, 0, 0.0, record_.nugget});
  double below = record_.nugget;
  for (std::size_t k = 0; k < record_.structures.size(); ++k) {
    if (record_.structures[k].type == kNoStructure) continue;
    below += record_.structures[k].sill;
    out.push_back({FittingHandle::Kind::Sill, k, 0, sill_distance, below});
    for (std::size_t d = 0; d < directions_.size(); ++d) {
      const double range = range_along(k, d);
      out.push_back({FittingHandle::Kind::Range, k, d, range, model_value(d, range)});
    }
  }
  return out;
}

void VariogramFitting::drag(const FittingHandle& handle, double distance, double value) {
  value = std::max(value, 0.0);
  switch (handle.kind) {
    case FittingHandle::Kind::Nugget:
      set_nugget(value);
      return;
    case FittingHandle::Kind::Sill: {
      double below = record_.nugget;
      for (std::size_t k = 0; k < handle.structure; ++k)
        if (record_.structures[k].type != kNoStructure) below += record_.structures[k].sill;
      set_sill(handle.structure, std::max(value - below, 0.0));
      return;
    }
    case FittingHandle::Kind::Range: {
      // 1 / A^2 = sum (u'_j / a_j)^2 along the direction: the axis whose term is the largest takes
      // what the others leave, so that A becomes `distance`; as far as a range of 100 times the
      // largest distance lets it when the other axes alone keep A shorter.
      const double largest = std::max(largest_distance(directions_), 1.0);
      const double target = std::max(distance, largest * 1e-6);
      const auto& a = record_.structures[handle.structure].ranges;
      const auto u = record_.rotation().apply(direction_unit(directions_[handle.direction].direction));
      std::size_t axis = 0;
      for (std::size_t j = 1; j < 3; ++j)
        if (std::abs(u[j]) / a[j] > std::abs(u[axis]) / a[axis]) axis = j;
      double others = 0;
      for (std::size_t j = 0; j < 3; ++j)
        if (j != axis) others += (u[j] / a[j]) * (u[j] / a[j]);
      const double cap = 100 * largest;
      const double left = std::max(1 / (target * target) - others, (u[axis] / cap) * (u[axis] / cap));
      set_range(handle.structure, axis, std::min(std::abs(u[axis]) / std::sqrt(left), cap));
      return;
    }
  }
}

std::optional<std::size_t> nearest_handle(const std::vector<FittingHandle>& handles, double distance,
                                          double value, double pixels_per_distance, double pixels_per_value,
                                          double tolerance) {
  std::optional<std::size_t> nearest;
  double least = tolerance;
  for (std::size_t i = 0; i < handles.size(); ++i) {
    const double apart = std::hypot((handles[i].distance - distance) * pixels_per_distance,
                                    (handles[i].value - value) * pixels_per_value);
    if (apart <= least) least = apart, nearest = i;
  }
  return nearest;
}

}  // namespace platform::dm
