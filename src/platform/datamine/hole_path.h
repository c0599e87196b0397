#pragma once
// The path of a drillhole in space from its collar and its survey stations, by the minimum
// curvature method: between two stations the hole follows the circular arc that leaves the first
// station in its direction and reaches the second in its own; above the first station it keeps the
// first station's direction, below the last the last one's. A hole without stations is vertical.
//
// Bearings are degrees clockwise from north (+Y); dips degrees below the horizontal, so a vertical
// hole drilled downwards has the dip 90 and one drilled upwards -90. Depths are along the hole.
#include <cstddef>
#include <vector>

namespace platform::dm {

struct Point3 {
  double x = 0, y = 0, z = 0;
};

struct SurveyStation {
  double at = 0;       // depth along the hole
  double bearing = 0;  // 0 to 360
  double dip = 90;     // -90 to 90, positive downwards
};

struct HoleDirection {
  double bearing = 0;
  double dip = 90;
};

class HolePath {
 public:
  // `stations` in increasing depth, none deeper than another of the same depth.
  HolePath(Point3 collar, const std::vector<SurveyStation>& stations);

  Point3 position(double depth) const;
  HoleDirection direction(double depth) const;

 private:
  struct Node {
    double at;
    double bearing;  // as surveyed, kept for a vertical direction which has none of its own
    double t[3];     // unit direction
    Point3 p;        // position
    // The dogleg to the next node and its sinc, worked out once for the section that starts here.
    double beta = 0;
    double sinc_beta = 1;
  };
  // The point `s` along the section from node a to node b.
  static Point3 along_section(const Node& a, const Node& b, double s);
  // The index of the node that starts the section holding `depth`.
  std::size_t section(double depth) const;

  std::vector<Node> nodes_;
};

}  // namespace platform::dm
