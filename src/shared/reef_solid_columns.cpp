#include "shared/reef_solid_columns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine/command_context.h"
#include "platform/datamine/geometry/perimeter_file.h"
#include "platform/datamine/geometry/plan_polygon.h"
#include "platform/datamine/table_file.h"
#include "shared/listed_words.h"
#include "shared/shared_state.h"

namespace {

using platform::dm::PlanPolygon;
using platform::dm::Table;

// Beyond this many columns the lines are drawn through every k-th column's centres only, each then
// standing for k x k columns: the figures stay a fair measure of what a prototype leaves out.
constexpr double kMostColumns = 1e6;

struct Point {
  double x = 0, y = 0, z = 0;
};
using Triangle = std::array<Point, 3>;

// Why a check cannot be made: what was missing, as the message tells it.
struct NotMade {
  std::string what;
};

Table read_fields(const std::string& file, const std::vector<std::string>& names) {
  std::optional<platform::dm::TableFileReader> in;
  try {
    in.emplace(base::resolve(g_project_dir + "\\" + file));
  } catch (const std::exception&) {
    throw NotMade{shown_file_name(file) + " cannot be read"};
  }
  std::vector<std::size_t> fields;
  for (const std::string& name : names) {
    const int f = in->find(name);
    if (f < 0) throw NotMade{shown_file_name(file) + " has no field " + name};
    fields.push_back(static_cast<std::size_t>(f));
  }
  return in->read_all(fields);
}

// The triangles of a wireframe, those of one WFVALUE when it is given. A point without a number in
// PID, XP, YP or ZP places nothing: a triangle with a corner no point places is skipped, and counted
// in `unplaced`.
std::vector<Triangle> read_triangles(const std::string& triangles, const std::string& points,
                                     std::optional<double> wfvalue, std::size_t& unplaced) {
  const Table pt = read_fields(points, {"PID", "XP", "YP", "ZP"});
  std::unordered_map<long long, Point> by_id;
  for (std::size_t r = 0; r < pt.rows(); ++r) {
    const Point p{pt.number(1, r), pt.number(2, r), pt.number(3, r)};
    if (!no_value(pt.number(0, r)) && !no_value(p.x) && !no_value(p.y) && !no_value(p.z))
      by_id[std::llround(pt.number(0, r))] = p;
  }
  std::vector<std::string> names{"PID1", "PID2", "PID3"};
  if (wfvalue) names.push_back("WFVALUE");
  const Table tr = read_fields(triangles, names);
  std::vector<Triangle> out;
  for (std::size_t r = 0; r < tr.rows(); ++r) {
    if (wfvalue && std::abs(tr.number(3, r) - *wfvalue) > 1e-6) continue;
    Triangle t;
    bool known = true;
    for (std::size_t k = 0; k < 3 && known; ++k) {
      const double id = tr.number(k, r);
      const auto at = no_value(id) ? by_id.end() : by_id.find(std::llround(id));
      known = at != by_id.end();
      if (known) t[k] = at->second;
    }
    if (known)
      out.push_back(t);
    else
      ++unplaced;
  }
  return out;
}

// "2 triangles of reef_tr (WFVALUE 41) with a corner that reef_pt does not place (...)"
std::string unplaced_text(std::size_t count, const std::string& triangles, const std::string& points) {
  return counted(count, "triangle") + " of " + triangles + " with a corner that " + shown_file_name(points) +
         " does not place (no such point, or one without PID, XP, YP or ZP)";
}

// "reef_tr (WFVALUE 41)"
std::string triangles_named(const std::string& triangles, std::optional<double> wfvalue) {
  return shown_file_name(triangles) + (wfvalue ? " (WFVALUE " + base::number_text(*wfvalue) + ")" : "");
}

// " with DOM 1": the records of the perimeter file the check reads, when not all.
std::string records_named(const ReefSolid& solid) {
  return solid.perimeter_records ? " with " + solid.perimeter_records->first + " " +
                                       base::number_text(solid.perimeter_records->second)
                                 : "";
}

// The perimeters as the package's commands read them and test a point against them (a point on an
// edge is inside), with their plan's extent.
struct Perimeters {
  std::vector<PlanPolygon> polygons;
  double min_x = INFINITY, max_x = -INFINITY, min_y = INFINITY, max_y = -INFINITY;
  bool contain(double x, double y) const {
    return std::any_of(polygons.begin(), polygons.end(),
                       [&](const PlanPolygon& polygon) { return polygon.contains(x, y); });
  }
};

Perimeters read_perimeters(const ReefSolid& solid) {
  std::vector<std::string> selections;
  if (solid.perimeter_records)
    selections.push_back(solid.perimeter_records->first + "=" +
                         base::number_text(solid.perimeter_records->second));
  platform::dm::CommandContext context;
  Perimeters out;
  try {
    const auto file =
        platform::dm::read_perimeters(context, g_project_dir + "\\" + solid.perimeter, selections);
    for (const auto& perimeter : file.perimeters) {
      const auto points = platform::dm::plan_points(file, perimeter);
      for (const auto& p : points) {
        if (no_value(p.x) || no_value(p.y)) continue;
        out.min_x = std::min(out.min_x, p.x), out.max_x = std::max(out.max_x, p.x);
        out.min_y = std::min(out.min_y, p.y), out.max_y = std::max(out.max_y, p.y);
      }
      out.polygons.emplace_back(points);
    }
  } catch (const std::exception& e) {
    throw NotMade{shown_file_name(solid.perimeter) + " cannot be read (" + e.what() + ")"};
  }
  std::erase_if(out.polygons, [](const PlanPolygon& polygon) { return polygon.size() < 3; });
  if (out.polygons.empty())
    throw NotMade{shown_file_name(solid.perimeter) + " holds no perimeter" + records_named(solid)};
  return out;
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
  // Every k-th column when there would be too many: counted as numbers first, so that no extent turns
  // into a count a whole number cannot hold.
  const auto columns = [](double low, double high, double size) {
    return std::ceil(high / size) - std::floor(low / size);
  };
  const double all = columns(min_x - box.origin[0], max_x - box.origin[0], box.cell[0]) *
                     columns(min_y - box.origin[1], max_y - box.origin[1], box.cell[1]);
  const double k = all > kMostColumns ? std::ceil(std::sqrt(all / kMostColumns)) : 1;
  Lattice l{box.origin[0], box.origin[1], box.cell[0] * k, box.cell[1] * k};
  const auto span = [](double low, double high, double origin, double size, long& first, long& count) {
    first = static_cast<long>(std::floor((low - origin) / size));
    count = std::max(0L, static_cast<long>(std::ceil((high - origin) / size)) - first);
  };
  span(min_x, max_x, l.x0, l.dx, l.i0, l.ni);
  span(min_y, max_y, l.y0, l.dy, l.j0, l.nj);
  return l;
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

ReefCheck solid_outside(const ReefSolid& solid, const PrototypeBox& box) {
  ReefCheck check;
  try {
    std::size_t unplaced = 0, unplaced_surface = 0;
    const std::vector<Triangle> triangles =
        read_triangles(solid.triangles, solid.points, solid.wfvalue, unplaced);
    const std::string solid_named = triangles_named(solid.triangles, solid.wfvalue);
    std::vector<std::string> skipped;
    if (unplaced > 0) skipped.push_back(unplaced_text(unplaced, solid_named, solid.points));
    if (triangles.empty())
      throw NotMade{shown_file_name(solid.triangles) + " holds no triangle" +
                    (solid.wfvalue ? " of WFVALUE " + base::number_text(*solid.wfvalue) : std::string()) +
                    (unplaced > 0 ? " that its points place" : "")};
    const Perimeters perimeters = read_perimeters(solid);
    std::vector<Triangle> surface;
    if (!solid.surface_triangles.empty()) {
      surface = read_triangles(solid.surface_triangles, solid.surface_points, std::nullopt, unplaced_surface);
      if (unplaced_surface > 0)
        skipped.push_back(unplaced_text(unplaced_surface,
                                        "the surface " + shown_file_name(solid.surface_triangles),
                                        solid.surface_points));
    }
    check.skipped = listed_words(skipped);
    if (!(box.cell[0] > 0 && box.cell[1] > 0)) throw NotMade{"the prototype's cells have no size in X or Y"};

    // The plan the reef can lie in: the solid's, within the perimeters'.
    double min_x = INFINITY, max_x = -INFINITY, min_y = INFINITY, max_y = -INFINITY;
    for (const Triangle& t : triangles)
      for (const Point& p : t) {
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
      }
    min_x = std::max(min_x, perimeters.min_x), max_x = std::min(max_x, perimeters.max_x);
    min_y = std::max(min_y, perimeters.min_y), max_y = std::min(max_y, perimeters.max_y);
    const std::string nothing_inside =
        "no column of the prototype whose centre lies inside the perimeters of " +
        shown_file_name(solid.perimeter) + records_named(solid) + " passes through the triangles of " +
        solid_named;
    if (!(min_x <= max_x && min_y <= max_y)) throw NotMade{nothing_inside};

    const Lattice l = lattice_over(box, min_x, max_x, min_y, max_y);
    std::vector<std::vector<double>> heights(static_cast<std::size_t>(l.ni * l.nj)), surface_heights;
    add_crossings(l, triangles, heights);
    if (!surface.empty()) {
      surface_heights.resize(heights.size());
      add_crossings(l, surface, surface_heights);
    }

    ReefOutside outside;
    const double area = l.dx * l.dy;
    for (long j = 0; j < l.nj; ++j)
      for (long i = 0; i < l.ni; ++i) {
        const auto c = static_cast<std::size_t>(j * l.ni + i);
        const double x = l.x(i), y = l.y(j);
        std::vector<double>& z = heights[c];
        if (z.empty() || !perimeters.contain(x, y)) continue;
        sort_and_join(z);
        // The highest surface over the column, where the surface reaches it.
        const double ceiling = surface_heights.empty() || surface_heights[c].empty()
                                   ? INFINITY
                                   : *std::max_element(surface_heights[c].begin(), surface_heights[c].end());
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
    if (!(outside.reef > 0)) throw NotMade{nothing_inside};
    check.outside = outside;
  } catch (const NotMade& not_made) {
    check.not_made = not_made.what;
  }
  return check;
}
