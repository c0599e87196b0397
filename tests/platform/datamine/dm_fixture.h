#pragma once
// A project folder in a temporary drive map, made current, with small Datamine files written from
// text: fields as "BHID:A8" or "AU" (numeric), values as text ("-" for the absent value).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "support/temp_drives.h"

namespace dm_testing {

using platform::dm::Table;

// Every value of a table as text, field by field.
inline std::vector<std::string> values_of(const Table& table) {
  std::vector<std::string> values;
  for (std::size_t f = 0; f < table.field_count(); ++f)
    for (std::size_t r = 0; r < table.rows(); ++r) values.push_back(table.value_text(f, r));
  return values;
}

class DatamineProject {
 public:
  DatamineProject() {
    drives_.make_dir("C:\\proj");
    base::ch_dir("C:\\proj");
  }

  void write_table(const std::string& name, const std::vector<std::string>& fields,
                   const std::vector<std::vector<std::string>>& rows) const {
    Table table;
    for (const auto& spec : fields) {
      const auto colon = spec.find(':');
      if (colon == std::string::npos)
        table.add_field({spec, platform::dm::FieldType::Numeric, 0});
      else
        table.add_field(
            {spec.substr(0, colon), platform::dm::FieldType::Alpha, std::stoi(spec.substr(colon + 2))});
    }
    for (const auto& values : rows) {
      const auto r = table.add_row();
      for (std::size_t f = 0; f < values.size(); ++f) {
        if (!table.is_numeric(f))
          table.set_text(f, r, values[f]);
        else if (values[f] != "-")
          table.set_number(f, r, std::stod(values[f]));
      }
    }
    platform::dm::write_table_file(base::resolve(name + ".dm"), table);
  }

  Table read_table(const std::string& name) const {
    return platform::dm::read_table_file(base::resolve(name + ".dm"));
  }
  bool has_table(const std::string& name) const { return base::file_exists(name + ".dm"); }

  // The values of one field, as text, record by record.
  std::vector<std::string> column(const std::string& table_name, const std::string& field) const {
    const auto table = read_table(table_name);
    const int f = table.find(field);
    std::vector<std::string> values;
    if (f < 0) return {"<no field " + field + ">"};
    for (std::size_t r = 0; r < table.rows(); ++r)
      values.push_back(table.value_text(static_cast<std::size_t>(f), r));
    return values;
  }

  std::string read_text(const std::string& name) const { return drives_.read("C:\\proj\\" + name); }

  // The names of the files in the project folder, sorted.
  std::vector<std::string> file_names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(base::resolve("C:\\proj")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Sends a command through the application object, as a step does.
  void run(const std::string& command) const {
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand(command);
  }

 private:
  testing_support::TempDrives drives_;
};

}  // namespace dm_testing
