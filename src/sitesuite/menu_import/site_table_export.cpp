#include "sitesuite/menu_import/site_table_export.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/text_rules.h"
#include "platform/database.h"
#include "sitesuite/menu_import/site_row_tests.h"

namespace {

base::PrintItem printed(const platform::Value& value, platform::FieldType type) {
  if (value.is_null()) return std::string("Null");
  if (value.is_bool()) return std::string(value.boolean() ? "True" : "False");
  if (type == platform::FieldType::Boolean) return std::string(value.boolean() ? "True" : "False");
  if (type == platform::FieldType::Date && value.is_number())
    return base::short_date(date_of_serial(value.number()));
  if (value.is_number()) return value.number();
  return value.text();
}

}  // namespace

void export_site_table(const std::string& database_path, const std::string& table,
                       const std::string& csv_file, const std::function<void(int)>& progress) {
  const auto db = platform::open_database(database_path);
  const auto rs = db->open_recordset(table);
  if (rs->record_count() == 0) base::raise_error(3021, "No current record.");
  const auto& fields = rs->fields();
  const int n = rs->record_count();
  // Refused at once when the file may not be written (a link, read-only); a failure on the way leaves
  // the old file as it was.
  base::FileWriter out(base::resolve(csv_file), base::WriteMode::Replace);
  int column = 0;
  std::vector<base::PrintItem> header;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) header.emplace_back(std::string(","));
    header.emplace_back(fields[i].name);
  }
  out.write(base::print_text(header, column));
  int counter = 1;
  for (rs->move_first(); !rs->eof(); rs->move_next()) {
    progress(std::min(counter, n) * 100 / n);
    std::vector<base::PrintItem> line;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
      if (i > 0) line.emplace_back(std::string(","));
      line.push_back(printed(rs->value(i), fields[i].type));
    }
    out.write(base::print_text(line, column));
    ++counter;
  }
  out.commit();
  progress(0);
}
