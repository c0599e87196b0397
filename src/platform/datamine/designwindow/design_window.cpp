#include "platform/datamine/designwindow/design_window.h"

#include <algorithm>
#include <unordered_map>

#include "platform/datamine/command_registry.h"
#include "platform/datamine/field_layout.h"
#include "platform/datamine/selection.h"

namespace platform::dm {

namespace {

std::size_t required_field(const Table& table, std::string_view name, std::string_view what, bool numeric) {
  const int f = table.find(name);
  if (f < 0) reject("the " + std::string(what) + " has no field " + std::string(name));
  if (numeric && !table.is_numeric(static_cast<std::size_t>(f)))
    reject("field " + std::string(name) + " of the " + std::string(what) + " is not numeric");
  return static_cast<std::size_t>(f);
}

// The records of each PVALUE, in the order each PVALUE first appears (a numeric PVALUE keyed by its
// number, a text one by its text).
std::vector<std::vector<std::size_t>> group_by_pvalue(const Table& file) {
  const auto pvalue = required_field(file, "PVALUE", "string file", false);
  std::vector<std::vector<std::size_t>> groups;
  if (file.is_numeric(pvalue)) {
    std::unordered_map<double, std::size_t> index;
    const auto& values = file.numbers(pvalue);
    for (std::size_t r = 0; r < file.rows(); ++r) {
      const auto [at, added] = index.try_emplace(values[r], groups.size());
      if (added) groups.emplace_back();
      groups[at->second].push_back(r);
    }
  } else {
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t r = 0; r < file.rows(); ++r) {
      const auto [at, added] = index.try_emplace(file.text(pvalue, r), groups.size());
      if (added) groups.emplace_back();
      groups[at->second].push_back(r);
    }
  }
  return groups;
}

// Whether each PVALUE's records follow one another and the PVALUEs come in ascending order, as
// string files are mostly written: then each run of a PVALUE is a string, and no PVALUE can come
// again after another. (A NaN, which is not in order with anything, answers no.)
bool strings_in_runs(const Table& file) {
  const auto pvalue = required_field(file, "PVALUE", "string file", false);
  if (file.is_numeric(pvalue)) {
    const auto& values = file.numbers(pvalue);
    for (std::size_t r = 1; r < values.size(); ++r)
      if (!(values[r] == values[r - 1] || values[r] > values[r - 1])) return false;
    return values.empty() || values[0] == values[0];
  }
  for (std::size_t r = 1; r < file.rows(); ++r)
    if (file.text(pvalue, r) < file.text(pvalue, r - 1)) return false;
  return true;
}

// Where each run of one PVALUE starts (see strings_in_runs), and the record count last.
std::vector<std::size_t> run_starts(const Table& file) {
  const auto pvalue = static_cast<std::size_t>(file.find("PVALUE"));
  std::vector<std::size_t> starts;
  for (std::size_t r = 0; r < file.rows(); ++r) {
    const bool same = r > 0 && (file.is_numeric(pvalue) ? file.number(pvalue, r) == file.number(pvalue, r - 1)
                                                        : file.text(pvalue, r) == file.text(pvalue, r - 1));
    if (!same) starts.push_back(r);
  }
  starts.push_back(file.rows());
  return starts;
}

std::vector<std::string> field_names(const Table& file) {
  std::vector<std::string> names;
  for (std::size_t f = 0; f < file.field_count(); ++f) names.push_back(file.field(f).name);
  return names;
}

}  // namespace

Table merged_tables(Table held, Table added) {
  if (held.field_count() == 0) return added;
  Table out;
  if (held.fields() == added.fields()) {
    out = std::move(held);
    out.append_range(added, 0, added.rows());
  } else {
    FieldLayout layout;
    const auto first = layout.add_input(held, "the design window");
    const auto second = layout.add_input(added, "the file loaded");
    Table laid_out;
    layout.lay_out(held, first, out);
    layout.lay_out(added, second, laid_out);
    out.append_range(laid_out, 0, laid_out.rows());
  }
  // A value the file held once for all its records is now one value among others.
  for (std::size_t f = 0; f < out.field_count(); ++f) out.make_explicit(f);
  return out;
}

void DesignWindow::clear() {
  const auto next_revision = revision + 1, zooms = zoom_all_requests, colours = model_colour_requests;
  *this = DesignWindow{};
  revision = next_revision;
  zoom_all_requests = zooms;
  model_colour_requests = colours;
}

