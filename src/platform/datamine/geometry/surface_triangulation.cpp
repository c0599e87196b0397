#include "platform/datamine/geometry/surface_triangulation.h"

#include <cmath>
#include <string>

namespace platform::dm {

namespace {

constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

}  // namespace

SurfaceInput::SurfaceInput(std::size_t expected) : grid_(kSamePlace, expected) {
  points_.reserve(expected);
  segments_.reserve(expected);
}

std::size_t SurfaceInput::place_of(const Vector3& point) {
  for (double coordinate : point)
    if (is_absent(coordinate) || !std::isfinite(coordinate)) return kNoPlace;
  const auto held = grid_.find_or_add(point[0], point[1], points_, points_.size());
  if (held != PlaceGrid::kNone) {
    ++merged_;
    return held;
  }
  points_.push_back(point);
  return points_.size() - 1;
}

void SurfaceInput::add_point(const Vector3& point) {
  place_of(point);
}

void SurfaceInput::begin_string() {
  string_places_.clear();
}

void SurfaceInput::add_string_point(const Vector3& point) {
  const auto place = place_of(point);
  if (place != kNoPlace && (string_places_.empty() || string_places_.back() != place))
    string_places_.push_back(place);
}

void SurfaceInput::end_string(bool perimeter) {
  auto& places = string_places_;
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

PlanTriangulation SurfaceInput::surface(KeptSide kept) {
  grid_ = PlaceGrid(kSamePlace, 0);  // no more points come: its memory goes to the triangulation
  auto triangulation = constrained_delaunay(std::move(points_), segments_, kept);
  segments_ = {};
  return triangulation;
}

}  // namespace platform::dm
