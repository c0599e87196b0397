#pragma once
// recon_tailings_def.txt in the project directory: the ten file names of the tailings reconciliation,
// one per line (CR LF), unchanged: block models 1 to 4, the plan and the mined perimeter of the
// grade-control polygons, the mining footprint, the previous, current and base surfaces.
#include <array>
#include <optional>
#include <string>

inline constexpr const char* kTailingsDefinitionFile = "recon_tailings_def.txt";

using TailingsDefinition = std::array<std::string, 10>;

// Writes the file afresh (relative to the current directory); raises on a failed write.
void write_tailings_definition(const TailingsDefinition& names);

// The ten items of the file, each read up to the next comma or line end with blanks around it dropped;
// items the file does not hold (no file, a shorter one) are empty. A name that is no plain file name
// is told by file, line and form ("Reconciliation Tailings") and comes back as nothing.
std::array<std::optional<std::string>, 10> read_tailings_definition();
