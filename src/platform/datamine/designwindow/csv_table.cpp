#include "platform/datamine/designwindow/csv_table.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "base/input_file.h"
#include "base/text_rules.h"

namespace platform::dm {

std::string spreadsheet_column_name(std::size_t index) {
  std::string name;
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

Table read_csv_table(const std::filesystem::path& path) {
  base::InputStream in(path);
  if (!in) throw std::runtime_error(path.filename().string() + " cannot be read");
  std::vector<std::vector<std::string>> lines;
  std::size_t columns = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.empty() ? std::vector<std::string>{} : base::read_items(line));
    columns = std::max(columns, lines.back().size());
  }
  std::vector<Field> fields;
  for (std::size_t c = 0; c < columns; ++c) {
    std::size_t width = 1;
    for (const auto& items : lines)
      if (c < items.size()) width = std::max(width, items[c].size());
    fields.emplace_back(spreadsheet_column_name(c), FieldType::Alpha,
                        static_cast<int>(std::min(width, kMaxTextWidth)));
  }
  Table table(fields);
  for (const auto& items : lines) {
    const std::size_t row = table.add_row();
    for (std::size_t c = 0; c < items.size(); ++c) table.set_text(c, row, items[c]);
  }
  return table;
}

bool is_csv_name(const std::string& name) {
  return name.size() >= 4 && base::iequals(std::string_view(name).substr(name.size() - 4), ".csv");
}

}  // namespace platform::dm
