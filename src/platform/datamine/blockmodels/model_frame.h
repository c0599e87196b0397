#pragma once
// The frame of a block model: where its cells start, how large a parent cell is and how many
// there are along each axis, as a model file keeps them.
//
// A block model file holds, per record, a cell or a subcell:
//   XC, YC, ZC        the centre of the cell or subcell
//   XINC, YINC, ZINC  its size; the fields' defaults are the parent cell size
//   IJK               the parent cell: IJK = (I * NY + J) * NZ + K, I, J, K counted from 0
//                     (Z fastest), I along X from XMORIG, J along Y, K along Z
// and, once for the file (implicit fields), XMORIG, YMORIG, ZMORIG (the lower corner of cell
// 0, 0, 0) and NX, NY, NZ (the cell counts). Records are sorted on IJK, the subcells of a cell
// together. A prototype is such a file without records.
//
//   const auto frame = read_model_frame(in->fields(), "sprogr");  // rejects a file without them
//   const auto ijk = frame.cell_at({x, y, z});                     // nothing outside the model
//   const auto box = frame.cell_box(frame.indices(*ijk));
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datamine/geometry/rotation.h"
#include "platform/datamine/table.h"

namespace platform::dm {

inline constexpr std::array<const char*, 3> kCentreFields{"XC", "YC", "ZC"};
inline constexpr std::array<const char*, 3> kSizeFields{"XINC", "YINC", "ZINC"};
inline constexpr std::array<const char*, 3> kOriginFields{"XMORIG", "YMORIG", "ZMORIG"};
inline constexpr std::array<const char*, 3> kCountFields{"NX", "NY", "NZ"};
inline constexpr const char* kIjkField = "IJK";

// The largest number of cells a model may have (NX * NY * NZ).
inline constexpr std::int64_t kMaxModelCells = std::int64_t{1} << 31;

// A box along the axes: a cell, a subcell or a piece of one.
struct Box {
  Vector3 low{};
  Vector3 high{};

  // Defined here, as commands call them for every cell of large models.
  Vector3 centre() const { return {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2}; }
  Vector3 size() const { return {high[0] - low[0], high[1] - low[1], high[2] - low[2]}; }
  double volume() const {
    const auto s = size();
    return s[0] * s[1] * s[2];
  }
  bool contains(const Vector3& point) const {  // inside or on a face
    for (int a = 0; a < 3; ++a)
      if (point[a] < low[a] || point[a] > high[a]) return false;
    return true;
  }
};

// A cell's position in the model, each from 0.
struct CellIndex {
  std::int64_t i = 0;
  std::int64_t j = 0;
  std::int64_t k = 0;
  bool operator==(const CellIndex&) const = default;
};

struct ModelFrame {
  Vector3 origin{};                      // XMORIG, YMORIG, ZMORIG
  Vector3 cell_size{};                   // the parent cell: XINC, YINC, ZINC
  std::array<std::int64_t, 3> counts{};  // NX, NY, NZ

  std::int64_t cell_count() const { return counts[0] * counts[1] * counts[2]; }
  double cell_volume() const { return cell_size[0] * cell_size[1] * cell_size[2]; }

  bool contains(const CellIndex& index) const;
  std::int64_t ijk(const CellIndex& index) const {
    return (index.i * counts[1] + index.j) * counts[2] + index.k;
  }
  CellIndex indices(std::int64_t ijk) const;
  // The cell holding a point, a point on a cell's lower face belonging to that cell; nothing for
  // a point outside the model (the upper faces of the last cells are outside).
  std::optional<CellIndex> index_at(const Vector3& point) const;
  std::optional<std::int64_t> cell_at(const Vector3& point) const;
  Box cell_box(const CellIndex& index) const {
    const std::array<std::int64_t, 3> at{index.i, index.j, index.k};
    Box box;
    for (int a = 0; a < 3; ++a) {
      box.low[a] = origin[a] + static_cast<double>(at[a]) * cell_size[a];
      box.high[a] = box.low[a] + cell_size[a];
    }
    return box;
  }

  // The fields of a model file on this frame, in the order the block-model commands write them:
  // XC, YC, ZC, XINC, YINC, ZINC (implicit, the parent size), XMORIG ... NZ (implicit), IJK.
  std::vector<Field> fields() const;
  // The first of XMORIG ... ZINC, NX ... NZ whose value differs from `other`'s beyond `tolerance`
  // (relative to the larger value, at least 1), or an empty text when both are one prototype.
  std::string differing_field(const ModelFrame& other, double tolerance = 1e-6) const;
};

// The frame of a model file from its fields' values (implicit fields or defaults). Rejects the
// command, naming `file` and the field, when one is missing or not a positive size or count, or
// when the model has more than kMaxModelCells cells.
ModelFrame read_model_frame(const std::vector<Field>& fields, std::string_view file);

// Where a model file keeps a record's box and parent cell.
struct ModelColumns {
  std::array<std::size_t, 3> centre{};
  std::array<std::size_t, 3> size{};
  std::size_t ijk = 0;
};
// The columns of XC ... ZINC and IJK among `fields`; rejects the command, naming `file` and the
// first missing field.
ModelColumns find_model_columns(const std::vector<Field>& fields, std::string_view file);

// The box of a record of a table holding those columns.
Box record_box(const Table& table, const ModelColumns& columns, std::size_t row);
// Writes a box into a record: its centre into XC ... ZC and its size into XINC ... ZINC.
void set_record_box(Table& table, const ModelColumns& columns, std::size_t row, const Box& box);

}  // namespace platform::dm
