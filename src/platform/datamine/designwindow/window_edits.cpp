/*
 * Finds the strings and points near a position in the view, and carries out the edits made by
 * hand. Searches project the stored world coordinates with ViewAxes::seen, measure distances
 * there, and hand back string numbers, rows or world positions for the editing functions to use.
 * An edit checks what it needs, calls remember() to put the contents on the undo history, changes
 * the window and ends with changed_by_edit(); undo_last_edit takes the newest entry back.
 * `string_of` runs parallel to the records of `strings`, so the two have to change together.
 */
#include "platform/datamine/designwindow/window_edits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "platform/datamine/designwindow/window_objects.h"

namespace platform::dm {

namespace {

// How many edits can be undone: enough for a session's slips, without keeping the window's
// contents ever again.
constexpr std::size_t kUndoDepth = 100;

// Field numbers of a table's coordinates, or nothing when it lacks one.
std::optional<std::array<std::size_t, 3>> coordinate_fields(const Table& table, const char* x, const char* y,
                                                            const char* z) {
  std::array<std::size_t, 3> fields{};
  const char* names[] = {x, y, z};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const int f = table.find(names[axis]);
    // A coordinate field of text type counts as lacking, because position() and set_position()
    // read and write numbers.
    if (f < 0 || !table.is_numeric(static_cast<std::size_t>(f))) return std::nullopt;
    fields[axis] = static_cast<std::size_t>(f);
  }
  return fields;
}
std::optional<std::array<std::size_t, 3>> string_coordinates(const DesignWindow& window) {
  return coordinate_fields(window.strings, "XP", "YP", "ZP");
}
std::optional<std::array<std::size_t, 3>> point_coordinates(const DesignWindow& window) {
  return coordinate_fields(window.points, "XPT", "YPT", "ZPT");
}

Vector3 position(const Table& table, const std::array<std::size_t, 3>& xyz, std::size_t row) {
  return {table.number(xyz[0], row), table.number(xyz[1], row), table.number(xyz[2], row)};
}
void set_position(Table& table, const std::array<std::size_t, 3>& xyz, std::size_t row, const Vector3& at) {
  for (std::size_t axis = 0; axis < 3; ++axis) {
    table.make_explicit(xyz[axis]);
    table.set_number(xyz[axis], row, at[axis]);
  }
}

// A number into a field of either type.
void set_value(Table& table, std::size_t f, std::size_t row, double value) {
  // Both writers call make_explicit on the field before they set a value in it; keep that order in
  // any new one.
  table.make_explicit(f);
  if (table.is_numeric(f))
    table.set_number(f, row, value);
  else
    table.set_text(f, row, format_number(value));
}

double distance(ViewPoint a, ViewPoint b) {
  return std::hypot(a.u - b.u, a.v - b.v);
}

// The foot of `at` on the segment a-b (as a fraction along it) and the distance to it.
std::pair<double, double> foot_on_segment(ViewPoint at, ViewPoint a, ViewPoint b) {
  const double du = b.u - a.u, dv = b.v - a.v;
  const double length2 = du * du + dv * dv;
  // Projects `at` on the line through a and b. With a = (0, 0), b = (10, 0) and at = (4, 3), t is
  // 40 / 100 = 0.4 and the distance 3. A segment seen end on has length 0 in the view; t = 0 then
  // measures to a and avoids dividing by zero.
  double t = length2 > 0 ? ((at.u - a.u) * du + (at.v - a.v) * dv) / length2 : 0.0;
  // Keeps the foot between the ends: for at = (13, 4) on the same segment t falls from 1.3 to 1,
  // and the distance is that to b, 5.
  t = std::clamp(t, 0.0, 1.0);
  return {t, distance(at, {a.u + t * du, a.v + t * dv})};
}

// The result is a copy whose first and count fit the rows as they are now. After rows are added or
// removed, look the string up again by its number.
std::optional<WindowString> find_string(const DesignWindow& window, std::size_t number) {
  for (const auto& s : window.all_strings())
    if (s.number == number) return s;
  return std::nullopt;
}

// A closed string keeps its first vertex repeated as its last: at least three vertices and the
// repeat.
bool is_closed(const Table& strings, const std::array<std::size_t, 3>& xyz, const WindowString& s) {
  // The comparison is exact, without a tolerance, so an edit that moves one end of a closed string
  // must give the other end the same coordinates.
  return s.count >= 4 && position(strings, xyz, s.first) == position(strings, xyz, s.first + s.count - 1);
}

// Call this after the checks that may refuse an edit and before the first change: earlier, a
// refused edit would leave an undo step that does nothing; later, the step would hold a
// half-changed window. Beyond kUndoDepth entries the oldest is dropped.
void remember(DesignWindow& window) {
  window.undo_history.push_back(window.editable_contents());
  if (window.undo_history.size() > kUndoDepth) window.undo_history.erase(window.undo_history.begin());
}

// Keeps the string records of `rows` (in this order) and their string numbers.
void keep_string_rows(DesignWindow& window, const std::vector<std::size_t>& rows) {
  // `rows` may name a row twice, which is how insert_vertex makes room for a vertex and
  // delete_point closes a string again. The numbers below are read from the old string_of, so it
  // must not be replaced until they are collected.
  window.strings = window.strings.pick_rows(rows);
  std::vector<std::size_t> numbers;
  numbers.reserve(rows.size());
  for (auto r : rows) numbers.push_back(window.string_of[r]);
  window.string_of = std::move(numbers);
  // A string that lost its last record must also leave the selection and the labels, or they would
  // refer to a string that is gone.
  std::set<std::size_t> left(window.string_of.begin(), window.string_of.end());
  std::erase_if(window.selected, [&](std::size_t n) { return !left.count(n); });
  std::erase_if(window.labels, [&](const auto& label) { return !left.count(label.first); });
}

// PTN 1, 2, ... along a string, where the strings carry PTN.
void renumber(DesignWindow& window, std::size_t number) {
  const int ptn = window.strings.find("PTN");
  if (ptn < 0) return;
  // Looked up afresh because the callers have just changed the rows. When delete_point took the
  // string's only vertex, there is nothing to find and nothing to number.
  const auto s = find_string(window, number);
  if (!s) return;
  for (std::size_t k = 0; k < s->count; ++k)
    set_value(window.strings, static_cast<std::size_t>(ptn), s->first + k, static_cast<double>(k + 1));
}

// The rows of a string in order, with `row` left out.
std::vector<std::size_t> rows_without(const DesignWindow& window, std::size_t row) {
  std::vector<std::size_t> kept;
  kept.reserve(window.string_of.size());
  for (std::size_t r = 0; r < window.string_of.size(); ++r)
    if (r != row) kept.push_back(r);
  return kept;
}

// A row outside all strings gives a default WindowString, not an error, so callers check the row
// against the table first.
WindowString string_of_row(const DesignWindow& window, std::size_t row) {
  for (const auto& s : window.all_strings())
    if (row >= s.first && row < s.first + s.count) return s;
  return {};
}

}  // namespace

