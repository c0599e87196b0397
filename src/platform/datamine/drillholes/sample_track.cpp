#include "platform/datamine/drillholes/sample_track.h"

#include <algorithm>
#include <cmath>

namespace platform::dm {

namespace {
constexpr std::size_t kX = 0, kY = 1, kZ = 2, kBearing = 3, kDip = 4;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
}  // namespace

SampleTrack::SampleTrack(std::vector<TrackPoint> points, bool has_direction)
    : points_(std::move(points)), has_direction_(has_direction) {
  for (std::size_t i = 1; i < points_.size(); ++i) {
    double& bearing = points_[i].values[kBearing];
    const double before = points_[i - 1].values[kBearing];
    bearing = before + std::remainder(bearing - before, 360.0);
  }
}

std::optional<TrackPoint> SampleTrack::at(double depth) const {
  if (points_.empty()) return std::nullopt;
  TrackPoint result;
  result.depth = depth;
  if (points_.size() == 1) {
    // Along the hole from its one point: bearing clockwise from north, dip positive downwards.
    const TrackPoint& p = points_[0];
    std::copy(std::begin(p.values), std::end(p.values), result.values);
    const double along = depth - p.depth;
    if (has_direction_) {
      const double bearing = p.values[kBearing] * kRadiansPerDegree, dip = p.values[kDip] * kRadiansPerDegree;
      result.values[kX] += along * std::cos(dip) * std::sin(bearing);
      result.values[kY] += along * std::cos(dip) * std::cos(bearing);
      result.values[kZ] -= along * std::sin(dip);
    } else {
      result.values[kZ] -= along;
    }
  } else {
    // The pair of neighbouring points around the depth, or the two nearest at either end.
    const auto after = std::upper_bound(points_.begin() + 1, points_.end() - 1, depth,
                                        [](double d, const TrackPoint& p) { return d < p.depth; });
    const auto& a = *(after - 1);
    const auto& b = *after;
    const double span = b.depth - a.depth;
    const double t = span > 0 ? (depth - a.depth) / span : 0;
    for (std::size_t k = 0; k < 5; ++k) result.values[k] = a.values[k] + t * (b.values[k] - a.values[k]);
  }
  double& bearing = result.values[kBearing];
  bearing = std::fmod(bearing, 360.0);
  if (bearing < 0) bearing += 360;
  return result;
}

}  // namespace platform::dm
