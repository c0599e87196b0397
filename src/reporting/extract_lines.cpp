#include "reporting/extract_lines.h"

#include "base/text_rules.h"

bool next_extract_line(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::vector<std::string_view> extract_items(std::string_view line) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (true) {
    const auto comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      items.push_back(line.substr(start));
      return items;
    }
    items.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

int field_column(const std::vector<std::string_view>& header, std::string_view name) {
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return static_cast<int>(i);
  return -1;
}

double item_number(const std::vector<std::string_view>& items, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= items.size()) return 0.0;
  return base::numeric_prefix(items[static_cast<std::size_t>(column)]);
}

std::optional<double> item_value(const std::vector<std::string_view>& items, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= items.size()) return std::nullopt;
  return base::parse_number(items[static_cast<std::size_t>(column)]);
}
