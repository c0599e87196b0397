/*
 * Derives the list of loaded objects from the window's state and applies the user's choices to
 * them. Text keys tie it together: a numbered load and a file held by name each have their own key
 * form, and window.looks maps a key to its look, with no entry meaning the plain look. Strings and
 * triangles find their load through the number range it was given, points through point_load,
 * which runs parallel to the point records. ObjectLooks resolves the keys once so that a scene can
 * be drawn without building them for each string. The changing functions take a key and tell the
 * window when something changed.
 */
#include "platform/datamine/designwindow/window_objects.h"

#include <algorithm>
#include <map>

#include "base/text_rules.h"

namespace platform::dm {

namespace {

// Lives as long as the program, so look() can hand out a reference to it for a key that has no
// entry.
const ObjectLook kPlainLook{};

// Loads are named by their number; drillhole files and the model, which the window holds by name,
// by their name (one file shown twice is one object).
std::string load_key(ObjectKind kind, std::size_t id) {
  return std::string(object_kind_name(kind)) + "#" + std::to_string(id);
}
// Trimming and upper case make " Holes" and "HOLES" one key, "drillholes:HOLES". The colon keeps
// it apart from a load's key such as "strings#3", and unload_object relies on that prefix.
std::string file_key(ObjectKind kind, const std::string& name) {
  return std::string(object_kind_name(kind)) + ":" + base::to_upper(base::trim(name));
}
// The strings that came from no file: those made in the window.
const std::string kMadeStrings = load_key(ObjectKind::strings, 0);

// The names steps gave their working files, by the file's name in upper case.
std::map<std::string, std::string>& working_file_names() {
  // Built on the first call, so it is ready whenever name_working_file is first used.
  static std::map<std::string, std::string> names;
  return names;
}

bool is_working_file(const std::string& file) {
  return base::trim(file).starts_with('_');
}

// What the list calls an object of `kind` from `files`: the files' names, or, for a step's working
// file, what the step said it holds.
std::string listed_name(ObjectKind kind, const std::vector<std::string>& files) {
  // The first file speaks for the whole object, so a pair _tmp_tr and _tmp_pt is listed under the
  // caption given for _tmp_tr. `files` must not be empty: load_name checks this, and the other
  // callers pass one name.
  if (is_working_file(files.front())) {
    const auto& names = working_file_names();
    if (const auto named = names.find(base::to_upper(base::trim(files.front()))); named != names.end())
      return named->second;
    return std::string("Working ") + object_kind_name(kind) + " of a step";
  }
  std::string name = files.front();
  for (std::size_t i = 1; i < files.size(); ++i) name += " / " + files[i];
  return name;
}

std::string load_name(const LoadedFile& load) {
  if (load.files.empty())
    return load.kind == ObjectKind::wireframe ? "Surface made in the window" : "Made in the window";
  return listed_name(load.kind, load.files);
}

// The two ranges are open at opposite ends. With first 10 and end 15, a string load holds numbers
// 10 to 14, while a wireframe holds point numbers 11 to 15. of_string and of_triangle repeat these
// bounds and must change with them.
bool holds(const LoadedFile& load, double value) {
  return load.kind == ObjectKind::wireframe ? value > load.first && value <= load.end
                                            : value >= load.first && value < load.end;
}

// The load a string number or a triangle's first point number belongs to.
const LoadedFile* load_of(const DesignWindow& window, ObjectKind kind, double value) {
  for (const auto& load : window.loaded_files)
    if (load.kind == kind && holds(load, value)) return &load;
  // For a string, no load means that it was made in the window.
  return nullptr;
}

const LoadedFile* load_with_key(const DesignWindow& window, const std::string& key) {
  for (const auto& load : window.loaded_files)
    if (load_key(load.kind, load.id) == key) return &load;
  return nullptr;
}

// The records of a table whose numeric field `name` holds a value `keep` accepts.
template <class Keep>
Table rows_where(const Table& table, const char* name, Keep keep) {
  const int f = table.find(name);
  // A table without the field has nothing to judge by and comes back whole.
  if (f < 0) return table;
  std::vector<std::size_t> rows;
  for (std::size_t r = 0; r < table.rows(); ++r)
    if (keep(table.number(static_cast<std::size_t>(f), r))) rows.push_back(r);
  return table.pick_rows(rows);
}

// Removes the contents only. The caller drops the entry from loaded_files afterwards, because the
// range and id in it are needed here to find what belongs to the load.
void unload_load(DesignWindow& window, const LoadedFile& load) {
  switch (load.kind) {
    case ObjectKind::strings: {
      // The numbers are gathered first and erased in one call, so the list is not changed while it
      // is being walked.
      std::set<std::size_t> numbers;
      for (const auto& s : window.all_strings())
        if (holds(load, static_cast<double>(s.number))) numbers.insert(s.number);
      window.erase_strings(numbers);
      break;
    }
    case ObjectKind::points: {
      std::vector<std::size_t> rows;
      for (std::size_t r = 0; r < window.point_load.size(); ++r)
        if (window.point_load[r] == load.id) rows.push_back(r);
      window.erase_points(rows);
      break;
    }
    case ObjectKind::wireframe: {
      // Triangles and points are cut by the same range, a triangle by its first corner alone, so a
      // load's triangles and its points leave together.
      const auto outside = [&load](double pid) { return !holds(load, pid); };
      window.triangles = rows_where(window.triangles, "PID1", outside);
      window.wireframe_points = rows_where(window.wireframe_points, "PID", outside);
      break;
    }
    default:
      break;
  }
}

}  // namespace

const char* object_kind_name(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::strings:
      return "strings";
    case ObjectKind::points:
      return "points";
    case ObjectKind::wireframe:
      return "wireframe";
    case ObjectKind::drillholes:
      return "drillholes";
    case ObjectKind::model:
      return "block model";
  }
  return "";
}

