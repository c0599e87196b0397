// Writing a workbook as an .xlsx package: the workbook model made plain for the writer's module, which
// builds the package in a private folder; then the charts' parts are replaced by our own (see
// xlsx_chart_xml.cpp), a macro-enabled workbook gets its content type, and the package is written to
// its place.
#include "platform/office/xlsx_writer.h"

#include <stdlib.h>

#include <iterator>
#include <optional>
#include <stdexcept>

#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "base/loaded_module.h"
#include "platform/office/xlsx_package.h"
#include "platform/office/xlsx_writer_module/written_workbook.h"

namespace office {

namespace xlsx {

namespace {

constexpr std::string_view kWorkbookType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kMacroWorkbookType = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";

written::Border plain_border(const BorderLine& line) {
  return {border_style_number(line), line.color};
}

// The workbook's distinct cell formats in plain form, in the order they are first met; the default
// format is none. The formats met are the workbook's own, which stays as it is while it is written.
class Formats {
 public:
  explicit Formats(std::vector<written::Format>& plain) : plain_(plain) {}

  int of(const CellFormat& f) {
    if (f == kDefault) return written::kDefaultFormat;
    if (last_ != written::kDefaultFormat && *met_[static_cast<std::size_t>(last_)] == f) return last_;
    for (std::size_t n = 0; n < met_.size(); ++n)
      if (*met_[n] == f) return last_ = static_cast<int>(n);
    met_.push_back(&f);
    plain_.push_back(plain(f));
    return last_ = static_cast<int>(met_.size() - 1);
  }

 private:
  static written::Format plain(const CellFormat& f) {
    written::Format out;
    if (f.number_format != kDefault.number_format) out.number_format = f.number_format;
    if (f.font_name != kDefault.font_name) out.font_name = f.font_name;
    if (f.font_size != kDefault.font_size) out.font_size = f.font_size;
    out.bold = f.bold;
    out.italic = f.italic;
    out.strikethrough = f.strikethrough;
    out.underline = f.underline != xl::kNone;
    out.font_script = f.font_script;
    out.font_color = f.font_color;
    if (f.pattern == xl::kSolid) out.solid_fill = f.fill_color.value_or(0xFFFFFF);
    out.left = plain_border(f.left);
    out.top = plain_border(f.top);
    out.bottom = plain_border(f.bottom);
    out.right = plain_border(f.right);
    out.diagonal_down = f.diagonal_down.line_style != xl::kNone;
    out.diagonal_up = f.diagonal_up.line_style != xl::kNone;
    out.diagonal = plain_border(out.diagonal_down ? f.diagonal_down : f.diagonal_up);
    out.horizontal = horizontal_name(f.horizontal);
    out.vertical = vertical_name(f.vertical);
    out.wrap = f.wrap;
    out.shrink = f.shrink;
    out.indent = f.indent;
    out.rotation = f.orientation;
    return out;
  }

