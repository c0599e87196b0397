#pragma once
// The outline of an ore block: the points of the string picked in the design window, as the package
// wrote them to _tmpstr. "Model" measures one outline and "Save String" has the user pick the block
// again: the figures in the boxes are saved only with the outline they were measured in.
#include <array>
#include <optional>
#include <string>
#include <vector>

using OreBlockOutline = std::vector<std::array<double, 3>>;  // XP, YP, ZP of each point, in order

// The points of the string file `file` (a Datamine file of the current directory, without ".dm");
// nothing when it is missing, cannot be read or lacks XP or YP.
std::optional<OreBlockOutline> ore_block_outline(const std::string& file);

// True when the two outlines are one string: the same points in the same order.
bool same_outline(const OreBlockOutline& a, const OreBlockOutline& b);

// The corners of an outline as the person reads them: "X 1020-1030, Y 2020-2030".
std::string outline_extent(const OreBlockOutline& outline);