std::vector<WindowObject> window_objects(const DesignWindow& window) {
  // Strings, points and triangles share this tally, so it relies on a load id not being used again
  // for another kind. unload_object erases by id alone on the same ground.
  std::map<std::size_t, std::size_t> counts;  // by load
  std::size_t made_strings = 0;
  for (const auto& s : window.all_strings()) {
    if (const auto* load = load_of(window, ObjectKind::strings, static_cast<double>(s.number)))
      ++counts[load->id];
    else
      ++made_strings;
  }
  for (const auto id : window.point_load) ++counts[id];
  if (const int pid = window.triangles.find("PID1"); pid >= 0)
    for (const double value : window.triangles.numbers(static_cast<std::size_t>(pid)))
      if (const auto* load = load_of(window, ObjectKind::wireframe, value)) ++counts[load->id];

  const auto look = [&window](const std::string& key) {
    const auto at = window.looks.find(key);
    return at == window.looks.end() ? ObjectLook{} : at->second;
  };
  std::vector<WindowObject> objects;
  for (const auto& load : window.loaded_files) {
    const auto count = counts.find(load.id);
    // The load's entry may still be in loaded_files after its last string or point was erased.
    if (count == counts.end() || count->second == 0) continue;
    const auto key = load_key(load.kind, load.id);
    objects.push_back({key, load.kind, load_name(load), load.files, count->second, look(key)});
  }
  // Names that differ only in case or outer blanks share a key; the first spelling is the one
  // listed.
  std::set<std::string> listed;
  for (const auto& name : window.drillholes) {
    const auto key = file_key(ObjectKind::drillholes, name);
    if (listed.insert(key).second)
      objects.push_back(
          {key, ObjectKind::drillholes, listed_name(ObjectKind::drillholes, {name}), {name}, 0, look(key)});
  }
  if (!window.model.empty()) {
    const auto key = file_key(ObjectKind::model, window.model);
    objects.push_back({key,
                       ObjectKind::model,
                       listed_name(ObjectKind::model, {window.model}),
                       {window.model},
                       0,
                       look(key)});
  }
  if (made_strings > 0)
    objects.push_back({kMadeStrings,
                       ObjectKind::strings,
                       "Strings made in the window",
                       {},
                       made_strings,
                       look(kMadeStrings)});
  return objects;
}

// The stored pointers lead into window.looks or to kPlainLook, so the object must not outlive the
// window or the erasure of a look. look() can be called for made_strings_ because window_ is
// declared, and so initialised, before it.
ObjectLooks::ObjectLooks(const DesignWindow& window) : window_(window), made_strings_(&look(kMadeStrings)) {
  for (const auto& load : window.loaded_files)
    ranges_.push_back({load.kind, load.id, load.first, load.end, &look(load_key(load.kind, load.id))});
}

const ObjectLook& ObjectLooks::look(const std::string& key) const {
  const auto at = window_.looks.find(key);
  return at == window_.looks.end() ? kPlainLook : at->second;
}

