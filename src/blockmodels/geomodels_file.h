#pragma once
// geomodels.txt, the project's cell sizes of geological models 2, 3 and 4: nine lines, each one box
// text followed by CR LF - X, Y and Z cell size of model 2, then of model 3, then of model 4.
#include <array>
#include <string>
#include <vector>

#include "platform/forms/box_rule.h"

inline constexpr const char* kGeoModelsFile = "geomodels.txt";
using GeoModelCellSizes = std::array<std::string, 9>;

// Writes the nine texts as they are to `path`, replacing the file. Raises on a failed write.
void write_geo_model_cell_sizes(const std::string& path, const GeoModelCellSizes& texts);

// What a cell-size box of models 2 to 4 holds: 0 or nothing, a size not given yet, or a cell size up
// to 10 km.
const forms::BoxRule& geo_model_cell_size_rule();

// The items of `path` (separated by commas or line ends), at most nine, in file order; fewer when the
// file ends early. An item that is no cell size is told by file, line and form ("Number of Models to
// Process") and given as empty, so that its box keeps its value. Raises 53 when the file cannot be
// opened.
std::vector<std::string> read_geo_model_cell_sizes(const std::string& path);