// The bearing is measured from north (Y) towards east (X), hence sine for X and cosine for Y:
// azimuth 0 gives right = (0, 1, 0), a section with north to the right.
ViewAxes ViewAxes::section(double azimuth) {
  const double a = azimuth * std::numbers::pi / 180.0;
  return {{std::sin(a), std::cos(a), 0.0}, {0.0, 0.0, 1.0}};
}

// Two dot products; the part of p along the line of sight is lost. In plan (5, 7, 100) and (5, 7,
// 300) are both seen at (5, 7), so a search cannot tell them apart by depth.
ViewPoint ViewAxes::seen(const Vector3& p) const {
  return {p[0] * right[0] + p[1] * right[1] + p[2] * right[2], p[0] * up[0] + p[1] * up[1] + p[2] * up[2]};
}

// ---- picking ----

std::optional<StringHit> nearest_string(const DesignWindow& window, const ViewAxes& axes, ViewPoint at,
                                        double tolerance) {
  const auto xyz = string_coordinates(window);
  if (!xyz) return std::nullopt;
  // A string with a vertex within reach comes before one that only passes by with a side: a blast hole
  // standing on a perimeter's line is picked at its collar, the perimeter along the rest of its sides.
  // Among strings reached the same way, ties go to the string drawn last.
  std::optional<StringHit> best;
  bool best_by_vertex = false;
  for (const auto& s : visible_strings(window)) {
    // `vertex` is the distance to the closest vertex and decides how the string was reached;
    // `nearest` also takes in the sides and ranks strings reached the same way.
    double vertex = HUGE_VAL, nearest = HUGE_VAL;
    for (std::size_t r = s.first; r < s.first + s.count; ++r) {
      const auto p = axes.seen(position(window.strings, *xyz, r));
      vertex = std::min(vertex, distance(at, p));
      if (r > s.first)
        nearest = std::min(nearest,
                           foot_on_segment(at, axes.seen(position(window.strings, *xyz, r - 1)), p).second);
    }
    // A string of one vertex has no side, so without this its `nearest` would stay infinite and it
    // could not be picked.
    nearest = std::min(nearest, vertex);
    if (nearest > tolerance) continue;
    const bool by_vertex = vertex <= tolerance;
    // With a tolerance of 5, a string with a vertex 4 away beats one whose side passes 1 away but
    // whose vertices are out of reach, whichever comes first in the loop.
    if (!best || (by_vertex && !best_by_vertex) ||
        (by_vertex == best_by_vertex && nearest <= best->distance)) {
      best = StringHit{s.number, nearest};
      best_by_vertex = by_vertex;
    }
  }
  return best;
}

