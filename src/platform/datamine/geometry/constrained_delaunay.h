#pragma once
// The constrained Delaunay triangulation in plan of points that carry heights: given segments
// between the points are edges of the triangulation (break lines), and the triangles elsewhere are
// Delaunay ones. Segments that cross are split where they cross, at a new point. Some segments may
// be boundaries: closed perimeters that keep the triangles on one side of them.
//
// CGAL carries out the triangulation; this is the only unit that includes it, as its headers are
// heavy to compile.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform::dm {

// A segment from point `from` to point `to`, an edge of the triangulation; a boundary segment is
// also part of a closed perimeter that bounds it.
struct PlanSegment {
  std::size_t from = 0;
  std::size_t to = 0;
  bool boundary = false;
};

// Which triangles the boundaries keep. A triangle is inside when a path from it to beyond every
// point crosses boundary segments an odd number of times (the even-odd rule: a perimeter inside
// another is a hole in it, one inside that hole an island).
enum class KeptSide { everywhere, inside_boundaries, outside_boundaries };

// A triangle: indexes into the points, anticlockwise in plan.
using PlanTriangle = std::array<std::size_t, 3>;
// Takes consecutive triangles of a triangulation, a batch at a time.
using TriangleBatch = std::function<void(std::span<const PlanTriangle>)>;

// The triangulation made: its points, and its triangles told a batch at a time from the
// triangulation itself, so that a surface of millions of triangles is never held twice.
class PlanTriangulation {
 public:
  PlanTriangulation();
  ~PlanTriangulation();
  PlanTriangulation(PlanTriangulation&&) noexcept;
  PlanTriangulation& operator=(PlanTriangulation&&) noexcept;

  // The points given, then the crossing points, each at its height (see constrained_delaunay).
  std::vector<std::array<double, 3>> points;

  std::size_t triangle_count() const;
  // Gives `each` the triangles in order, up to `batch` at a time.
  void for_each_batch(std::size_t batch, const TriangleBatch& each) const;
  // All the triangles at once.
  std::vector<PlanTriangle> triangles() const;

  struct Faces;  // the triangulation and the faces it keeps

 private:
  friend PlanTriangulation constrained_delaunay(std::vector<std::array<double, 3>> points,
                                                const std::vector<PlanSegment>& segments, KeptSide kept);
  std::unique_ptr<const Faces> faces_;
};

// The triangulation of `points` (X, Y, Z; no two at one X, Y) with every segment as an edge: over
// the convex hull of the points, less the triangles `kept` leaves out. Where two segments cross,
// the crossing point takes the mean of the heights the two segments have there, each height
// interpolated along its segment by plan distance (a string crossing another meets it halfway
// between their heights; three or more through one point, the mean of all). A point that a
// segment passes over keeps its own height. Fewer than three points, or all in one line, give no
// triangle.
PlanTriangulation constrained_delaunay(std::vector<std::array<double, 3>> points,
                                       const std::vector<PlanSegment>& segments, KeptSide kept);

}  // namespace platform::dm
