#pragma once
// Inclining marked blast holes: a bearing (degrees clockwise from north) and a dip (degrees from the
// horizontal) move each marked hole's toe horizontally by DIST = tan(90 - dip) x the hole's vertical
// length, towards the bearing. The package's expressions take the bearing as a quadrant Q and the
// angle within it (BHANGLE), and add the toe's east and north parts with the quadrant's signs.
#include <optional>
#include <string_view>

struct HoleAngle {
  int quadrant = 1;     // Q: 1 (0-90], 2 (90-180], 3 (180-270], 4 (270-360]; a bearing of 0 is quadrant 1
  double within = 0;    // BHANGLE: the bearing less the quadrant's start
  double dip_term = 0;  // t = 90 - dip
};

// The angle of a bearing and a dip; nothing unless 0 <= bearing <= 360 and 0 < dip <= 90 (a dip of
// 0 would throw the toe to infinity).
std::optional<HoleAngle> hole_angle(double bearing, double dip);

// The boxes as typed: each must be a number.
std::optional<HoleAngle> hole_angle(std::string_view bearing_text, std::string_view dip_text);

struct ToeOffset {
  double east = 0, north = 0;
};

// What the package's expressions do to a marked hole whose collar lies `length` above its toe.
ToeOffset toe_offset(const HoleAngle& angle, double length);
