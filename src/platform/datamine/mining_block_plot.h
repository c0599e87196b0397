#pragma once
// The mining-block plots a project's plot macros draw, drawn by the stand-in in its design window:
// each block of a perimeter file (its records grouped by PVALUE) drawn as a string coloured and
// labelled by its value or its identifier.
//
// - A value plot colours the blocks by classes of a value field (the first whose name begins with AU,
//   else the first numeric field that is not a coordinate or a string attribute) and labels each with
//   its value; a legend beside the blocks gives each class's colour and range under the field's name.
// - An identifier plot gives every block a colour of its own and labels it with its identifier:
//   BLOCKNO when the file has one, else the perimeter number PVALUE.
//
// The plot replaces what the window showed and the view looks at all of it.
#include <string>

#include "platform/datamine/designwindow/colour_table.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/table.h"

namespace platform::dm {

enum class BlockPlotKind { Value, Identifier };

// Draws the blocks of `blocks` (the file `source`) into `window`. Rejects a file without PVALUE, XP,
// YP and ZP, without a record, or, for a value plot, without a value field.
void draw_mining_block_plot(DesignWindow& window, const Table& blocks, const std::string& source,
                            BlockPlotKind kind);

// The COLOUR code whose colour is nearest `colour`.
int nearest_colour_code(Rgb colour);

}  // namespace platform::dm
