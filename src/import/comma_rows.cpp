#include "import/comma_rows.h"

#include "base/channels.h"
#include "base/errors.h"

bool fits_comma_row(std::string_view text) {
  return text.find_first_of(",\"\r\n") == std::string_view::npos;
}

void print_comma_row(int channel, const std::vector<base::PrintItem>& values, RowEnd end) {
  for (const auto& value : values)
    if (const auto* text = std::get_if<std::string>(&value.value()); text && !fits_comma_row(*text))
      base::raise_error(
          base::err::kInvalidProcedureCall,
          "The value \"" + *text + "\" holds a comma, a quote or a line break, which the file cannot carry");
  std::vector<base::PrintItem> items;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) items.insert(items.end(), {base::join, ",", base::join});
    items.push_back(values[i]);
  }
  if (end == RowEnd::TrailingComma) items.insert(items.end(), {base::join, ","});
  // The statement's last item is a value, not a separator, so the print statement ends the line.
  if (items.empty()) items.push_back("");
  base::print(channel, items);
}
