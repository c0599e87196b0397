// Writing a workbook as an .xlsx package through libxlsxwriter. The charts' parts are replaced by our
// own afterwards (see xlsx_chart_xml.cpp), and a macro-enabled workbook gets its content type.
#include <stdlib.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/errors.h"
#include "base/file_writer.h"
#include "platform/office/xlsx_package.h"

namespace office {

namespace {

constexpr std::string_view kWorkbookType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kMacroWorkbookType = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";

// One libxlsxwriter format per distinct cell format; the default format is none.
class Formats {
 public:
  explicit Formats(lxw_workbook* book) : book_(book) {}

  lxw_format* of(const CellFormat& f) {
    if (f == kDefault) return nullptr;
    if (last_ && last_->first == f) return last_->second;
    for (auto& entry : made_)
      if (entry.first == f) {
        last_ = &entry;
        return entry.second;
      }
    made_.emplace_back(f, make(f));
    last_ = &made_.back();
    return made_.back().second;
  }

 private:
  lxw_format* make(const CellFormat& f) {
    lxw_format* out = workbook_add_format(book_);
    if (f.number_format != "General") format_set_num_format(out, f.number_format.c_str());
    if (f.font_name != kDefault.font_name) format_set_font_name(out, f.font_name.c_str());
    if (f.font_size != kDefault.font_size) format_set_font_size(out, f.font_size);
    if (f.bold) format_set_bold(out);
    if (f.italic) format_set_italic(out);
    if (f.strikethrough) format_set_font_strikeout(out);
    if (f.underline != xl::kNone) format_set_underline(out, LXW_UNDERLINE_SINGLE);
    if (f.font_script)
      format_set_font_script(out, f.font_script == 1 ? LXW_FONT_SUPERSCRIPT : LXW_FONT_SUBSCRIPT);
    if (f.font_color) format_set_font_color(out, static_cast<lxw_color_t>(*f.font_color));
    if (f.pattern == xl::kSolid) {
      format_set_pattern(out, LXW_PATTERN_SOLID);
      format_set_bg_color(out, static_cast<lxw_color_t>(f.fill_color.value_or(0xFFFFFF)));
    }
    const auto style = [](const BorderLine& line) -> uint8_t {
      const auto name = xlsx::border_style_name(line);
      static constexpr std::string_view kNames[] = {"none",
                                                    "thin",
                                                    "medium",
                                                    "dashed",
                                                    "dotted",
                                                    "thick",
                                                    "double",
                                                    "hair",
                                                    "mediumDashed",
                                                    "dashDot",
                                                    "mediumDashDot",
                                                    "dashDotDot",
                                                    "mediumDashDotDot",
                                                    "slantDashDot"};
      for (uint8_t n = 0; n < 14; ++n)
        if (kNames[n] == name) return n;
      return LXW_BORDER_THIN;
    };
    const auto side = [&](const BorderLine& line, auto set_style, auto set_color) {
      if (line.line_style == xl::kNone) return;
      set_style(out, style(line));
      if (line.color) set_color(out, static_cast<lxw_color_t>(*line.color));
    };
    side(f.left, format_set_left, format_set_left_color);
    side(f.top, format_set_top, format_set_top_color);
    side(f.bottom, format_set_bottom, format_set_bottom_color);
    side(f.right, format_set_right, format_set_right_color);
    const bool down = f.diagonal_down.line_style != xl::kNone, up = f.diagonal_up.line_style != xl::kNone;
    if (down || up) {
      const BorderLine& line = down ? f.diagonal_down : f.diagonal_up;
      format_set_diag_type(out, down && up ? LXW_DIAGONAL_BORDER_UP_DOWN
                                : down     ? LXW_DIAGONAL_BORDER_DOWN
                                           : LXW_DIAGONAL_BORDER_UP);
      format_set_diag_border(out, style(line));
      if (line.color) format_set_diag_color(out, static_cast<lxw_color_t>(*line.color));
    }
    switch (f.horizontal) {
      case xl::kLeft:
        format_set_align(out, LXW_ALIGN_LEFT);
        break;
      case xl::kCenter:
        format_set_align(out, LXW_ALIGN_CENTER);
        break;
      case xl::kRight:
        format_set_align(out, LXW_ALIGN_RIGHT);
        break;
      case 5:
        format_set_align(out, LXW_ALIGN_FILL);
        break;
      case xl::kJustify:
        format_set_align(out, LXW_ALIGN_JUSTIFY);
        break;
      case 7:
        format_set_align(out, LXW_ALIGN_CENTER_ACROSS);
        break;
      case xl::kDistributed:
        format_set_align(out, LXW_ALIGN_DISTRIBUTED);
        break;
      default:
        break;
    }
    switch (f.vertical) {
      case xl::kTop:
        format_set_align(out, LXW_ALIGN_VERTICAL_TOP);
        break;
      case xl::kCenter:
        format_set_align(out, LXW_ALIGN_VERTICAL_CENTER);
        break;
      case xl::kJustify:
        format_set_align(out, LXW_ALIGN_VERTICAL_JUSTIFY);
        break;
      case xl::kDistributed:
        format_set_align(out, LXW_ALIGN_VERTICAL_DISTRIBUTED);
        break;
      default:
        break;
    }
    if (f.wrap) format_set_text_wrap(out);
    if (f.shrink) format_set_shrink(out);
    if (f.indent) format_set_indent(out, static_cast<uint8_t>(f.indent));
    if (f.orientation) format_set_rotation(out, static_cast<int16_t>(f.orientation));
    return out;
  }

