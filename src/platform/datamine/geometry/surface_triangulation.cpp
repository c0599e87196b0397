#include "platform/datamine/geometry/surface_triangulation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::dm {

namespace {

constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

// The column or row of the square of side kSamePlace that a coordinate lies in (kept within the
// range of the integer, far beyond any real coordinate).
std::int64_t square(double coordinate) {
  return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / kSamePlace), -1e18, 1e18));
}

std::uint64_t square_key(std::int64_t column, std::int64_t row) {
  return static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(row);
}

}  // namespace

std::size_t SurfaceInput::place_of(const Vector3& point) {
  for (double coordinate : point)
    if (is_absent(coordinate) || !std::isfinite(coordinate)) return kNoPlace;
  const auto column = square(point[0]), row = square(point[1]);
  for (std::int64_t dc = -1; dc <= 1; ++dc)
    for (std::int64_t dr = -1; dr <= 1; ++dr) {
      const auto [first, last] = grid_.equal_range(square_key(column + dc, row + dr));
      for (auto found = first; found != last; ++found) {
        const auto& held = points_[found->second];
        if (std::hypot(held[0] - point[0], held[1] - point[1]) < kSamePlace) {
          ++merged_;
          return found->second;
        }
      }
    }
  grid_.emplace(square_key(column, row), points_.size());
  points_.push_back(point);
  return points_.size() - 1;
}

void SurfaceInput::add_point(const Vector3& point) {
  place_of(point);
}

void SurfaceInput::add_string(const std::vector<Vector3>& points, bool perimeter) {
  std::vector<std::size_t> places;
  for (const auto& point : points) {
    const auto place = place_of(point);
    if (place != kNoPlace && (places.empty() || places.back() != place)) places.push_back(place);
  }
  const bool closed = places.size() > 2 && places.front() == places.back();
  const std::size_t around = closed ? places.size() - 1 : places.size();
  const bool boundary = perimeter && around >= 3;
  if (boundary && !closed) places.push_back(places.front());
  has_boundary_ = has_boundary_ || boundary;
  for (std::size_t k = 1; k < places.size(); ++k) segments_.push_back({places[k - 1], places[k], boundary});
}

void SurfaceInput::note_merged(CommandContext& context) const {
  if (merged_ > 0)
    context.note(
        std::to_string(merged_) +
        " points lie within 0.001 in plan of an earlier point: left out, the earlier one's height kept");
}

BuiltWireframe SurfaceInput::surface(KeptSide kept) const {
  auto triangulation = constrained_delaunay(points_, segments_, kept);
  BuiltWireframe surface;
  surface.triangles = std::move(triangulation.triangles);
  if (!surface.triangles.empty()) surface.points = std::move(triangulation.points);
  return surface;
}

}  // namespace platform::dm
