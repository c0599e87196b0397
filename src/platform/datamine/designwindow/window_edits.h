#pragma once
// What a user does to the design window by hand: digitise a new string, pick a string or a point,
// move, insert and delete points, delete a string, change a string's colour, and undo the last
// edit. The commands, the answers file (window_session.h) and the window on the screen all call
// these, so a test plays a user's session without a screen.
//
// Positions come in two forms:
// - world coordinates (X, Y, Z) where a point is put: the caller turns a click into them (in plan
//   the Z of a new point is the view plane's or one the user types: digitising_z);
// - a position in the view (ViewPoint) where a search is made: the world seen along the view's
//   axes, in world units. Distances of picks and snaps are measured there, so a string seen edge
//   on in a section is picked where it is drawn. Tolerances are in world units; the view converts
//   its pixels once.
//
// Every edit of the window's contents can be undone (undo_last_edit); picking and selecting are
// not edits. A command that changes the window forgets the edits before it (design_window.h).
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/geometry/rotation.h"

namespace platform::dm {

// Where the view puts a world point: u across the view, v up it, both in world units.
struct ViewPoint {
  double u = 0;
  double v = 0;
};

// The axes of an orthographic view: a world point p is seen at (p . right, p . up). Both are unit
// vectors at right angles.
struct ViewAxes {
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};

  // Looking down: X east to the right, Y north up.
  static ViewAxes plan() { return {}; }
  // A vertical section whose line runs to the right along the bearing `azimuth` (degrees clockwise
  // from north), Z up. Azimuth 90: a section along X, east to the right, seen from the south.
  static ViewAxes section(double azimuth);

  ViewPoint seen(const Vector3& p) const;
};

// ---- picking ----

// A point the user can grab: a vertex of a string (its record in strings) or a point of the
// points table (its record there).
struct PointRef {
  enum class Kind { vertex, point };
  Kind kind = Kind::vertex;
  std::size_t row = 0;
  bool operator==(const PointRef&) const = default;
};

struct PointHit {
  PointRef ref;
  Vector3 at{};     // its world coordinates
  double distance;  // from the search position, in the view
};

struct StringHit {
  std::size_t string = 0;  // the string's number
  double distance = 0;     // from the search position to its nearest segment (or lone vertex)
};

// Where on a string a new vertex goes: between its vertices `index` and `index + 1` (counted
// within the string from 0), at the foot of the search position on that segment.
struct SegmentHit {
  std::size_t string = 0;
  std::size_t index = 0;
  Vector3 at{};
  double distance = 0;
};

enum class PointKinds { vertices, points, both };

// Only what the user sees can be picked: the strings and points the filters show and the window's
// list does not hide (window_objects.h).
//
// The shown string nearest `at` within `tolerance`; ties go to the string drawn last (on top).
std::optional<StringHit> nearest_string(const DesignWindow& window, const ViewAxes& axes, ViewPoint at,
                                        double tolerance);
// The shown vertex or point nearest `at` within `tolerance`.
std::optional<PointHit> nearest_point(const DesignWindow& window, const ViewAxes& axes, ViewPoint at,
                                      double tolerance, PointKinds kinds = PointKinds::both);
// The segment of a shown string nearest `at` within `tolerance`.
std::optional<SegmentHit> nearest_segment(const DesignWindow& window, const ViewAxes& axes, ViewPoint at,
                                          double tolerance);

// Makes the string the only one selected (the one a pick hands back); `adding` keeps the others.
void select_string(DesignWindow& window, std::size_t string, bool adding = false);
void clear_selection(DesignWindow& window);

// ---- digitising a new string ----

// The Z of a point digitised in plan: the value typed, else the view plane's, else the middle
// height of what the window holds (where a zoom-all would put the plane), else 0.
double digitising_z(const DesignWindow& window, std::optional<double> typed);

// The position a user types for a vertex: "X Y" or "X Y Z", the numbers apart by blanks or a comma
// ("1200.5, 2100 1150"); without a Z, `z`. Nothing for text that is not two or three numbers.
std::optional<Vector3> typed_vertex(std::string_view text, double z);

// Adds a vertex to the string being digitised (starting one with the window's new-string colour).
void add_vertex(DesignWindow& window, const Vector3& at);
// As add_vertex, at the loaded point or string vertex nearest `at` when one lies within
// `tolerance` in the view, else at `world`. Returns where the vertex went.
Vector3 add_vertex_snapped(DesignWindow& window, const ViewAxes& axes, const Vector3& world,
                           double tolerance);
// Removes the last vertex of the string being digitised (the whole string when it had one).
void remove_last_vertex(DesignWindow& window);
// Closes the string being digitised: its last vertex will repeat its first. Needs three vertices.
// False (nothing changed) with fewer.
bool close_string(DesignWindow& window);
// Adds the string being digitised to the window's strings and returns its number: PVALUE next
// above the largest loaded, PTN 1, 2, ..., XP, YP, ZP, COLOUR the window's new-string colour,
// SYMBOL and LSTYLE 0 (the display fields the window gives), any other field of the strings
// absent or blank. Nothing (and nothing added) when it has no vertex.
std::optional<std::size_t> finish_string(DesignWindow& window);
// Drops the string being digitised.
void abandon_string(DesignWindow& window);

// ---- editing what the window holds (each undoable) ----

void move_point(DesignWindow& window, PointRef point, const Vector3& to);
// Inserts a vertex into string `string` after its vertex `index` (counted from 0); the string's
// other fields are those of that vertex, and PTN is renumbered 1, 2, ... along the string.
void insert_vertex(DesignWindow& window, std::size_t string, std::size_t index, const Vector3& at);
// Deletes a vertex (PTN renumbered; a string left without vertices goes) or a point.
void delete_point(DesignWindow& window, PointRef point);
void delete_string(DesignWindow& window, std::size_t string);
// Gives every point of the string COLOUR `colour` (the field is added when the strings lack it).
void recolour_string(DesignWindow& window, std::size_t string, double colour);
// Puts the window's contents back as they were before the last edit still remembered; false when
// there is none.
bool undo_last_edit(DesignWindow& window);

}  // namespace platform::dm
