#pragma once
// recon_def.txt in the project directory: the main names of the block reconciliation, one line of
// seven items joined by single commas with nothing added: block model 1, block model 2, the
// grade-control polygons, the mining footprint, the previous and the current surveyed surface, and
// the surveyed volume (m3).
#include <array>
#include <string>

inline constexpr const char* kReconDefinitionFile = "recon_def.txt";

using ReconDefinition = std::array<std::string, 7>;

// Writes the file afresh on file channel 1 (relative to the current directory). Raises on a failed
// write, with the channel closed.
void write_recon_definition(const ReconDefinition& items);

// The items of the file, read item by item as the settings files are: an item ends at a comma, so a
// name holding a comma is split and shifts the later items; items the file does not hold are empty.
// A file that cannot be read gives the items read before the failure.
ReconDefinition read_recon_definition();