std::optional<PointHit> nearest_point(const DesignWindow& window, const ViewAxes& axes, ViewPoint at,
                                      double tolerance, PointKinds kinds) {
  std::optional<PointHit> best;
  auto consider = [&](PointRef ref, const Vector3& p) {
    const double d = distance(at, axes.seen(p));
    // `<=` lets a later candidate win a tie. Points are considered after string vertices, so a
    // point seen at the same place as a vertex is the one returned.
    if (d <= tolerance && (!best || d <= best->distance)) best = PointHit{ref, p, d};
  };
  if (kinds != PointKinds::points)
    if (const auto xyz = string_coordinates(window))
      for (auto r : DesignWindow::rows_of(visible_strings(window)))
        consider({PointRef::Kind::vertex, r}, position(window.strings, *xyz, r));
  if (kinds != PointKinds::vertices)
    if (const auto xyz = point_coordinates(window))
      for (auto r : visible_points(window))
        consider({PointRef::Kind::point, r}, position(window.points, *xyz, r));
  return best;
}

std::optional<SegmentHit> nearest_segment(const DesignWindow& window, const ViewAxes& axes, ViewPoint at,
                                          double tolerance) {
  const auto xyz = string_coordinates(window);
  if (!xyz) return std::nullopt;
  std::optional<SegmentHit> best;
  // Written as k + 1 < count because count - 1 would wrap round for a count of 0. A string of one
  // vertex has no segment and is passed over.
  for (const auto& s : visible_strings(window))
    for (std::size_t k = 0; k + 1 < s.count; ++k) {
      const auto a = position(window.strings, *xyz, s.first + k),
                 b = position(window.strings, *xyz, s.first + k + 1);
      const auto [t, d] = foot_on_segment(at, axes.seen(a), axes.seen(b));
      if (d > tolerance || (best && d > best->distance)) continue;
      // The fraction found in the view holds in the world too, since the projection is linear. A
      // foot at t = 0.25 between heights 100 and 200 is therefore placed at 125, although a plan
      // does not show the height.
      best = SegmentHit{
          s.number, k, {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])}, d};
    }
  return best;
}

// Only the revision is counted up: there is no remember() here, so selecting adds no undo step.
// The number is not checked against the strings.
void select_string(DesignWindow& window, std::size_t string, bool adding) {
  if (!adding) window.selected.clear();
  window.selected.insert(string);
  ++window.revision;
}

void clear_selection(DesignWindow& window) {
  window.selected.clear();
  ++window.revision;
}

// ---- digitising ----

double digitising_z(const DesignWindow& window, std::optional<double> typed) {
  if (typed) return *typed;
  if (window.view_plane) return *window.view_plane;
  return window.middle_height().value_or(0.0);
}

std::optional<Vector3> typed_vertex(std::string_view text, double z) {
  std::vector<double> numbers;
  std::string item;
  // An empty item is no error, so a run of separators counts as one: in "1200.5, 2100" the comma
  // ends the first number and the blank after it finds nothing to take. Text that is not a finite
  // number makes the whole input fail.
  const auto take = [&]() {
    if (item.empty()) return true;
    const auto value = base::parse_number(item);
    item.clear();
    if (!value || !std::isfinite(*value)) return false;
    numbers.push_back(*value);
    return true;
  };
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == ',') {
      if (!take()) return std::nullopt;
    } else {
      item += c;
    }
  }
  // The last number has no separator after it, so it is taken here, before the count is tested.
  if (!take() || numbers.size() < 2 || numbers.size() > 3) return std::nullopt;
  return Vector3{numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : z};
}

