#include "shared/block_model_fields.h"

#include <exception>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "shared/shared_state.h"

std::vector<std::string> fields_of(const std::string& name) {
  std::vector<std::string> names;
  try {
    const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + name + ".dm"));
    for (const auto& field : in.fields()) names.push_back(field.name);
  } catch (const std::exception&) {
  }
  return names;
}

std::string lacking_cell_field(const std::string& name, const std::vector<std::string>& cell_fields) {
  const std::vector<std::string> fields = fields_of(name);
  if (fields.empty()) return {};
  for (const std::string& wanted : cell_fields) {
    bool held = false;
    for (const std::string& field : fields) held = held || base::iequals(field, wanted);
    if (!held) return wanted;
  }
  return {};
}

std::string no_block_model(const std::string& picked, const std::string& what, const std::string& lacking) {
  return picked + " is no " + what + ": it has no field " + lacking +
         " (the cells of a block model carry XC, YC, ZC and IJK; a string or perimeter file carries XP, YP "
         "and ZP).";
}
