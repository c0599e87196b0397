#pragma once
// The model a fill command (trifil, perfil) writes on the frame of a prototype: whole cells where a
// cell is filled through, and the filled pieces of a cell as its subcells where it is not. Every
// record holds the prototype's fields (the cell sizes per record) and the values of one of a few
// value rows (the attributes of the perimeter that claimed it, ZONE=1, ...).
//
//   CellFillWriter out(context.table_path(name), proto_fields, value_fields);
//   const auto first = out.add_values(perimeters, record);  // value rows 0, 1, ...
//   out.write(pieces);                                       // in IJK order, a cell's together
//   out.commit();
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/datamine/blockmodels/model_frame.h"
#include "platform/datamine/table.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

// A filled cell or piece of one: the parent cell, the box and the value row its values come from.
struct FilledPiece {
  std::int64_t ijk = 0;
  Box box;
  std::size_t values = 0;
};

class CellFillWriter {
 public:
  // `proto_fields` are the prototype's fields (XC ... IJK and any other); `value_fields` are added
  // after them unless the prototype has a field of that name already.
  CellFillWriter(const std::filesystem::path& path, const std::vector<Field>& proto_fields,
                 const std::vector<Field>& value_fields);

  // Adds a value row: one value per value field, copied from record `row` of `from` (fields named
  // as the value fields); returns its number.
  std::size_t add_values(const Table& from, std::size_t row);
  // Adds a value row of the value fields' defaults.
  std::size_t add_default_values();

  void write(const std::vector<FilledPiece>& pieces);
  void commit();

  std::size_t records() const { return records_; }
  double volume() const { return volume_; }

 private:
  void flush();

  Table values_;                       // the value rows
  std::vector<std::size_t> value_to_;  // the output field of each value field (or npos)
  Table block_;                        // a block of records, the first `filled_` not yet written
  std::size_t filled_ = 0;
  ModelColumns columns_;
  TableFileWriter out_;
  std::size_t records_ = 0;
  double volume_ = 0;
};

// The fields of a filled model: the prototype's, with the cell sizes kept per record (pieces have
// sizes of their own).
std::vector<Field> filled_model_fields(const std::vector<Field>& proto_fields);

}  // namespace platform::dm
