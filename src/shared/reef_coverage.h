#pragma once
// Whether a model or grid built on a prototype holds the reef it is for. A prototype fills a box (its
// origin, its cell sizes and its numbers of cells); whatever of the reef lies outside that box, no
// model on the prototype holds. The reef is what holds it whole: the reef's start model (each record a
// box of reef), or the reef's solid within a perimeter (reef_solid_columns.h).
//
// What lies outside is told by where it lies, each part once: below or above the box's Z range; then,
// at the box's levels, west or east of its X range; then, within both, south or north of its Y range.
// A check that cannot be made (a file that cannot be read, a reef with nothing to measure) is told as
// not made, never as a reef held whole.
//
//   const PrototypeBox grade = prototype_box_from_values(block_values);
//   if (const auto told = reef_check_text({"B", "B_pgrm", "its start model Bstm"},
//                                         model_outside("Bstm.dm", grade), grade, grade_block_boxes))
//     outcome.cause(*told);
#include <array>
#include <cstddef>
#include <optional>
#include <string>

// The space a prototype's cells fill: from the origin, count cells of cell size along each axis
// (0 X, 1 Y, 2 Z).
struct PrototypeBox {
  std::array<double, 3> origin{};
  std::array<double, 3> cell{};
  std::array<double, 3> count{};
  double low(int axis) const { return origin[static_cast<std::size_t>(axis)]; }
  double high(int axis) const {
    const auto a = static_cast<std::size_t>(axis);
    return origin[a] + cell[a] * count[a];
  }
};

// The prototype of nine values in the order of the origins form's boxes: X, Y, Z origin; X, Y, Z cell
// size; numbers of cells in X, Y, Z.
PrototypeBox prototype_box_from_values(const std::array<double, 9>& values);

// A reef against a prototype's box, in m3.
struct ReefOutside {
  double reef = 0;  // the whole reef
  // What lies beyond each side: [axis][0] below the box's low side (below, west, south), [axis][1]
  // beyond its high side (above, east, north).
  std::array<std::array<double, 2>, 3> beyond{};
  double left_out() const;
  // True when something lies outside: more than rounding leaves of a reef.
  bool leaves_out() const;
  // The sides a message names: the fewest, largest first, that leave no more than rounding of what
  // lies outside unnamed (each [axis][side]). None when nothing lies outside.
  std::array<std::array<bool, 2>, 3> named_sides() const;
};

// A reef measured against a prototype's box, or why it could not be.
struct ReefCheck {
  std::optional<ReefOutside> outside;  // nothing when the check could not be made
  std::string not_made;                // what was missing: "Bstm has no field ZINC", "Bstm cannot be read"
  // What the measure went without for want of coordinates, when anything: "2 triangles of reef_tr
  // (WFVALUE 41) with a corner that reef_pt does not place (...)".
  std::string skipped;
};

// The reef a block model holds against `box`: each record the box of its cell (XC, YC, ZC, XINC,
// YINC, ZINC), counted whole. Only the records whose centre ZC lies within `band` when one is given
// (a band the step keeps on purpose). Not made when `model` (a Datamine file of the project
// directory, named with ".dm") cannot be read, is no block model or holds no cell (within the band);
// a record without its position or size is skipped and counted.
struct ZBand {
  double low = 0, high = 0;
};
ReefCheck model_outside(const std::string& model, const PrototypeBox& box,
                        std::optional<ZBand> band = std::nullopt);

// Whether a position or size read from a Datamine file is none: the absent value (-1E+30), its
// counterpart +1E+30, or no number at all. Such a record or point is skipped and counted, never
// measured.
bool no_value(double value);
// "Bstm" for "Bstm.dm": a file as messages name it.
std::string shown_file_name(const std::string& file);
// "1 record", "2,310 records".
std::string counted(std::size_t count, const std::string& noun);

// What a message names: the reef, the model or grid that leaves part of it out, and what holds the
// reef whole ("its start model Bstm", "its solid within the information perimeter of domain 1").
struct ReefNames {
  std::string reef;
  std::string made;
  std::string whole;
};

// The boxes a person changes to move each side of the box, by axis: the origin box moves the low
// side, the count box the high one. An empty caption is a side no box moves alone (an origin worked
// out from a perimeter): the other box of the axis is named for it.
struct PrototypeBoxes {
  std::string where;  // "the Grade block (Unrotated) of Select Block Model Origins"
  std::array<std::string, 3> origin;
  std::array<std::string, 3> count;
};

// The message when `made`, a model on `box`, leaves out part of the reef its start model holds, or
// when that could not be checked (reef_check_text); nothing when it holds the whole reef. The start
// model is a Datamine file named with ".dm". `band`: as model_outside().
std::optional<std::string> start_model_left_out(const std::string& reef, const std::string& made,
                                                const std::string& start_model, const PrototypeBox& box,
                                                const PrototypeBoxes& boxes,
                                                std::optional<ZBand> band = std::nullopt);

// "B_pgrm leaves out 143,375 m3 of reef B, 37.5 % of the 382,320 m3 of its start model Bstm: 143,375
// m3 below Z 1100, the base of its prototype (Z 1100 to 1170). Change the boxes "Z Origin" and "No
// cells in Z" of the Grade block (Unrotated) of Select Block Model Origins so that the prototype takes
// in the whole reef."
std::string reef_left_out_text(const ReefNames& names, const ReefOutside& outside, const PrototypeBox& box,
                               const PrototypeBoxes& boxes);

// What a step tells of a check: what the model leaves out (reef_left_out_text); that the check could
// not be made and what was missing ("Whether B_pgrm holds the whole of reef B was not checked: Bstm
// has no field ZINC.", "... was not checked: Bstm cannot be read."); what the measure went without.
// Nothing when the model holds the whole reef, measured in full. A file the check cannot open is told
// too: a step's own commands may read it another way, or not at all. Any text told keeps the step from
// being complete.
std::optional<std::string> reef_check_text(const ReefNames& names, const ReefCheck& check,
                                           const PrototypeBox& box, const PrototypeBoxes& boxes);
