#pragma once
// A block of the origins form FRM_PROP: the nine boxes Text1(base + 1 .. base + 9) - origin X, Y, Z;
// cell size X, Y, Z; number of cells X, Y, Z - of the Start (base 0, rotated 10), Geo (20, 30) or
// Grade (40, 50) block.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"
#include "shared/reef_coverage.h"

// The nine box texts as typed.
std::array<std::string, 9> block_texts(int base);

// The nine boxes themselves, in the same order.
std::vector<forms::Control*> block_boxes(int base);

// Before a run sends anything (a chain runs a step without the form's button): true when every box of
// the block holds what its rule accepts; otherwise the first that does not is told by its caption,
// with what it holds and what it must hold, and `what_did_not_happen`.
bool block_boxes_hold(int base, std::string_view what_did_not_happen);

// The box the block's prototype fills, from boxes that hold numbers (block_boxes_hold() first).
PrototypeBox prototype_box_of_block(int base);
// The block's boxes as a message about the reef its prototype leaves out names them.
PrototypeBoxes prototype_boxes(int base);

// The volume of one cell as the run time writes a number, a blank in place of the plus sign: cells of
// 10, 10 and 5 give " 500", of 2.5, 2.5 and 1 " 6.25".
std::string cell_volume_text(const std::string& x, const std::string& y, const std::string& z);
