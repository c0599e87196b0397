#include "shared/reef_solid_columns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "base/drives.h"
#include "platform/datamine/table_file.h"
#include "shared/shared_state.h"

namespace {

using platform::dm::is_absent;
using platform::dm::Table;

// Beyond this many columns the lines are drawn through every k-th column's centres only, each then
// standing for k x k columns: the figures stay a fair measure of what a prototype leaves out.
constexpr double kMostColumns = 1e6;

struct Point {
  double x = 0, y = 0, z = 0;
};
using Triangle = std::array<Point, 3>;

Table read_fields(const std::string& file, const std::vector<std::string>& names) {
  const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + file));
  std::vector<std::size_t> fields;
  for (const std::string& name : names) {
    const int f = in.find(name);
    if (f < 0) throw std::runtime_error(file + " has no field " + name);
    fields.push_back(static_cast<std::size_t>(f));
  }
  return in.read_all(fields);
}

// The triangles of a wireframe, those of one WFVALUE when it is given.
std::vector<Triangle> read_triangles(const std::string& triangles, const std::string& points,
                                     std::optional<double> wfvalue) {
  const Table pt = read_fields(points, {"PID", "XP", "YP", "ZP"});
  std::unordered_map<long long, Point> by_id;
  for (std::size_t r = 0; r < pt.rows(); ++r)
    by_id[std::llround(pt.number(0, r))] = {pt.number(1, r), pt.number(2, r), pt.number(3, r)};
  std::vector<std::string> names{"PID1", "PID2", "PID3"};
  if (wfvalue) names.push_back("WFVALUE");
  const Table tr = read_fields(triangles, names);
  std::vector<Triangle> out;
  for (std::size_t r = 0; r < tr.rows(); ++r) {
    if (wfvalue && std::abs(tr.number(3, r) - *wfvalue) > 1e-6) continue;
    Triangle t;
    bool known = true;
    for (std::size_t k = 0; k < 3 && known; ++k) {
      const auto at = by_id.find(std::llround(tr.number(k, r)));
      known = at != by_id.end();
      if (known) t[k] = at->second;
    }
    if (known) out.push_back(t);
  }
  return out;
}

// The closed strings of a perimeter, each its points in file order.
using Ring = std::vector<std::array<double, 2>>;
std::vector<Ring> read_rings(const ReefSolid& solid) {
  std::vector<std::string> names{"XP", "YP", "PVALUE"};
  if (solid.perimeter_records) names.push_back(solid.perimeter_records->first);
  const Table per = read_fields(solid.perimeter, names);
  std::map<std::string, std::size_t> ring_of;
  std::vector<Ring> rings;
  for (std::size_t r = 0; r < per.rows(); ++r) {
    if (solid.perimeter_records && std::abs(per.number(3, r) - solid.perimeter_records->second) > 1e-6)
      continue;
    const double x = per.number(0, r), y = per.number(1, r);
    if (is_absent(x) || is_absent(y)) continue;
    const auto [at, added] = ring_of.emplace(per.value_text(2, r), rings.size());
    if (added) rings.emplace_back();
    rings[at->second].push_back({x, y});
  }
  return rings;
}

