#pragma once
// A string or perimeter file as the geometry commands read it: records of points (PVALUE, PTN, XP,
// YP, ZP and attributes); one string per PVALUE, its points in file order. A perimeter is closed
// implicitly, from its last point back to its first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datamine/command_context.h"
#include "platform/datamine/geometry/key_numbers.h"
#include "platform/datamine/geometry/plan_polygon.h"
#include "platform/datamine/table.h"

namespace platform::dm {

struct Perimeter {
  std::string pvalue;                // the PVALUE as text, for messages and @PERIM
  std::vector<std::size_t> records;  // its points: records of the file's table, in file order
};

// The records of a table grouped by the text of one field: group g holds records[starts[g]] up to
// records[starts[g + 1]], in table order, and the groups come in the order their text first appears.
struct RecordGroups {
  std::vector<std::size_t> records;
  std::vector<std::size_t> starts;  // one more than there are groups
  std::size_t count() const { return starts.size() - 1; }
};

// The records of `table` grouped by the value_text of field `f`, in one pass and without a text
// made for each record.
RecordGroups group_records(const Table& table, std::size_t f);

// The group of each record as group_records numbers them, told record by record, for a file read a
// chunk at a time. A record whose PVALUE is that of the record before it (strings are mostly written
// point after point) joins its group without a look-up.
class StringNumbers {
 public:
  // Room for `records` records of numeric PVALUEs each its own, set aside but not touched.
  void reserve(std::size_t records) { by_number_.reserve(records); }
  // The group of record r of `chunk`, whose field f is the PVALUE; records are given in file order.
  std::size_t of(const Table& chunk, std::size_t f, std::size_t r);

 private:
  KeyNumbers<std::uint64_t> by_number_;
  KeyNumbers<std::string> by_text_;
  bool any_ = false;
  std::uint64_t last_bits_ = 0;
  std::string last_text_;
  std::size_t last_ = 0;
};

struct PerimeterFile {
  Table table;                        // the records the selections choose
  std::vector<Perimeter> perimeters;  // in the order their PVALUE first appears
  // The index of a field of the file; rejects the command when the file lacks it.
  std::size_t field(std::string_view name) const;
  // The same for a coordinate field, which must be numeric.
  std::size_t coordinate(std::string_view name) const;
};

// The index of a field of a string or perimeter file (a table of its fields); rejects the command
// when the file lacks it, or for a coordinate, when it is not numeric.
std::size_t string_file_field(const Table& table, std::string_view name);
std::size_t string_file_coordinate(const Table& table, std::string_view name);
// Rejects the command when a string file (a table of its fields) lacks PVALUE, XP or YP, or when
// XP or YP is not numeric.
void check_string_fields(const Table& table);

// The records of the file `name` that `selections` choose, the fields PVALUE, XP and YP checked.
// Rejects the command when the file is missing or lacks PVALUE, XP or YP.
Table read_string_records(CommandContext& context, const std::string& name,
                          const std::vector<std::string>& selections);

// Reads the file as read_string_records does and groups its records by PVALUE. A string of fewer
// than three points is left out with a journal remark when `perimeters_only`.
PerimeterFile read_perimeters(CommandContext& context, const std::string& name,
                              const std::vector<std::string>& selections, bool perimeters_only = true);

// The fields XP, YP, ZP of a string file; rejects the command when one is missing or not numeric.
std::array<std::size_t, 3> string_point_fields(const Table& table, const std::string& file);

// Whether a field of a string file belongs to its points (XP, YP, ZP, PTN, PVALUE) rather than
// being an attribute of the string.
bool is_string_point_field(std::string_view name);

// The plan (XP, YP) points of a perimeter.
std::vector<PlanPoint> plan_points(const PerimeterFile& file, const Perimeter& perimeter);

}  // namespace platform::dm
