#include "platform/datamine/data_lines.h"

#include <algorithm>

namespace platform::dm {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::size_t blank_from(std::string_view line, std::size_t i) {
  while (i < line.size() && !is_blank(line[i])) ++i;
  return i;
}

// The values of a line without quotes, as views into it.
void split_on_commas(std::string_view line, std::vector<std::string_view>& values) {
  for (std::size_t at = 0;;) {
    const auto comma = line.find(',', at);
    values.push_back(
        trimmed(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
    if (comma == std::string_view::npos) return;
    at = comma + 1;
  }
}

void split_on_blanks(std::string_view line, std::vector<std::string_view>& values) {
  for (std::size_t i = 0;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i >= line.size()) return;
    const auto end = blank_from(line, i);
    values.push_back(line.substr(i, end - i));
    i = end;
  }
}

}  // namespace

bool DataLines::next(DataRecord& record) {
  if (ended_) return false;
  for (std::string_view line; text_.next(line);) {
    const auto content = trimmed(line);
    if (content.empty()) continue;
    if (content == "!") {
      ended_ = true;
      return false;
    }
    split(line, record);
    return true;
  }
  return false;
}

void DataLines::split(std::string_view line, DataRecord& record) {
  record.values.clear();
  record.line = text_.line_number();
  record.comma_at_end = false;
  record.runaway_quote = 0;
  const bool commas = line.find(',') != std::string_view::npos;
  if (line.find('"') != std::string_view::npos) {
    split_quoted(line, commas, record);
  } else if (commas) {
    split_on_commas(line, record.values);
    record.comma_at_end = record.values.back().empty();
  } else {
    split_on_blanks(line, record.values);
  }
}

// The values of a line with quotes, unquoted into owned_. A quoted value that reaches the line end
// goes on in the next line, the line end kept in it; it makes the record comma-separated, as only
// comma-separated values run over line ends (a line of blank-separated values starting such a
// value is read again so).
void DataLines::split_quoted(std::string_view line, bool commas, DataRecord& record) {
  owned_.clear();
  bool last_quoted = false;
  for (std::size_t i = 0;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (!commas && i >= line.size()) break;
    std::string value;
    last_quoted = i < line.size() && line[i] == '"';
    if (last_quoted) {
      const auto open_line = text_.line_number();
      const auto open_column = i + 1;
      bool runs_on = false;
      for (++i;;) {
        const auto quote = line.find('"', i);
        if (quote == std::string_view::npos) {
          if (!commas) {
            // Only a record's first value can begin a comma-separated record here: after a value
            // and a blank, the line is one of blank-separated values, whose quotes close on it.
            if (!owned_.empty())
              fail(open_line,
                   "the quote in column " + std::to_string(open_column) + " is not closed on its line");
            runs_on = true;
            break;
          }
          if (record.runaway_quote == 0) record.runaway_quote = open_column;
          value.append(line.substr(i));
          value.append(text_.line_end());
          if (text_.line_end().empty() || !text_.next(line))
            fail(open_line, "the quote in column " + std::to_string(open_column) +
                                " is not closed before the end of the file");
          i = 0;
          continue;
        }
        value.append(line.substr(i, quote - i));
        i = quote + 1;
        if (i < line.size() && line[i] == '"') {  // a quote written twice is one quote of the value
          value += '"';
          ++i;
          continue;
        }
        break;
      }
      if (runs_on) {
        split_quoted(line, true, record);
        return;
      }
      const auto closing_column = std::to_string(i);
      if (commas)
        while (i < line.size() && is_blank(line[i])) ++i;
      if (i < line.size() && !(commas ? line[i] == ',' : is_blank(line[i]))) {
        const auto stray_end = commas ? std::min(line.find(',', i), line.size()) : blank_from(line, i);
        const auto stray = line.substr(i, std::min<std::size_t>(stray_end - i, 20));
        fail(text_.line_number(), "\"" + std::string(stray) + "\" follows the closing quote in column " +
                                      closing_column +
                                      " (a quote inside a quoted value is written twice: \"\")");
      }
    } else {
      const auto end = commas ? std::min(line.find(',', i), line.size()) : blank_from(line, i);
      value.assign(line.substr(i, end - i));
      i = end;
    }
    owned_.push_back(std::move(value));
    if (commas) {
      if (i >= line.size()) break;
      ++i;  // past the comma; a comma at the end of the line gives a last, empty, value
    }
  }
  for (const auto& value : owned_) record.values.push_back(trimmed(value));
  record.comma_at_end = commas && !last_quoted && owned_.size() > 1 && record.values.back().empty();
}

}  // namespace platform::dm