void DesignWindow::changed_by_command() {
  ++revision;
  undo_history.clear();
}

EditableContents DesignWindow::editable_contents() const {
  return {strings, string_of, next_string, points, point_load, selected, labels, digitising};
}

void DesignWindow::restore(EditableContents contents) {
  strings = std::move(contents.strings);
  string_of = std::move(contents.string_of);
  next_string = contents.next_string;
  points = std::move(contents.points);
  point_load = std::move(contents.point_load);
  selected = std::move(contents.selected);
  labels = std::move(contents.labels);
  digitising = std::move(contents.digitising);
  ++revision;
}

void DesignWindow::add_strings(Table file, const std::string& source) {
  for (const auto* name : {"XP", "YP", "ZP"}) required_field(file, name, "string file", true);
  const auto first = next_string;
  auto names = field_names(file);
  string_of.reserve(string_of.size() + file.rows());
  if (strings_in_runs(file)) {
    const auto starts = run_starts(file);
    for (std::size_t s = 0; s + 1 < starts.size(); ++s)
      string_of.insert(string_of.end(), starts[s + 1] - starts[s], next_string++);
  } else {
    const auto groups = group_by_pvalue(file);
    std::vector<std::size_t> order;
    order.reserve(file.rows());
    for (const auto& group : groups) {
      order.insert(order.end(), group.begin(), group.end());
      string_of.insert(string_of.end(), group.size(), next_string++);
    }
    if (!std::is_sorted(order.begin(), order.end())) file = file.pick_rows(order);
  }
  strings = merged_tables(std::move(strings), std::move(file));
  string_file = source;
  remember_load(ObjectKind::strings, std::move(names), {source}, static_cast<double>(first),
                static_cast<double>(next_string));
}

std::size_t DesignWindow::remember_load(ObjectKind kind, std::vector<std::string> fields,
                                        std::vector<std::string> files, double first, double end) {
  std::erase(files, std::string());
  LoadedFile loaded{next_load++, kind, std::move(files), std::move(fields), first, end};
  loaded_files.push_back(std::move(loaded));
  return loaded_files.back().id;
}

std::size_t DesignWindow::add_string(const Table& records) {
  const auto number = next_string++;
  string_of.insert(string_of.end(), records.rows(), number);
  strings = merged_tables(std::move(strings), records);
  return number;
}

void DesignWindow::add_points(Table file, const std::vector<std::string>& coordinates,
                              const std::string& source) {
  static const char* const kPointFields[] = {"XPT", "YPT", "ZPT"};
  const auto names = field_names(file);
  const auto rows = file.rows();
  // The coordinates named apart, taken before any is copied (one may be another's XPT, YPT or ZPT).
  NumberColumn named[3];
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const auto from = required_field(file, coordinates[axis], "point file", true);
    if (coordinates[axis] != kPointFields[axis]) named[axis] = file.numbers(from);
  }
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (coordinates[axis] == kPointFields[axis]) continue;
    int to = file.find(kPointFields[axis]);
    if (to < 0) to = static_cast<int>(file.add_field(Field(kPointFields[axis])));
    file.make_explicit(static_cast<std::size_t>(to));
    file.numbers(static_cast<std::size_t>(to)) = std::move(named[axis]);
  }
  points = merged_tables(std::move(points), std::move(file));
  point_load.resize(points.rows() - rows, 0);
  point_load.insert(point_load.end(), rows, remember_load(ObjectKind::points, names, {source}, 0, 0));
}

void DesignWindow::add_wireframe(Table new_triangles, Table new_points,
                                 const std::vector<std::string>& files) {
  std::vector<std::size_t> pid_fields;
  for (const auto* name : {"PID1", "PID2", "PID3"})
    pid_fields.push_back(required_field(new_triangles, name, "wireframe triangle file", true));
  const auto pid = required_field(new_points, "PID", "wireframe point file", true);
  for (const auto* name : {"XP", "YP", "ZP"}) required_field(new_points, name, "wireframe point file", true);
  auto names = field_names(new_triangles);
  double shift = 0.0;
  if (const int held = wireframe_points.find("PID"); held >= 0)
    for (double value : wireframe_points.numbers(static_cast<std::size_t>(held)))
      shift = std::max(shift, value);
  for (auto f : pid_fields) {
    new_triangles.make_explicit(f);
    for (auto& value : new_triangles.numbers(f)) value += shift;
  }
  new_points.make_explicit(pid);
  double last = shift;
  for (auto& value : new_points.numbers(pid)) {
    value += shift;
    if (!is_absent(value)) last = std::max(last, value);
  }
  triangles = merged_tables(std::move(triangles), std::move(new_triangles));
  wireframe_points = merged_tables(std::move(wireframe_points), std::move(new_points));
  remember_load(ObjectKind::wireframe, std::move(names), files, shift, last);
}

