/*
 * Turns a table file into something the design window shows, choosing the route by the fields the
 * file has. load_file_into_window opens the table, has window_file_kind classify it, and then
 * either adds its records to the shared window from design_window() or, for a model or drillholes,
 * just notes its name there. A wireframe needs two files, so the partner is found by name and both
 * are read. open_file_in_window wraps the same path for a file opened by hand, with a journal
 * entry and with failures turned into an answer.
 */
#include "platform/datamine/designwindow/window_loading.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/designwindow/hand_over.h"
#include "platform/datamine/journal.h"

namespace platform::dm {

namespace {

// Every name must be there as a numeric field, whatever its case; a text field called XP does not
// count.
bool has_numeric(const std::vector<Field>& fields, std::initializer_list<const char*> names) {
  return std::all_of(names.begin(), names.end(), [&](const char* name) {
    return std::any_of(fields.begin(), fields.end(), [&](const Field& f) {
      return f.type == FieldType::Numeric && base::iequals(f.name, name);
    });
  });
}

bool has(const std::vector<Field>& fields, const char* name) {
  return std::any_of(fields.begin(), fields.end(),
                     [&](const Field& f) { return base::iequals(f.name, name); });
}

// The name without the ".dm" the commands leave out.
std::string command_name(std::string_view file) {
  auto name = base::trim(file);
  if (name.size() > 3 && base::iequals(name.substr(name.size() - 3), ".dm")) name.resize(name.size() - 3);
  return name;
}

std::string counted(std::size_t count, const char* what) {
  return std::to_string(count) + " " + what;
}

// Either half of the pair may be given. A missing partner is answered with shown false, not
// thrown, and leaves the window as it was. When the name has neither ending, the message adds one:
// a triangle file "reef" is told that "reef_pt" is not there.
WindowLoad load_wireframe(CommandContext& context, const std::string& name, WindowFileKind kind) {
  const auto partner = wireframe_partner(name);
  if (!partner || !context.table_exists(*partner))
    return {false,
            name + " is one file of a wireframe, but its " +
                (kind == WindowFileKind::wireframe_triangles ? "point" : "triangle") + " file " +
                (partner ? *partner : name + (kind == WindowFileKind::wireframe_triangles ? "_pt" : "_tr")) +
                " is not there"};
  const auto triangles = kind == WindowFileKind::wireframe_triangles ? name : *partner;
  const auto points = kind == WindowFileKind::wireframe_triangles ? *partner : name;
  // Both tables are in hand before the window is touched, so a read that throws adds no half
  // wireframe.
  const auto triangle_table = context.read_table(triangles);
  design_window().add_wireframe(triangle_table, context.read_table(points), {triangles, points});
  return {true,
          triangles + " / " + points + ": a wireframe of " + counted(triangle_table.rows(), "triangles")};
}

}  // namespace

// The first match wins, so the order of the tests is part of the rule. Drillholes must be tried
// before points: X, Y, Z with a numeric LENGTH is a drillhole file, and the plain X, Y, Z test
// further down would otherwise claim it.
WindowFileKind window_file_kind(const std::vector<Field>& fields) {
  if (has_numeric(fields, {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"})) return WindowFileKind::model;
  if (has_numeric(fields, {"PID1", "PID2", "PID3"})) return WindowFileKind::wireframe_triangles;
  if (has_numeric(fields, {"PID", "XP", "YP", "ZP"}) && !has(fields, "PVALUE"))
    return WindowFileKind::wireframe_points;
  if (has(fields, "PVALUE") && has_numeric(fields, {"XP", "YP", "ZP"})) return WindowFileKind::strings;
  if (has_numeric(fields, {"XSTART", "YSTART", "ZSTART", "XEND", "YEND", "ZEND"}))
    return WindowFileKind::drillholes;
  // BHID may be text or numeric, so its presence is enough; FROM and TO count only as a numeric
  // pair.
  if (has_numeric(fields, {"X", "Y", "Z"}) &&
      (has_numeric(fields, {"FROM", "TO"}) || has_numeric(fields, {"LENGTH"}) || has(fields, "BHID")))
    return WindowFileKind::drillholes;
  if (has_numeric(fields, {"XPT", "YPT", "ZPT"}) || has_numeric(fields, {"X", "Y", "Z"}))
    return WindowFileKind::points;
  return WindowFileKind::none;
}

std::optional<std::string> wireframe_partner(std::string_view file) {
  const auto name = command_name(file);
  // Without this, size() - 3 would wrap round for a shorter name and substr would throw.
  if (name.size() < 3) return std::nullopt;
  const auto end = base::to_lower(name.substr(name.size() - 3));
  if (end != "_tr" && end != "_pt") return std::nullopt;
  // The partner keeps the case of the name's own letters.
  const bool upper = name.back() == 'R' || name.back() == 'T';
  // The last letter alone decides the case: "REEF_TR" gives "REEF_PT", while "reef_Tr" gives
  // "reef_pt".
  const std::string other = end == "_tr" ? (upper ? "_PT" : "_pt") : (upper ? "_TR" : "_tr");
  return name.substr(0, name.size() - 3) + other;
}

WindowLoad load_file_into_window(CommandContext& context, std::string_view file) {
  const auto name = command_name(file);
  if (!context.table_exists(name)) reject("file " + name + " does not exist");
  const auto reader = context.open_table(name);
  auto& window = design_window();
  WindowLoad load;
  switch (const auto kind = window_file_kind(reader->fields())) {
    case WindowFileKind::model:
      // The window holds one model name, so a second model replaces the first, where the other
      // kinds add to what is there.
      window.model = name;
      load = {true, name + ": a block model of " + counted(reader->rows(), "cells")};
      break;
    case WindowFileKind::wireframe_triangles:
    case WindowFileKind::wireframe_points:
      load = load_wireframe(context, name, kind);
      break;
    case WindowFileKind::strings: {
      // The table's rows are string points, not strings, so the number of strings is taken from
      // how much the window's list grows.
      const auto before = window.all_strings().size();
      window.add_strings(reader->read_all(), name);
      load = {true, name + ": " + counted(window.all_strings().size() - before, "strings")};
      break;
    }
    case WindowFileKind::drillholes:
      // A file already held, in whatever case, is not listed twice, yet the answer still says it
      // is shown.
      if (std::none_of(window.drillholes.begin(), window.drillholes.end(),
                       [&](const std::string& held) { return base::iequals(held, name); }))
        window.drillholes.push_back(name);
      load = {true, name + ": drillholes, " + counted(reader->rows(), "samples")};
      break;
    case WindowFileKind::points: {
      // True when one of XPT, YPT, ZPT is missing. window_file_kind accepts a points file on
      // either full set of coordinates, so X, Y, Z must then be there.
      const bool named_apart = reader->find("XPT") < 0 || reader->find("YPT") < 0 || reader->find("ZPT") < 0;
      window.add_points(reader->read_all(),
                        named_apart ? std::vector<std::string>{"X", "Y", "Z"}
                                    : std::vector<std::string>{"XPT", "YPT", "ZPT"},
                        name);
      load = {true, name + ": " + counted(reader->rows(), "points")};
      break;
    }
    case WindowFileKind::none:
      load = {false, name + " holds no strings, points, wireframe, drillholes or block model to draw"};
      break;
  }
  // A file of no drawable kind, or a wireframe without its partner, has changed nothing and so
  // announces nothing.
  if (load.shown) window_changed_by_command();
  return load;
}

WindowLoad open_file_in_window(std::string_view windows_path) {
  // A file of the current directory is named as the steps name it.
  std::string name(windows_path);
  // If a path cannot be resolved, the name stays as the user gave it and the load itself decides.
  try {
    const auto path = base::absolute_path(windows_path);
    const auto folder = base::absolute_path(base::cur_dir());
    auto names = path.names;
    // The folder parts must match in number as well as in name, ignoring case. With C:\proj as the
    // current directory, C:\proj\reef_tr.dm becomes reef_tr.dm, but a file in C:\proj\sub keeps
    // its whole path.
    if (!names.empty() && path.drive == folder.drive) {
      names.pop_back();
      if (std::equal(names.begin(), names.end(), folder.names.begin(), folder.names.end(),
                     [](const std::string& a, const std::string& b) { return base::iequals(a, b); }))
        name = path.names.back();
    }
  } catch (const std::exception&) {
  }
  const JournalEntry entry("the user opened " + std::string(windows_path) + " in the design window");
  auto& window = design_window();
  const auto write_back = window.string_file;
  WindowLoad load;
  try {
    CommandContext context;
    load = load_file_into_window(context, name);
  } catch (const std::exception& e) {
    load = {false, e.what()};
  }
  // Put back after the try block, so that a load which throws partway restores it too.
  window.string_file = write_back;
  journal_remark(load.shown ? "shown: " + load.text : "not shown: " + load.text);
  return load;
}

}  // namespace platform::dm
