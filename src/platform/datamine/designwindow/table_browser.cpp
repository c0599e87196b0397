#include "platform/datamine/designwindow/table_browser.h"

#include <algorithm>
#include <numeric>

namespace platform::dm {

std::string shown_value(const Table& table, std::size_t field, std::size_t row) {
  if (table.is_numeric(field) && is_absent(table.number(field, row))) return "-";
  return table.value_text(field, row);
}

std::string field_type_text(const Field& field) {
  return field.type == FieldType::Numeric ? "N" : "A" + std::to_string(field.width);
}

TableBrowser::TableBrowser(const std::filesystem::path& path) : TableBrowser(read_table_file(path)) {}

TableBrowser::TableBrowser(Table table) : table_(std::move(table)), order_(table_.rows()) {
  std::iota(order_.begin(), order_.end(), std::size_t{0});
}

std::string TableBrowser::value(std::size_t shown_row, std::size_t field) const {
  return shown_value(table_, field, order_[shown_row]);
}

std::optional<std::size_t> TableBrowser::row_of_record(std::size_t record) const {
  if (record == 0 || record > order_.size()) return std::nullopt;
  const auto at = std::find(order_.begin(), order_.end(), record - 1);
  return static_cast<std::size_t>(at - order_.begin());
}

void TableBrowser::sort_by(std::optional<std::size_t> field, bool ascending) {
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  sorted_by_ = field;
  ascending_ = ascending;
  if (!field || *field >= table_.field_count()) return;
  const auto f = *field;
  if (table_.is_numeric(f)) {
    const auto& values = table_.numbers(f);
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
      const bool absent_a = is_absent(values[a]), absent_b = is_absent(values[b]);
      if (absent_a || absent_b) return !absent_a && absent_b;
      return ascending ? values[a] < values[b] : values[b] < values[a];
    });
  } else {
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
      const auto ta = table_.text(f, a), tb = table_.text(f, b);
      if (ta.empty() || tb.empty()) return !ta.empty() && tb.empty();
      return ascending ? ta < tb : tb < ta;
    });
  }
}

}  // namespace platform::dm
