#pragma once
// "Export/Report" of the blast-hole database form: one table of the site database to a CSV file in
// the current directory. The first line names the fields; each record follows as the system prints
// items: texts as they are, numbers between their sign blank and a trailing blank, yes/no fields as
// True or False, dates in the short date form, an empty field as Null; "," between values.
//
// The file is written whole or not at all (base/file_writer.h), so a failed export never leaves a half
// file under the export's name, and an export file that is a link or read-only is refused and told.
// An empty table is refused with the database's "No current record." (3021) and writes nothing.
#include <functional>
#include <string>

// Exports `table` of the database at `database_path` to `csv_file`; `progress` receives 0..100 as the
// records are written, then 0. Errors are raised as runtime errors.
void export_site_table(const std::string& database_path, const std::string& table,
                       const std::string& csv_file, const std::function<void(int)>& progress);
