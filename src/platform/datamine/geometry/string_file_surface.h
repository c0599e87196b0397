#pragma once
// The strings of a string file as the points and break lines of a surface (surtri).
#include <string>
#include <vector>

#include "platform/datamine/command_context.h"
#include "platform/datamine/geometry/surface_triangulation.h"

namespace platform::dm {

// The records of string file `name` that `selections` choose, each string (one per PVALUE, in the
// order the PVALUEs first appear, its points in file order, as read_perimeters groups them) given to
// the surface's input; `perimeters`, as SurfaceInput::end_string takes it. The file is read in one
// pass, a chunk at a time, while the records of each string come together, as strings are written;
// a file whose strings are interleaved is then read again whole and its records grouped. Rejects
// the command when the file is missing or lacks PVALUE or a numeric XP, YP or ZP.
SurfaceInput read_surface_strings(CommandContext& context, const std::string& name,
                                  const std::vector<std::string>& selections, bool perimeters);

}  // namespace platform::dm
