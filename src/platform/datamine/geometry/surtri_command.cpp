// surtri: a wireframe surface through strings, each a break line, bounded by the perimeters they form.
#include "platform/datamine/command_parameters.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/string_file_surface.h"

namespace platform::dm {

namespace {

// "surtri  &WIRETR=_TMP_TR &WIREPT=_TMP_PT &PERIMIN=_tmpper @SURFACE=1 @BOUNDARY=0 @SYSTEM=3 @COG=0
// @ERRTRACE=0 @HBRATIO=0.05 @CHECK=1": the constrained Delaunay triangulation in plan of the
// selected strings, each point at its own ZP and each segment of a string an edge of the surface
// (surface_triangulation.h: points within a millimetre in plan are one, crossing strings meet at a
// new point). Without @BOUNDARY a string is open unless its last point repeats its first, and the
// surface covers the convex hull of the points. With @BOUNDARY the strings of three points or more
// are closed perimeters that bound the surface (by the even-odd rule, so a perimeter inside another
// is a hole): 0, only the triangles inside them are kept; 1, only those outside them (with no such
// string, the whole surface). Their points lie on the surface at their own heights. The other
// parameters are accepted.
void run_surtri(const CommandText& command, CommandContext& context) {
  const auto in_name = context.required_file(command, "PERIMIN");
  const auto triangle_name = context.required_file(command, "WIRETR");
  const auto point_name = context.required_file(command, "WIREPT");
  const bool bounded = optional_number_parameter(command, "BOUNDARY").has_value();
  const bool holes = switch_parameter(command, "BOUNDARY", false);
  auto input = read_surface_strings(context, in_name, command.selections, bounded);
  const auto kept = !input.has_boundary() ? KeptSide::everywhere
                    : holes               ? KeptSide::outside_boundaries
                                          : KeptSide::inside_boundaries;
  const auto surface = input.surface(kept);
  if (surface.triangle_count() == 0)
    reject("surtri needs three points of " + in_name + " that are not in one line" +
           (input.has_boundary() ? " and a triangle on the kept side of the boundary" : ""));
  write_wireframe(context, triangle_name, point_name, surface);
  input.note_merged(context);
}

const CommandRegistration surtri_command({"surtri"}, run_surtri);

}  // namespace

}  // namespace platform::dm
