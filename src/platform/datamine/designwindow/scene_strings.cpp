// The strings, their labels and the points of the design window's scene.
#include <algorithm>
#include <cmath>

#include "platform/datamine/designwindow/scene_cuts.h"
#include "platform/datamine/designwindow/scene_parts.h"
#include "platform/datamine/designwindow/window_objects.h"

namespace platform::dm {

namespace {

// A numeric field's value as a whole number (0 when the table lacks the field or the value).
int code_at(const Table& table, int field, std::size_t row) {
  if (field < 0 || !table.is_numeric(static_cast<std::size_t>(field))) return 0;
  const double value = table.number(static_cast<std::size_t>(field), row);
  return is_absent(value) || !std::isfinite(value) ? 0 : static_cast<int>(std::lround(value));
}

Rgb colour_at(const Table& table, int field, std::size_t row) {
  if (field < 0 || !table.is_numeric(static_cast<std::size_t>(field))) return kForeground;
  return colour_of_code(table.number(static_cast<std::size_t>(field), row));
}

// Whether a record holds a value of a field: a string from a file without the labelled field has
// nothing to show.
bool has_value(const Table& table, std::size_t field, std::size_t row) {
  return table.is_numeric(field) ? !is_absent(table.number(field, row)) : !table.text(field, row).empty();
}

// Where a label of a string stands: the middle of the area a string of three or more points encloses
// in plan (at their mean height), else the mean of its points.
Vector3 label_position(const std::vector<Vector3>& points) {
  Vector3 mean{0, 0, 0};
  for (const auto& p : points)
    for (int k = 0; k < 3; ++k) mean[k] += p[k] / static_cast<double>(points.size());
  if (points.size() < 3) return mean;
  double twice_area = 0, cx = 0, cy = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& a = points[i];
    const auto& b = points[(i + 1) % points.size()];
    // Measured from the first point, so that large coordinates lose no digits.
    const double ax = a[0] - points[0][0], ay = a[1] - points[0][1];
    const double bx = b[0] - points[0][0], by = b[1] - points[0][1];
    const double cross = ax * by - bx * ay;
    twice_area += cross;
    cx += (ax + bx) * cross;
    cy += (ay + by) * cross;
  }
  if (std::fabs(twice_area) < 1e-12) return mean;
  return {points[0][0] + cx / (3 * twice_area), points[0][1] + cy / (3 * twice_area), mean[2]};
}

double distance_between(const Vector3& a, const Vector3& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Whether a string is a perimeter: three or more points, the way back from the last to the first no
// longer than its longest side (a rectangle's last side is as long as its first; an open line's way
// back is longer than any one side).
bool closes(const std::vector<Vector3>& points) {
  if (points.size() < 3) return false;
  double longest = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    longest = std::max(longest, distance_between(points[i], points[i + 1]));
  const double back = distance_between(points.back(), points.front());
  return back > 0 && back <= longest;
}

std::vector<double> distances(const ViewCamera& camera, const std::vector<Vector3>& points) {
  std::vector<double> w;
  w.reserve(points.size());
  for (const auto& p : points) w.push_back(camera.to_view(p)[2]);
  return w;
}

}  // namespace

void add_strings(const DesignWindow& window, const ViewCamera& camera, double half_width,
                 DesignScene& scene) {
  const Table& records = window.strings;
  if (records.rows() == 0) return;
  const auto xp = static_cast<std::size_t>(records.find("XP"));
  const auto yp = static_cast<std::size_t>(records.find("YP"));
  const auto zp = static_cast<std::size_t>(records.find("ZP"));
  const int colour = records.find("COLOUR"), symbol = records.find("SYMBOL"), style = records.find("LSTYLE");
  const bool clipped = clips(camera, half_width);
  const ObjectLooks looks(window);
  for (const auto& shown : window.shown_strings()) {
    const auto& look = looks.of_string(shown.number);
    if (look.hidden) continue;
    SceneString s;
    s.number = shown.number;
    s.first_row = shown.first;
    for (std::size_t r = shown.first; r < shown.first + shown.count; ++r) {
      const Vector3 p{records.number(xp, r), records.number(yp, r), records.number(zp, r)};
      if (is_absent(p[0]) || is_absent(p[1]) || is_absent(p[2])) continue;
      s.points.push_back(p);
      s.rows.push_back(r);
    }
    if (s.points.empty()) continue;
    s.closed = closes(s.points);
    auto drawn = s.points;
    if (s.closed) drawn.push_back(s.points.front());
    const auto w = distances(camera, drawn);
    s.parts = clipped ? clip_line_to_slab(drawn, w, half_width) : std::vector<std::vector<Vector3>>{drawn};
    for (std::size_t i = 0; i < s.points.size(); ++i)
      s.shown.push_back(!clipped || std::fabs(w[i]) <= half_width);
    s.colour = look.colour ? colour_of_code(*look.colour) : colour_at(records, colour, shown.first);
    s.symbol = code_at(records, symbol, shown.first);
    s.line_style = code_at(records, style, shown.first);
    s.selected = window.selected.count(shown.number) > 0;
    if (const auto label = window.labels.find(shown.number); label != window.labels.end()) {
      const int field = records.find(label->second);
      const auto at = label_position(s.points);
      if (field >= 0 && has_value(records, static_cast<std::size_t>(field), shown.first) &&
          (!clipped || std::fabs(camera.to_view(at)[2]) <= half_width))
        scene.labels.push_back(
            {at, records.value_text(static_cast<std::size_t>(field), shown.first), s.colour});
    }
    scene.strings.push_back(std::move(s));
  }
}

void add_points(const DesignWindow& window, const ViewCamera& camera, double half_width, DesignScene& scene) {
  const Table& points = window.points;
  if (points.rows() == 0) return;
  const int x = points.find("XPT"), y = points.find("YPT"), z = points.find("ZPT");
  if (x < 0 || y < 0 || z < 0) return;
  const int colour = points.find("COLOUR"), symbol = points.find("SYMBOL");
  const bool clipped = clips(camera, half_width);
  const ObjectLooks looks(window);
  for (const auto r : window.shown_points()) {
    const auto& look = looks.of_point(r);
    if (look.hidden) continue;
    const Vector3 at{points.number(static_cast<std::size_t>(x), r),
                     points.number(static_cast<std::size_t>(y), r),
                     points.number(static_cast<std::size_t>(z), r)};
    if (is_absent(at[0]) || is_absent(at[1]) || is_absent(at[2])) continue;
    if (clipped && std::fabs(camera.to_view(at)[2]) > half_width) continue;
    scene.points.push_back({r, at, look.colour ? colour_of_code(*look.colour) : colour_at(points, colour, r),
                            code_at(points, symbol, r)});
  }
}

}  // namespace platform::dm
