#pragma once
// The grid of the design form: GRID "Apply" lays a square or staggered grid of points inside the
// perimeter the user picks, and "Rotate Grid" turns the points of the design window about the centre
// of a string the user picks.
#include <optional>
#include <string>

#include "patterndesign/pattern_grid.h"

class qy_pbh;
namespace platform {
class DatamineObject;
}

// The grid origin: the fixed default (the site's origin of the block-model origins form, Z 3300) with
// "Default Project Origin", else the first block's origin boxes of that form as they stand.
struct GridOrigin {
  double x = 0, y = 0, z = 0;
};
GridOrigin grid_origin(const qy_pbh& form);

// The grid of the form's spacings and grid type from `origin`; nothing when a spacing is not a number
// or the grid cannot be made (pattern_grid.h).
std::optional<PatternGrid> form_grid(const qy_pbh& form, const GridOrigin& origin);

// The command groups both "Apply" buttons send: the picked perimeter _tmpp copied to _tmpper with the
// design fields; its surface _TMP_TR/_TMP_PT; grid.csv written and read as the points _tmpg at `z0`
// (with their waits); the turned points _tgrid cut by the perimeter and shown (colour 1).
void send_perimeter_copy(platform::DatamineObject& dm);
void send_perimeter_surface(platform::DatamineObject& dm);
void send_grid_points(platform::DatamineObject& dm, const PatternGrid& grid, double z0);
void send_points_inside_perimeter(platform::DatamineObject& dm);

// Whether the grid just shown has a point inside the perimeter (the file grid); when it has none,
// the user is told where the grid lies (its origin, named `origin_name`) against the perimeter
// _tmpper and how to choose an origin that reaches it.
bool grid_has_points_inside(const PatternGrid& grid, const GridOrigin& origin,
                            const std::string& origin_name);
// The origin option of the form, as the user knows it.
std::string grid_origin_name(const qy_pbh& form);

// The command that turns points (XPT, YPT, ZPT) about the vertical axis through (x, y), which keeps
// its place; the numbers as the command carries them.
std::string point_turn_command(const std::string& in, const std::string& out, const std::string& angle,
                               const std::string& x, const std::string& y);

// GRID "Apply" (error 361): spacings, rotation and origin are checked before anything is sent.
void apply_pattern_grid(qy_pbh& form);

// "Rotate Grid" (error 375): the points come back turned, or unturned when the angle is not above 0
// or no string was picked.
void rotate_pattern_points(qy_pbh& form);