void add_vertex(DesignWindow& window, const Vector3& at) {
  remember(window);
  if (!window.digitising) window.digitising.emplace();
  window.digitising->vertices.push_back(at);
  // A new vertex opens a closed string again; otherwise finish_string would still add the repeat
  // of the first vertex after it.
  window.digitising->closed = false;
  window.changed_by_edit();
}

Vector3 add_vertex_snapped(DesignWindow& window, const ViewAxes& axes, const Vector3& world,
                           double tolerance) {
  // The search is made in the view, but a hit supplies its full world position. In plan the vertex
  // thus takes the height of the point it snaps to, not the one in `world`.
  const auto hit = nearest_point(window, axes, axes.seen(world), tolerance);
  const Vector3 at = hit ? hit->at : world;
  add_vertex(window, at);
  return at;
}

void remove_last_vertex(DesignWindow& window) {
  if (!window.digitising) return;
  remember(window);
  auto& vertices = window.digitising->vertices;
  if (!vertices.empty()) vertices.pop_back();
  window.digitising->closed = false;
  // `vertices` refers into window.digitising, so it must not be used after this reset. Dropping
  // the empty string lets the next add_vertex start a new one.
  if (vertices.empty()) window.digitising.reset();
  window.changed_by_edit();
}

bool close_string(DesignWindow& window) {
  if (!window.digitising || window.digitising->vertices.size() < 3) return false;
  remember(window);
  // Only the flag is set; finish_string adds the repeated vertex. Three vertices then make four
  // records, the fewest is_closed accepts.
  window.digitising->closed = true;
  window.changed_by_edit();
  return true;
}

std::optional<std::size_t> finish_string(DesignWindow& window) {
  if (!window.digitising || window.digitising->vertices.empty()) return std::nullopt;
  // Works on a copy, so the repeat of the first vertex does not get into the digitised string that
  // remember() saves below.
  auto vertices = window.digitising->vertices;
  if (window.digitising->closed) vertices.push_back(vertices.front());
  // The records take the window's fields and their types, and the fields every string the window
  // writes has.
  Table records = window.strings.field_count() > 0 ? window.strings.empty_copy() : Table{};
  for (const char* name : {"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR", "SYMBOL", "LSTYLE"})
    if (records.find(name) < 0) records.add_field(Field(name));
  auto field = [&](const char* name) { return static_cast<std::size_t>(records.find(name)); };
  // Rounding down first gives a whole number above the largest even when that has a fraction: 7.5
  // leads to 8.
  const double pvalue = std::floor(window.largest_pvalue()) + 1;
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    const auto r = records.add_row();
    // The values stand in the order of the names in the loop below; a field added to one list has
    // to be added to the other, and to the list that creates missing fields above.
    const double values[] = {vertices[k][0],
                             vertices[k][1],
                             vertices[k][2],
                             pvalue,
                             static_cast<double>(k + 1),
                             window.new_string_colour,
                             0.0,
                             0.0};
    std::size_t i = 0;
    for (const char* name : {"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR", "SYMBOL", "LSTYLE"})
      set_value(records, field(name), r, values[i++]);
  }
  // Saved while the string is still being digitised, so one undo step covers both the end of
  // digitising and the new records.
  remember(window);
  window.digitising.reset();
  const auto number = window.add_string(records);
  window.changed_by_edit();
  return number;
}

void abandon_string(DesignWindow& window) {
  if (!window.digitising) return;
  remember(window);
  window.digitising.reset();
  window.changed_by_edit();
}

// ---- editing ----

void move_point(DesignWindow& window, PointRef point, const Vector3& to) {
  if (point.kind == PointRef::Kind::point) {
    const auto xyz = point_coordinates(window);
    // Checked before remember(), so a row that does not exist leaves the undo history as it was.
    if (!xyz || point.row >= window.points.rows()) return;
    remember(window);
    set_position(window.points, *xyz, point.row, to);
  } else {
    const auto xyz = string_coordinates(window);
    if (!xyz || point.row >= window.strings.rows()) return;
    remember(window);
    const auto s = string_of_row(window, point.row);
    // The first vertex of a closed string and its repeat move together, so it stays closed.
    if (is_closed(window.strings, *xyz, s) && (point.row == s.first || point.row == s.first + s.count - 1)) {
      set_position(window.strings, *xyz, s.first, to);
      set_position(window.strings, *xyz, s.first + s.count - 1, to);
    } else {
      set_position(window.strings, *xyz, point.row, to);
    }
  }
  window.changed_by_edit();
}

