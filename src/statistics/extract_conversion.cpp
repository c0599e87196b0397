#include "statistics/extract_conversion.h"

#include "base/text_rules.h"
#include "platform/datamine/table.h"
#include "statistics/extract_reader.h"

bool absent_item(const std::string& value) {
  // Datamine writes an absent value as -1E+30; read as a number it would swamp every mean.
  return platform::dm::is_absent(base::numeric_prefix(value));
}

std::string cut_value(const std::string& value, const VariableCut& cut) {
  if (absent_item(value)) return std::string();
  if (cut.rule == TopCutRule::None) return value;
  const auto number = static_cast<float>(base::numeric_prefix(value));
  if (cut.rule == TopCutRule::Variogram) return number >= cut.cut ? std::string() : value;
  return number > cut.cut ? base::number_text(cut.cut) : value;
}

std::vector<std::string> convert_extract(const std::string& extract, const std::string& import_file,
                                         const std::vector<std::string>& variables,
                                         const std::vector<VariableCut>& cuts) {
  ExtractReader reader(extract);
  const auto& names = reader.names();
  // The field of each variable, -1 where the extract lacks it.
  std::vector<int> field_of;
  std::vector<std::string> missing;
  for (const auto& v : variables) {
    int found = -1;
    for (std::size_t f = 0; f < names.size() && found < 0; ++f)
      if (names[f] == v) found = static_cast<int>(f);
    field_of.push_back(found);
    if (found < 0) missing.push_back(v);
  }

  ImportWriter out(import_file);
  std::string& text = out.text();
  for (const auto& v : variables) text += v + ",";
  text += "dummy\r\n";
  std::vector<std::string> items;
  while (reader.next(items)) {
    for (std::size_t i = 0; i < variables.size(); ++i) {
      if (field_of[i] >= 0)
        text += cut_value(items[static_cast<std::size_t>(field_of[i])],
                          i < cuts.size() ? cuts[i] : VariableCut{});
      text += ",";
    }
    text += "-1\r\n";
    out.flush_when_large();
  }
  out.finish();
  return missing;
}
