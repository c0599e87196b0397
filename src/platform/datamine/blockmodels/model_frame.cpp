#include "platform/datamine/blockmodels/model_frame.h"

#include <algorithm>
#include <cmath>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"

namespace platform::dm {

namespace {

// Coordinates computed in floating point land a hair off a cell face; a point this close to a
// face, in cells, is taken as on it.
constexpr double kFaceSnap = 1e-9;

const Field* field_named(const std::vector<Field>& fields, std::string_view name) {
  const auto at =
      std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return base::iequals(f.name, name); });
  return at == fields.end() ? nullptr : &*at;
}

// The file-wide value of a model field: an implicit field's value, or an explicit field's default.
double frame_value(const std::vector<Field>& fields, std::string_view name, std::string_view file) {
  const auto* field = field_named(fields, name);
  if (!field) reject(std::string(file) + " is not a block model: it has no field " + std::string(name));
  if (field->type != FieldType::Numeric)
    reject(std::string(file) + ": field " + std::string(name) + " is not numeric");
  if (is_absent(field->default_number))
    reject(std::string(file) + ": field " + std::string(name) + " has no value for the model");
  return field->default_number;
}

std::size_t column_of(const std::vector<Field>& fields, std::string_view name, std::string_view file) {
  for (std::size_t f = 0; f < fields.size(); ++f)
    if (base::iequals(fields[f].name, name)) {
      if (fields[f].type != FieldType::Numeric)
        reject(std::string(file) + ": field " + std::string(name) + " is not numeric");
      return f;
    }
  reject(std::string(file) + " is not a block model: it has no field " + std::string(name));
}

bool differs(double a, double b, double tolerance) {
  return std::fabs(a - b) > tolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace

bool ModelFrame::contains(const CellIndex& index) const {
  return index.i >= 0 && index.j >= 0 && index.k >= 0 && index.i < counts[0] && index.j < counts[1] &&
         index.k < counts[2];
}

CellIndex ModelFrame::indices(std::int64_t ijk) const {
  const auto k = ijk % counts[2];
  const auto ij = ijk / counts[2];
  return {ij / counts[1], ij % counts[1], k};
}

std::optional<CellIndex> ModelFrame::index_at(const Vector3& point) const {
  std::array<std::int64_t, 3> index{};
  for (int a = 0; a < 3; ++a) {
    const double cells = (point[a] - origin[a]) / cell_size[a];
    if (!(cells >= -kFaceSnap) || !(cells < static_cast<double>(counts[a]) - kFaceSnap)) return std::nullopt;
    index[a] =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(cells + kFaceSnap)), 0, counts[a] - 1);
  }
  return CellIndex{index[0], index[1], index[2]};
}

std::optional<std::int64_t> ModelFrame::cell_at(const Vector3& point) const {
  const auto index = index_at(point);
  if (!index) return std::nullopt;
  return ijk(*index);
}

std::vector<Field> ModelFrame::fields() const {
  std::vector<Field> fields;
  for (const char* name : kCentreFields) fields.emplace_back(name);
  for (int a = 0; a < 3; ++a) {
    Field size(kSizeFields[a]);
    size.implicit = true;
    size.default_number = cell_size[a];
    fields.push_back(size);
  }
  for (int a = 0; a < 3; ++a) {
    Field origin_field(kOriginFields[a]);
    origin_field.implicit = true;
    origin_field.default_number = origin[a];
    fields.push_back(origin_field);
  }
  for (int a = 0; a < 3; ++a) {
    Field count(kCountFields[a]);
    count.implicit = true;
    count.default_number = static_cast<double>(counts[a]);
    fields.push_back(count);
  }
  fields.emplace_back(kIjkField);
  return fields;
}

std::string ModelFrame::differing_field(const ModelFrame& other, double tolerance) const {
  for (int a = 0; a < 3; ++a)
    if (differs(origin[a], other.origin[a], tolerance)) return kOriginFields[a];
  for (int a = 0; a < 3; ++a)
    if (differs(cell_size[a], other.cell_size[a], tolerance)) return kSizeFields[a];
  for (int a = 0; a < 3; ++a)
    if (counts[a] != other.counts[a]) return kCountFields[a];
  return {};
}

ModelFrame read_model_frame(const std::vector<Field>& fields, std::string_view file) {
  ModelFrame frame;
  for (int a = 0; a < 3; ++a) {
    frame.origin[a] = frame_value(fields, kOriginFields[a], file);
    frame.cell_size[a] = frame_value(fields, kSizeFields[a], file);
    if (!(frame.cell_size[a] > 0))
      reject(std::string(file) + ": the cell size " + kSizeFields[a] + " is not above zero");
    const double count = frame_value(fields, kCountFields[a], file);
    if (!(count >= 1) || count != std::floor(count) || count > static_cast<double>(kMaxModelCells))
      reject(std::string(file) + ": the cell count " + kCountFields[a] +
             " is not a whole number of at least 1");
    frame.counts[a] = static_cast<std::int64_t>(count);
  }
  if (static_cast<double>(frame.counts[0]) * static_cast<double>(frame.counts[1]) *
          static_cast<double>(frame.counts[2]) >
      static_cast<double>(kMaxModelCells))
    reject(std::string(file) + ": the model has more than 2^31 cells");
  return frame;
}

ModelColumns find_model_columns(const std::vector<Field>& fields, std::string_view file) {
  ModelColumns columns;
  for (int a = 0; a < 3; ++a) columns.centre[a] = column_of(fields, kCentreFields[a], file);
  for (int a = 0; a < 3; ++a) columns.size[a] = column_of(fields, kSizeFields[a], file);
  columns.ijk = column_of(fields, kIjkField, file);
  return columns;
}

Box record_box(const Table& table, const ModelColumns& columns, std::size_t row) {
  Box box;
  for (int a = 0; a < 3; ++a) {
    const double centre = table.number(columns.centre[a], row);
    const double half = table.number(columns.size[a], row) / 2;
    box.low[a] = centre - half;
    box.high[a] = centre + half;
  }
  return box;
}

void set_record_box(Table& table, const ModelColumns& columns, std::size_t row, const Box& box) {
  const auto centre = box.centre();
  const auto size = box.size();
  for (int a = 0; a < 3; ++a) {
    table.set_number(columns.centre[a], row, centre[a]);
    table.set_number(columns.size[a], row, size[a]);
  }
}

}  // namespace platform::dm
