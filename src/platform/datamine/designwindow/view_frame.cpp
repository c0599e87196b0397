/*
 * Computes the box that bounds the data the window shows, and picks the height at which a plan
 * cuts it. data_box reads the window's own tables and, through SceneFiles, the drillhole and model
 * files, leaves out what is hidden, and feeds the points to Box3::add. The plan height is sought
 * among the model's cells first: a sweep over their bottoms and tops finds the level that cuts the
 * most, and the box is consulted when there are no cells. frame_is_stale compares two such boxes,
 * so that a caller can tell when to frame again.
 */
#include "platform/datamine/designwindow/view_frame.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/datamine/designwindow/drawn_model_cells.h"
#include "platform/datamine/designwindow/hole_traces.h"
#include "platform/datamine/designwindow/window_objects.h"

namespace platform::dm {

namespace {

// The cells of the model shown; none when there is none, it is hidden or cannot be read.
std::vector<ModelCell> shown_cells(const DesignWindow& window, SceneFiles& files) {
  if (window.model.empty() || file_hidden(window, ObjectKind::model, window.model)) return {};
  std::string problem;
  const Table* model = files.table(window.model, problem);
  return model ? model_cells(*model, problem) : std::vector<ModelCell>{};
}

// Half-open, bottom in and top out, so a height on the shared face of two stacked cells cuts just
// one of them: with cells from 0 to 10 and from 10 to 20, z = 10 cuts the upper one.
bool cuts(const Cell& cell, double z) {
  return z >= cell.centre[2] - cell.size[2] / 2 && z < cell.centre[2] + cell.size[2] / 2;
}

// The middle of the band of heights that cuts the most cells, nearest the cells' middle height among
// bands that cut as many.
std::optional<double> fullest_level(const std::vector<ModelCell>& cells) {
  if (cells.empty()) return std::nullopt;
  // +1 where a cell starts (its bottom belongs to it), -1 where it ends; at one height the ends come
  // first, so that the count after a height is the cells cut there.
  std::vector<std::pair<double, int>> events;
  events.reserve(cells.size() * 2);
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (const auto& [cell, row] : cells) {
    const double bottom = cell.centre[2] - cell.size[2] / 2, top = cell.centre[2] + cell.size[2] / 2;
    events.emplace_back(bottom, +1);
    events.emplace_back(top, -1);
    low = std::min(low, bottom);
    high = std::max(high, top);
  }
  std::sort(events.begin(), events.end());
  const double middle = (low + high) / 2;
  int count = 0, most = 0;
  double best = middle;
  // Sweeps upwards with `count` as the number of cells open after event i. One cell from 0 to 10
  // and two from 10 to 20 give a count of 1 at level 5 and 2 at level 15, so the result is 15.
  for (std::size_t i = 0; i < events.size(); ++i) {
    count += events[i].second;
    // Waits until all events at this height are counted; between two equal heights there is no
    // band to take a middle of.
    if (i + 1 < events.size() && events[i + 1].first == events[i].first) continue;
    if (i + 1 == events.size()) break;
    const double level = (events[i].first + events[i + 1].first) / 2;
    if (count > most || (count == most && std::fabs(level - middle) < std::fabs(best - middle))) {
      most = count;
      best = level;
    }
  }
  return best;
}

void add_table_points(Box3& box, const Table& table, const char* x, const char* y, const char* z,
                      const std::vector<std::size_t>& rows) {
  // A table that lacks one of the three fields adds nothing. The test must come before the casts,
  // which would turn a negative result into a huge field number.
  const int fx = table.find(x), fy = table.find(y), fz = table.find(z);
  if (fx < 0 || fy < 0 || fz < 0) return;
  for (const auto r : rows)
    box.add({table.number(static_cast<std::size_t>(fx), r), table.number(static_cast<std::size_t>(fy), r),
             table.number(static_cast<std::size_t>(fz), r)});
}

}  // namespace

void Box3::add(const Vector3& p) {
  if (std::any_of(p.begin(), p.end(), [](double v) { return is_absent(v) || !std::isfinite(v); })) return;
  // The first point sets both corners. Taking minimum and maximum against the initial zeros would
  // pull the origin into the box.
  if (empty) {
    low = high = p;
    empty = false;
    return;
  }
  for (int k = 0; k < 3; ++k) {
    low[k] = std::min(low[k], p[k]);
    high[k] = std::max(high[k], p[k]);
  }
}

// An empty box still has its initial zero corners and would answer the origin, so `empty` has to
// be tested first.
Vector3 Box3::middle() const {
  return {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
}

double Box3::largest_side() const {
  return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

Box3 data_box(const DesignWindow& window, SceneFiles& files) {
  Box3 box;
  add_table_points(box, window.strings, "XP", "YP", "ZP", DesignWindow::rows_of(visible_strings(window)));
  add_table_points(box, window.points, "XPT", "YPT", "ZPT", visible_points(window));
  const ObjectLooks looks(window);
  // A vertex is kept unless the looks found for its PID are hidden. Without a PID field no
  // wireframe vertex enters the box.
  if (const int pid = window.wireframe_points.find("PID"); pid >= 0) {
    std::vector<std::size_t> rows;
    for (std::size_t r = 0; r < window.wireframe_points.rows(); ++r)
      if (!looks.of_triangle(window.wireframe_points.number(static_cast<std::size_t>(pid), r)).hidden)
        rows.push_back(r);
    add_table_points(box, window.wireframe_points, "XP", "YP", "ZP", rows);
  }
  for (const auto& name : window.drillholes) {
    if (looks.of_file(ObjectKind::drillholes, name).hidden) continue;
    std::string problem;
    if (const Table* holes = files.table(name, problem))
      for (const auto& sample : sample_traces(*holes, problem)) {
        box.add(sample.from);
        box.add(sample.to);
      }
  }
  // Two opposite corners are enough to bound a cell: on an axis where the centre is 100 and the
  // size 10, they add 95 and 105.
  for (const auto& [cell, row] : shown_cells(window, files))
    for (const double side : {-0.5, 0.5})
      box.add({cell.centre[0] + side * cell.size[0], cell.centre[1] + side * cell.size[1],
               cell.centre[2] + side * cell.size[2]});
  return box;
}

std::optional<double> model_level(const DesignWindow& window, SceneFiles& files) {
  return fullest_level(shown_cells(window, files));
}

double framed_plan_height(const DesignWindow& window, SceneFiles& files, std::optional<double> current,
                          double half_width) {
  const auto cells = shown_cells(window, files);
  if (const auto level = fullest_level(cells)) {
    // A `current` that cuts at least one cell stays, even where another level cuts more, so a plan
    // already in the model does not jump.
    if (current &&
        std::any_of(cells.begin(), cells.end(), [&](const ModelCell& c) { return cuts(c.cell, *current); }))
      return *current;
    return *level;
  }
  const auto box = data_box(window, files);
  // With data from 100 to 200 and a half_width of 25, a `current` of 80 is kept (not below 75) and
  // one of 70 is not.
  if (current && !box.empty && *current >= box.low[2] - half_width && *current <= box.high[2] + half_width)
    return *current;
  if (const auto middle = window.middle_height()) return *middle;
  if (!box.empty) return box.middle()[2];
  return current.value_or(0.0);
}

bool frame_is_stale(const Box3& framed, const Box3& now) {
  if (framed.empty || now.empty) return framed.empty != now.empty;
  // The larger of the two boxes sets the scale: a largest side of 200 allows each face to move by
  // 10. The 1e-9 keeps the tolerance above zero when both boxes are single points.
  const double tolerance = std::max({framed.largest_side(), now.largest_side(), 1e-9}) / 20;
  for (int k = 0; k < 3; ++k)
    if (std::fabs(framed.low[k] - now.low[k]) > tolerance ||
        std::fabs(framed.high[k] - now.high[k]) > tolerance)
      return true;
  return false;
}

}  // namespace platform::dm
