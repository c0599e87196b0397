#include "shell/project_database.h"

#include "base/errors.h"
#include "base/text_rules.h"
#include "shared/project_database_file.h"
#include "shared/shared_state.h"

namespace shell {
namespace {

using platform::FieldDef;
using platform::FieldType;
using platform::Value;

FieldDef text(std::string name, int size = 20) {
  return {std::move(name), FieldType::Text, size};
}
FieldDef number(std::string name) {
  return {std::move(name), FieldType::Double, 0};
}
FieldDef whole(std::string name) {
  return {std::move(name), FieldType::Long, 0};
}

std::vector<FieldDef> fields(std::vector<FieldDef> all, std::initializer_list<const char*> numbers) {
  for (const char* name : numbers) all.push_back(number(name));
  return all;
}

// Reef, domain, dip domain and variable: the key of the search and variogram parameters.
std::vector<FieldDef> parameter_key() {
  return {text("REEF"), whole("DOMAIN"), whole("DIPDOMAIN"), text("INTERP")};
}

// Material class and porosity code, the dissolution value, then the SG of each reef by its code.
TableLayout porosity_table(std::string name, std::initializer_list<const char*> reefs) {
  TableLayout layout{std::move(name), 2, {text("MATERIAL"), whole("PCODE"), number("DISSOL")}};
  for (const char* reef : reefs) layout.fields.push_back(number(reef));
  return layout;
}

std::vector<TableLayout> make_project_tables() {
  const auto variogram =
      fields(parameter_key(), {"LAG", "NLAGS", "AZIMUTH", "HTOL", "DIP", "VTOL", "NHANG", "HANGINC", "NVANG",
                               "VANGINC", "ANGLE1", "AXIS1", "ANGLE2", "AXIS2", "ANGLE3", "AXIS3", "TOPCUT"});
  return {
      {"Spar", 4,
       fields(parameter_key(), {"SREFNUM", "SMETHOD", "SDIST1",   "SDIST2",  "SDIST3",  "SANGLE1", "SANGLE2",
                                "SANGLE3", "SAXIS1",  "SAXIS2",   "SAXIS3",  "MINNUM1", "MAXNUM1", "SVOLFAC2",
                                "MINNUM2", "MAXNUM2", "SVOLFAC3", "MINNUM3", "MAXNUM3", "MAXKEY"})},
      {"Vgrampar_p", 4, variogram},
      {"Vgrampar_d", 4, variogram},
      {"Ktop_cut", 3, {text("REEF"), whole("DOMAIN"), text("INTERP"), number("TOPCUT")}},
      {"Grade", 1, {text("INTERP")}},
      {"SG", 1, fields({text("REEF")}, {"LATERITE", "OXIDE", "TRANSITION", "FRESH"})},
      {"Sg_qy", 1, fields({text("REEF")}, {"DENSITY"})},
      {"Sg_kelbrun", 3, fields({text("REEF"), text("ZONE"), whole("PCODE")}, {"SG", "WSG"})},
      porosity_table(
          "porosity_ruvessa",
          {"AFa",  "AFb", "AFc1FW", "AFc1", "AFc1HW", "AFc", "AFc2", "AFc3FW", "AFc3", "AFc4", "AFd",
           "A1FW", "A1",  "A1HW",   "A2",   "A3",     "A3a", "A3b",  "A3c",    "B",    "B1",   "B2"}),
      porosity_table("porosity_tolma", {"B3", "CDE", "C", "D", "E", "F", "F1", "F2", "F3", "F4", "F5"}),
      porosity_table("porosity_wendaro",
                     {"GFW", "G", "H2", "F24", "A", "A1", "A2", "A3", "B", "C", "D", "E"}),
      {"oreblkdef",
       0,
       {text("OREBLK"), text("BENCH"), text("MATTYPE"), number("CUTOFF"), text("DESCRIPTION", 50)}},
  };
}

std::vector<TableLayout> make_installation_tables() {
  return {
      {"master_files_general", 1, {text("FILENAME", 255)}},
      {"master_files_vantor", 1, {text("FILENAME", 255)}},
  };
}

}  // namespace

const std::vector<TableLayout>& project_tables() {
  static const std::vector<TableLayout> tables = make_project_tables();
  return tables;
}

const std::vector<TableLayout>& installation_tables() {
  static const std::vector<TableLayout> tables = make_installation_tables();
  return tables;
}

const TableLayout& table_layout(std::string_view name) {
  for (const auto* tables : {&project_tables(), &installation_tables()}) {
    for (const auto& layout : *tables) {
      if (base::iequals(layout.name, name)) return layout;
    }
  }
  base::raise_error(platform::dberr::kTableNotFound, "There is no table '" + std::string(name) + "'.");
}

void create_database_with(std::string_view windows_path, const std::vector<TableLayout>& tables) {
  auto db = platform::create_database(windows_path);
  // One transaction: the tables are written to the disk once, and a database cut short holds none.
  db->execute("BEGIN");
  for (const auto& layout : tables) db->create_table(layout.table_def());
  db->execute("COMMIT");
}

std::string project_database_path() {
  return project_database_file();
}

bool key_field_set(const Value& value) {
  return !value.is_null() && !value.text().empty();
}

bool row_known(const std::vector<Value>& row, const std::vector<std::vector<Value>>& table, int key_count) {
  const auto keys = static_cast<std::size_t>(key_count);
  if (row.size() < keys) return false;
  for (std::size_t i = 0; i < keys; ++i) {
    if (!key_field_set(row[i])) return false;
  }
  for (const auto& other : table) {
    if (other.size() < keys) continue;
    bool same = true;
    for (std::size_t i = 0; i < keys && same; ++i) same = other[i] == row[i];
    if (same) return true;
  }
  return false;
}

}  // namespace shell