// The Z where the vertical through (x, y) meets the triangle's plane, when it passes through the
// triangle in plan (its edges and corners included); a triangle standing upright is met by none.
std::optional<double> crossing(const Triangle& t, double x, double y) {
  const double area = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
  if (std::abs(area) < 1e-12) return std::nullopt;
  const double w1 = ((x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (y - t[0].y)) / area;
  const double w2 = ((t[1].x - t[0].x) * (y - t[0].y) - (x - t[0].x) * (t[1].y - t[0].y)) / area;
  const double w0 = 1 - w1 - w2;
  constexpr double kEdge = -1e-9;
  if (w0 < kEdge || w1 < kEdge || w2 < kEdge) return std::nullopt;
  return w0 * t[0].z + w1 * t[1].z + w2 * t[2].z;
}

// The columns of the box's plan lattice over the region [min, max] in X and Y.
struct Lattice {
  double x0 = 0, y0 = 0, dx = 1, dy = 1;
  long i0 = 0, j0 = 0, ni = 0, nj = 0;
  double x(long i) const { return x0 + (static_cast<double>(i0 + i) + 0.5) * dx; }
  double y(long j) const { return y0 + (static_cast<double>(j0 + j) + 0.5) * dy; }
  // The columns whose centres lie within [low, high] along X (index range, end excluded).
  std::pair<long, long> columns_x(double low, double high) const {
    return {std::max(0L, static_cast<long>(std::ceil((low - x0) / dx - 0.5)) - i0),
            std::min(ni, static_cast<long>(std::floor((high - x0) / dx - 0.5)) - i0 + 1)};
  }
  std::pair<long, long> columns_y(double low, double high) const {
    return {std::max(0L, static_cast<long>(std::ceil((low - y0) / dy - 0.5)) - j0),
            std::min(nj, static_cast<long>(std::floor((high - y0) / dy - 0.5)) - j0 + 1)};
  }
};

Lattice lattice_over(const PrototypeBox& box, double min_x, double max_x, double min_y, double max_y) {
  Lattice l{box.origin[0], box.origin[1], box.cell[0], box.cell[1]};
  const auto span = [](double low, double high, double origin, double size, long& first, long& count) {
    first = static_cast<long>(std::floor((low - origin) / size));
    count = std::max(0L, static_cast<long>(std::ceil((high - origin) / size)) - first);
  };
  span(min_x, max_x, l.x0, l.dx, l.i0, l.ni);
  span(min_y, max_y, l.y0, l.dy, l.j0, l.nj);
  const double columns = static_cast<double>(l.ni) * static_cast<double>(l.nj);
  if (columns > kMostColumns) {
    const double k = std::ceil(std::sqrt(columns / kMostColumns));
    l.dx *= k;
    l.dy *= k;
    span(min_x, max_x, l.x0, l.dx, l.i0, l.ni);
    span(min_y, max_y, l.y0, l.dy, l.j0, l.nj);
  }
  return l;
}

// Whether each column's centre lies inside one of the rings (even-odd within a ring), row by row from
// where the rings' edges cross the row.
std::vector<bool> inside_rings(const Lattice& l, const std::vector<Ring>& rings) {
  std::vector<bool> inside(static_cast<std::size_t>(l.ni * l.nj), false);
  std::vector<double> crossings;
  for (long j = 0; j < l.nj; ++j) {
    const double y = l.y(j);
    for (const Ring& ring : rings) {
      crossings.clear();
      for (std::size_t k = 0; k < ring.size(); ++k) {
        const auto& a = ring[k];
        const auto& b = ring[(k + 1) % ring.size()];
        if ((a[1] <= y) != (b[1] <= y))
          crossings.push_back(a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1]));
      }
      std::sort(crossings.begin(), crossings.end());
      for (long i = 0; i < l.ni; ++i) {
        const auto before = std::lower_bound(crossings.begin(), crossings.end(), l.x(i)) - crossings.begin();
        if (before % 2 == 1) inside[static_cast<std::size_t>(j * l.ni + i)] = true;
      }
    }
  }
  return inside;
}

// The heights where each column's line meets the triangles (pushed per column).
void add_crossings(const Lattice& l, const std::vector<Triangle>& triangles,
                   std::vector<std::vector<double>>& heights) {
  for (const Triangle& t : triangles) {
    const auto [min_x, max_x] = std::minmax({t[0].x, t[1].x, t[2].x});
    const auto [min_y, max_y] = std::minmax({t[0].y, t[1].y, t[2].y});
    const auto [i_from, i_to] = l.columns_x(min_x, max_x);
    const auto [j_from, j_to] = l.columns_y(min_y, max_y);
    for (long j = j_from; j < j_to; ++j)
      for (long i = i_from; i < i_to; ++i)
        if (const auto z = crossing(t, l.x(i), l.y(j)))
          heights[static_cast<std::size_t>(j * l.ni + i)].push_back(*z);
  }
}

