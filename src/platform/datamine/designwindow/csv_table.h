#pragma once
// A comma-separated file (the resource tables and reports the steps write) read to be looked at in
// the table window: one record a line of the file, one text field a column, named as a spreadsheet
// names its columns (A, B, ..., Z, AA, ...). A file of several blocks (res_log.csv: a title, a header
// and rows per model) keeps its lines as they stand, the shorter lines leaving their last fields blank.
#include <filesystem>
#include <string>

#include "platform/datamine/table.h"

namespace platform::dm {

// The spreadsheet name of column `index` (from 0): "A" .. "Z", "AA" ...
std::string spreadsheet_column_name(std::size_t index);

// Reads the file; throws std::runtime_error naming it when it cannot be read.
Table read_csv_table(const std::filesystem::path& path);

// True for a file name ending in ".csv" (any case).
bool is_csv_name(const std::string& name);

}  // namespace platform::dm
