#pragma once
// A Datamine file of numbers in the test project C:\proj, written from its field names and its rows.
#include <string>
#include <vector>

#include "base/drives.h"
#include "platform/datamine/table.h"

namespace testing_support {

inline void write_numeric_table(const std::string& name, const std::vector<std::string>& fields,
                                const std::vector<std::vector<double>>& rows) {
  std::vector<platform::dm::Field> columns;
  for (const std::string& f : fields) columns.emplace_back(f);
  platform::dm::Table table(columns);
  for (const auto& values : rows) {
    const std::size_t r = table.add_row();
    for (std::size_t c = 0; c < values.size(); ++c) table.set_number(c, r, values[c]);
  }
  platform::dm::write_table_file(base::resolve("C:\\proj\\" + name + ".dm"), table);
}

}  // namespace testing_support
