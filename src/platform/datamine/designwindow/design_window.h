#pragma once
// The package's design window as the stand-in keeps it: one per running program (one per dmcmd
// run), shared by every automation object. It holds the strings loaded (every record with all its
// fields, grouped by string, strings in load order), the points, the wireframes, the block model and
// drillholes shown, a string filter and a point filter (selection texts; what they hide stays
// loaded), the selected strings, the labels and the view plane.
//
// Strings are told apart by a number the window gives each when it arrives, not by PVALUE: two
// perimeter files loaded together may both hold a PVALUE 1. Their records keep PVALUE as loaded.
//
// The window also remembers which file each string, point and wireframe came from, so that a user
// can show, hide, colour and unload each file's objects (window_objects.h).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/datamine/geometry/rotation.h"
#include "platform/datamine/table.h"

namespace platform::dm {

// One string of the window: its number and its records strings.rows [first, first + count).
struct WindowString {
  std::size_t number = 0;
  std::size_t first = 0;
  std::size_t count = 0;
};

// The kinds of object the window draws.
enum class ObjectKind { strings, points, wireframe, drillholes, model };

// How a user asked the objects of one file to be drawn (window_objects.h). Only the drawing: the
// commands still see and write everything loaded.
struct ObjectLook {
  bool hidden = false;
  std::optional<double> colour;  // a COLOUR code drawn in place of the objects' own colours
};

// A file whose strings, points or wireframe the window took in, and how its contents are told from
// the rest: strings by their numbers [first, end), points by the load of each record (point_load),
// a wireframe by its point numbers (PIDs) above `first` up to `end`.
struct LoadedFile {
  std::size_t id = 0;
  ObjectKind kind = ObjectKind::strings;
  std::vector<std::string> files;   // as the command or the user named them; none: made in the window
  std::vector<std::string> fields;  // the (first) file's own fields, in its order
  double first = 0, end = 0;
};

// The string a user is digitising, not yet among the window's strings (window_edits.h).
struct DigitisedString {
  std::vector<Vector3> vertices;
  bool closed = false;  // finished, its last vertex will repeat its first
};

// What a user's edits change: kept to undo an edit and to put the window back when the user
// cancels a task (hand_over.h).
struct EditableContents {
  Table strings;
  std::vector<std::size_t> string_of;
  std::size_t next_string = 1;
  Table points;
  std::vector<std::size_t> point_load;
  std::set<std::size_t> selected;
  std::map<std::size_t, std::string> labels;
  std::optional<DigitisedString> digitising;
};

struct DesignWindow {
  Table strings;                       // the records of every string, grouped by string
  std::vector<std::size_t> string_of;  // per record: its string's number, never decreasing
  std::size_t next_string = 1;
  std::string string_file;              // the file strings were last loaded from
  Table points;                         // coordinates in XPT, YPT, ZPT
  std::vector<std::size_t> point_load;  // per record of points: the LoadedFile it came from
  Table triangles;                      // the wireframes' triangles, PIDs unique over all of them
  Table wireframe_points;
  std::string model;
  std::vector<std::string> drillholes;
  std::string string_filter;  // "" shows every string
  std::string point_filter;
  std::set<std::size_t> selected;              // numbers of the selected strings
  std::map<std::size_t, std::string> labels;   // string number -> the field its label shows
  std::optional<double> view_plane;            // the Z of the plane the window looks at
  double new_string_colour = 1;                // the COLOUR of strings the user digitises
  std::optional<DigitisedString> digitising;   // the string the user is digitising
  std::vector<EditableContents> undo_history;  // the contents before each edit still undoable, oldest first
  std::uint64_t revision = 0;                  // grows with every change, so a view knows to redraw
  std::uint64_t zoom_all_requests = 0;         // grows with each zoom-all-graphics: show everything
  std::vector<LoadedFile> loaded_files;        // in load order
  std::size_t next_load = 1;
  std::map<std::string, ObjectLook> looks;  // by the object's key (window_objects.h)
  // The field the model is shown in colour by, as the last percentile-fill asked; the requests grow
  // with each, so that a view takes it up even when the same field is asked for again.
  std::string model_colour_field;
  std::uint64_t model_colour_requests = 0;

  // Empties the window (unload-all-data). The revision and the requests still grow.
  void clear();
  // A change made: the revision grows. A command's change also forgets the user's edits before
  // it, which could no longer be undone without undoing the command too.
  void changed_by_command();
  void changed_by_edit() { ++revision; }
  // What is drawn changed, not the contents (a colour asked for, an object hidden): nothing to forget.
  void changed_in_view() { ++revision; }

  EditableContents editable_contents() const;
  void restore(EditableContents contents);

  // Adds the strings of a string file (PVALUE, XP, YP, ZP and any other fields), its records
  // grouped by PVALUE in the order each PVALUE first appears. Rejects a file without those fields.
  // `source` names the file in the window's list, and write-all-strings writes back to it.
  void add_strings(Table file, const std::string& source);
  // Adds the records of `file` as one new string, the fields laid out with the window's; returns
  // its number.
  std::size_t add_string(const Table& records);
  // Adds points whose coordinates are the fields named (copied to XPT, YPT, ZPT when named apart).
  // `source` names the file in the window's list ("" for what the window made itself).
  void add_points(Table file, const std::vector<std::string>& coordinates, const std::string& source = {});
  // Adds a wireframe: triangles with PID1, PID2, PID3 and points with PID, XP, YP, ZP. Its PIDs
  // are moved past those already loaded. `files` names its triangle and point files in the window's
  // list (none for a wireframe the window made).
  void add_wireframe(Table triangles, Table points, const std::vector<std::string>& files = {});

  // Every string in order; the strings the string filter shows; those of `among` whose first
  // record `filter` chooses ("" chooses all). The filter is a record selection ("COLOUR=5 or
  // COLOUR=6"); rejects one that cannot be read against the strings' fields.
  std::vector<WindowString> all_strings() const;
  std::vector<WindowString> shown_strings() const { return strings_matching(all_strings(), string_filter); }
  std::vector<WindowString> strings_matching(std::vector<WindowString> among,
                                             const std::string& filter) const;
  // The records of these strings, in order.
  static std::vector<std::size_t> rows_of(const std::vector<WindowString>& chosen);
  void erase_strings(const std::set<std::size_t>& numbers);
  // The height a look at everything centres on: the mean ZP of the strings (of the points, else of
  // the wireframe points, when there are no strings); nothing for an empty window.
  std::optional<double> middle_height() const;
  // The largest numeric PVALUE loaded (0 when none).
  double largest_pvalue() const;

  // The records of the points the point filter shows; erasing records of `points`.
  std::vector<std::size_t> shown_points() const;
  void erase_points(const std::vector<std::size_t>& rows);

 private:
  // Remembers a file taken in, with the names of its fields; its id.
  std::size_t remember_load(ObjectKind kind, std::vector<std::string> fields, std::vector<std::string> files,
                            double first, double end);
};

// The window of this program.
DesignWindow& design_window();

// `held` with the records of `added` after its own, the fields of both laid out (held's first). Each
// is taken over where it can be, not copied: the window holds millions of records.
Table merged_tables(Table held, Table added);

}  // namespace platform::dm
