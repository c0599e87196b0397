#pragma once
// A Datamine file read to be looked at as a table, read only: its fields with their types, its
// records, sorted by a field the user chooses, and the way to a record by its number.
//
// Records keep the number they have in the file (from 1) whatever the order shown. A numeric field
// sorts by value, an alphanumeric one by its text; absent values go last either way, and records
// that agree keep their file order.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/datamine/table.h"

namespace platform::dm {

// A value as the table shows it: a number in its shortest form, a text as it is, "-" for absent.
std::string shown_value(const Table& table, std::size_t field, std::size_t row);

// A field's type as the package writes it: "N" for a number, "A8" for a text of 8 characters.
std::string field_type_text(const Field& field);

class TableBrowser {
 public:
  // Reads the file; throws std::runtime_error naming it when it is missing or cannot be read.
  explicit TableBrowser(const std::filesystem::path& path);
  explicit TableBrowser(Table table);

  const Table& table() const { return table_; }
  std::size_t rows() const { return order_.size(); }
  std::size_t fields() const { return table_.field_count(); }

  // The value at a row of the order shown and a field.
  std::string value(std::size_t shown_row, std::size_t field) const;
  // The file's number of the record at a row shown (from 1).
  std::size_t record(std::size_t shown_row) const { return order_[shown_row] + 1; }
  // The row shown of the file's record `record` (from 1); nothing past the records.
  std::optional<std::size_t> row_of_record(std::size_t record) const;

  // Sorts by a field, ascending or descending; the file's order again with no field.
  void sort_by(std::optional<std::size_t> field, bool ascending = true);
  std::optional<std::size_t> sorted_by() const { return sorted_by_; }
  bool ascending() const { return ascending_; }

 private:
  Table table_;
  std::vector<std::size_t> order_;  // file records (from 0) in the order shown
  std::optional<std::size_t> sorted_by_;
  bool ascending_ = true;
};

}  // namespace platform::dm