  static inline const CellFormat kDefault{};
  lxw_workbook* book_;
  std::vector<std::pair<CellFormat, lxw_format*>> made_;
  std::pair<CellFormat, lxw_format*>* last_ = nullptr;
};

lxw_error write_cell(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const Cell& cell, lxw_format* format) {
  if (!cell.formula.empty()) {
    const std::string formula = "=" + cell.formula;
    if (auto n = std::get_if<double>(&cell.value))
      return worksheet_write_formula_num(ws, r, c, formula.c_str(), format, *n);
    if (auto t = std::get_if<std::string>(&cell.value))
      return worksheet_write_formula_str(ws, r, c, formula.c_str(), format, t->c_str());
    return worksheet_write_formula(ws, r, c, formula.c_str(), format);
  }
  if (auto n = std::get_if<double>(&cell.value)) return worksheet_write_number(ws, r, c, *n, format);
  if (auto t = std::get_if<std::string>(&cell.value)) {
    if (!t->empty()) return worksheet_write_string(ws, r, c, t->c_str(), format);
  }
  if (auto b = std::get_if<bool>(&cell.value)) return worksheet_write_boolean(ws, r, c, *b, format);
  return format ? worksheet_write_blank(ws, r, c, format) : LXW_NO_ERROR;
}

// A folder only this user can enter, for the workbook while it is built: libxlsxwriter and minizip
// open their files by name, and nobody can put a link in their way there. The finished workbook is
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
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

[[noreturn]] void cannot_write(const std::filesystem::path& host, const std::string& why) {
  base::raise_error(1004, "Cannot write the workbook " + host.filename().string() + ": " + why);
}

}  // namespace

void Workbook::write(const std::filesystem::path& host, int file_format) const {
  if (file_format != xl::kOpenXmlWorkbook && file_format != xl::kOpenXmlWorkbookMacroEnabled)
    base::raise_error(1004, "Workbooks are written as .xlsx (51) or .xlsm (52)");
  const PrivateFolder folder;
  if (folder.path().empty()) cannot_write(host, "no folder for it while it is built");
  const auto temporary = folder.path() / host.filename();
  lxw_workbook_options options{};
  lxw_workbook* book = workbook_new_opt(temporary.c_str(), &options);
  if (!book) cannot_write(host, "the folder cannot be written to");
  Formats formats(book);
  lxw_error error = LXW_NO_ERROR;
  const auto check = [&error](lxw_error e) {
    if (e != LXW_NO_ERROR && error == LXW_NO_ERROR) error = e;
  };
  for (std::size_t n = 0; n < sheets_.size(); ++n) {
    const Sheet& sheet = *sheets_[n];
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name().c_str());
    if (!ws) {
      workbook_close(book);
      cannot_write(host, "the sheet name '" + sheet.name() + "' is not allowed");
    }
    if (static_cast<int>(n) == active_) worksheet_activate(ws);
    // Columns: width and format together, one column at a time.
    std::map<int, std::pair<double, lxw_format*>> columns;
    for (const auto& [c, width] : sheet.column_widths) columns[c].first = width;
    for (const auto& [c, format] : sheet.column_formats) {
      auto& column = columns.try_emplace(c, LXW_DEF_COL_WIDTH, nullptr).first->second;
      column.second = formats.of(format);
    }
    for (auto& [c, column] : columns) {
      const double width = sheet.column_widths.count(c) ? column.first : LXW_DEF_COL_WIDTH;
      check(worksheet_set_column(ws, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1), width,
                                 column.second));
    }
    for (const auto& [r, format] : sheet.row_formats)
      check(worksheet_set_row(ws, static_cast<lxw_row_t>(r - 1), LXW_DEF_ROW_HEIGHT, formats.of(format)));
    for (const auto& m : sheet.merges) {
      const Cell* first = sheet.find(m.row1, m.col1);
      check(worksheet_merge_range(ws, static_cast<lxw_row_t>(m.row1 - 1), static_cast<lxw_col_t>(m.col1 - 1),
                                  static_cast<lxw_row_t>(m.row2 - 1), static_cast<lxw_col_t>(m.col2 - 1), "",
                                  first ? formats.of(first->format) : nullptr));
    }
    for (const auto& [at, cell] : sheet.cells())
      check(write_cell(ws, static_cast<lxw_row_t>(at.first - 1), static_cast<lxw_col_t>(at.second - 1), cell,
                       formats.of(cell.format)));
    const PageSetup& page = sheet.page_setup;
    if (page.print_area)
      check(worksheet_print_area(ws, static_cast<lxw_row_t>(page.print_area->row1 - 1),
                                 static_cast<lxw_col_t>(page.print_area->col1 - 1),
                                 static_cast<lxw_row_t>(page.print_area->row2 - 1),
                                 static_cast<lxw_col_t>(page.print_area->col2 - 1)));
    if (page.orientation == xl::kLandscape) worksheet_set_landscape(ws);
    if (page.fit_wide > 0 || page.fit_tall > 0)
      worksheet_fit_to_pages(ws, static_cast<std::uint16_t>(page.fit_wide),
                             static_cast<std::uint16_t>(page.fit_tall));
    const CellRange& s = sheet.selection;
    worksheet_set_selection(ws, static_cast<lxw_row_t>(s.row1 - 1), static_cast<lxw_col_t>(s.col1 - 1),
                            static_cast<lxw_row_t>(s.row2 - 1), static_cast<lxw_col_t>(s.col2 - 1));
    for (const auto& chart : sheet.charts) {
      // A placeholder that gives the chart its drawing and relations; its part is ours (below).
      lxw_chart* placeholder = workbook_add_chart(book, LXW_CHART_LINE);
      const std::string any_cell = "='" + sheet.name() + "'!$A$1";
      chart_add_series(placeholder, nullptr, any_cell.c_str());
      check(worksheet_insert_chart(ws, static_cast<lxw_row_t>(chart.anchor_row - 1),
                                   static_cast<lxw_col_t>(chart.anchor_col - 1), placeholder));
    }
  }
  const lxw_error closed = workbook_close(book);
  if (error != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
    cannot_write(host, lxw_strerror(error != LXW_NO_ERROR ? error : closed));
  }
  // Our own chart parts, numbered as libxlsxwriter numbers them: sheet by sheet, in order.
  std::map<std::string, std::string> parts;
  int chart_number = 0;
  for (const auto& sheet : sheets_)
    for (const auto& chart : sheet->charts)
      parts["xl/charts/chart" + std::to_string(++chart_number) + ".xml"] = xlsx::chart_xml(chart, *this);
  if (file_format == xl::kOpenXmlWorkbookMacroEnabled) {
    auto types = xlsx::ZipReader(temporary, host.filename().string()).read("[Content_Types].xml");
    if (!types) {
      cannot_write(host, "its content types are missing");
    }
    const auto at = types->find(kWorkbookType);
    if (at != std::string::npos) types->replace(at, kWorkbookType.size(), kMacroWorkbookType);
    parts["[Content_Types].xml"] = *types;
  }
  if (!parts.empty() && !xlsx::replace_entries(temporary, parts)) {
    cannot_write(host, "its charts could not be added");
  }
  try {
    base::write_file(host, file_bytes(temporary));
  } catch (const base::RuntimeError& e) {
    cannot_write(host, e.description());
  }
}

}  // namespace office
