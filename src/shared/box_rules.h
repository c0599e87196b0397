#pragma once
// The rules the value boxes of many forms share (box_rule.h): a geologist's ranges for densities,
// cut-offs, cell sizes and counts, percentages, angles, and the names that go into command texts.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/box_rule.h"

// A density (SG) in t/m3: above 0 and at most 25, beyond the densest ore minerals.
const forms::BoxRule& sg_rule();
// A cut-off grade in g/t: above 0 (the first grade class starts at 0) and at most 1000.
const forms::BoxRule& cutoff_rule();
// A block's cell size in metres: above 0 and at most 10 km.
const forms::BoxRule& cell_size_rule();
// A number of cells along one axis of a model: whole, 1 to 100000 (a model the engine can build).
const forms::BoxRule& cell_count_rule();
// The points that discretise a block along one axis for an estimate: whole, 1 to 100 (more points
// only slow the estimate down; 5 by 5 by 3 is usual).
const forms::BoxRule& discretisation_rule();
// A number of samples an estimate or a local mean takes: whole, 1 to 10000.
const forms::BoxRule& sample_count_rule();
// A coordinate of the site's grid in metres: within 100000 km either side of its origin.
const forms::BoxRule& coordinate_rule();
// A height in metres (a level, a bench, an elevation): -10000 to 10000, past any mountain or mine.
const forms::BoxRule& elevation_rule();
// A grade in g/t: 0 to 1000.
const forms::BoxRule& grade_rule();
// A volume in m3: 0 to a million million.
const forms::BoxRule& volume_rule();
// A distance of a search or an inclusion in metres: above 0 and at most 10 km.
const forms::BoxRule& distance_rule();
// A fraction of a block: 0 to 1.
const forms::BoxRule& fraction_rule();
// A percentage: 0 to 100.
const forms::BoxRule& percentage_rule();
// A bearing or rotation in degrees: -360 to 360.
const forms::BoxRule& bearing_rule();
// A rotation axis by its number: 1 X, 2 Y, 3 Z.
const forms::BoxRule& axis_rule();
// A dip in degrees: -90 to 90.
const forms::BoxRule& dip_rule();
// A field name of a Datamine file: upper case, no blanks or signs the command texts give a meaning.
const forms::BoxRule& field_name_rule();
// The longest file name a box takes, without its extension: room is left for the prefixes and
// suffixes the steps add ("rt_", "_dil_", a reef code) and for the engine's scratch names beside it,
// well inside the 255 bytes a file name may hold.
inline constexpr std::size_t kLongestFileName = 64;
// A file or model name of the project that goes into a command: letters, digits and underscores.
const forms::BoxRule& file_name_rule();
// The name of a file a step writes (output_name_rule.h), none of the names `inputs` gives (the files
// the step reads, compared without regard to case): a result is never written over its input.
forms::BoxRule file_name_rule_besides(std::function<std::vector<std::string>()> inputs);
// The path of a file that is there to be read.
const forms::BoxRule& existing_file_rule();
// The path of a folder that is there.
const forms::BoxRule& existing_folder_rule();
