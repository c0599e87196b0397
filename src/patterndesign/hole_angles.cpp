#include "patterndesign/hole_angles.h"

#include <cmath>
#include <numbers>

#include "base/text_rules.h"

namespace {

double radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

}  // namespace

std::optional<HoleAngle> hole_angle(double bearing, double dip) {
  if (bearing < 0 || bearing > 360 || dip <= 0 || dip > 90) return std::nullopt;
  const int quadrant = bearing <= 90 ? 1 : bearing <= 180 ? 2 : bearing <= 270 ? 3 : 4;
  return HoleAngle{quadrant, bearing - 90 * (quadrant - 1), 90 - dip};
}

std::optional<HoleAngle> hole_angle(std::string_view bearing_text, std::string_view dip_text) {
  const auto bearing = base::parse_number(bearing_text);
  const auto dip = base::parse_number(dip_text);
  if (!bearing || !dip) return std::nullopt;
  return hole_angle(*bearing, *dip);
}

ToeOffset toe_offset(const HoleAngle& angle, double length) {
  const double dist = std::tan(radians(angle.dip_term)) * length;
  const bool odd = angle.quadrant == 1 || angle.quadrant == 3;
  const double xadd = (odd ? std::sin(radians(angle.within)) : std::cos(radians(angle.within))) * dist;
  const double yadd = (odd ? std::cos(radians(angle.within)) : std::sin(radians(angle.within))) * dist;
  const double east = angle.quadrant <= 2 ? xadd : -xadd;
  const double north = angle.quadrant == 1 || angle.quadrant == 4 ? yadd : -yadd;
  return {east, north};
}
