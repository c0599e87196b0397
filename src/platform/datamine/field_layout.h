#pragma once
// The fields of an output file made from several input files (a merge, a join, an append): each
// field name once, in the order the inputs bring them, with where each input keeps it. A field
// that two inputs hold as text takes the wider width; one held as a number by one input and as a
// text by another rejects the command.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datamine/table.h"

namespace platform::dm {

class FieldLayout {
 public:
  // Adds an input; its fields not laid out yet join at the end, except those named in `skip`
  // (which the input still provides for fields of that name laid out by others). Returns the
  // input's number. `file` names the input in a rejection.
  std::size_t add_input(const std::vector<Field>& fields, std::string_view file,
                        const std::vector<std::string>& skip = {});
  std::size_t add_input(const Table& table, std::string_view file,
                        const std::vector<std::string>& skip = {}) {
    return add_input(table.fields(), file, skip);
  }
  // Adds a field of its own (no input provides it) or returns the one of that name.
  std::size_t add_field(const Field& field);

  // A table of the laid-out fields and no records.
  Table empty_table() const;
  // The output field of a name, or -1.
  int find(std::string_view name) const;
  // The field of input `input` that output field `field` takes its values from, or -1.
  int source_field(std::size_t field, std::size_t input) const { return slots_[field].source_field[input]; }
  // Copies the values input `input` holds for the laid-out fields from its record `row` into the
  // output record `out_row`; fields the input lacks keep their values.
  void copy_record(Table& out, std::size_t out_row, std::size_t input, const Table& table,
                   std::size_t row) const;
  // Every record of `chunk`, a chunk of input `input`, laid out: `out` becomes a table of the
  // laid-out fields with as many records, absent or blank where the input lacks a field.
  void lay_out(const Table& chunk, std::size_t input, Table& out) const;

 private:
  struct Slot {
    Field field;
    std::vector<int> source_field;  // per input: its field index, or -1
  };
  std::vector<Slot> slots_;
  std::size_t inputs_ = 0;
};

}  // namespace platform::dm
