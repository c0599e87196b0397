#include "platform/datamine/geometry/constrained_delaunay.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_face_base_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

#include <cmath>
#include <numeric>
#include <queue>
#include <set>

namespace platform::dm {

namespace {

// Exact predicates (every in-circle and orientation test decided exactly), coordinates in doubles:
// crossing points are rounded to doubles, which the triangulation then takes exactly as they are.
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Plan = Kernel::Point_2;

// The index of a vertex's point; a vertex the triangulation made where segments cross has none
// until the crossing points are numbered.
constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
struct VertexPoint {
  std::size_t index = kNoIndex;
};
// Whether a face lies inside the boundaries: 1 inside, 0 outside, -1 not yet known.
struct FaceSide {
  int inside = -1;
};

using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<VertexPoint, Kernel>;
using FaceBase =
    CGAL::Constrained_triangulation_face_base_2<Kernel,
                                                CGAL::Triangulation_face_base_with_info_2<FaceSide, Kernel>>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Constrained segments may cross (Exact_predicates_tag); the "plus" layer remembers which given
// segment each piece of a split segment belongs to.
using Triangulation = CGAL::Constrained_triangulation_plus_2<
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>>;
using Vertex = Triangulation::Vertex_handle;
using Face = Triangulation::Face_handle;
using ConstraintId = Triangulation::Constraint_id;

// Inserts the points in the order of a space-filling curve, each located from the one before, so
// that a point is found in a few steps; returns each point's vertex.
std::vector<Vertex> insert_points(Triangulation& triangulation,
                                  const std::vector<std::array<double, 3>>& points) {
  std::vector<Plan> plan;
  plan.reserve(points.size());
  for (const auto& p : points) plan.emplace_back(p[0], p[1]);
  std::vector<std::size_t> order(points.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  using SortTraits = CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::Pointer_property_map<Plan>::type>;
  CGAL::spatial_sort(order.begin(), order.end(), SortTraits(CGAL::make_property_map(plan)));
  std::vector<Vertex> vertices(points.size());
  Face hint;
  for (auto i : order) {
    const auto vertex = triangulation.insert(plan[i], hint);
    if (vertex->info().index == kNoIndex) vertex->info().index = i;
    vertices[i] = vertex;
    hint = vertex->face();
  }
  return vertices;
}

struct InsertedSegment {
  ConstraintId id;
  const PlanSegment* segment;
};

// Numbers the points the triangulation made where segments cross, after the points given, each at
// the mean of the heights of the segments through it there.
void add_crossing_points(const Triangulation& triangulation, const std::vector<InsertedSegment>& inserted,
                         std::vector<std::array<double, 3>>& points) {
  const std::size_t given = points.size();
  std::vector<double> height_sum;
  std::vector<int> heights;
  for (const auto& [id, segment] : inserted) {
    const auto a = points[segment->from], b = points[segment->to];  // copies: points grows below
    const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
    for (auto v = triangulation.vertices_in_constraint_begin(id);
         v != triangulation.vertices_in_constraint_end(id); ++v) {
      auto& index = (*v)->info().index;
      if (index == kNoIndex) {
        index = points.size();
        points.push_back({(*v)->point().x(), (*v)->point().y(), 0.0});
        height_sum.push_back(0.0);
        heights.push_back(0);
      }
      if (index < given) continue;
      const auto p = points[index];
      const double along = std::hypot(p[0] - a[0], p[1] - a[1]) / length;
      height_sum[index - given] += a[2] + along * (b[2] - a[2]);
      ++heights[index - given];
    }
  }
  for (std::size_t k = 0; k < height_sum.size(); ++k) points[given + k][2] = height_sum[k] / heights[k];
}

// Whether crossing the constrained edge of `face` opposite its corner `i` crosses the boundaries:
// an odd number of boundary segments run along it.
bool crosses_boundary(const Triangulation& triangulation, Face face, int i,
                      const std::set<ConstraintId>& boundaries) {
  if (!face->is_constrained(i)) return false;
  const Vertex a = face->vertex(Triangulation::cw(i)), b = face->vertex(Triangulation::ccw(i));
  bool odd = false;
  for (auto c = triangulation.contexts_begin(a, b); c != triangulation.contexts_end(a, b); ++c)
    if (boundaries.count(c->id()) > 0) odd = !odd;
  return odd;
}

// Marks every face inside or outside the boundaries, walking out from beyond the points (outside)
// across the edges, turning from one side to the other at each boundary crossed.
void mark_sides(Triangulation& triangulation, const std::set<ConstraintId>& boundaries) {
  std::queue<Face> waiting;
  triangulation.infinite_face()->info().inside = 0;
  waiting.push(triangulation.infinite_face());
  while (!waiting.empty()) {
    const Face face = waiting.front();
    waiting.pop();
    for (int i = 0; i < 3; ++i) {
      const Face next = face->neighbor(i);
      if (next->info().inside != -1) continue;
      next->info().inside =
          face->info().inside ^ (crosses_boundary(triangulation, face, i, boundaries) ? 1 : 0);
      waiting.push(next);
    }
  }
}

}  // namespace

PlanTriangulation constrained_delaunay(const std::vector<std::array<double, 3>>& points,
                                       const std::vector<PlanSegment>& segments, KeptSide kept) {
  PlanTriangulation result;
  result.points = points;
  Triangulation triangulation;
  const auto vertices = insert_points(triangulation, points);
  std::vector<InsertedSegment> inserted;
  std::set<ConstraintId> boundaries;
  for (const auto& segment : segments) {
    if (vertices[segment.from] == vertices[segment.to]) continue;
    const auto id = triangulation.insert_constraint(vertices[segment.from], vertices[segment.to]);
    inserted.push_back({id, &segment});
    if (segment.boundary) boundaries.insert(id);
  }
  add_crossing_points(triangulation, inserted, result.points);
  if (triangulation.dimension() < 2) return result;

  if (kept != KeptSide::everywhere) mark_sides(triangulation, boundaries);
  const int wanted = kept == KeptSide::inside_boundaries ? 1 : 0;
  for (auto face = triangulation.finite_faces_begin(); face != triangulation.finite_faces_end(); ++face) {
    if (kept != KeptSide::everywhere && face->info().inside != wanted) continue;
    result.triangles.push_back(
        {face->vertex(0)->info().index, face->vertex(1)->info().index, face->vertex(2)->info().index});
  }
  return result;
}

}  // namespace platform::dm
