#pragma once
// recon_def.txt in the project directory: the main names of the block reconciliation, one line of
// seven items joined by single commas with nothing added: block model 1, block model 2, the
// grade-control polygons, the mining footprint, the previous and the current surveyed surface, and
// the surveyed volume (m3).
#include <array>
#include <optional>
#include <string>

inline constexpr const char* kReconDefinitionFile = "recon_def.txt";

using ReconDefinition = std::array<std::string, 7>;

// Writes the file afresh on file channel 1 (relative to the current directory). Raises on a failed
// write, with the channel closed.
void write_recon_definition(const ReconDefinition& items);

// The items of the file, read item by item as the settings files are: an item ends at a comma; items
// the file does not hold are empty. A name that is no plain file name or a volume that is no number
// is told by file, line and form ("Recon") and comes back as nothing, so that its box keeps its text.
std::array<std::optional<std::string>, 7> read_recon_definition();
