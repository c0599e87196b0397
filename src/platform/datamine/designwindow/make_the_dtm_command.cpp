// make-the-dtm: the design window's surface (a DTM) through the strings and points it shows.
#include <string>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/geometry/surface_triangulation.h"

namespace platform::dm {

namespace {

// The colour N of an answer 'select-colour-N', the colour the surface is made in.
std::optional<double> surface_colour(const CommandText& command) {
  constexpr std::string_view kPrefix = "select-colour-";
  for (const auto& answer : command.answers) {
    const auto text = base::trim(answer);
    if (text.size() > kPrefix.size() && base::iequals(text.substr(0, kPrefix.size()), kPrefix)) {
      const auto colour = base::parse_number(text.substr(kPrefix.size()));
      if (!colour) reject("the colour of '" + text + "' is not a number");
      return colour;
    }
  }
  return std::nullopt;
}

// "make-the-dtm 'select-colour-5'     @attribute='COLOUR',5.0 'continue'": a new wireframe in the
// window, the surface through every string shown and every point shown, each point at its own
// height: their constrained Delaunay triangulation in plan, as surtri makes it without a boundary
// (surface_triangulation.h), each segment of a string an edge of the surface (a break line; a
// string is closed when its last point repeats its first), triangles anticlockwise in plan, over
// the convex hull. Strings come first, so where a point lies within a millimetre in plan of a string
// point the string's height holds (such points are counted in the journal). With 'select-colour-N'
// each triangle carries COLOUR N, the colour the surface is made in; the other answers take the
// wizard's defaults, which use no boundary strings. Fewer than three points not in one line reject,
// the window unchanged.
void run_make_the_dtm(const CommandText& command, CommandContext& context) {
  const auto colour = surface_colour(command);
  auto& window = design_window();
  const auto& strings = window.strings;
  const auto& loose = window.points;
  SurfaceInput input(strings.rows() + loose.rows());
  const int sx = strings.find("XP"), sy = strings.find("YP"), sz = strings.find("ZP");
  if (sx >= 0 && sy >= 0 && sz >= 0) {
    const auto& x = strings.numbers(static_cast<std::size_t>(sx));
    const auto& y = strings.numbers(static_cast<std::size_t>(sy));
    const auto& z = strings.numbers(static_cast<std::size_t>(sz));
    for (const auto& string : window.shown_strings()) {
      input.begin_string();
      for (auto r = string.first; r < string.first + string.count; ++r) {
        const auto ahead = r + kForeseenPoints;
        if (ahead < x.size()) input.foresee({x[ahead], y[ahead], 0});
        input.add_string_point({x[r], y[r], z[r]});
      }
      input.end_string(false);
    }
  }
  const int px = loose.find("XPT"), py = loose.find("YPT"), pz = loose.find("ZPT");
  if (px >= 0 && py >= 0 && pz >= 0)
    for (auto r : window.shown_points())
      input.add_point({loose.number(static_cast<std::size_t>(px), r),
                       loose.number(static_cast<std::size_t>(py), r),
                       loose.number(static_cast<std::size_t>(pz), r)});
  // The triangulation goes before the tables are made, its triangles and points kept apart: the
  // window takes the tables over.
  CompactTriangles corners;
  std::vector<Vector3> places;
  {
    auto triangulation = input.surface(KeptSide::everywhere);
    if (triangulation.triangle_count() == 0)
      reject("make-the-dtm needs three points of the strings or points shown that are not in one line");
    corners = compact_triangles(triangulation);
    places = std::move(triangulation.points);
  }
  auto triangles = wireframe_triangle_table(corners);
  corners = {};
  auto points = wireframe_point_table(places);
  places = {};
  if (colour) {
    const auto f = triangles.add_field(Field("COLOUR"));
    for (std::size_t t = 0; t < triangles.rows(); ++t) triangles.set_number(f, t, *colour);
  }
  window.add_wireframe(std::move(triangles), std::move(points));
  input.note_merged(context);
}

const CommandRegistration make_the_dtm_command({"make-the-dtm"}, run_make_the_dtm);

}  // namespace

}  // namespace platform::dm
