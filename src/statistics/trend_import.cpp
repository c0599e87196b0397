#include "statistics/trend_import.h"

#include "base/errors.h"
#include "base/text_rules.h"
#include "statistics/extract_conversion.h"
#include "statistics/extract_reader.h"

namespace {

std::size_t field_named(const std::vector<std::string>& names, const std::string& name,
                        const std::string& extract) {
  for (std::size_t f = 0; f < names.size(); ++f)
    if (names[f] == name) return f;
  base::raise_error(13, "The field " + name + " is not in " + extract);
}

// A coordinate as the print statement writes it: " 1000 ", "-5.5 "; an absent one as an empty item.
std::string printed(const std::string& item) {
  if (absent_item(item)) return std::string();
  int column = 0;
  return base::print_text(
      {base::PrintNumber{base::numeric_prefix(item), base::Precision::Double}, base::join}, column);
}

}  // namespace

void write_trend_import(const std::string& extract, const std::string& import_file,
                        const std::vector<std::string>& variables) {
  ExtractReader reader(extract);
  const auto& names = reader.names();
  std::vector<std::size_t> fields{field_named(names, "X", extract), field_named(names, "Y", extract)};
  for (const auto& v : variables) fields.push_back(field_named(names, v, extract));

  ImportWriter out(import_file);
  std::string& text = out.text();
  text = "X,Y,";
  for (const auto& v : variables) text += v + ",";
  text += "dummy\r\n";
  std::vector<std::string> items;
  while (reader.next(items)) {
    text += printed(items[fields[0]]) + "," + printed(items[fields[1]]) + ",";
    // A grade Datamine left absent is missing to the package, never the value -1E+30.
    for (std::size_t i = 2; i < fields.size(); ++i)
      text += (absent_item(items[fields[i]]) ? std::string() : items[fields[i]]) + ",";
    text += "-1\r\n";
    out.flush_when_large();
  }
  out.finish();
}
