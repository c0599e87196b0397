// Writing a workbook as an .xlsx package through libxlsxwriter: the whole of the module that
// platform/office/xlsx_writer.cpp loads the first time a workbook is written.
#include <xlsxwriter.h>

#include <array>
#include <exception>

#include "platform/office/xlsx_writer_module/written_workbook.h"

namespace office::xlsx::written {

namespace {

// Turns the plain workbook into an .xlsx file through libxlsxwriter, behind one C entry point that
// reports failure as text. The library's formats are made first, because columns, rows, merged
// areas and cells refer to them by index; then each sheet is filled, and closing the book puts the
// package together. Formats, worksheets and charts belong to the book and are freed with it. An
// error inside a sheet does not stop the filling, and the first one met is the one reported.
struct Alignment {
  std::string_view name;
  uint8_t value;
};
// General alignment arrives as an empty name, which is not listed, so the library's default stays.
constexpr std::array<Alignment, 7> kHorizontal = {{{"left", LXW_ALIGN_LEFT},
                                                   {"center", LXW_ALIGN_CENTER},
                                                   {"right", LXW_ALIGN_RIGHT},
                                                   {"fill", LXW_ALIGN_FILL},
                                                   {"justify", LXW_ALIGN_JUSTIFY},
                                                   {"centerContinuous", LXW_ALIGN_CENTER_ACROSS},
                                                   {"distributed", LXW_ALIGN_DISTRIBUTED}}};
constexpr std::array<Alignment, 4> kVertical = {{{"top", LXW_ALIGN_VERTICAL_TOP},
                                                 {"center", LXW_ALIGN_VERTICAL_CENTER},
                                                 {"justify", LXW_ALIGN_VERTICAL_JUSTIFY},
                                                 {"distributed", LXW_ALIGN_VERTICAL_DISTRIBUTED}}};

// A name that is not in the table changes nothing. The library tells horizontal from vertical by
// the value, so one setter serves both tables without one undoing the other.
template <std::size_t N>
void align(lxw_format* out, std::string_view name, const std::array<Alignment, N>& names) {
  for (const auto& a : names)
    if (a.name == name) format_set_align(out, a.value);
}

// Optional fields are empty where the model has its default, and the library's own default then
// stands.
lxw_format* make_format(lxw_workbook* book, const Format& f) {
  lxw_format* out = workbook_add_format(book);
  // The setter needs a terminated string; the temporary lives until the call returns.
  if (f.number_format) format_set_num_format(out, std::string(*f.number_format).c_str());
  if (f.font_name) format_set_font_name(out, std::string(*f.font_name).c_str());
  if (f.font_size) format_set_font_size(out, *f.font_size);
  if (f.bold) format_set_bold(out);
  if (f.italic) format_set_italic(out);
  if (f.strikethrough) format_set_font_strikeout(out);
  if (f.underline) format_set_underline(out, LXW_UNDERLINE_SINGLE);
  // 0 is normal script, 1 superscript, any other value subscript.
  if (f.font_script)
    format_set_font_script(out, f.font_script == 1 ? LXW_FONT_SUPERSCRIPT : LXW_FONT_SUBSCRIPT);
  if (f.font_color) format_set_font_color(out, static_cast<lxw_color_t>(*f.font_color));
  // For a solid pattern with no foreground colour set, the library fills with the background
  // colour.
  if (f.solid_fill) {
    format_set_pattern(out, LXW_PATTERN_SOLID);
    format_set_bg_color(out, static_cast<lxw_color_t>(*f.solid_fill));
  }
  // Style 0 is no line, and its colour is then dropped too.
  const auto side = [&](const Border& line, auto set_style, auto set_color) {
    if (line.style == 0) return;
    set_style(out, line.style);
    if (line.color) set_color(out, static_cast<lxw_color_t>(*line.color));
  };
  side(f.left, format_set_left, format_set_left_color);
  side(f.top, format_set_top, format_set_top_color);
  side(f.bottom, format_set_bottom, format_set_bottom_color);
  side(f.right, format_set_right, format_set_right_color);
  // A format has one style and colour for both diagonals; with both present, plain_border was
  // given the downward one.
  if (f.diagonal_down || f.diagonal_up) {
    format_set_diag_type(out, f.diagonal_down && f.diagonal_up ? LXW_DIAGONAL_BORDER_UP_DOWN
                              : f.diagonal_down                ? LXW_DIAGONAL_BORDER_DOWN
                                                               : LXW_DIAGONAL_BORDER_UP);
    format_set_diag_border(out, f.diagonal.style);
    if (f.diagonal.color) format_set_diag_color(out, static_cast<lxw_color_t>(*f.diagonal.color));
  }
  align(out, f.horizontal, kHorizontal);
  align(out, f.vertical, kVertical);
  if (f.wrap) format_set_text_wrap(out);
  if (f.shrink) format_set_shrink(out);
  if (f.indent) format_set_indent(out, static_cast<uint8_t>(f.indent));
  if (f.rotation) format_set_rotation(out, static_cast<int16_t>(f.rotation));
  return out;
}

// The model counts from 1 and the library from 0: row 1 becomes 0. The result is unsigned, so a
// row of 0 would wrap to a huge number; callers must pass at least 1.
lxw_row_t row_of(int row) {
  return static_cast<lxw_row_t>(row - 1);
}
lxw_col_t column_of(int column) {
  return static_cast<lxw_col_t>(column - 1);
}

lxw_error write_cell(lxw_worksheet* ws, const Cell& cell, lxw_format* format) {
  const lxw_row_t r = row_of(cell.row);
  const lxw_col_t c = column_of(cell.column);
  // The formula goes first, as the cell's value is then only its stored result, shown until the
  // formula is calculated again.
  if (!cell.formula.empty()) {
    const std::string formula = "=" + std::string(cell.formula);
    switch (cell.kind) {
      case Cell::Kind::number:
        return worksheet_write_formula_num(ws, r, c, formula.c_str(), format, cell.number);
      case Cell::Kind::text:
        return worksheet_write_formula_str(ws, r, c, formula.c_str(), format, std::string(cell.text).c_str());
      default:
        return worksheet_write_formula(ws, r, c, formula.c_str(), format);
    }
  }
  switch (cell.kind) {
    case Cell::Kind::number:
      return worksheet_write_number(ws, r, c, cell.number, format);
    // Empty text is treated as a blank cell.
    case Cell::Kind::text:
      if (!cell.text.empty()) return worksheet_write_string(ws, r, c, std::string(cell.text).c_str(), format);
      break;
    case Cell::Kind::truth:
      return worksheet_write_boolean(ws, r, c, cell.truth, format);
    case Cell::Kind::blank:
      break;
  }
  // A blank cell is worth writing only for its format.
  return format ? worksheet_write_blank(ws, r, c, format) : LXW_NO_ERROR;
}

// Everything of `sheet` but its name; the first error met, if any.
lxw_error write_sheet(lxw_workbook* book, lxw_worksheet* ws, const Sheet& sheet,
                      const std::vector<lxw_format*>& formats) {
  // Indexes are places in the workbook's format list, which write turned into library formats in
  // the same order.
  const auto format = [&formats](int index) {
    return index == kDefaultFormat ? nullptr : formats[static_cast<std::size_t>(index)];
  };
  lxw_error error = LXW_NO_ERROR;
  const auto check = [&error](lxw_error e) {
    if (e != LXW_NO_ERROR && error == LXW_NO_ERROR) error = e;
  };
  if (sheet.active) worksheet_activate(ws);
  // Width and format go in one call, since a second call for the same column would replace the
  // first.
  for (const Column& column : sheet.columns)
    check(worksheet_set_column(ws, column_of(column.column), column_of(column.column),
                               column.width.value_or(LXW_DEF_COL_WIDTH), format(column.format)));
  for (const Row& row : sheet.rows)
    check(worksheet_set_row(ws, row_of(row.row), LXW_DEF_ROW_HEIGHT, format(row.format)));
  // Merging must come before the cells: it blanks the whole area, and the cell loop then puts the
  // first cell's content back in. The other way round that content would be lost.
  for (const MergedArea& m : sheet.merges)
    check(worksheet_merge_range(ws, row_of(m.area.row1), column_of(m.area.column1), row_of(m.area.row2),
                                column_of(m.area.column2), "", format(m.format)));
  for (const Cell& cell : sheet.cells) check(write_cell(ws, cell, format(cell.format)));
  if (const auto& area = sheet.print_area)
    check(worksheet_print_area(ws, row_of(area->row1), column_of(area->column1), row_of(area->row2),
                               column_of(area->column2)));
  if (sheet.landscape) worksheet_set_landscape(ws);
  // 0 leaves that direction free: 1 wide and 0 tall is one page across and as many down as needed.
  if (sheet.fit_wide > 0 || sheet.fit_tall > 0)
    worksheet_fit_to_pages(ws, static_cast<std::uint16_t>(sheet.fit_wide),
                           static_cast<std::uint16_t>(sheet.fit_tall));
  const Area& s = sheet.selection;
  worksheet_set_selection(ws, row_of(s.row1), column_of(s.column1), row_of(s.row2), column_of(s.column2));
  // These charts only make the library create the drawings, relations and numbered chart parts;
  // write_workbook replaces each part's content afterwards, so the order of the anchors must match
  // the order of the sheet's charts.
  for (const Anchor& anchor : sheet.chart_anchors) {
    lxw_chart* placeholder = workbook_add_chart(book, LXW_CHART_LINE);
    // The library refuses to insert a chart without a series, so it gets one that points at a cell
    // of this sheet.
    const std::string any_cell = "='" + std::string(sheet.name) + "'!$A$1";
    chart_add_series(placeholder, nullptr, any_cell.c_str());
    check(worksheet_insert_chart(ws, row_of(anchor.row), column_of(anchor.column), placeholder));
  }
  return error;
}

std::string write(const Workbook& content, const std::string& path) {
  // Zeroed options keep the library's constant-memory mode off; that mode needs rows in rising
  // order, while write_sheet goes back up for the cells after the merges.
  lxw_workbook_options options{};
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  if (!book) return "the folder cannot be written to";
  std::vector<lxw_format*> formats;
  formats.reserve(content.formats.size());
  for (const Format& f : content.formats) formats.push_back(make_format(book, f));
  lxw_error error = LXW_NO_ERROR;
  for (const Sheet& sheet : content.sheets) {
    const std::string name(sheet.name);
    lxw_worksheet* ws = workbook_add_worksheet(book, name.c_str());
    // The library refuses names that are too long, repeated or hold forbidden characters. Closing
    // is still needed here to free the book.
    if (!ws) {
      workbook_close(book);
      return "the sheet name '" + name + "' is not allowed";
    }
    const lxw_error sheet_error = write_sheet(book, ws, sheet, formats);
    if (error == LXW_NO_ERROR) error = sheet_error;
  }
  // The book is closed even after an error, as this also frees it; an earlier error is reported
  // before one from closing.
  const lxw_error closed = workbook_close(book);
  if (error != LXW_NO_ERROR || closed != LXW_NO_ERROR)
    return lxw_strerror(error != LXW_NO_ERROR ? error : closed);
  return "";
}

}  // namespace

}  // namespace office::xlsx::written

// C linkage keeps the name unmangled, so that the program can look it up in the loaded module. The
// parameters are still C++ types, so both sides must be built with matching layouts of them.
extern "C" __attribute__((visibility("default"))) void oxv_write_xlsx_workbook(
    const office::xlsx::written::Workbook& book, const std::string& path, std::string& error) {
  // Nothing is raised across the module's edge: what goes wrong is said in `error`.
  try {
    // Success leaves `error` empty, which is how the caller recognises it.
    error = office::xlsx::written::write(book, path);
  } catch (const std::exception& e) {
    error = e.what();
  }
}
