// The commands of the package's design window, carried out on the window the stand-in keeps
// (design_window.h): loading, filtering, picking, editing and writing strings, points and
// wireframes. Commands that only change what the screen shows are journaled and do nothing.
#include <algorithm>
#include <cmath>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/designwindow/hand_over.h"
#include "platform/datamine/designwindow/string_offset.h"
#include "platform/datamine/designwindow/view_frame.h"
#include "platform/datamine/designwindow/window_edits.h"
#include "platform/datamine/designwindow/window_files.h"
#include "platform/datamine/designwindow/wireframe_slice.h"
#include "platform/datamine/selection.h"

namespace platform::dm {

namespace {

// The file a command names first, or rejects naming what is missing.
std::string first_file(const CommandText& command, std::string_view what) {
  const auto files = window_files(command);
  if (files.empty()) reject("no " + std::string(what) + " file named");
  return files.front();
}

bool is_confirmation(const std::string& answer) {
  const auto text = base::trim(answer);
  return base::iequals(text, "yes") || base::iequals(text, "y");
}

bool is_number(const std::string& text) {
  return base::parse_number(text).has_value();
}

// The first answer that is neither empty nor a confirmation: a selection such as 'COLOUR=55'.
std::string selection_answer(const CommandText& command) {
  for (const auto& answer : command.answers)
    if (!base::trim(answer).empty() && !is_confirmation(answer)) return base::trim(answer);
  return {};
}

// ---- loading ----

// "get-all-strings &F ['SEL'] ''": adds the strings of F (those whose records SEL chooses).
void run_get_all_strings(const CommandText& command, CommandContext& context) {
  const auto name = first_file(command, "string");
  auto file = context.read_table(name);
  if (const auto selection = selection_answer(command); !selection.empty())
    file = file.pick_rows(selected_rows(file, {selection}));
  design_window().add_strings(file, name);
}

// "get-points &F ['yes' 'X' 'Y' 'Z'] ''": adds the points of F; after 'yes' the three answers name
// its coordinate fields, else they are XPT, YPT, ZPT.
void run_get_points(const CommandText& command, CommandContext& context) {
  const auto name = first_file(command, "point");
  std::vector<std::string> coordinates{"XPT", "YPT", "ZPT"};
  const auto& answers = command.answers;
  if (answers.size() >= 4 && is_confirmation(answers[0]))
    for (std::size_t axis = 0; axis < 3; ++axis)
      coordinates[axis] = base::to_upper(base::trim(answers[axis + 1]));
  design_window().add_points(context.read_table(name), coordinates, name);
}

// "get-wf-data &TR &PT": adds a wireframe.
void run_get_wf_data(const CommandText& command, CommandContext& context) {
  const auto files = window_files(command);
  if (files.size() < 2) reject("a wireframe needs a triangle file and a point file");
  design_window().add_wireframe(context.read_table(files[0]), context.read_table(files[1]),
                                {files[0], files[1]});
}

// "get-drillholes &F ...": the holes are shown; the window keeps only the file's name.
void run_get_drillholes(const CommandText& command, CommandContext& context) {
  const auto name = first_file(command, "drillhole");
  if (!context.table_exists(name)) reject("file " + name + " does not exist");
  design_window().drillholes.push_back(name);
}

// "open-model-file &F ...": the model shown.
void run_open_model_file(const CommandText& command, CommandContext& context) {
  const auto name = first_file(command, "model");
  if (!context.table_exists(name)) reject("file " + name + " does not exist");
  design_window().model = name;
}

void run_unload(const CommandText&, CommandContext&) {
  design_window().clear();
}

// "zoom-all-graphics": the view plane moves to the middle height of the strings, points and
// wireframes; with none of them, to the height that shows the model's cells, else the middle of the
// drillholes (view_frame.h), so that a model alone is seen at once.
void run_zoom_all(const CommandText&, CommandContext&) {
  auto& window = design_window();
  ++window.zoom_all_requests;
  if (const auto z = window.middle_height()) {
    window.view_plane = z;
    return;
  }
  SceneFiles files;
  if (!data_box(window, files).empty) window.view_plane = framed_plan_height(window, files, std::nullopt, 0);
}

// "percentile-fill 'FIELD' 'n'": the model is shown in colour by FIELD (the package's classes by
// percentiles are the window's own classes of that field).
void run_percentile_fill(const CommandText& command, CommandContext&) {
  auto& window = design_window();
  const auto field =
      command.answers.empty() ? std::string() : base::to_upper(base::trim(command.answers.front()));
  if (field.empty()) return;
  window.model_colour_field = field;
  ++window.model_colour_requests;
  window.changed_in_view();
  if (auto* host = design_window_host()) host->changed();
}

// ---- filters ----

// "filter-strings 'EXPR' ['']", "filter-points 'EXPR' ['']": a selection on the objects' fields;
// '' clears it. A filter that cannot be read against what is loaded rejects and leaves the one set.
void set_filter(const CommandText& command, Table& objects, std::string& filter) {
  const auto expression = filter_expression(command);
  if (!expression.empty() && objects.field_count() > 0) selected_rows(objects.empty_copy(), {expression});
  filter = expression;
}
void run_filter_strings(const CommandText& command, CommandContext&) {
  set_filter(command, design_window().strings, design_window().string_filter);
}
void run_filter_points(const CommandText& command, CommandContext&) {
  set_filter(command, design_window().points, design_window().point_filter);
}

// ---- picks and selection ----

void run_select_all_strings(const CommandText&, CommandContext&) {
  auto& window = design_window();
  for (const auto& s : window.shown_strings()) window.selected.insert(s.number);
}

// ---- editing ----

void run_erase_all(const CommandText&, CommandContext&) {
  auto& window = design_window();
  std::set<std::size_t> numbers;
  for (const auto& s : window.shown_strings()) numbers.insert(s.number);
  window.erase_strings(numbers);
}

void run_erase_string(const CommandText&, CommandContext&) {
  auto& window = design_window();
  window.erase_strings(std::set<std::size_t>(window.selected));
}

void run_erase_all_points(const CommandText&, CommandContext&) {
  auto& window = design_window();
  window.erase_points(window.shown_points());
}

void run_erase_wireframes(const CommandText&, CommandContext&) {
  auto& window = design_window();
  window.triangles = Table{};
  window.wireframe_points = Table{};
}

// A string's plan points, its closing repeat of the first point dropped; whether it had one.
std::vector<PlanPoint> open_ring(const Table& strings, const WindowString& s, bool& repeats_first) {
  const auto xp = static_cast<std::size_t>(strings.find("XP")),
             yp = static_cast<std::size_t>(strings.find("YP"));
  std::vector<PlanPoint> ring;
  for (std::size_t r = s.first; r < s.first + s.count; ++r)
    ring.push_back({strings.number(xp, r), strings.number(yp, r)});
  repeats_first = ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y;
  if (repeats_first) ring.pop_back();
  return ring;
}

// "offset-outside-string 'd' ['d']", "offset-inside-string 'd' ['d']": adds the offset copy of each
// selected closed string (of a picked one when none is selected) under a new PVALUE, its other
// fields those of the original.
void offset_strings(const CommandText& command, CommandContext& context, double direction) {
  const auto text = command.answers.empty() ? std::string() : base::trim(command.answers.front());
  if (!is_number(text)) reject("the offset distance '" + text + "' is not a number");
  const double distance = *base::parse_number(text) * direction;
  auto& window = design_window();
  std::vector<WindowString> chosen;
  for (const auto& s : window.all_strings())
    if (window.selected.count(s.number)) chosen.push_back(s);
  if (chosen.empty()) {
    const auto picked = pick_string(context, "Pick the string to offset, then press Done.");
    if (!picked) {
      context.note("no string picked");
      return;
    }
    chosen.push_back(*picked);
  }
  double pvalue = window.largest_pvalue();
  const auto originals = window.strings;
  for (const auto& s : chosen) {
    bool repeats_first = false;
    const auto ring = open_ring(originals, s, repeats_first);
    const auto moved = offset_ring(ring, distance);
    if (!moved) {
      context.note("string " +
                   originals.value_text(static_cast<std::size_t>(originals.find("PVALUE")), s.first) +
                   " is not a closed string: not offset");
      continue;
    }
    std::vector<std::size_t> rows;
    for (std::size_t r = s.first; r < s.first + s.count; ++r) rows.push_back(r);
    auto copy = originals.pick_rows(rows);
    const auto xp = static_cast<std::size_t>(copy.find("XP")), yp = static_cast<std::size_t>(copy.find("YP"));
    const auto pf = static_cast<std::size_t>(copy.find("PVALUE"));
    pvalue += 1.0;
    for (std::size_t r = 0; r < copy.rows(); ++r) {
      const auto& corner = (*moved)[r % moved->size()];  // a closing repeat takes the first corner
      copy.set_number(xp, r, corner.x);
      copy.set_number(yp, r, corner.y);
      if (copy.is_numeric(pf))
        copy.set_number(pf, r, pvalue);
      else
        copy.set_text(pf, r, format_number(pvalue));
    }
    window.add_string(copy);
  }
}
void run_offset_outside(const CommandText& command, CommandContext& context) {
  offset_strings(command, context, 1.0);
}
void run_offset_inside(const CommandText& command, CommandContext& context) {
  offset_strings(command, context, -1.0);
}

// "annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' ...", "annot-str-ends ... 'ID'": each string shown
// is labelled with the field the first answer that is no number names.
void run_annotate(const CommandText& command, CommandContext&) {
  std::string field;
  for (const auto& answer : command.answers) {
    const auto text = base::trim(answer);
    if (!text.empty() && !is_number(text)) {
      field = base::to_upper(text);
      break;
    }
  }
  auto& window = design_window();
  if (field.empty()) return;
  if (window.strings.field_count() > 0 && window.strings.find(field) < 0)
    reject("the strings have no field " + field + " to label them with");
  for (const auto& s : window.shown_strings()) window.labels[s.number] = field;
}

// "convert-wireframe-slice": the cut of the loaded wireframes by the view plane, added as strings.
void run_convert_wireframe_slice(const CommandText&, CommandContext& context) {
  auto& window = design_window();
  if (window.triangles.rows() == 0) {
    context.note("no wireframe loaded: nothing to cut");
    return;
  }
  const auto& points = window.wireframe_points;
  const auto pid = static_cast<std::size_t>(points.find("PID"));
  std::array<std::size_t, 3> xyz{};
  for (std::size_t axis = 0; axis < 3; ++axis)
    xyz[axis] = static_cast<std::size_t>(points.find(std::array{"XP", "YP", "ZP"}[axis]));
  std::map<double, Vector3> position;
  double z_sum = 0.0;
  for (std::size_t r = 0; r < points.rows(); ++r) {
    position[points.number(pid, r)] = {points.number(xyz[0], r), points.number(xyz[1], r),
                                       points.number(xyz[2], r)};
    z_sum += points.number(xyz[2], r);
  }
  // Without a zoom the window looks at the middle height of the wireframes.
  const double z =
      window.view_plane.value_or(z_sum / static_cast<double>(std::max<std::size_t>(1, points.rows())));
  std::vector<SliceTriangle> triangles;
  for (std::size_t r = 0; r < window.triangles.rows(); ++r) {
    SliceTriangle t;
    bool complete = true;
    for (int k = 0; k < 3; ++k) {
      const auto f = static_cast<std::size_t>(window.triangles.find("PID" + std::to_string(k + 1)));
      t.pids[k] = window.triangles.number(f, r);
      const auto at = position.find(t.pids[k]);
      if (at == position.end())
        complete = false;
      else
        t.corners[k] = at->second;
    }
    if (complete) triangles.push_back(t);
  }
  double pvalue = window.largest_pvalue();
  for (const auto& line : slice_at(triangles, z)) {
    Table records({Field("PVALUE"), Field("PTN"), Field("XP"), Field("YP"), Field("ZP")});
    pvalue += 1.0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto r = records.add_row();
      const double values[] = {pvalue, static_cast<double>(i + 1), line[i][0], line[i][1], line[i][2]};
      for (std::size_t f = 0; f < 5; ++f) records.set_number(f, r, values[f]);
    }
    window.add_string(records);
  }
}

// ---- writing ----

// The records of the strings written to one file, each string under a PVALUE of its own: strings
// that arrived from different files may share one, and a file read back groups its records by
// PVALUE, so a later string sharing a PVALUE with an earlier one takes the next number above every
// PVALUE written. Strings that share none keep theirs.
Table strings_with_own_pvalues(const DesignWindow& window, const std::vector<WindowString>& chosen) {
  auto out = window.strings.pick_rows(DesignWindow::rows_of(chosen));
  const int field = out.find("PVALUE");
  if (field < 0) return out;
  const auto pvalue = static_cast<std::size_t>(field);
  double next = 0;
  for (std::size_t r = 0; r < out.rows(); ++r) next = std::max(next, std::floor(out.number(pvalue, r)) + 1);
  std::set<double> taken;
  std::size_t row = 0;
  for (const auto& s : chosen) {
    const double own = out.number(pvalue, row);
    const double given = taken.insert(own).second ? own : next++;
    for (std::size_t k = 0; k < s.count; ++k) out.set_number(pvalue, row + k, given);
    row += s.count;
  }
  return out;
}

// The window gives every string it writes its display fields: the symbol and line style of its
// points, 0 (none, solid) where the strings came from a file without them.
void give_display_fields(Table& records) {
  for (const char* display : {"SYMBOL", "LSTYLE"}) {
    if (records.find(display) >= 0) continue;
    const auto f = records.add_field(Field(display));
    for (std::size_t r = 0; r < records.rows(); ++r) records.set_number(f, r, 0);
  }
}

// "write-all-strings [&F] ['yes' | 'Y' | 'SEL'] ''": the strings shown (those SEL chooses among
// them) to F; without F, to the file the strings were loaded from. None shown: an empty file.
void run_write_all_strings(const CommandText& command, CommandContext& context) {
  auto& window = design_window();
  const auto files = window_files(command);
  const auto name = files.empty() ? window.string_file : files.front();
  if (name.empty()) reject("no file named and no string file loaded to write back to");
  const auto chosen = window.strings_matching(window.shown_strings(), selection_answer(command));
  auto records = strings_with_own_pvalues(window, chosen);
  give_display_fields(records);
  context.write_table(name, records);
}

// The words of a pick whose string is written to `name`. A step's scratch file ("_tmpstr") means
// nothing to the person picking, so only a file of the project's own is named.
std::string pick_to_write_words(const std::string& name) {
  if (name.empty() || name.front() == '_') return "Pick the string, then press Done.";
  return "Pick the string to write to " + name + ", then press Done.";
}

// "write-single-string [&F] ['Y']": the string the user picks, which becomes the selected one, to
// F (to "tmp" when no file is named).
void run_write_single_string(const CommandText& command, CommandContext& context) {
  const auto files = window_files(command);
  const auto name = files.empty() ? std::string("tmp") : files.front();
  context.table_path(name);  // a name that cannot be written rejects before the pick
  const auto picked = pick_string(context, pick_to_write_words(name));
  if (!picked) {
    context.note("no string picked");
    return;
  }
  auto& window = design_window();
  window.selected = {picked->number};
  // The picked string also carries its project number (absent unless set): the pattern grid reads
  // it from the picked perimeter.
  auto records = window.strings.pick_rows(DesignWindow::rows_of({*picked}));
  give_display_fields(records);
  if (records.find("PROJNO") < 0) records.add_field(Field("PROJNO"));
  context.write_table(name, records);
}

// "recolour-string 'C'": the user's edit of a string's colour - the string the user picks (the
// next pick of the answers file, else the running program's question) takes COLOUR C on every
// point. No pick changes nothing.
void run_recolour_string(const CommandText& command, CommandContext& context) {
  const std::string colour = command.answers.empty() ? std::string() : base::trim(command.answers.front());
  if (!is_number(colour)) reject("the colour '" + colour + "' is not a number");
  const auto picked = pick_string(context, "Pick the string to give colour " + colour + ", then press Done.");
  if (!picked) {
    context.note("no string picked");
    return;
  }
  recolour_string(design_window(), picked->number, *base::parse_number(colour));
}

// "write-points &F ''": the points shown.
void run_write_points(const CommandText& command, CommandContext& context) {
  const auto name = first_file(command, "point");
  const auto& window = design_window();
  context.write_table(name, window.points.pick_rows(window.shown_points()));
}

// "write-wf-data &TR &PT": the wireframes loaded.
void run_write_wf_data(const CommandText& command, CommandContext& context) {
  const auto files = window_files(command);
  if (files.size() < 2) reject("a wireframe needs a triangle file and a point file");
  context.table_path(files[1]);
  const auto& window = design_window();
  context.write_table(files[0], window.triangles);
  context.write_table(files[1], window.wireframe_points);
}

void run_display_only(const CommandText&, CommandContext&) {}

// A command that changes what the window holds tells the window so, also when it is refused half
// way: what it did by then stays.
CommandHandler changing_window(void (*run)(const CommandText&, CommandContext&)) {
  return [run](const CommandText& command, CommandContext& context) {
    struct Changed {
      ~Changed() { window_changed_by_command(); }
    } changed;
    run(command, context);
  };
}

const CommandRegistration loading({"get-all-strings"}, changing_window(run_get_all_strings));
const CommandRegistration point_loading({"get-points"}, changing_window(run_get_points));
const CommandRegistration wireframe_loading({"get-wf-data"}, changing_window(run_get_wf_data));
const CommandRegistration drillhole_loading({"get-drillholes"}, changing_window(run_get_drillholes));
const CommandRegistration model_loading({"open-model-file"}, changing_window(run_open_model_file));
const CommandRegistration unloading({"unload-all-data", "clear-design-window"}, changing_window(run_unload));
const CommandRegistration zooming({"zoom-all-graphics"}, changing_window(run_zoom_all));
const CommandRegistration string_filtering({"filter-strings"}, changing_window(run_filter_strings));
const CommandRegistration point_filtering({"filter-points"}, changing_window(run_filter_points));
const CommandRegistration selecting({"select-all-strings"}, changing_window(run_select_all_strings));
const CommandRegistration erasing({"erase-all"}, changing_window(run_erase_all));
const CommandRegistration string_erasing({"erase-string"}, changing_window(run_erase_string));
const CommandRegistration point_erasing({"erase-all-points"}, changing_window(run_erase_all_points));
const CommandRegistration wireframe_erasing({"erase-wireframes"}, changing_window(run_erase_wireframes));
const CommandRegistration outward_offset({"offset-outside-string"}, changing_window(run_offset_outside));
const CommandRegistration inward_offset({"offset-inside-string"}, changing_window(run_offset_inside));
const CommandRegistration labelling({"annot-str-cen", "annot-str-ends"}, changing_window(run_annotate));
const CommandRegistration slicing({"convert-wireframe-slice"}, changing_window(run_convert_wireframe_slice));
const CommandRegistration string_writing({"write-all-strings"}, run_write_all_strings);
const CommandRegistration single_string_writing({"write-single-string"},
                                                changing_window(run_write_single_string));
const CommandRegistration string_recolouring({"recolour-string"}, changing_window(run_recolour_string));
const CommandRegistration point_writing({"write-points"}, run_write_points);
const CommandRegistration wireframe_writing({"write-wf-data"}, run_write_wf_data);
const CommandRegistration display_only({"redraw-display", "wf-display-switch", "wf-display-show",
                                        "model-wf-display-switch", "model-wf-display-show",
                                        "update-visualiser-objects"},
                                       run_display_only);
const CommandRegistration colour_fill({"percentile-fill"}, run_percentile_fill);

}  // namespace

}  // namespace platform::dm
