#pragma once
// What the design window draws, built from its contents for one view: the strings in their COLOUR
// with their symbols and labels, the points, the wireframes (in a plan their edges, in a section
// the cut, in an orbit their faces), the samples of the drillholes shown coloured by a field, and
// the block model's cells in the view coloured by a field, each field with its legend. Everything
// is in world coordinates; drawing it projects it through the view's camera.
//
// The slab: with a half-width above 0 a plan or a section shows only what lies within that distance
// of its plane (and the cells reaching into it); with 0 it shows all the data, projected, and the
// cells its plane cuts. The orbit shows everything but the cells.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/datamine/designwindow/colour_classes.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/designwindow/scene_files.h"
#include "platform/datamine/designwindow/view_camera.h"
#include "platform/datamine/designwindow/window_edits.h"

namespace platform::dm {

// What a triangle without a COLOUR of its own is drawn in: slate (code 22).
inline constexpr double kWireframeColourCode = 22;

struct SceneString {
  std::size_t number = 0;     // the window's number of the string
  std::size_t first_row = 0;  // its first record in the window's strings
  std::vector<Vector3> points;
  std::vector<std::size_t> rows;  // the record of each point
  // Drawn back from its last point to its first: a perimeter. Files keep a perimeter's points
  // without repeating the first, as they keep an open line, so a string of three or more points is
  // taken to be closed when the way back is no longer than its longest side.
  bool closed = false;
  // What the view shows of it: the whole line, or its parts within the slab, and which of its points.
  std::vector<std::vector<Vector3>> parts;
  std::vector<char> shown;  // per point
  Rgb colour;
  int symbol = 0;      // SYMBOL: 0 none
  int line_style = 0;  // LSTYLE: 0 solid
  bool selected = false;
};

struct SceneLabel {
  Vector3 at;
  std::string text;
  Rgb colour;
};

struct ScenePoint {
  std::size_t row = 0;  // its record in the window's points
  Vector3 at;
  Rgb colour;
  int symbol = 0;
};

struct SceneSegment {
  Vector3 a, b;
  Rgb colour;
};

struct SceneTriangle {
  std::array<Vector3, 3> corners;
  Rgb colour;
};

struct SceneCell {
  std::array<Vector3, 4> corners;
  Rgb colour;
};

// Where a sample drawn came from: the window's drillhole file (its index in DesignWindow::drillholes)
// and the file's record.
struct SampleSource {
  std::size_t file = 0;
  std::size_t row = 0;
};

struct DesignScene {
  std::vector<SceneString> strings;
  std::vector<SceneLabel> labels;
  std::vector<ScenePoint> points;
  std::vector<SceneSegment> wireframe_lines;   // plan: the edges; section: the cut
  std::vector<SceneTriangle> wireframe_faces;  // orbit: the faces
  std::vector<SceneSegment> hole_samples;
  std::vector<SampleSource> hole_sources;  // per sample of hole_samples
  ColourClasses hole_colours;
  std::vector<std::string> hole_fields;  // the fields the holes can be coloured by
  std::vector<SceneCell> cells;
  std::vector<std::size_t> cell_rows;  // per cell of cells: its record in the model file
  ColourClasses cell_colours;
  std::vector<std::string> cell_fields;
  // The holes and the cells are coloured by one field in one set of classes: one legend serves both.
  bool shared_legend = false;
  // The string the user is digitising, in the colour of new strings, closed when the user closed it.
  std::vector<Vector3> digitised;
  bool digitised_closed = false;
  Rgb digitised_colour;
  std::vector<std::string> problems;  // files shown that could not be drawn, and why

  // The extent of everything drawn, in the view's (u, v).
  ViewBox extent(const ViewCamera& camera) const;
};

struct SceneChoices {
  std::string hole_field;  // "" or a field the files lack: the first field named AU..., else the first
  std::string cell_field;
  double half_width = 0;
};

DesignScene build_scene(const DesignWindow& window, const ViewCamera& camera, const SceneChoices& choices,
                        SceneFiles& files);

// The way back of a perimeter drawn closed (SceneString::closed) that passes nearest `at` within
// `tolerance`, both ends shown, as the window's edits see a side: the string's number, its last
// vertex (a vertex inserted after it lies on the way back) and the foot of `at` on it. The edits'
// own search (window_edits.h) knows only the sides between the points a string holds.
std::optional<SegmentHit> nearest_way_back(const DesignScene& scene, const ViewAxes& axes, ViewPoint at,
                                           double tolerance);

// The field of `fields` to colour by: `wanted` when there (names without regard to case), else AU (the
// gold grade), else the first whose name begins with AU, else the first; "" when there are none.
std::string colour_field(const std::vector<std::string>& fields, const std::string& wanted);

}  // namespace platform::dm