// A line through a corner or an edge shared by several triangles of one surface meets each of them
// at the same height: that is one crossing of the surface.
void sort_and_join(std::vector<double>& heights) {
  std::sort(heights.begin(), heights.end());
  heights.erase(
      std::unique(heights.begin(), heights.end(),
                  [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a)); }),
      heights.end());
}

}  // namespace

std::optional<ReefOutside> solid_outside(const ReefSolid& solid, const PrototypeBox& box) {
  try {
    const std::vector<Triangle> triangles = read_triangles(solid.triangles, solid.points, solid.wfvalue);
    const std::vector<Ring> rings = read_rings(solid);
    std::vector<Triangle> surface;
    if (!solid.surface_triangles.empty())
      surface = read_triangles(solid.surface_triangles, solid.surface_points, std::nullopt);
    ReefOutside outside;
    if (triangles.empty() || rings.empty()) return outside;

    // The plan the reef can lie in: the solid's, within the perimeter's.
    double min_x = INFINITY, max_x = -INFINITY, min_y = INFINITY, max_y = -INFINITY;
    for (const Triangle& t : triangles)
      for (const Point& p : t) {
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
      }
    double ring_min_x = INFINITY, ring_max_x = -INFINITY, ring_min_y = INFINITY, ring_max_y = -INFINITY;
    for (const Ring& ring : rings)
      for (const auto& p : ring) {
        ring_min_x = std::min(ring_min_x, p[0]), ring_max_x = std::max(ring_max_x, p[0]);
        ring_min_y = std::min(ring_min_y, p[1]), ring_max_y = std::max(ring_max_y, p[1]);
      }
    min_x = std::max(min_x, ring_min_x), max_x = std::min(max_x, ring_max_x);
    min_y = std::max(min_y, ring_min_y), max_y = std::min(max_y, ring_max_y);
    if (!(min_x < max_x && min_y < max_y) || !(box.cell[0] > 0 && box.cell[1] > 0)) return outside;

    const Lattice l = lattice_over(box, min_x, max_x, min_y, max_y);
    const std::vector<bool> inside = inside_rings(l, rings);
    std::vector<std::vector<double>> heights(inside.size()), surface_heights;
    add_crossings(l, triangles, heights);
    if (!surface.empty()) {
      surface_heights.resize(inside.size());
      add_crossings(l, surface, surface_heights);
    }

    const double area = l.dx * l.dy;
    for (long j = 0; j < l.nj; ++j)
      for (long i = 0; i < l.ni; ++i) {
        const auto c = static_cast<std::size_t>(j * l.ni + i);
        if (!inside[c]) continue;
        std::vector<double>& z = heights[c];
        sort_and_join(z);
        // The highest surface over the column, where the surface reaches it.
        const double ceiling = surface_heights.empty() || surface_heights[c].empty()
                                   ? INFINITY
                                   : *std::max_element(surface_heights[c].begin(), surface_heights[c].end());
        const double x = l.x(i), y = l.y(j);
        for (std::size_t k = 0; k + 1 < z.size(); k += 2) {
          const double low = z[k], high = std::min(z[k + 1], ceiling);
          if (!(high > low)) continue;
          outside.reef += area * (high - low);
          outside.beyond[2][0] += area * std::max(0.0, std::min(high, box.low(2)) - low);
          outside.beyond[2][1] += area * std::max(0.0, high - std::max(low, box.high(2)));
          const double levels = area * std::max(0.0, std::min(high, box.high(2)) - std::max(low, box.low(2)));
          if (x < box.low(0))
            outside.beyond[0][0] += levels;
          else if (x > box.high(0))
            outside.beyond[0][1] += levels;
          else if (y < box.low(1))
            outside.beyond[1][0] += levels;
          else if (y > box.high(1))
            outside.beyond[1][1] += levels;
        }
      }
    return outside;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