  static inline const CellFormat kDefault{};
  std::vector<written::Format>& plain_;
  std::vector<const CellFormat*> met_;
  int last_ = written::kDefaultFormat;
};

written::Area plain_area(const CellRange& range) {
  return {range.row1, range.col1, range.row2, range.col2};
}

written::Cell plain_cell(int row, int column, const Cell& cell, int format) {
  written::Cell out;
  out.row = row;
  out.column = column;
  out.formula = cell.formula;
  out.format = format;
  if (auto n = std::get_if<double>(&cell.value)) {
    out.kind = written::Cell::Kind::number;
    out.number = *n;
  } else if (auto t = std::get_if<std::string>(&cell.value)) {
    out.kind = written::Cell::Kind::text;
    out.text = *t;
  } else if (auto b = std::get_if<bool>(&cell.value)) {
    out.kind = written::Cell::Kind::truth;
    out.truth = *b;
  }
  return out;
}

// The formats are met in the order the module uses them: columns, rows, merged areas, cells.
written::Sheet plain_sheet(const Sheet& sheet, bool active, Formats& formats) {
  written::Sheet out;
  out.name = sheet.name();
  out.active = active;
  // Columns: width and format together, one column at a time.
  std::map<int, written::Column> columns;
  for (const auto& [c, width] : sheet.column_widths) columns[c].width = width;
  for (const auto& [c, format] : sheet.column_formats) columns[c].format = formats.of(format);
  for (auto& [c, column] : columns) {
    column.column = c;
    out.columns.push_back(column);
  }
  for (const auto& [r, format] : sheet.row_formats) out.rows.push_back({r, formats.of(format)});
  for (const auto& m : sheet.merges) {
    const Cell* first = sheet.find(m.row1, m.col1);
    out.merges.push_back({plain_area(m), first ? formats.of(first->format) : written::kDefaultFormat});
  }
  out.cells.reserve(sheet.cells().size());
  for (const auto& [at, cell] : sheet.cells())
    out.cells.push_back(plain_cell(at.first, at.second, cell, formats.of(cell.format)));
  const PageSetup& page = sheet.page_setup;
  if (page.print_area) out.print_area = plain_area(*page.print_area);
  out.landscape = page.orientation == xl::kLandscape;
  out.fit_wide = page.fit_wide;
  out.fit_tall = page.fit_tall;
  out.selection = plain_area(sheet.selection);
  for (const auto& chart : sheet.charts) out.chart_anchors.push_back({chart.anchor_row, chart.anchor_col});
  return out;
}

written::Workbook plain_workbook(const Workbook& book) {
  written::Workbook out;
  Formats formats(out.formats);
  const auto& sheets = book.sheets();
  out.sheets.reserve(sheets.size());
  for (std::size_t n = 0; n < sheets.size(); ++n)
    out.sheets.push_back(plain_sheet(*sheets[n], static_cast<int>(n) == book.active_index(), formats));
  return out;
}

// A folder only this user can enter, for the workbook while it is built: the module and minizip open
// their files by name, and nobody can put a link in their way there. The finished workbook is
// written to its place by the one writer of the workbench's files.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "oxv-workbook-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string file_bytes(const std::filesystem::path& path) {
  base::InputStream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

[[noreturn]] void cannot_write(const std::filesystem::path& host, const std::string& why) {
  base::raise_error(1004, "Cannot write the workbook " + host.filename().string() + ": " + why);
}

}  // namespace

namespace {

// The module a test has put in place of this program's; empty: this program's.
std::string& module_in_use() {
  static std::string path;
  return path;
}

}  // namespace

std::string writer_module() {
  return module_in_use().empty() ? base::module_file("oxv_xlsx_writer.so") : module_in_use();
}

void use_writer_module(const std::string& path) {
  module_in_use() = path;
}

std::optional<std::string> writer_unavailable(const std::string& module_path) {
  try {
    base::module_symbol(module_path, written::kWriteWorkbook);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return std::nullopt;
}

void write_workbook(const Workbook& book, const std::filesystem::path& host, int file_format,
                    const std::string& module_path) {
  if (file_format != xl::kOpenXmlWorkbook && file_format != xl::kOpenXmlWorkbookMacroEnabled)
    base::raise_error(1004, "Workbooks are written as .xlsx (51) or .xlsm (52)");
  // The module is loaded by the first workbook written and stays loaded; where it cannot be, the
  // workbook is not written and nothing is left behind.
  written::WriteWorkbook write = nullptr;
  try {
    write =
        reinterpret_cast<written::WriteWorkbook>(base::module_symbol(module_path, written::kWriteWorkbook));
  } catch (const std::runtime_error& e) {
    cannot_write(host, e.what());
  }
  const PrivateFolder folder;
  if (folder.path().empty()) cannot_write(host, "no folder for it while it is built");
  const auto temporary = folder.path() / host.filename();
  std::string error;
  write(plain_workbook(book), temporary.string(), error);
  if (!error.empty()) cannot_write(host, error);
  // Our own chart parts, numbered as libxlsxwriter numbers them: sheet by sheet, in order.
  std::map<std::string, std::string> parts;
  int chart_number = 0;
  for (const auto& sheet : book.sheets())
    for (const auto& chart : sheet->charts)
      parts["xl/charts/chart" + std::to_string(++chart_number) + ".xml"] = chart_xml(chart, book);
  if (file_format == xl::kOpenXmlWorkbookMacroEnabled) {
    auto types = ZipReader(temporary, host.filename().string()).read("[Content_Types].xml");
    if (!types) {
      cannot_write(host, "its content types are missing");
    }
    const auto at = types->find(kWorkbookType);
    if (at != std::string::npos) types->replace(at, kWorkbookType.size(), kMacroWorkbookType);
    parts["[Content_Types].xml"] = *types;
  }
  if (!parts.empty() && !replace_entries(temporary, parts)) {
    cannot_write(host, "its charts could not be added");
  }
  try {
    base::write_file(host, file_bytes(temporary));
  } catch (const base::RuntimeError& e) {
    cannot_write(host, e.description());
  }
}

}  // namespace xlsx

void Workbook::write(const std::filesystem::path& host, int file_format) const {
  xlsx::write_workbook(*this, host, file_format);
}

std::optional<std::string> workbooks_unwritable() {
  return xlsx::writer_unavailable();
}

}  // namespace office
