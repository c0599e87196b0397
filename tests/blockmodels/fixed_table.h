#pragma once
// A read-only table for a data control in tests: named columns and rows of values (a Null as nullopt).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/data_controls.h"

namespace testing_support {

class FixedTable : public forms::DataSource {
 public:
  using Row = std::vector<std::optional<std::string>>;
  FixedTable(std::vector<std::string> columns, std::vector<Row> rows)
      : columns_(std::move(columns)), rows(std::move(rows)) {}

  std::vector<std::string> columns() const override { return columns_; }
  int row_count() const override { return static_cast<int>(rows.size()); }
  std::optional<std::string> value(int r, int c) const override { return rows[r][c]; }
  bool editable(int, int) const override { return false; }
  void set_value(int, int, std::optional<std::string>) override {}
  void refresh() override {}

 private:
  std::vector<std::string> columns_;

 public:
  std::vector<Row> rows;
};

}  // namespace testing_support
