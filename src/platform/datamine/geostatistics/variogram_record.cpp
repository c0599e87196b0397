#include "platform/datamine/geostatistics/variogram_record.h"

#include <algorithm>
#include <vector>

#include "platform/datamine/command_registry.h"

namespace platform::dm {

namespace {

const char* type_name(int type) {
  switch (type) {
    case kSpherical:
      return "spherical";
    case kExponential:
      return "exponential";
    case kGaussian:
      return "gaussian";
    default:
      return "none";
  }
}

std::string joined(const std::array<double, 3>& values) {
  return format_number(values[0]) + "/" + format_number(values[1]) + "/" + format_number(values[2]);
}

}  // namespace

std::array<double, 18> VariogramRecord::values() const {
  std::array<double, 18> v{};
  v[0] = number;
  for (std::size_t t = 0; t < 3; ++t) {
    v[1 + t] = angles[t];
    v[4 + t] = axes[t];
  }
  v[7] = nugget;
  for (std::size_t k = 0; k < 2; ++k) {
    const auto at = 8 + 5 * k;
    v[at] = structures[k].type;
    for (std::size_t a = 0; a < 3; ++a) v[at + 1 + a] = structures[k].ranges[a];
    v[at + 4] = structures[k].sill;
  }
  return v;
}

Rotation VariogramRecord::rotation() const {
  std::array<AxisTurn, 3> turns;
  for (std::size_t t = 0; t < 3; ++t) turns[t] = {angles[t], axes[t]};
  return Rotation(turns);
}

VariogramModel VariogramRecord::model() const {
  std::vector<VariogramStructure> used;
  for (const auto& s : structures)
    if (s.type != kNoStructure) used.push_back({s.ranges, s.sill, s.type});
  return VariogramModel(nugget, rotation(), std::move(used));
}

double VariogramRecord::sill() const {
  double total = nugget;
  for (const auto& s : structures)
    if (s.type != kNoStructure) total += s.sill;
  return total;
}

std::optional<VariogramRecord> stored_variogram_record(const Table& vpar, double number,
                                                       std::string& why_not) {
  const int refnum = vpar.find("VREFNUM");
  if (refnum < 0 || !vpar.is_numeric(static_cast<std::size_t>(refnum))) return std::nullopt;
  std::optional<std::size_t> row;
  for (std::size_t r = 0; r < vpar.rows(); ++r)
    if (vpar.number(static_cast<std::size_t>(refnum), r) == number) row = r;
  if (!row) return std::nullopt;
  const auto value = [&](const std::string& name, double fallback) {
    const int f = vpar.find(name);
    if (f < 0 || !vpar.is_numeric(static_cast<std::size_t>(f))) return fallback;
    const double v = vpar.number(static_cast<std::size_t>(f), *row);
    return is_absent(v) ? fallback : v;
  };
  const auto refuse = [&](const std::string& why) {
    why_not = "model " + format_number(number) + ": " + why;
    return std::nullopt;
  };
  VariogramRecord record;
  record.number = number;
  for (std::size_t t = 0; t < 3; ++t) {
    const auto n = std::to_string(t + 1);
    record.angles[t] = value("VANGLE" + n, 0.0);
    const double axis = value("VAXIS" + n, record.axes[t]);
    if (axis != 1 && axis != 2 && axis != 3)
      return refuse("VAXIS" + n + " " + format_number(axis) + " is not 1, 2 or 3");
    record.axes[t] = static_cast<int>(axis);
  }
  record.nugget = value("NUGGET", kAbsent);
  if (is_absent(record.nugget)) return refuse("NUGGET is absent");
  for (std::size_t k = 0; k < 2; ++k) {
    const auto st = "ST" + std::to_string(k + 1);
    auto& s = record.structures[k];
    const double type = value(st, kNoStructure);
    if (type != kNoStructure && type != kSpherical && type != kExponential && type != kGaussian)
      return refuse(st + " " + format_number(type) + " is not a structure the window fits");
    s.type = static_cast<int>(type);
    for (std::size_t a = 0; a < 3; ++a) s.ranges[a] = value(st + "PAR" + std::to_string(a + 1), 0.0);
    s.sill = value(st + "PAR4", s.type == kNoStructure ? 0.0 : kAbsent);
    if (s.type == kNoStructure) continue;
    if (is_absent(s.sill)) return refuse(st + "PAR4 is absent");
    if (std::any_of(s.ranges.begin(), s.ranges.end(), [](double r) { return !(r > 0); }))
      return refuse("a range of " + st + " is not above 0");
  }
  return record;
}

void put_variogram_record(Table& vpar, const VariogramRecord& record, const std::string& file_name,
                          const VariogramRecord* stored) {
  std::array<std::size_t, 18> columns{};
  for (std::size_t i = 0; i < kVariogramRecordFields.size(); ++i) {
    int f = vpar.find(kVariogramRecordFields[i]);
    if (f < 0) f = static_cast<int>(vpar.add_field({kVariogramRecordFields[i], FieldType::Numeric, 0}));
    if (!vpar.is_numeric(static_cast<std::size_t>(f)))
      reject("field " + std::string(kVariogramRecordFields[i]) + " of " + file_name + " is not numeric");
    vpar.make_explicit(static_cast<std::size_t>(f));
    columns[i] = static_cast<std::size_t>(f);
  }
  const auto values = record.values();
  std::size_t row = vpar.rows();
  for (std::size_t r = 0; r < vpar.rows(); ++r)
    if (vpar.number(columns[0], r) == values[0]) row = r;
  const bool over_stored = row < vpar.rows() && stored && stored->number == record.number;
  if (row == vpar.rows()) vpar.add_row();
  const auto before = over_stored ? stored->values() : values;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!over_stored || values[i] != before[i]) vpar.set_number(columns[i], row, values[i]);
}

std::string describe(const VariogramRecord& record) {
  std::string text = "NUGGET " + format_number(record.nugget);
  bool anisotropic = false;
  for (std::size_t k = 0; k < 2; ++k) {
    const auto& s = record.structures[k];
    if (s.type == kNoStructure) continue;
    const bool isotropic = s.ranges[0] == s.ranges[1] && s.ranges[1] == s.ranges[2];
    anisotropic = anisotropic || !isotropic;
    text += ", ST" + std::to_string(k + 1) + " " + type_name(s.type) +
            (isotropic ? " range " + format_number(s.ranges[0]) : " ranges " + joined(s.ranges)) + " sill " +
            format_number(s.sill);
  }
  // The turn of the axes says something only when the ranges differ.
  if (anisotropic) text += ", VANGLE " + joined(record.angles);
  return text;
}

}  // namespace platform::dm
