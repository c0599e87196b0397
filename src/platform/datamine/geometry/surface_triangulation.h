#pragma once
// A surface through points and strings at their own heights (surtri's and the design window's
// make-the-dtm): the constrained Delaunay triangulation in plan (constrained_delaunay.h), with every
// segment of a string an edge of the surface, so that a string is a break line the surface follows.
// Closed perimeters may bound it.
#include <cstddef>
#include <vector>

#include "platform/datamine/geometry/constrained_delaunay.h"
#include "platform/datamine/geometry/place_grid.h"
#include "platform/datamine/geometry/wireframe_output.h"

namespace platform::dm {

// Two points nearer than this in plan are one place of the surface: a millimetre in the units of
// the coordinates (metres), the precision surveyed strings and points are kept to. A surface has one
// height at each place, and points a hair apart would only make slivers whose slopes mean nothing.
inline constexpr double kSamePlace = 0.001;

// How far ahead of the point being added a caller that knows its points foresees them
// (SurfaceInput::foresee): far enough for memory to answer meanwhile.
inline constexpr std::size_t kForeseenPoints = 16;

// Collects the points and strings of a surface. A point with an absent (or infinite) coordinate is
// left out (a string runs straight past it); so is a point within kSamePlace in plan of one added
// before, which stands for it (the first one added holds its height), counted.
class SurfaceInput {
 public:
  // `expected`: about how many points will be added, to size the collections once.
  explicit SurfaceInput(std::size_t expected = 0);
  void add_point(const Vector3& point);
  // A string, its points given one by one: begin_string, add_string_point for each in order,
  // end_string. Each segment between them is a break line. It is closed when its last point is at
  // the place of its first, or when `perimeter` and it has three places or more; the segments of a
  // perimeter also bound the surface. A string of one place is a point.
  void begin_string();
  void add_string_point(const Vector3& point);
  void end_string(bool perimeter);
  // A point to be added some way ahead (kForeseenPoints points, say): what finding its place reads
  // is fetched meanwhile. Only for speed; any point, or none, may follow.
  void foresee(const Vector3& point) const { grid_.prefetch(point[0], point[1]); }

  // Whether a perimeter bounds the surface.
  bool has_boundary() const { return has_boundary_; }
  // Says in the command's journal how many points were left out as repeats, if any.
  void note_merged(CommandContext& context) const;
  // The triangulation, triangles anticlockwise in plan, on the side of the perimeters `kept`; its
  // points are those kept, then the points where strings cross. No triangle when fewer than three
  // places do not lie in one line. It takes the points over: called once, when all are added.
  PlanTriangulation surface(KeptSide kept);

 private:
  // The index of the point at the place of `point`, added when there is none yet; none for a point
  // with an absent or infinite coordinate.
  std::size_t place_of(const Vector3& point);

  std::vector<Vector3> points_;
  std::vector<PlanSegment> segments_;
  std::vector<std::size_t> string_places_;  // the places of the string being added
  std::size_t merged_ = 0;
  bool has_boundary_ = false;
  PlaceGrid grid_;
};

}  // namespace platform::dm
