#pragma once
// Writing a workbook as an .xlsx package. The package is made by libxlsxwriter, which brings OpenSSL
// with it: both live in a module of their own (xlsx_writer_module/), loaded the first time a workbook
// is written, so that a workbench session that writes none does not load them at its start. The
// module takes the workbook as plain data (xlsx_writer_module/written_workbook.h) and writes it to a
// file of a private folder; here it is checked, given our chart parts, and written to its place.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/excel.h"

namespace office::xlsx {

// The module this program loads (base::module_file), or the one a test put in its place.
std::string writer_module();
// Tests: workbooks are written through the module at `path`; empty: through this program's again.
void use_writer_module(const std::string& path);

// Why no workbook can be written through the module at `module_path` (it cannot be loaded: where it was
// looked for and the loader's reason), or nothing when workbooks can be written.
std::optional<std::string> writer_unavailable(const std::string& module_path = writer_module());

// Workbook::write through the module at `module_path`: error 1004 naming the workbook and the reason,
// also when the module cannot be loaded.
void write_workbook(const Workbook& book, const std::filesystem::path& host, int file_format,
                    const std::string& module_path = writer_module());

}  // namespace office::xlsx
