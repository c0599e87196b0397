/*
 * Finds what is drawn under a click and describes the record behind it. query_at measures strings,
 * points and drillhole samples in screen pixels and keeps the nearest within reach; block model
 * cells are tried only when none of these was hit. A Hit carries both the place in the scene and
 * the record's row, because the answer is written from the tables, not from the scene. Strings and
 * points are read from the window's own tables, samples and cells from their files through
 * SceneFiles.
 */
#include "platform/datamine/designwindow/window_query.h"

#include <algorithm>
#include <cmath>

#include "platform/datamine/designwindow/table_browser.h"

namespace platform::dm {

namespace {

double distance(ScreenPoint a, ScreenPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Projects the click onto the line and clamps it to the ends. From (0,0) to (10,0), a click at
// (13,4) gives t = 1.3, clamped to 1, and so a distance of 5 to the end. A segment of no length is
// measured as its first point.
double distance_to_segment(ScreenPoint at, ScreenPoint a, ScreenPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t =
      length2 > 0 ? std::clamp(((at.x - a.x) * dx + (at.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return distance(at, {a.x + t * dx, a.y + t * dy});
}

// Whether `at` lies inside the polygon of `corners` on the screen.
bool inside(ScreenPoint at, const std::array<ScreenPoint, 4>& corners) {
  // Counts how many sides a ray from the click crosses; an odd number means inside. A side is
  // looked at only when its ends lie on different sides of at.y, so b.y - a.y is not zero in the
  // division. The corners must run in order round the cell.
  bool in = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const auto& a = corners[i];
    const auto& b = corners[j];
    if ((a.y > at.y) != (b.y > at.y) && at.x < (b.x - a.x) * (at.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// What lies nearest the click among strings, points and samples.
struct Hit {
  ObjectKind kind;
  std::size_t index;  // the string, point or sample of the scene
  std::size_t row;    // the record: of the window's strings or points, or of the drillhole file
  double distance;
};

// On equal distances the later candidate wins. As query_at offers strings, then points, then
// samples, a point lying exactly on a string's vertex is the one answered.
void consider(std::optional<Hit>& best, const Hit& hit, double pixels) {
  if (hit.distance <= pixels && (!best || hit.distance <= best->distance)) best = hit;
}

const LoadedFile* load_of_string(const DesignWindow& window, std::size_t number) {
  for (const auto& load : window.loaded_files)
    if (load.kind == ObjectKind::strings && static_cast<double>(number) >= load.first &&
        static_cast<double>(number) < load.end)
      return &load;
  return nullptr;
}

const LoadedFile* load_with_id(const DesignWindow& window, std::size_t id) {
  for (const auto& load : window.loaded_files)
    if (load.id == id) return &load;
  return nullptr;
}

// The fields of a record of the window's table: those the file it came from has, else all.
void add_fields(QueryAnswer& answer, const Table& table, std::size_t row, const LoadedFile* load) {
  for (std::size_t f = 0; f < table.field_count(); ++f) {
    const auto& name = table.field(f).name;
    // With no load there is no field list to go by, so the whole record is shown.
    if (load && std::find(load->fields.begin(), load->fields.end(), name) == load->fields.end()) continue;
    answer.fields.emplace_back(name, shown_value(table, f, row));
  }
}

void add_all_fields(QueryAnswer& answer, const Table& table, std::size_t row) {
  add_fields(answer, table, row, nullptr);
}

QueryAnswer string_answer(const DesignWindow& window, const SceneString& s, std::size_t row) {
  QueryAnswer answer;
  answer.kind = ObjectKind::strings;
  const auto* load = load_of_string(window, s.number);
  const int pvalue = window.strings.find("PVALUE");
  // `row` is a record of the whole strings table, so the string's first record is taken off to
  // count its points from 1: first_row 40 and row 42 give point 3.
  answer.what =
      "String" +
      (pvalue >= 0 ? " PVALUE " + shown_value(window.strings, static_cast<std::size_t>(pvalue), row)
                   : std::string()) +
      (load && !load->files.empty() ? " of " + load->files.front() : std::string(" made in the window")) +
      ", point " + std::to_string(row - s.first_row + 1);
  if (load && !load->files.empty()) answer.table = load->files.front();
  add_fields(answer, window.strings, row, load);
  return answer;
}

QueryAnswer point_answer(const DesignWindow& window, std::size_t row) {
  QueryAnswer answer;
  answer.kind = ObjectKind::points;
  // A record that point_load does not cover, or whose load is gone, is still answered, without a
  // file name and with all fields.
  const auto* load = row < window.point_load.size() ? load_with_id(window, window.point_load[row]) : nullptr;
  answer.what = "Point" + (load && !load->files.empty() ? " of " + load->files.front() : std::string());
  if (load && !load->files.empty()) answer.table = load->files.front();
  add_fields(answer, window.points, row, load);
  return answer;
}

// Gives nothing when the table cannot be had or is shorter than the scene's row number; the reason
// put in `problem` is not passed on.
std::optional<QueryAnswer> file_answer(ObjectKind kind, const std::string& name, std::size_t row,
                                       SceneFiles& files) {
  std::string problem;
  const Table* table = files.table(name, problem);
  if (!table || row >= table->rows()) return std::nullopt;
  QueryAnswer answer;
  answer.kind = kind;
  answer.table = name;
  // Rows count from 0 in the table, records from 1 in the answer.
  answer.record = row + 1;
  std::string hole;
  if (const int bhid = table->find("BHID"); kind == ObjectKind::drillholes && bhid >= 0)
    hole = " (BHID " + shown_value(*table, static_cast<std::size_t>(bhid), row) + ")";
  answer.what = (kind == ObjectKind::model ? "Cell of " : "Sample of ") + name + hole + ", record " +
                std::to_string(answer.record);
  add_all_fields(answer, *table, row);
  return answer;
}

}  // namespace

std::optional<QueryAnswer> query_at(const DesignWindow& window, const DesignScene& scene,
                                    const ViewCamera& camera, SceneFiles& files, ScreenPoint at,
                                    double pixels) {
  std::optional<Hit> best;
  for (std::size_t i = 0; i < scene.strings.size(); ++i) {
    const auto& s = scene.strings[i];
    // The record is the vertex nearest the click; the string's distance also counts its sides.
    double nearest_vertex = HUGE_VAL, nearest = HUGE_VAL;
    std::size_t row = 0;
    for (std::size_t k = 0; k < s.points.size(); ++k) {
      // An empty `shown` list means that all the string's points count.
      if (!s.shown.empty() && !s.shown[k]) continue;
      const auto p = camera.to_screen(s.points[k]);
      // Strictly less, so of two equally near vertices the first is kept, as when a closed string
      // repeats its first point at the end.
      if (const double d = distance(at, p); d < nearest_vertex) nearest_vertex = d, row = s.rows[k];
      // Lets a click on the middle of a long side find the string. For a side from (0,0) to
      // (100,0), a click at (40,3) is 3 pixels from the string, though its nearest vertex is about
      // 40 away.
      if (k + 1 < s.points.size())
        nearest = std::min(nearest, distance_to_segment(at, p, camera.to_screen(s.points[k + 1])));
    }
    // Still HUGE_VAL when no vertex was considered, and `row` then means nothing.
    if (nearest_vertex < HUGE_VAL)
      consider(best, {ObjectKind::strings, i, row, std::min(nearest, nearest_vertex)}, pixels);
  }
  for (std::size_t i = 0; i < scene.points.size(); ++i)
    consider(best,
             {ObjectKind::points, i, scene.points[i].row, distance(at, camera.to_screen(scene.points[i].at))},
             pixels);
  // The sample and its source share an index, so the loop stops at the shorter list.
  for (std::size_t i = 0; i < scene.hole_samples.size() && i < scene.hole_sources.size(); ++i) {
    const auto& sample = scene.hole_samples[i];
    consider(best,
             {ObjectKind::drillholes, i, scene.hole_sources[i].row,
              distance_to_segment(at, camera.to_screen(sample.a), camera.to_screen(sample.b))},
             pixels);
  }
  // A hit here ends the search, even where a cell also lies under the click.
  if (best) {
    switch (best->kind) {
      case ObjectKind::strings:
        return string_answer(window, scene.strings[best->index], best->row);
      case ObjectKind::points:
        return point_answer(window, best->row);
      // Only samples reach this branch. The source's file number is an index into
      // window.drillholes and is checked, since the scene and the window are passed separately.
      default: {
        const auto file = scene.hole_sources[best->index].file;
        if (file < window.drillholes.size())
          return file_answer(ObjectKind::drillholes, window.drillholes[file], best->row, files);
        return std::nullopt;
      }
    }
  }
  // The cell drawn on top: the last drawn under the click.
  for (std::size_t i = std::min(scene.cells.size(), scene.cell_rows.size()); i-- > 0;) {
    std::array<ScreenPoint, 4> corners;
    for (std::size_t k = 0; k < 4; ++k) corners[k] = camera.to_screen(scene.cells[i].corners[k]);
    if (inside(at, corners)) return file_answer(ObjectKind::model, window.model, scene.cell_rows[i], files);
  }
  return std::nullopt;
}

}  // namespace platform::dm
