#pragma once
// The path of a desurveyed hole as its samples give it: each sample's X, Y, Z (and bearing A0,
// dip B0) stand at the middle of its interval; between two such middles the values run linearly
// with depth, and beyond the first or last they go on along the line through the two nearest (a
// straight hole is then exact). A hole with one placed sample goes on from it along its bearing and
// dip, or straight down when the hole has none (as a hole without a survey is drilled), so that the
// composites of that sample keep their places along the hole. Bearings turn the short way round
// (359 to 1 passes through 0).
#include <cstddef>
#include <optional>
#include <vector>

namespace platform::dm {

struct TrackPoint {
  double depth = 0;       // the middle of the sample
  double values[5] = {};  // X, Y, Z, A0, B0 (A0, B0 unused when the hole has none)
};

class SampleTrack {
 public:
  // `points` in increasing depth; points without a position are to be left out by the caller.
  // `has_direction`: the points carry the hole's bearing and dip.
  SampleTrack(std::vector<TrackPoint> points, bool has_direction);

  bool empty() const { return points_.empty(); }
  // X, Y, Z, A0, B0 at a depth along the hole; nothing when the track is empty.
  std::optional<TrackPoint> at(double depth) const;

 private:
  std::vector<TrackPoint> points_;  // bearings unwrapped: each within 180 of the one before
  bool has_direction_;
};

}  // namespace platform::dm
