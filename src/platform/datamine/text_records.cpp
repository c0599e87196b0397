#include "platform/datamine/text_records.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/datamine/command_registry.h"
#include "platform/datamine/number_text.h"

namespace platform::dm {

namespace {

// A plain decimal number ("12", "-0.5", "3.25e2") read at once; anything else (a sign "+", a
// leading point, a "D" exponent, an overflow, no number at all) is left to number_in_text,
// which gives the same value for the plain ones and no number for one beyond double precision.
std::optional<double> number_of(std::string_view text) {
  const bool plain =
      !text.empty() &&
      (std::isdigit(static_cast<unsigned char>(text.front())) ||
       (text.size() > 1 && text.front() == '-' && std::isdigit(static_cast<unsigned char>(text[1]))));
  if (plain) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size()) return value;
  }
  return number_in_text(text);
}

struct Reading {
  const std::vector<DataField>& fields;
  const std::string& shown_name;
  std::size_t cut_values = 0;
  std::size_t first_cut_line = 0;
  std::size_t longer_lines = 0;
  std::size_t first_longer_line = 0;

  [[noreturn]] void fail(std::size_t line, const std::string& what) const {
    reject("file " + shown_name + " line " + std::to_string(line) + ": " + what);
  }

  void store(Table& table, std::size_t f, std::size_t row, std::string_view text, std::size_t line) {
    const auto& field = fields[f];
    const std::string_view value = text.empty() ? std::string_view(field.default_value) : text;
    if (table.is_numeric(f)) {
      if (value.empty()) {
        table.set_number(f, row, kAbsent);
        return;
      }
      const auto number = number_of(value);
      if (!number)
        fail(line, "value \"" + std::string(value) + "\" of field " + field.field.name + " is not a number");
      table.set_number(f, row, *number);
      return;
    }
    if (value.size() > static_cast<std::size_t>(field.field.width) && cut_values++ == 0)
      first_cut_line = line;
    table.set_text(f, row, value);
  }
};

// Whether a first line names the columns: every stored numeric field has a text that is no number.
bool is_header_line(const std::vector<std::string_view>& values, const std::vector<std::size_t>& stored,
                    const Table& table) {
  bool any_numeric = false;
  for (std::size_t v = 0; v < stored.size(); ++v) {
    if (!table.is_numeric(stored[v])) continue;
    any_numeric = true;
    const auto value = values[v];
    if (value.empty() || number_in_text(value)) return false;
  }
  return any_numeric;
}

}  // namespace

void write_text_records(DataLines& data, const std::vector<DataField>& fields, Header header,
                        CommandContext& context, const std::filesystem::path& out) {
  const auto& shown_name = data.text().shown_name();
  // The records are gathered a chunk at a time and written as each chunk fills; the chunk grows
  // to its full size only for a file that has so many records.
  std::vector<Field> file_fields;
  std::vector<std::size_t> stored;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    file_fields.push_back(fields[f].field);
    if (fields[f].stored) stored.push_back(f);
  }
  Table table(file_fields);
  TableFileWriter writer(out, table.fields());
  const auto chunk_rows = chunk_rows_for(table.fields());
  std::size_t row = 0;
  Reading reading{fields, shown_name};
  bool seen_data = false;
  DataRecord record;
  while (data.next(record)) {
    auto& values = record.values;
    const auto line_number = record.line;
    // A comma after the last value ends the line rather than starting one more, empty, value,
    // unless the fields need that empty value too (it then fills the last field).
    if (record.comma_at_end && values.size() != stored.size()) values.pop_back();
    if (values.size() < stored.size())
      reading.fail(line_number, std::to_string(values.size()) + " values where " +
                                    std::to_string(stored.size()) + " fields are defined" +
                                    (record.runaway_quote == 0
                                         ? ""
                                         : " (the quote in column " + std::to_string(record.runaway_quote) +
                                               " is not closed on its line: the value runs on to line " +
                                               std::to_string(data.text().line_number()) + ")"));
    if (values.size() > stored.size() && reading.longer_lines++ == 0) reading.first_longer_line = line_number;
    if (header == Header::MayHaveOne && !seen_data && is_header_line(values, stored, table)) {
      context.note("line " + std::to_string(line_number) + " of " + shown_name +
                   " was taken as a header line");
      seen_data = true;
      continue;
    }
    seen_data = true;
    if (row == table.rows()) {
      if (row == chunk_rows) {
        writer.append(table, 0, row);
        row = 0;
      } else {
        table.resize(std::min(chunk_rows, std::max<std::size_t>(16, 2 * row)));
      }
    }
    for (std::size_t f = 0; f < fields.size(); ++f)
      if (!fields[f].stored) reading.store(table, f, row, "", line_number);
    for (std::size_t v = 0; v < stored.size(); ++v)
      reading.store(table, stored[v], row, values[v], line_number);
    ++row;
  }
  writer.append(table, 0, row);
  if (reading.cut_values > 0)
    context.note(std::to_string(reading.cut_values) + " texts of " + shown_name +
                 " were longer than their field and were cut, the first in line " +
                 std::to_string(reading.first_cut_line));
  if (reading.longer_lines > 0)
    context.note(
        std::to_string(reading.longer_lines) + " lines of " + shown_name +
        " hold more values than fields are defined; the further values were not read (first in line " +
        std::to_string(reading.first_longer_line) + ")");
  writer.commit();
}

}  // namespace platform::dm