std::vector<WindowString> DesignWindow::all_strings() const {
  std::vector<WindowString> all;
  for (std::size_t r = 0; r < string_of.size(); ++r) {
    if (all.empty() || all.back().number != string_of[r]) all.push_back({string_of[r], r, 0});
    ++all.back().count;
  }
  return all;
}

std::vector<WindowString> DesignWindow::strings_matching(std::vector<WindowString> among,
                                                         const std::string& filter) const {
  if (filter.empty() || among.empty()) return among;
  std::vector<char> chosen(strings.rows(), 0);
  for (auto r : selected_rows(strings, {filter})) chosen[r] = 1;
  std::vector<WindowString> matching;
  for (const auto& s : among)
    if (chosen[s.first]) matching.push_back(s);
  return matching;
}

std::vector<std::size_t> DesignWindow::rows_of(const std::vector<WindowString>& chosen) {
  std::vector<std::size_t> rows;
  for (const auto& s : chosen)
    for (std::size_t r = s.first; r < s.first + s.count; ++r) rows.push_back(r);
  return rows;
}

void DesignWindow::erase_strings(const std::set<std::size_t>& numbers) {
  if (numbers.empty()) return;
  std::vector<std::size_t> kept;
  for (std::size_t r = 0; r < string_of.size(); ++r)
    if (!numbers.count(string_of[r])) kept.push_back(r);
  strings = strings.pick_rows(kept);
  std::vector<std::size_t> kept_numbers;
  kept_numbers.reserve(kept.size());
  for (auto r : kept) kept_numbers.push_back(string_of[r]);
  string_of = std::move(kept_numbers);
  for (auto number : numbers) {
    selected.erase(number);
    labels.erase(number);
  }
}

std::optional<double> DesignWindow::middle_height() const {
  for (const auto& [table, field] :
       {std::pair{&strings, "ZP"}, std::pair{&points, "ZPT"}, std::pair{&wireframe_points, "ZP"}}) {
    const int z = table->find(field);
    if (z < 0 || table->rows() == 0) continue;
    double sum = 0.0;
    std::size_t count = 0;
    for (double value : table->numbers(static_cast<std::size_t>(z)))
      if (!is_absent(value)) sum += value, ++count;
    if (count > 0) return sum / static_cast<double>(count);
  }
  return std::nullopt;
}

double DesignWindow::largest_pvalue() const {
  double largest = 0.0;
  const int pvalue = strings.find("PVALUE");
  if (pvalue < 0) return largest;
  const auto f = static_cast<std::size_t>(pvalue);
  for (std::size_t r = 0; r < strings.rows(); ++r) {
    if (strings.is_numeric(f)) {
      if (!is_absent(strings.number(f, r))) largest = std::max(largest, strings.number(f, r));
    } else {
      try {
        largest = std::max(largest, std::stod(std::string(strings.text(f, r))));
      } catch (const std::exception&) {
      }
    }
  }
  return largest;
}

std::vector<std::size_t> DesignWindow::shown_points() const {
  if (point_filter.empty() || points.rows() == 0) {
    std::vector<std::size_t> all(points.rows());
    for (std::size_t r = 0; r < all.size(); ++r) all[r] = r;
    return all;
  }
  return selected_rows(points, {point_filter});
}

void DesignWindow::erase_points(const std::vector<std::size_t>& rows) {
  std::vector<char> erased(points.rows(), 0);
  for (auto r : rows) erased[r] = 1;
  std::vector<std::size_t> kept;
  for (std::size_t r = 0; r < points.rows(); ++r)
    if (!erased[r]) kept.push_back(r);
  points = points.pick_rows(kept);
  point_load.resize(erased.size(), 0);
  std::vector<std::size_t> kept_loads;
  kept_loads.reserve(kept.size());
  for (auto r : kept) kept_loads.push_back(point_load[r]);
  point_load = std::move(kept_loads);
}

DesignWindow& design_window() {
  static DesignWindow window;
  return window;
}

}  // namespace platform::dm
