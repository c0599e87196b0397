#include "platform/datamine/hole_path.h"

#include <algorithm>
#include <cmath>

namespace platform::dm {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// A direction whose horizontal part is below this is vertical: its bearing is the one surveyed.
constexpr double kVertical = 1e-9;
// Directions further apart than this from a full reversal have no arc between them; such a section
// is taken straight on in its first direction.
constexpr double kReversal = 1e-9;

void unit_direction(double bearing, double dip, double (&t)[3]) {
  const double b = bearing * kDegree, d = dip * kDegree;
  t[0] = std::sin(b) * std::cos(d);
  t[1] = std::cos(b) * std::cos(d);
  t[2] = -std::sin(d);
}

double dot(const double (&a)[3], const double (&b)[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The dogleg angle between two unit directions. From the lengths of the cross and the dot products,
// which keeps it accurate at every angle: the arc cosine of the dot product alone makes a dogleg of
// about 1.5e-8 of two identical directions, and loses half of the digits of every small one.
double dogleg(const double (&a)[3], const double (&b)[3]) {
  const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  return std::atan2(std::sqrt(dot(cross, cross)), dot(a, b));
}

bool reversed(double beta) {
  return beta > 3.14159265358979323846 - kReversal;
}

// sin(x) / x, by its series 1 - x^2/6 + x^4/120 - ... for small x, which also holds at x = 0.
double sinc(double x) {
  const double x2 = x * x;
  if (std::abs(x) < 1e-3) return 1 - x2 / 6 * (1 - x2 / 20);
  return std::sin(x) / x;
}

// The ratio factor tan(x/2) / (x/2) of the minimum curvature method, by its series
// 1 + x^2/12 + x^4/120 + ... for small x, where the next term, 17 x^6/20160, is below 1e-21.
double ratio_factor(double x) {
  const double x2 = x * x;
  if (std::abs(x) < 1e-3) return 1 + x2 / 12 * (1 + x2 / 10);
  return std::tan(x / 2) / (x / 2);
}

// The direction turned the fraction f of the way from a to b along their great circle, beta apart:
// sin((1-f) beta) / sin(beta) of a and sin(f beta) / sin(beta) of b, each weight written as a quotient
// of sincs so that it goes smoothly to 1-f and f as the dogleg goes to 0.
// `whole` is sinc(beta).
void turned(const double (&a)[3], const double (&b)[3], double beta, double whole, double f, double (&t)[3]) {
  const double wa = (1 - f) * sinc((1 - f) * beta) / whole, wb = f * sinc(f * beta) / whole;
  for (int k = 0; k < 3; ++k) t[k] = wa * a[k] + wb * b[k];
}

}  // namespace

HolePath::HolePath(Point3 collar, const std::vector<SurveyStation>& stations) {
  std::vector<SurveyStation> path = stations;
  if (path.empty()) path.push_back({0, 0, 90});
  // Above the first station the hole keeps that station's direction: the node at the collar takes
  // it, so the first section has a dogleg of exactly 0 and is straight.
  if (path.front().at > 0) path.insert(path.begin(), {0, path.front().bearing, path.front().dip});
  nodes_.reserve(path.size());
  for (const auto& s : path) {
    Node node{s.at, s.bearing, {0, 0, 0}, collar, 0, 1};
    unit_direction(s.bearing, s.dip, node.t);
    nodes_.push_back(node);
  }
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    auto& a = nodes_[i - 1];
    a.beta = dogleg(a.t, nodes_[i].t);
    a.sinc_beta = sinc(a.beta);
    nodes_[i].p = along_section(a, nodes_[i], nodes_[i].at - a.at);
  }
}

Point3 HolePath::along_section(const Node& a, const Node& b, double s) {
  const double beta = a.beta;
  if (beta == 0 || reversed(beta)) return {a.p.x + s * a.t[0], a.p.y + s * a.t[1], a.p.z + s * a.t[2]};
  // The part of the arc down to s is itself a minimum curvature section: from a's direction to the
  // direction t turned theta = beta * s / length, its chord is s/2 * RF(theta) * (a.t + t).
  const double f = s / (b.at - a.at), theta = beta * f;
  double t[3];
  turned(a.t, b.t, beta, a.sinc_beta, f, t);
  const double half = s / 2 * ratio_factor(theta);
  return {a.p.x + half * (a.t[0] + t[0]), a.p.y + half * (a.t[1] + t[1]), a.p.z + half * (a.t[2] + t[2])};
}

std::size_t HolePath::section(double depth) const {
  const auto after =
      std::upper_bound(nodes_.begin(), nodes_.end(), depth, [](double d, const Node& n) { return d < n.at; });
  return after == nodes_.begin() ? 0 : static_cast<std::size_t>(after - nodes_.begin()) - 1;
}

Point3 HolePath::position(double depth) const {
  const auto i = section(depth);
  const auto& a = nodes_[i];
  const double s = depth - a.at;
  // Above the collar and below the last station the hole goes on in a straight line.
  if (i + 1 >= nodes_.size() || s <= 0) return {a.p.x + s * a.t[0], a.p.y + s * a.t[1], a.p.z + s * a.t[2]};
  return along_section(a, nodes_[i + 1], s);
}

HoleDirection HolePath::direction(double depth) const {
  const auto i = section(depth);
  const auto& a = nodes_[i];
  double t[3] = {a.t[0], a.t[1], a.t[2]};
  double bearing = a.bearing;
  if (i + 1 < nodes_.size() && depth > a.at) {
    const auto& b = nodes_[i + 1];
    if (a.beta != 0 && !reversed(a.beta))
      turned(a.t, b.t, a.beta, a.sinc_beta, (depth - a.at) / (b.at - a.at), t);
    if (depth - a.at > (b.at - a.at) / 2) bearing = b.bearing;
  }
  const double horizontal = std::hypot(t[0], t[1]);
  HoleDirection d;
  d.dip = std::atan2(-t[2], horizontal) / kDegree;
  if (horizontal < kVertical) {
    d.bearing = bearing;
  } else {
    d.bearing = std::atan2(t[0], t[1]) / kDegree;
    if (d.bearing < 0) d.bearing += 360;
  }
  return d;
}

}  // namespace platform::dm
