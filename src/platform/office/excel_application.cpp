// The spreadsheet program: its workbooks, the active sheet and chart, saving with the user's consent,
// quitting, and the hand-over of workbooks to the desktop's spreadsheet program.
#include <algorithm>
#include <filesystem>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_times.h"
#include "base/text_rules.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/excel.h"

namespace office {

namespace {

std::string extension_of(std::string_view windows_path) {
  const auto slash = windows_path.find_last_of('\\');
  const auto dot = windows_path.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return base::to_lower(windows_path.substr(dot));
}

// The file format a SaveAs writes and the full name it writes it under: a name without extension
// takes the format's, a format of 0 follows the name. Error 1004 for another format or a name whose
// extension does not fit the format.
std::pair<std::string, int> save_target(std::string_view windows_path, int file_format) {
  std::string path(windows_path);
  const std::string ext = extension_of(path);
  if (file_format == 0)
    file_format = ext == ".xlsm" ? xl::kOpenXmlWorkbookMacroEnabled : xl::kOpenXmlWorkbook;
  if (file_format != xl::kOpenXmlWorkbook && file_format != xl::kOpenXmlWorkbookMacroEnabled)
    base::raise_error(1004, "Workbooks are saved as .xlsx (51) or .xlsm (52), not in file format " +
                                std::to_string(file_format));
  const std::string wanted = file_format == xl::kOpenXmlWorkbook ? ".xlsx" : ".xlsm";
  if (ext.empty())
    path += wanted;
  else if (ext != wanted)
    base::raise_error(
        1004, "The extension of " + path + " cannot be used with file format " + std::to_string(file_format));
  return {path, file_format};
}

int format_of(const Workbook& book) {
  return extension_of(book.path()) == ".xlsm" ? xl::kOpenXmlWorkbookMacroEnabled : xl::kOpenXmlWorkbook;
}

std::filesystem::file_time_type written_time(std::string_view windows_path) {
  return base::written_time_at(base::resolve(windows_path)).value_or(std::filesystem::file_time_type::min());
}

// A free name for a working copy: "stem.xlsx", else "stem 2.xlsx", "stem 3.xlsx", ... so that a copy
// the user may have edited in an earlier run is never overwritten. `own` is the copy this workbook
// was handed over as before, which may be written again.
std::string free_copy_name(const std::string& stem, const std::string& own) {
  for (int n = 1;; ++n) {
    const std::string name = stem + (n == 1 ? "" : " " + std::to_string(n)) + ".xlsx";
    if (base::iequals(name, own) || !base::file_exists(name)) return name;
  }
}

}  // namespace

ExcelApplication::~ExcelApplication() {
  // A visible program that the step releases without quitting stays open for the user: its workbooks
  // go to the desktop. Nothing may escape a release, so a failed hand-over is dropped here.
  if (!visible_ || quit_ || workbooks_.empty()) return;
  try {
    hand_over();
  } catch (...) {
  }
}

Workbook& ExcelApplication::add_workbook() {
  ++books_added_;
  workbooks_.push_back(std::make_unique<Workbook>("Book" + std::to_string(books_added_)));
  active_ = workbooks_.back().get();
  active_chart_.reset();
  return *active_;
}

Workbook& ExcelApplication::open_workbook(std::string_view windows_path) {
  workbooks_.push_back(std::make_unique<Workbook>(Workbook::read(windows_path)));
  active_ = workbooks_.back().get();
  active_chart_.reset();
  return *active_;
}

const std::vector<std::unique_ptr<Workbook>>& ExcelApplication::workbooks() const {
  for (const auto& book : workbooks_) book->settle();
  return workbooks_;
}

Workbook& ExcelApplication::active_workbook() {
  if (!active_) base::raise_error(91, "Object variable or With block variable not set: no workbook is open");
  return *active_;
}

void ExcelApplication::select_sheet(std::string_view name) {
  Workbook& book = active_workbook();
  Sheet& sheet = book.sheet(name);
  for (std::size_t n = 0; n < book.sheets().size(); ++n)
    if (book.sheets()[n].get() == &sheet) book.activate(static_cast<int>(n));
}

Sheet& ExcelApplication::add_sheet(std::string_view name) {
  Workbook& book = active_workbook();
  bool taken = false;
  for (const auto& sheet : book.sheets()) taken = taken || base::iequals(sheet->name(), name);
  if (taken || name.empty() || name.size() > 31 || name.find_first_of(":\\/?*[]") != std::string_view::npos)
    base::raise_error(1004, "Cannot name a sheet '" + std::string(name) + "'");
  book.sheets().push_back(std::make_unique<Sheet>(std::string(name)));
  book.activate(static_cast<int>(book.sheets().size()) - 1);
  book.mark_changed();
  return *book.sheets().back();
}

void ExcelApplication::set_print_area(std::string_view address) {
  const auto area = parse_a1_range(address);
  if (!area) base::raise_error(1004, "Unable to set the PrintArea property: '" + std::string(address) + "'");
  active_sheet().page_setup.print_area = *area;
  active_workbook().mark_changed();
}

void ExcelApplication::set_page_orientation(int orientation) {
  active_sheet().page_setup.orientation = orientation;
  active_workbook().mark_changed();
}

void ExcelApplication::set_fit_to_pages(int wide, int tall) {
  PageSetup& setup = active_sheet().page_setup;
  setup.fit_wide = std::max(wide, 0);
  setup.fit_tall = std::max(tall, 0);
  active_workbook().mark_changed();
}

Range ExcelApplication::cells(int row, int col) {
  if (row < 1 || row > xl::kRowsMax || col < 1 || col > xl::kColumnsMax)
    base::raise_error(1004, "Application-defined or object-defined error: no cell (" + std::to_string(row) +
                                ", " + std::to_string(col) + ")");
  return Range(*this, active_workbook(), active_sheet(), CellRange{row, col, row, col});
}

Range ExcelApplication::range(std::string_view address) {
  const auto parsed = parse_a1_range(address);
  if (!parsed) base::raise_error(1004, "Method 'Range' of object '_Global' failed: " + std::string(address));
  return Range(*this, active_workbook(), active_sheet(), *parsed);
}

Range ExcelApplication::rows(int row) {
  if (row < 1 || row > xl::kRowsMax) base::raise_error(1004, "No row " + std::to_string(row));
  return Range(*this, active_workbook(), active_sheet(), CellRange{row, 1, row, xl::kColumnsMax});
}

Range ExcelApplication::columns(std::string_view letters) {
  const std::string address = letters.find(':') == std::string_view::npos
                                  ? std::string(letters) + ":" + std::string(letters)
                                  : std::string(letters);
  const auto parsed = parse_a1_range(address);
  if (!parsed || !parsed->whole_columns()) base::raise_error(1004, "No columns " + std::string(letters));
  return Range(*this, active_workbook(), active_sheet(), *parsed);
}

Range ExcelApplication::selection() {
  Sheet& sheet = active_sheet();
  return Range(*this, active_workbook(), sheet, sheet.selection);
}

Range ExcelApplication::active_cell() {
  Sheet& sheet = active_sheet();
  return Range(
      *this, active_workbook(), sheet,
      CellRange{sheet.selection.row1, sheet.selection.col1, sheet.selection.row1, sheet.selection.col1});
}

ChartRef ExcelApplication::add_chart() {
  Workbook& book = active_workbook();
  book.settle();  // the series' names and categories are told apart by the cells' values
  Sheet& sheet = book.active_sheet();
  const CellRange source = sheet.selection;
  if (source.whole_rows() || source.whole_columns())
    base::raise_error(1004, "A chart is made of a range of cells, not of whole rows or columns");
  const auto ref = [&sheet](int r1, int c1, int r2, int c2) {
    return sheet_range_ref(sheet.name(), CellRange{r1, c1, r2, c2});
  };
  const auto is_text = [&sheet](int r, int c) {
    const Cell* cell = sheet.find(r, c);
    return cell && std::holds_alternative<std::string>(cell->value);
  };
  const auto is_empty = [&sheet](int r, int c) {
    const Cell* cell = sheet.find(r, c);
    return !cell || std::holds_alternative<std::monostate>(cell->value);
  };
  // Series run down the columns when the range is at least as tall as it is wide, else along the
  // rows. The first row (column) names the series when it holds a text; the first column (row) holds
  // the categories when its cells below the names are texts or its top cell is empty under names.
  const int rows = source.row2 - source.row1 + 1, cols = source.col2 - source.col1 + 1;
  const bool by_columns = rows >= cols;
  const int lines = by_columns ? cols : rows, points = by_columns ? rows : cols;
  const auto at = [&](int line, int point) {  // row and column of point `point` of line `line`
    return by_columns ? std::pair{source.row1 + point, source.col1 + line}
                      : std::pair{source.row1 + line, source.col1 + point};
  };
  bool has_names = false;
  for (int line = 0; line < lines; ++line) {
    const auto [r, c] = at(line, 0);
    has_names = has_names || is_text(r, c);
  }
  bool has_categories = lines > 1 && has_names && is_empty(at(0, 0).first, at(0, 0).second);
  if (lines > 1 && points > (has_names ? 1 : 0)) {
    bool all_text = true;
    for (int point = has_names ? 1 : 0; point < points; ++point) {
      const auto [r, c] = at(0, point);
      all_text = all_text && (is_text(r, c) || is_empty(r, c));
    }
    has_categories = has_categories || all_text;
  }
  Chart chart;
  const int first_point = has_names ? 1 : 0;
  if (first_point >= points) base::raise_error(1004, "The selection holds no values to chart");
  std::string categories;
  if (has_categories) {
    const auto [r1, c1] = at(0, first_point);
    const auto [r2, c2] = at(0, points - 1);
    categories = ref(r1, c1, r2, c2);
  }
  for (int line = has_categories ? 1 : 0; line < lines; ++line) {
    ChartSeries series;
    if (has_names) {
      const auto [r, c] = at(line, 0);
      series.name_ref = ref(r, c, r, c);
      if (const Cell* cell = sheet.find(r, c); cell && std::holds_alternative<std::string>(cell->value))
        series.name = std::get<std::string>(cell->value);
    }
    const auto [r1, c1] = at(line, first_point);
    const auto [r2, c2] = at(line, points - 1);
    series.values = ref(r1, c1, r2, c2);
    series.categories = categories;
    chart.series.push_back(std::move(series));
  }
  // The chart stands right of the sheet's last used column, level with the data; each further chart
  // of the sheet 16 rows lower, so that none hides another.
  int last_col = source.col2;
  for (const auto& [pos, cell] : sheet.cells()) last_col = std::max(last_col, pos.second);
  chart.anchor_row = source.row1 + 16 * static_cast<int>(sheet.charts.size());
  chart.anchor_col = std::min(last_col + 2, xl::kColumnsMax);
  sheet.charts.push_back(std::move(chart));
  book.mark_changed();
  active_chart_ = std::pair{&sheet, sheet.charts.size() - 1};
  return ChartRef(book, sheet.charts.back());
}

ChartRef ExcelApplication::active_chart() {
  if (!active_chart_)
    base::raise_error(91, "Object variable or With block variable not set: no active chart");
  return ChartRef(active_workbook(), active_chart_->first->charts[active_chart_->second]);
}

void ExcelApplication::save_as(std::string_view windows_path, int file_format) {
  Workbook& book = active_workbook();
  const auto [target, format] = save_target(windows_path, file_format);
  if (display_alerts_ && base::file_exists(target)) {
    if (!dialogs::may_replace("A file named '" + base::absolute_path(target).text() +
                                  "' already exists in this location. Do you want to replace it?",
                              dialogs::vbYesNo + dialogs::vbExclamation))
      base::raise_error(1004,
                        "Method 'SaveAs' of object '_Workbook' failed: " + target + " was not replaced");
  }
  book.take_user_edits();
  book.save_to(target, format);
}

void ExcelApplication::save() {
  Workbook& book = active_workbook();
  book.take_user_edits();
  if (book.path().empty()) {
    const auto name = dialogs::input_box("File name:", "Save As", book.name() + ".xlsx");
    if (!name || base::trim(*name).empty())
      base::raise_error(1004, "Method 'Save' of object '_Workbook' failed: no file name was given");
    return save_as(base::trim(*name), 0);
  }
  book.save_to(book.path(), format_of(book));
}

bool ExcelApplication::quit() {
  for (auto& book : workbooks_) {
    book->take_user_edits();
    if (!book->changed()) continue;
    const int answer = dialogs::msg_box("Do you want to save the changes you made to '" + book->name() + "'?",
                                        dialogs::vbYesNoCancel + dialogs::vbExclamation);
    if (answer == dialogs::vbCancel) return false;
    if (answer != dialogs::vbYes) continue;
    active_ = book.get();
    try {
      save();
    } catch (const base::RuntimeError&) {
      return false;  // not saved: the program stays open, as after Cancel
    }
  }
  workbooks_.clear();
  active_ = nullptr;
  active_chart_.reset();
  quit_ = true;
  return true;
}

void ExcelApplication::hand_over() {
  for (auto& book : workbooks_) {
    book->take_user_edits();
    std::string shown = book->path();
    const std::string own = book->handed_over ? book->handed_over->windows_path : std::string();
    const std::string& meant = book->working_copy_for;
    const bool saved_as_meant = meant.empty() || base::iequals(shown, meant);
    if (shown.empty() || book->changed() || !saved_as_meant) {
      const std::string named = saved_as_meant ? shown : meant;
      std::string stem = named.empty() ? base::cur_dir() + "\\" + book->name() : named;
      if (!named.empty()) stem.resize(stem.size() - extension_of(stem).size()), stem += " (edited)";
      shown = free_copy_name(stem, own);
      book->recalculate();
      book->write(base::resolve(shown), xl::kOpenXmlWorkbook);
    }
    shown = base::absolute_path(shown).text();
    book->handed_over = Workbook::HandOver{shown, written_time(shown)};
    if (!desktop::open_document(shown))
      base::raise_error(1004, "The workbook " + shown + " could not be handed to the desktop");
  }
}

std::unique_ptr<ExcelApplication> create_excel(std::string_view progid) {
  if (!base::iequals(progid, kExcelApplication))
    base::raise_error(429, "ActiveX component can't create object");
  return std::make_unique<ExcelApplication>();
}

}  // namespace office
