#pragma once
// Reading the CSV files the package's output command writes: one line of field names, then one line
// per record, items separated by commas (no quoting), lines ended by CR LF or LF.
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The next line without its line end; false at the end of the file.
bool next_extract_line(std::istream& in, std::string& line);

// The items of a line, split at every comma (views into the line).
std::vector<std::string_view> extract_items(std::string_view line);

// Where a field stands among the header's items (exact name, case counts), -1 when it is not there.
int field_column(const std::vector<std::string_view>& header, std::string_view name);

// The number an item begins with, 0 for a column beyond the line's items or below 0.
double item_number(const std::vector<std::string_view>& items, int column);

// The number an item holds (blanks around it allowed); nothing for an item that is no number (empty,
// "-") and for a column beyond the line's items or below 0.
std::optional<double> item_value(const std::vector<std::string_view>& items, int column);
