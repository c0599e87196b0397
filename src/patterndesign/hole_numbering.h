#pragma once
// The numbering of the holes of one blast: a serpentine over the lines of the pattern, starting at
// the line of the start hole's side and running along a direction given in degrees.
//
// The direction d (0 to 359) turns the holes about the start hole by r so that the lines to number
// run along an axis, and fixes the orientation o of the sweep:
//   d 0: r 0, o 0 | 1-89: 90-d, 90 | 90: 0, 90 | 91-179: 180-d, 180 | 180: 0, 180 | 181-269: 270-d, 270 |
//   270: 0, 270 | 271-359: 360-d, 0.
// Orientations 0 and 180 number columns (lines of constant NXP, spaced by X Dist), 90 and 270 rows
// (constant NYP, spaced by Y Dist); 180 and 270 take their first line in reverse. The first line is
// the one on the start hole's side of the centre of the holes; the lines then follow one spacing
// apart, and the sense alternates on every line position, also on one that holds no hole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SweepDirection {
  int rotation = 0;     // r: the turn about the start hole, degrees
  int orientation = 0;  // o: 0, 90, 180 or 270
};

// The direction of a box's value, rounded to a whole number (halves to even); nothing outside 0-359.
std::optional<SweepDirection> sweep_direction(double direction);

// The turn of the preview "Show rotated grid": 90 - d, 180 - d, 270 - d or 360 - d for d strictly
// inside a quarter, rounded (halves to even); 0 on the quarter lines and outside 0-360.
int preview_rotation(double direction);

// One point of a hole as the package exports it (the line of _tmpgrid.csv): the turned coordinates,
// then the hole string's own fields.
struct HolePoint {
  double nxp = 0, nyp = 0, nzp = 0;
  double xp = 0, yp = 0, zp = 0;
  double pvalue = 0, ptn = 0, colour = 0, symbol = 0, lstyle = 0;
};

struct PatternHole {
  HolePoint collar;  // PTN 1
  HolePoint toe;     // PTN 2
};

// The holes of the exported points, paired by PVALUE, in the order of their collars. A hole is
// refused (the message names its PVALUE) unless it has exactly one point of PTN 1 and one of PTN 2.
struct PairedHoles {
  std::vector<PatternHole> holes;
  std::string refusal;  // empty when every hole pairs
};
PairedHoles pair_holes(const std::vector<HolePoint>& points);

// The whole sweep: the line orientation code (1 columns, 2 rows), the first line and its step.
struct SweepPlan {
  int orientation_code = 1;
  bool first_reversed = false;
  double first_line = 0;  // the first line position
  double step = 0;        // signed: the next line is one step on
  std::int32_t passes = 0;
  double tolerance = 0;
};

// The extent of the turned holes (of NXP and of NYP) as the package's statistics give it.
struct SweepExtent {
  double min_x = 0, max_x = 0, range_x = 0;
  double min_y = 0, max_y = 0, range_y = 0;
};

// Plans the sweep. The side: for columns "R" (from the smallest NXP, stepping by +X Dist) when the
// start lies left of the centre of the holes, else "L" (from the largest, -X Dist); for rows "U"
// (smallest NYP, +Y Dist) when the start lies below the centre, else "D". Passes: 2 + Int(range of
// the line coordinate / spacing). Nothing when the spacing is 0.
std::optional<SweepPlan> plan_sweep(const SweepDirection& direction, double start_x, double start_y,
                                    const SweepExtent& extent, double x_dist, double y_dist,
                                    double tolerance);

// How far apart the lines of the holes lie across the sweep (orientation code 1: columns, by NXP; 2:
// rows, by NYP): the smallest gap wider than the tolerance between the collars' line coordinates.
// Nothing when the holes stand on one line.
std::optional<double> hole_line_spacing(const std::vector<PatternHole>& holes, int orientation_code,
                                        double tolerance);

struct NumberedHole {
  PatternHole hole;
  std::int32_t id = 0;  // 0: no line took it
  std::string bhid;     // "0" when no line took it
};

// The hole identifier: the perimeter ID, then the number with at least three digits.
std::string hole_id(std::string_view perimeter_id, std::int32_t number);

// Runs the sweep over the holes (in their sorted order) and gives them in the order they are
// numbered, the holes no line took last. A hole lies on a line when its collar's line coordinate c
// is strictly within the tolerance of the line position. On a forward line numbers rise along the
// sorted order; on a reversed line of m holes the j-th gets counter + m - j + 1.
std::vector<NumberedHole> number_holes(const std::vector<PatternHole>& holes, const SweepPlan& plan,
                                       std::string_view perimeter_id);

// A line of _tmpgridf.csv for one point of a numbered hole: XP, YP, ZP, PVALUE, PTN, COLOUR, SYMBOL,
// LSTYLE, ID, BHID, items joined by commas, numbers with a blank in place of a plus sign and a blank
// after them, CR LF at the end.
std::string numbered_hole_line(const HolePoint& point, std::int32_t id, const std::string& bhid);
