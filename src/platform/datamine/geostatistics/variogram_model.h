#pragma once
// A variogram model as the model files (vpar) hold it, one record per model number:
//
//   VREFNUM                 the model number
//   VANGLE1-3, VAXIS1-3     the turns of the model axes (rotation.h; absent: no turn)
//   NUGGET                  the nugget effect C0
//   ST1, ST1PAR1-4          the first structure: its type (1 spherical, 3 exponential, 4 gaussian;
//   ST2, ST2PAR1-4          0 or absent, no structure), ranges PAR1-3 along the turned axes, sill PAR4
//
// A separation h is turned into the model's frame as cdtran turns points (Rotation::apply), scaled
// by the ranges, r = |(h'x / a1, h'y / a2, h'z / a3)|, and gamma(0) = 0, gamma(h) = C0 + sum C f(r):
//
//   spherical    f(r) = 1.5 r - 0.5 r^3 for r < 1, 1 for r >= 1
//   exponential  f(r) = 1 - exp(-r)       (95 % of the sill at r = 3)
//   gaussian     f(r) = 1 - exp(-r^2)     (95 % of the sill at r = 1.73)
//
// The package's power (2) and De Wijsian (5) structures have no sill; the stand-in does not carry
// them out. Nor does it take a third structure (ST3 and on): a record that sets one is refused.
//
// Averaged over a block (the F function, gammabar(V, V)), the nugget counts for every pair of the
// block's points, p = q included: the nugget is variation at no distance, which averages out over
// a block of any size, so the block's own covariance sill - gammabar(V, V) holds none of it. This is
// the limit as the discretisation grows, and what GSLIB's kt3d and gstat take. A block of one
// point is that point, a point estimate: gammabar = gamma(0) = 0.
#include <array>
#include <cmath>
#include <vector>

#include "platform/datamine/geometry/rotation.h"
#include "platform/datamine/table.h"

namespace platform::dm {

// The structure types of the model file.
inline constexpr int kSpherical = 1, kExponential = 3, kGaussian = 4;

struct VariogramStructure {
  std::array<double, 3> ranges{};  // along the turned X, Y and Z axes
  double sill = 0.0;
  int type = kSpherical;
};

// f(r) of a structure type at the scaled distance r (0 for a type that is none of the above);
// inline, as kriging takes it for every pair of samples.
inline double structure_shape(int type, double r) {
  switch (type) {
    case kSpherical:
      return r >= 1.0 ? 1.0 : 1.5 * r - 0.5 * r * r * r;
    case kExponential:
      return 1.0 - std::exp(-r);
    case kGaussian:
      return 1.0 - std::exp(-r * r);
    default:
      return 0.0;
  }
}

class VariogramModel {
 public:
  VariogramModel() = default;
  VariogramModel(double nugget, const Rotation& axes, std::vector<VariogramStructure> structures);

  double nugget() const { return nugget_; }
  const Rotation& axes() const { return axes_; }
  const std::vector<VariogramStructure>& structures() const { return structures_; }
  // The total sill: nugget and every structure's sill.
  double sill() const;
  double gamma(const Vector3& separation) const;
  // gamma between two points of one block: C0 + the structures' part, C0 at h = 0 too.
  double within_block_gamma(const Vector3& separation) const;
  // sill() - gamma(h): the covariance of the model.
  double covariance(const Vector3& separation) const { return sill() - gamma(separation); }

 private:
  double nugget_ = 0.0;
  Rotation axes_;
  std::vector<VariogramStructure> structures_;
};

// The model numbered `number` in a vpar table. Rejects the command (naming the problem) when the
// table lacks VREFNUM or NUGGET, holds no record of that number, a structure code is not 0, 1, 3 or
// 4, a structure's range is not above zero or its sill is absent, an axis is not 1, 2, 3, or a
// third or later structure (ST3, ST4, ...) is set: the engine works with two.
VariogramModel read_variogram_model(const Table& vpar, double number);

// The mean of within_block_gamma(p - q) over every ordered pair of the points * points
// discretisation of a block of the given size (points at the centres of equal parts, p = q
// included): the F function, NUGGET + the structures' mean; 0 for one point.
double mean_block_gamma(const VariogramModel& model, const std::array<double, 3>& block_size,
                        const std::array<int, 3>& points);

}  // namespace platform::dm
