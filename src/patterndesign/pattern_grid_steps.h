#pragma once
// The grid of the design form: GRID "Apply" lays a square or staggered grid of points inside the
// perimeter the user picks, and "Rotate Grid" turns the points of the design window about the centre
// of a string the user picks.
#include <string>

class qy_pbh;

// The command that turns points (XPT, YPT, ZPT) about the vertical axis through (x, y), which keeps
// its place; the numbers as the command carries them.
std::string point_turn_command(const std::string& in, const std::string& out, const std::string& angle,
                               const std::string& x, const std::string& y);

// GRID "Apply" (error 361): spacings, rotation and origin are checked before anything is sent.
void apply_pattern_grid(qy_pbh& form);

// "Rotate Grid" (error 375): the points come back turned, or unturned when the angle is not above 0
// or no string was picked.
void rotate_pattern_points(qy_pbh& form);
