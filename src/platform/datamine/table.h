#pragma once
// A Datamine file, or a chunk of one, held in memory: a table of typed fields kept column by
// column, made for millions of records.
//
//   - a numeric field is one contiguous vector of doubles (numbers(f));
//   - an alphanumeric field of width W is one contiguous block of W bytes per record, padded with
//     blanks exactly as the file stores it (text_bytes(f)); text(f, r) gives the value without its
//     trailing blanks as a std::string_view into that block, with no copy and no heap object.
//
// Numeric values are doubles; the package's absent value (-1.0E30) marks a missing number. Texts
// have no absent value: a blank text.
//
// Resolve a field once per command (find(), or key_fields() of record_order.h), then read or write
// by index in the record loop. Commands that only stream read the file chunk by chunk through
// TableFileReader and write through TableFileWriter (table_file.h); a Table is then one chunk.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/unfilled_growth.h"

namespace platform::dm {

// A table's columns: a column sized for values written next is not filled first (resize_for_overwrite).
using NumberColumn = std::vector<double, base::UnfilledGrowth<double>>;
using TextColumn = std::vector<char, base::UnfilledGrowth<char>>;

// The absent value of numeric fields.
inline constexpr double kAbsent = -1.0e30;
inline bool is_absent(double value) {
  return value <= -0.99999e30;
}

// The largest text width a Datamine file of the stand-in holds (field names: field_name_rule.h).
inline constexpr std::size_t kMaxTextWidth = 65535;

enum class FieldType { Numeric, Alpha };

struct Field {
  Field() = default;
  Field(std::string name_, FieldType type_ = FieldType::Numeric, int width_ = 0)
      : name(std::move(name_)), type(type_), width(width_) {}

  std::string name;  // upper case, as the package keeps field names
  FieldType type = FieldType::Numeric;
  int width = 0;  // characters of an alphanumeric field; 0 for numeric
  // An implicit field holds one value for the whole file, its default, which every record sees;
  // the file stores it once. Records added to a table get the default of each field (absent or
  // blank unless set).
  bool implicit = false;
  double default_number = kAbsent;
  std::string default_text;

  bool operator==(const Field&) const = default;
};

// Bytes one value of the field takes in a record: 8 for a number, the width for a text.
inline std::size_t value_bytes(const Field& field) {
  return field.type == FieldType::Numeric ? sizeof(double) : static_cast<std::size_t>(field.width);
}

// Copies `width` bytes, one value of a field; quicker than a memcpy of a width not known before for
// the widths texts mostly have.
void copy_value_bytes(char* to, const char* from, std::size_t width);
// Copies the values of records rows[0], ..., rows[n - 1] of a column of values `width` bytes wide
// to `to`, one after the other.
void gather_values(char* to, const char* from, const std::size_t* rows, std::size_t n, std::size_t width);
// Whether the records listed follow one another, each the one after the record before (every
// record of a chunk, in order, or a run of them): then they can be copied as one range.
bool one_run(const std::vector<std::size_t>& rows);

// Raised for a field the file format cannot hold: a name the package does not allow
// (field_name_rule.h), or a text width outside 1 to kMaxTextWidth. The message names the field.
class FieldLimitExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Throws FieldLimitExceeded when `field` is beyond the format's limits.
void check_field_limits(const Field& field);

class Table {
 public:
  Table() = default;
  // A table of these fields (checked against the limits) and no records.
  explicit Table(const std::vector<Field>& fields);

  std::size_t rows() const { return rows_; }
  std::size_t field_count() const { return columns_.size(); }
  const Field& field(std::size_t f) const { return columns_[f].field; }
  std::vector<Field> fields() const;

  // The index of a field named without regard to case, or -1.
  int find(std::string_view name) const;
  // Adds a field at the end (name made upper case, limits checked); existing records get the
  // absent value (numeric) or a blank text.
  std::size_t add_field(Field field);
  void remove_field(std::size_t f);
  // Gives a field another name (made upper case, limits checked); its values stay.
  void rename_field(std::size_t f, std::string name);
  // Makes a field explicit: each record keeps its own value.
  void make_explicit(std::size_t f) { columns_[f].field.implicit = false; }

