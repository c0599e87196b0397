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

#include <algorithm>
#include <cmath>
#include <memory>
#include <queue>
#include <set>

namespace platform::dm {

struct PlanTriangulation::Faces {
  virtual ~Faces() = default;
  virtual std::size_t count() const = 0;
  virtual void for_each_batch(std::size_t batch, const TriangleBatch& each) const = 0;
};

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
// Whether a face lies inside the boundaries: 1 inside, 0 outside, -1 not yet known; and, bit i of
// `boundary_edges`, whether an odd number of boundary segments run along its edge opposite corner i
// (kept by the triangulation without crossings, which does not remember its segments).
struct FaceSide {
  signed char inside = -1;
  unsigned char boundary_edges = 0;
};

using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<VertexPoint, Kernel>;
using FaceBase =
    CGAL::Constrained_triangulation_face_base_2<Kernel,
                                                CGAL::Triangulation_face_base_with_info_2<FaceSide, Kernel>>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// The plain constrained triangulation: segments are edges, and a segment through a point is split
// there, but it keeps no record of which segment an edge belongs to. Segments that cross would be
// split at a new point whose height it cannot tell, so it serves only where none cross.
using Plain = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
// Where segments cross: the "plus" layer remembers which given segment each piece of a split
// segment belongs to, at the cost of a search tree of those pieces.
using Triangulation = CGAL::Constrained_triangulation_plus_2<Plain>;
using Vertex = Triangulation::Vertex_handle;
using Face = Triangulation::Face_handle;
using ConstraintId = Triangulation::Constraint_id;

// Inserts the points in the order of a space-filling curve, each located from the one before, so
// that a point is found in a few steps; returns each point's vertex, for the segments to join
// them (none when there are no segments). The plan points are sorted together with their indexes
// rather than the indexes alone, each point at hand where the sort compares it: the same order,
// without a reach into the points for every comparison.
template <class Any>
std::vector<Vertex> insert_points(Any& triangulation, const std::vector<std::array<double, 3>>& points,
                                  const std::vector<PlanSegment>& segments) {
  using Indexed = std::pair<Plan, std::size_t>;
  std::vector<Indexed> order;
  order.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) order.emplace_back(Plan(points[i][0], points[i][1]), i);
  CGAL::spatial_sort(
      order.begin(), order.end(),
      CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::First_of_pair_property_map<Indexed>>());
  std::vector<Vertex> vertices(segments.empty() ? 0 : points.size());
  Face hint;
  for (const auto& [plan, i] : order) {
    const auto vertex = triangulation.insert(plan, hint);
    if (vertex->info().index == kNoIndex) vertex->info().index = i;
    if (!vertices.empty()) vertices[i] = vertex;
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
// across the edges, turning from one side to the other at each edge where `crosses(face, i)`.
template <class Any, class Crosses>
void mark_sides(Any& triangulation, Crosses crosses) {
  std::queue<Face> waiting;
  triangulation.infinite_face()->info().inside = 0;
  waiting.push(triangulation.infinite_face());
  while (!waiting.empty()) {
    const Face face = waiting.front();
    waiting.pop();
    for (int i = 0; i < 3; ++i) {
      const Face next = face->neighbor(i);
      if (next->info().inside != -1) continue;
      next->info().inside = static_cast<signed char>(face->info().inside ^ (crosses(face, i) ? 1 : 0));
      waiting.push(next);
    }
  }
}

// A triangulation and the faces it keeps: every finite face when everywhere, those mark_sides
// marked on the side kept otherwise; none when the points lie in one line (or are fewer than three).
template <class Any>
struct KeptFaces final : PlanTriangulation::Faces {
  Any triangulation;
  KeptSide kept = KeptSide::everywhere;
  std::size_t kept_count = 0;

  bool keeps(Face face) const {
    return kept == KeptSide::everywhere ||
           face->info().inside == (kept == KeptSide::inside_boundaries ? 1 : 0);
  }
  // Counts the faces kept on the side `side`, once marked.
  void count_kept(KeptSide side) {
    kept = side;
    kept_count = 0;
    if (triangulation.dimension() < 2) return;
    if (kept == KeptSide::everywhere) {
      kept_count = triangulation.number_of_faces();
      return;
    }
    for (auto face = triangulation.finite_faces_begin(); face != triangulation.finite_faces_end(); ++face)
      if (keeps(face)) ++kept_count;
  }
  std::size_t count() const override { return kept_count; }
  void for_each_batch(std::size_t batch, const TriangleBatch& each) const override {
    if (kept_count == 0) return;
    std::vector<PlanTriangle> triangles;
    triangles.reserve(std::min(batch, kept_count));
    for (auto face = triangulation.finite_faces_begin(); face != triangulation.finite_faces_end(); ++face) {
      if (!keeps(face)) continue;
      triangles.push_back(
          {face->vertex(0)->info().index, face->vertex(1)->info().index, face->vertex(2)->info().index});
      if (triangles.size() == batch) {
        each(triangles);
        triangles.clear();
      }
    }
    if (!triangles.empty()) each(triangles);
  }
};

// Follows the segment from `from` to `to` along the constrained edges of the plain triangulation,
// through the points that lie exactly on it, flipping each edge's boundary parity when `boundary`.
// False when the segment is not such a chain of edges: it crossed another, which bent it through
// a point made or found where they cross.
bool follow_segment(Plain& triangulation, Vertex from, Vertex to, bool boundary) {
  const auto flip_parity = [&](Face face, int i) {
    if (!boundary) return;
    face->info().boundary_edges ^= static_cast<unsigned char>(1u << i);
    const Face other = face->neighbor(i);
    const int j = triangulation.mirror_index(face, i);
    other->info().boundary_edges ^= static_cast<unsigned char>(1u << j);
  };
  Vertex at = from;
  while (at != to) {
    Face face;
    int i = 0;
    if (triangulation.is_edge(at, to, face, i)) {
      if (!face->is_constrained(i)) return false;
      flip_parity(face, i);
      return true;
    }
    // The next point along: the neighbour joined by a constrained edge that lies on the segment
    // between here and `to` (at most one can: edges do not overlap).
    Vertex next;
    auto edge = triangulation.incident_edges(at);
    const auto done = edge;
    do {
      const Face f = edge->first;
      const int k = edge->second;
      const Vertex a = f->vertex(Plain::cw(k)), b = f->vertex(Plain::ccw(k));
      const Vertex other = a == at ? b : a;
      if (f->is_constrained(k) && !triangulation.is_infinite(other) &&
          CGAL::collinear(at->point(), other->point(), to->point()) &&
          CGAL::collinear_are_strictly_ordered_along_line(at->point(), other->point(), to->point())) {
        next = other;
        flip_parity(f, k);
        break;
      }
    } while (++edge != done);
    if (next == Vertex()) return false;
    at = next;
  }
  return true;
}

// The triangulation with the plain constrained triangulation, when no two segments cross (which
// it finds out by inserting them): none otherwise, and the tracking one starts afresh.
std::unique_ptr<KeptFaces<Plain>> faces_without_crossings(const std::vector<std::array<double, 3>>& points,
                                                          const std::vector<PlanSegment>& segments,
                                                          KeptSide kept) {
  auto faces = std::make_unique<KeptFaces<Plain>>();
  auto& triangulation = faces->triangulation;
  const auto vertices = insert_points(triangulation, points, segments);
  if (triangulation.dimension() < 2) return faces;
  const auto placed = triangulation.number_of_vertices();
  for (const auto& segment : segments) {
    if (vertices[segment.from] == vertices[segment.to]) continue;
    triangulation.insert_constraint(vertices[segment.from], vertices[segment.to]);
    if (triangulation.number_of_vertices() != placed) return nullptr;  // it crossed one before
  }
  for (const auto& segment : segments)
    if (vertices[segment.from] != vertices[segment.to] &&
        !follow_segment(triangulation, vertices[segment.from], vertices[segment.to], segment.boundary))
      return nullptr;
  if (kept != KeptSide::everywhere)
    mark_sides(triangulation,
               [](Face face, int i) { return ((face->info().boundary_edges >> i) & 1u) != 0; });
  faces->count_kept(kept);
  return faces;
}

// The triangulation with the one that tracks each segment through the points where it crosses
// others, adding those points to `points`.
std::unique_ptr<KeptFaces<Triangulation>> faces_with_crossings(const std::vector<PlanSegment>& segments,
                                                               KeptSide kept,
                                                               std::vector<std::array<double, 3>>& points) {
  auto faces = std::make_unique<KeptFaces<Triangulation>>();
  auto& triangulation = faces->triangulation;
  const auto vertices = insert_points(triangulation, points, segments);
  std::vector<InsertedSegment> inserted;
  std::set<ConstraintId> boundaries;
  for (const auto& segment : segments) {
    if (vertices[segment.from] == vertices[segment.to]) continue;
    const auto id = triangulation.insert_constraint(vertices[segment.from], vertices[segment.to]);
    inserted.push_back({id, &segment});
    if (segment.boundary) boundaries.insert(id);
  }
  add_crossing_points(triangulation, inserted, points);
  if (triangulation.dimension() == 2 && kept != KeptSide::everywhere)
    mark_sides(triangulation,
               [&](Face face, int i) { return crosses_boundary(triangulation, face, i, boundaries); });
  faces->count_kept(kept);
  return faces;
}

}  // namespace

PlanTriangulation::PlanTriangulation() = default;
PlanTriangulation::~PlanTriangulation() = default;
PlanTriangulation::PlanTriangulation(PlanTriangulation&&) noexcept = default;
PlanTriangulation& PlanTriangulation::operator=(PlanTriangulation&&) noexcept = default;

std::size_t PlanTriangulation::triangle_count() const {
  return faces_ ? faces_->count() : 0;
}

void PlanTriangulation::for_each_batch(std::size_t batch, const TriangleBatch& each) const {
  if (faces_) faces_->for_each_batch(std::max<std::size_t>(batch, 1), each);
}

std::vector<PlanTriangle> PlanTriangulation::triangles() const {
  std::vector<PlanTriangle> all;
  all.reserve(triangle_count());
  for_each_batch(triangle_count(), [&](std::span<const PlanTriangle> batch) {
    all.insert(all.end(), batch.begin(), batch.end());
  });
  return all;
}

PlanTriangulation constrained_delaunay(std::vector<std::array<double, 3>> points,
                                       const std::vector<PlanSegment>& segments, KeptSide kept) {
  PlanTriangulation result;
  result.faces_ = faces_without_crossings(points, segments, kept);
  if (!result.faces_) result.faces_ = faces_with_crossings(segments, kept, points);
  result.points = std::move(points);
  return result;
}

}  // namespace platform::dm