// A number outside every string load falls to the look of the strings made in the window.
const ObjectLook& ObjectLooks::of_string(std::size_t number) const {
  const auto value = static_cast<double>(number);
  for (const auto& range : ranges_)
    if (range.kind == ObjectKind::strings && value >= range.first && value < range.end) return *range.look;
  return *made_strings_;
}

const ObjectLook& ObjectLooks::of_point(std::size_t row) const {
  // A record beyond point_load has no load to take a look from.
  if (row >= window_.point_load.size()) return kPlainLook;
  for (const auto& range : ranges_)
    if (range.kind == ObjectKind::points && range.id == window_.point_load[row]) return *range.look;
  return kPlainLook;
}

const ObjectLook& ObjectLooks::of_triangle(double first_pid) const {
  for (const auto& range : ranges_)
    if (range.kind == ObjectKind::wireframe && first_pid > range.first && first_pid <= range.end)
      return *range.look;
  return kPlainLook;
}

const ObjectLook& ObjectLooks::of_file(ObjectKind kind, const std::string& name) const {
  return look(file_key(kind, name));
}

std::vector<WindowString> visible_strings(const DesignWindow& window) {
  const ObjectLooks looks(window);
  auto shown = window.shown_strings();
  std::erase_if(shown, [&](const WindowString& s) { return looks.of_string(s.number).hidden; });
  return shown;
}

std::vector<std::size_t> visible_points(const DesignWindow& window) {
  const ObjectLooks looks(window);
  auto shown = window.shown_points();
  std::erase_if(shown, [&](std::size_t row) { return looks.of_point(row).hidden; });
  return shown;
}

bool file_hidden(const DesignWindow& window, ObjectKind kind, const std::string& name) {
  const auto at = window.looks.find(file_key(kind, name));
  return at != window.looks.end() && at->second.hidden;
}

void set_object_hidden(DesignWindow& window, const std::string& key, bool hidden) {
  // The key is checked against the list first, since looks[key] would create an entry for an
  // unknown one.
  const auto objects = window_objects(window);
  if (std::none_of(objects.begin(), objects.end(), [&](const WindowObject& o) { return o.key == key; }))
    return;
  window.looks[key].hidden = hidden;
  if (hidden) {
    // Built after the flag is set, so it sees the new state and drops the strings just hidden from
    // the selection.
    const ObjectLooks looks(window);
    std::erase_if(window.selected, [&](std::size_t number) { return looks.of_string(number).hidden; });
  }
  window.changed_in_view();
}

void set_object_colour(DesignWindow& window, const std::string& key, std::optional<double> colour) {
  const auto objects = window_objects(window);
  // As for hiding, an unknown key must not leave a look behind.
  if (std::none_of(objects.begin(), objects.end(), [&](const WindowObject& o) { return o.key == key; }))
    return;
  window.looks[key].colour = colour;
  window.changed_in_view();
}

void unload_object(DesignWindow& window, const std::string& key) {
  if (key == kMadeStrings) {
    // Strings made in the window have no entry in loaded_files, so they are found as those that no
    // load's range holds.
    std::set<std::size_t> made;
    for (const auto& s : window.all_strings())
      if (!load_of(window, ObjectKind::strings, static_cast<double>(s.number))) made.insert(s.number);
    window.erase_strings(made);
  } else if (const auto* load = load_with_key(window, key)) {
    // Copied because `load` points into loaded_files, whose elements move while erase_if runs.
    const auto id = load->id;
    unload_load(window, *load);
    std::erase_if(window.loaded_files, [id](const LoadedFile& l) { return l.id == id; });
  } else if (key.starts_with(std::string(object_kind_name(ObjectKind::drillholes)) + ":")) {
    // Takes out each spelling that gives this key, matching the single line the list shows. When
    // none is found the function returns before the change is announced.
    if (std::erase_if(window.drillholes, [&](const std::string& name) {
          return file_key(ObjectKind::drillholes, name) == key;
        }) == 0)
      return;
  } else if (!window.model.empty() && file_key(ObjectKind::model, window.model) == key) {
    window.model.clear();
  } else {
    return;
  }
  // Reached only when something was unloaded. A drillhole file or model loaded again under the
  // same name gets the same key, and without this it would come back hidden or coloured as before.
  window.looks.erase(key);
  window.changed_by_command();
}

}  // namespace platform::dm

namespace platform {

// Stored in the form listed_name looks up, so case and outer blanks do not matter. A later caption
// for the same file replaces the earlier one.
void name_working_file(std::string_view file, std::string caption) {
  dm::working_file_names()[base::to_upper(base::trim(file))] = std::move(caption);
}

}  // namespace platform
