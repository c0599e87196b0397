#include "platform/datamine/geostatistics/variogram_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/datamine/command_registry.h"

namespace platform::dm {

namespace {

// Reads numbers of one vpar record by field name; an absent field or value gives `fallback`.
class ModelRecord {
 public:
  ModelRecord(const Table& vpar, std::size_t row, double number) : vpar_(vpar), row_(row), number_(number) {}

  double value(const std::string& name, double fallback) const {
    const int f = vpar_.find(name);
    if (f < 0 || !vpar_.is_numeric(static_cast<std::size_t>(f))) return fallback;
    const double v = vpar_.number(static_cast<std::size_t>(f), row_);
    return is_absent(v) ? fallback : v;
  }
  double required(const std::string& name) const {
    const double v = value(name, kAbsent);
    if (is_absent(v)) reject("variogram model " + format_number(number_) + ": " + name + " is absent");
    return v;
  }

 private:
  const Table& vpar_;
  std::size_t row_;
  double number_;
};

// The number of a structure's type field (3 for ST3), or 0 for a field that is none.
int structure_number(const std::string& name) {
  if (name.size() < 3 || name.size() > 6 || name.compare(0, 2, "ST") != 0) return 0;
  if (!std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  return std::stoi(name.substr(2));
}

// The engine works with two structures, ST1 and ST2, as every step that reads a model file does (the
// total sill NUGGET + ST1PAR4 + ST2PAR4, the relative scaling, the fitting). A third or later
// structure set in the record is refused by name: kriging without it would change every estimate and
// variance without a word, and kriging with it would disagree with the sill the other steps take.
void refuse_further_structures(const Table& vpar, const ModelRecord& record, double number) {
  for (std::size_t f = 0; f < vpar.field_count(); ++f) {
    const auto& name = vpar.field(f).name;
    if (structure_number(name) < 3) continue;
    const double code = record.value(name, 0.0);
    if (code != 0)
      reject("variogram model " + format_number(number) + ": " + name + " is " + format_number(code) +
             ", a structure beyond ST1 and ST2; the engine works with two structures at most");
  }
}

}  // namespace

VariogramModel::VariogramModel(double nugget, const Rotation& axes,
                               std::vector<VariogramStructure> structures)
    : nugget_(nugget), axes_(axes), structures_(std::move(structures)) {}

double VariogramModel::sill() const {
  double total = nugget_;
  for (const auto& s : structures_) total += s.sill;
  return total;
}

double VariogramModel::gamma(const Vector3& separation) const {
  if (separation[0] == 0.0 && separation[1] == 0.0 && separation[2] == 0.0) return 0.0;
  return within_block_gamma(separation);
}

double VariogramModel::within_block_gamma(const Vector3& separation) const {
  const auto h = axes_.apply(separation);
  double total = nugget_;
  for (const auto& s : structures_) {
    const double x = h[0] / s.ranges[0], y = h[1] / s.ranges[1], z = h[2] / s.ranges[2];
    total += s.sill * structure_shape(s.type, std::sqrt(x * x + y * y + z * z));
  }
  return total;
}

VariogramModel read_variogram_model(const Table& vpar, double number) {
  for (const char* name : {"VREFNUM", "NUGGET"})
    if (vpar.find(name) < 0) reject("variogram model file has no field " + std::string(name));
  const auto refnum = static_cast<std::size_t>(vpar.find("VREFNUM"));
  std::size_t row = 0;
  while (row < vpar.rows() && vpar.number(refnum, row) != number) ++row;
  if (row == vpar.rows()) reject("variogram model " + format_number(number) + " is not in the model file");

  const ModelRecord record(vpar, row, number);
  std::array<AxisTurn, 3> turns;
  const int default_axes[] = {3, 1, 3};
  for (int t = 0; t < 3; ++t) {
    const auto n = std::to_string(t + 1);
    turns[t].degrees = record.value("VANGLE" + n, 0.0);
    const double axis = record.value("VAXIS" + n, default_axes[t]);
    if (axis != 1 && axis != 2 && axis != 3)
      reject("variogram model " + format_number(number) + ": VAXIS" + n + " " + format_number(axis) +
             " is not 1, 2 or 3");
    turns[t].axis = static_cast<int>(axis);
  }

  std::vector<VariogramStructure> structures;
  for (const std::string st : {"ST1", "ST2"}) {
    const double code = record.value(st, 0.0);
    if (code == 0) continue;
    if (code != kSpherical && code != kExponential && code != kGaussian)
      reject("variogram model " + format_number(number) + ": structure " + st + " " + format_number(code) +
             " is not known (1 spherical, 3 exponential, 4 gaussian, 0 none)");
    VariogramStructure s;
    s.type = static_cast<int>(code);
    for (int a = 0; a < 3; ++a) {
      s.ranges[a] = record.required(st + "PAR" + std::to_string(a + 1));
      if (!(s.ranges[a] > 0))
        reject("variogram model " + format_number(number) + ": range " + st + "PAR" + std::to_string(a + 1) +
               " must be above zero");
    }
    s.sill = record.required(st + "PAR4");
    structures.push_back(s);
  }
  refuse_further_structures(vpar, record, number);
  return VariogramModel(record.required("NUGGET"), Rotation(turns), std::move(structures));
}

double mean_block_gamma(const VariogramModel& model, const std::array<double, 3>& block_size,
                        const std::array<int, 3>& points) {
  // gamma(p - q) depends only on the difference of the points' indexes (di, dj, dk); on an
  // n-point axis the difference d occurs n - |d| times, so the mean over all (IJK)^2 ordered pairs
  // is a weighted sum over the (2I - 1)(2J - 1)(2K - 1) differences.
  const double n = static_cast<double>(points[0]) * points[1] * points[2];
  if (n == 1) return 0.0;
  std::array<double, 3> spacing{};
  for (int a = 0; a < 3; ++a) spacing[a] = block_size[a] / points[a];
  double total = 0.0;
  for (int di = 1 - points[0]; di < points[0]; ++di)
    for (int dj = 1 - points[1]; dj < points[1]; ++dj)
      for (int dk = 1 - points[2]; dk < points[2]; ++dk) {
        const double pairs = static_cast<double>(points[0] - std::abs(di)) * (points[1] - std::abs(dj)) *
                             (points[2] - std::abs(dk));
        total += pairs * model.within_block_gamma({di * spacing[0], dj * spacing[1], dk * spacing[2]});
      }
  return total / (n * n);
}

}  // namespace platform::dm
