#pragma once
// The search-parameter table Spar of the project database as the steps read it (reef, domain, dip
// domain, variable, then the 20 search parameters SREFNUM to MAXKEY), and a row added to a table.
#include <string>
#include <vector>

#include "platform/database.h"

namespace testing_support {

inline std::vector<platform::FieldDef> spar_table_fields() {
  using platform::FieldType;
  std::vector<platform::FieldDef> f{{"REEF", FieldType::Text, 20},
                                    {"DOMAIN", FieldType::Long, 0},
                                    {"DIPDOMAIN", FieldType::Long, 0},
                                    {"INTERP", FieldType::Text, 20}};
  for (const char* n : {"SREFNUM", "SMETHOD", "SDIST1",   "SDIST2",  "SDIST3",  "SANGLE1", "SANGLE2",
                        "SANGLE3", "SAXIS1",  "SAXIS2",   "SAXIS3",  "MINNUM1", "MAXNUM1", "SVOLFAC2",
                        "MINNUM2", "MAXNUM2", "SVOLFAC3", "MINNUM3", "MAXNUM3", "MAXKEY"})
    f.push_back({n, FieldType::Double, 0});
  return f;
}

// Adds one row to `table` of the database at `windows_path`.
inline void insert_table_row(const std::string& windows_path, const std::string& table,
                             const std::vector<platform::Value>& values) {
  auto db = platform::open_database(windows_path);
  auto rs = db->open_recordset(table);
  rs->add_new();
  for (std::size_t i = 0; i < values.size(); ++i) rs->set_value(static_cast<int>(i), values[i]);
  rs->update();
}

}  // namespace testing_support