void insert_vertex(DesignWindow& window, std::size_t string, std::size_t index, const Vector3& at) {
  const auto xyz = string_coordinates(window);
  const auto s = find_string(window, string);
  if (!xyz || !s || index >= s->count) return;
  remember(window);
  std::vector<std::size_t> rows;
  rows.reserve(window.string_of.size() + 1);
  // The row of vertex `index` is listed twice, and the second copy becomes the new vertex. For a
  // string in rows 0 to 2 and index 1 the list is 0, 1, 1, 2; row 2 then gets the position `at`,
  // and PTN runs from 1 to 4.
  const auto after = s->first + index;
  for (std::size_t r = 0; r < window.string_of.size(); ++r) {
    rows.push_back(r);
    if (r == after) rows.push_back(r);
  }
  keep_string_rows(window, rows);
  // The field numbers in xyz were looked up before the rows were picked, so this relies on
  // pick_rows keeping the fields in their order.
  set_position(window.strings, *xyz, after + 1, at);
  renumber(window, string);
  window.changed_by_edit();
}

void delete_point(DesignWindow& window, PointRef point) {
  if (point.kind == PointRef::Kind::point) {
    if (point.row >= window.points.rows()) return;
    remember(window);
    window.erase_points({point.row});
    window.changed_by_edit();
    return;
  }
  const auto xyz = string_coordinates(window);
  if (!xyz || point.row >= window.strings.rows()) return;
  remember(window);
  const auto s = string_of_row(window, point.row);
  // The number outlasts the change of rows, while first and count in `s` do not, so renumber gets
  // the number.
  const auto number = s.number;
  const bool closing_vertex =
      is_closed(window.strings, *xyz, s) && (point.row == s.first || point.row == s.first + s.count - 1);
  if (!closing_vertex) {
    keep_string_rows(window, rows_without(window, point.row));
  } else {
    // The first vertex of a closed string goes with its repeat; the string closes again on its new
    // first vertex while it keeps three.
    std::vector<std::size_t> rows;
    // A closed string A B C D A in rows 0 to 4 that loses A keeps rows 1, 2, 3 and then row 1
    // again: B C D B. From A B C A only B and C remain, too few to close, and the string is left
    // open.
    for (std::size_t r = 0; r < window.string_of.size(); ++r) {
      if (r == s.first || r == s.first + s.count - 1) continue;
      rows.push_back(r);
      // The repeat goes in right after the last vertex kept, so the string's records stay next to
      // each other.
      if (r == s.first + s.count - 2 && s.count - 2 >= 3) rows.push_back(s.first + 1);
    }
    keep_string_rows(window, rows);
  }
  renumber(window, number);
  window.changed_by_edit();
}

void delete_string(DesignWindow& window, std::size_t string) {
  // An unknown number returns before remember(), so it uses up no undo step.
  if (!find_string(window, string)) return;
  remember(window);
  window.erase_strings({string});
  window.changed_by_edit();
}

void recolour_string(DesignWindow& window, std::size_t string, double colour) {
  const auto s = find_string(window, string);
  if (!s) return;
  remember(window);
  // The contents are already saved at this point, so undoing the edit also takes back a COLOUR
  // field added here. Adding a field moves no rows, so s->first still holds.
  const int found = window.strings.find("COLOUR");
  const auto f = found >= 0 ? static_cast<std::size_t>(found) : window.strings.add_field(Field("COLOUR"));
  for (std::size_t k = 0; k < s->count; ++k) set_value(window.strings, f, s->first + k, colour);
  window.changed_by_edit();
}

bool undo_last_edit(DesignWindow& window) {
  if (window.undo_history.empty()) return false;
  // The entry is moved out before it is popped, since pop_back destroys it. The state being left
  // is not saved here, so a further call goes one edit further back.
  auto contents = std::move(window.undo_history.back());
  window.undo_history.pop_back();
  window.restore(std::move(contents));
  return true;
}

}  // namespace platform::dm