  bool is_numeric(std::size_t f) const { return columns_[f].field.type == FieldType::Numeric; }
  double number(std::size_t f, std::size_t row) const { return columns_[f].numbers[row]; }
  void set_number(std::size_t f, std::size_t row, double value) { columns_[f].numbers[row] = value; }
  // A text without its trailing blanks; valid until the table's records change.
  std::string_view text(std::size_t f, std::size_t row) const;
  // A text as stored: exactly the field's width, blank padded.
  std::string_view padded_text(std::size_t f, std::size_t row) const {
    const auto width = static_cast<std::size_t>(columns_[f].field.width);
    return {columns_[f].bytes.data() + row * width, width};
  }
  // Stores a text cut to the field's width and padded with blanks.
  void set_text(std::size_t f, std::size_t row, std::string_view value);

  // Copies one value of a field of the same type from another table (or this one).
  void copy_value(std::size_t f, std::size_t row, const Table& from, std::size_t from_field,
                  std::size_t from_row);
  // A value as text: the text of an alphanumeric field, format_number() of a numeric one.
  std::string value_text(std::size_t f, std::size_t row) const;

  // Whole columns, for commands that work a field at a time. numbers(f) holds rows() doubles;
  // text_bytes(f) holds rows() * width bytes. Do not change their sizes: resize() the table.
  NumberColumn& numbers(std::size_t f) { return columns_[f].numbers; }
  const NumberColumn& numbers(std::size_t f) const { return columns_[f].numbers; }
  TextColumn& text_bytes(std::size_t f) { return columns_[f].bytes; }
  const TextColumn& text_bytes(std::size_t f) const { return columns_[f].bytes; }

  // Appends a record of absent values and blanks; returns its index.
  std::size_t add_row();
  // Sets the number of records; new records are absent and blank.
  void resize(std::size_t rows);
  // The same, but the new records' values of the fields listed (of every field, without a list)
  // are left unwritten, for a caller that writes each of them next.
  void resize_for_overwrite(std::size_t rows, const std::vector<std::size_t>& written);
  void resize_for_overwrite(std::size_t rows);
  void reserve(std::size_t rows);
  // Appends the given records of `from`, a table of the same field types and widths, in order.
  void append_rows(const Table& from, const std::vector<std::size_t>& rows);
  // Appends `count` records of `from` (same field types and widths) from its record `first` on.
  void append_range(const Table& from, std::size_t first, std::size_t count);
  // A table of the same fields holding the given records of this one, in the given order.
  Table pick_rows(const std::vector<std::size_t>& rows) const;
  // A table of the same fields and no records.
  Table empty_copy() const;

 private:
  struct Column {
    explicit Column(Field f) : field(std::move(f)) {}
    // Copies take the values in one piece: the columns' allocator would copy them one by one.
    Column(const Column& other);
    Column& operator=(const Column& other);
    Column(Column&&) noexcept = default;
    Column& operator=(Column&&) noexcept = default;

    Field field;
    NumberColumn numbers;  // numeric fields
    TextColumn bytes;      // alphanumeric fields: width bytes per record
    // Appends `count` records of `from` (of the same type and width) from its record `first` on.
    void append_values(const Column& from, std::size_t first, std::size_t count);
    // Grows the values to `to` records, records [from, to) taking the field's default.
    void fill_defaults(std::size_t from, std::size_t to);
    // Sets the values to `to` records; new records get nothing written.
    void resize_unfilled(std::size_t to);
  };
  std::vector<Column> columns_;
  std::size_t rows_ = 0;
};

// A number as the stand-in writes it into text output: the shortest form of up to 15 significant
// digits ("12", "0.5", "2712345.67", "1.5E-07"); the absent value as "-1E+30".
std::string format_number(double value);
// The same into a buffer of at least 32 characters; returns the characters written.
std::size_t format_number(double value, char* buffer);

// Reads and writes the stand-in's Datamine file format (see docs/datamine-standin.md). Reading a
// file that is missing, damaged or not of this format throws std::runtime_error naming it; writing
// goes through a temporary file renamed over the target, so no half-written file carries the name.
// Both read or write the whole table; see table_file.h to stream a file chunk by chunk.
Table read_table_file(const std::filesystem::path& path);
void write_table_file(const std::filesystem::path& path, const Table& table);

// Writes text to a file the same way (temporary file, then rename).
void write_text_file(const std::filesystem::path& path, std::string_view content);

}  // namespace platform::dm
