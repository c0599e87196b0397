#pragma once
// The spreadsheet as a workbook model. A step creates the spreadsheet program by its automation name
// ("Excel.Application"), adds a workbook or opens one (a template copy), writes values, R1C1 formulas
// and formats through ranges and the selection, adds line charts, and saves the workbook as an .xlsx
// (format 51) or a macro-enabled .xlsm without macros (format 52). Workbooks are real ones that any
// spreadsheet program opens: written through libxlsxwriter, read with minizip and expat.
//
// The program shows nothing itself: hand_over() (and the release of a visible application without
// quit()) gives every open workbook to the desktop's spreadsheet program through
// desktop::open_document. Questions (replace a file? save the changes?) go through the dialogs service.
// Errors are runtime errors with the numbers the callers know: 429 for another automation name, 1004
// for a failed workbook method, 9 for a sheet or series that is not there, 91 when no workbook is open.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace office {

inline constexpr std::string_view kExcelApplication = "Excel.Application";

// The spreadsheet program's published constants that the steps use.
namespace xl {
inline constexpr int kNone = -4142;       // xlNone, xlLineStyleNone, xlUnderlineStyleNone
inline constexpr int kAutomatic = -4105;  // xlAutomatic, xlColorIndexAutomatic
// File formats of SaveAs.
inline constexpr int kOpenXmlWorkbook = 51;
inline constexpr int kOpenXmlWorkbookMacroEnabled = 52;
// Alignment.
inline constexpr int kGeneral = 1;
inline constexpr int kLeft = -4131;
inline constexpr int kCenter = -4108;
inline constexpr int kRight = -4152;
inline constexpr int kTop = -4160;
inline constexpr int kBottom = -4107;
inline constexpr int kJustify = -4130;
inline constexpr int kDistributed = -4117;
inline constexpr int kContext = -5002;  // reading order
// Border indices.
inline constexpr int kDiagonalDown = 5;
inline constexpr int kDiagonalUp = 6;
inline constexpr int kEdgeLeft = 7;
inline constexpr int kEdgeTop = 8;
inline constexpr int kEdgeBottom = 9;
inline constexpr int kEdgeRight = 10;
inline constexpr int kInsideVertical = 11;
inline constexpr int kInsideHorizontal = 12;
// Line styles and weights.
inline constexpr int kContinuous = 1;
inline constexpr int kDash = -4115;
inline constexpr int kDot = -4118;
inline constexpr int kDouble = -4119;
inline constexpr int kDashDot = 4;
inline constexpr int kDashDotDot = 5;
inline constexpr int kHairline = 1;
inline constexpr int kThin = 2;
inline constexpr int kMedium = -4138;
inline constexpr int kThick = 4;
// Interior patterns and underline.
inline constexpr int kSolid = 1;
inline constexpr int kUnderlineSingle = 2;
// Theme colours (background 1 is white, text 1 black) and theme fonts.
inline constexpr int kThemeColorDark1 = 1;
inline constexpr int kThemeColorLight1 = 2;
inline constexpr int kThemeColorDark2 = 3;
inline constexpr int kThemeColorLight2 = 4;
inline constexpr int kThemeColorAccent1 = 5;
inline constexpr int kThemeFontMinor = 2;
// Charts.
inline constexpr int kLine = 4;
inline constexpr int kCategory = 1;
inline constexpr int kValue = 2;
inline constexpr int kPrimary = 1;
inline constexpr int kSecondary = 2;
inline constexpr int kThousands = -3;
inline constexpr int kMillions = -6;
inline constexpr int kLegendPositionBottom = -4107;
inline constexpr int kLegendPositionTop = -4160;
inline constexpr int kLegendPositionLeft = -4131;
inline constexpr int kLegendPositionRight = -4152;
inline constexpr int kLegendPositionCorner = 2;
// Page orientation.
inline constexpr int kPortrait = 1;
inline constexpr int kLandscape = 2;
// The sheet's size.
inline constexpr int kRowsMax = 1048576;
inline constexpr int kColumnsMax = 16384;
}  // namespace xl

// ---- The workbook model ------------------------------------------------------------------------

// A cell's value: empty, a number, a text or a truth value.
using CellValue = std::variant<std::monostate, double, std::string, bool>;

// "RRGGBB" as a number; nothing for the automatic colour.
using Rgb = std::optional<std::uint32_t>;

struct BorderLine {
  int line_style = xl::kNone;  // xlContinuous, xlDash, ...; xlNone for no line
  int weight = xl::kThin;
  Rgb color;
  bool operator==(const BorderLine&) const = default;
};

struct CellFormat {
  std::string number_format = "General";
  // Font.
  std::string font_name = "Calibri";
  double font_size = 11;
  bool bold = false;
  bool italic = false;
  bool strikethrough = false;
  int underline = xl::kNone;
  int font_script = 0;  // 1 superscript, 2 subscript
  Rgb font_color;
  // Fill: a solid pattern with a colour; xlNone for none.
  int pattern = xl::kNone;
  Rgb fill_color;
  // The theme colours (and tints) the fill and font colours came from; 0 for a plain colour.
  int fill_theme = 0, font_theme = 0;
  double fill_tint = 0, font_tint = 0;
  // Borders: left, top, bottom, right, diagonal down, diagonal up.
  BorderLine left, top, bottom, right, diagonal_down, diagonal_up;
  // Alignment.
  int horizontal = xl::kGeneral;
  int vertical = xl::kBottom;
  bool wrap = false;
  bool shrink = false;
  int indent = 0;
  int orientation = 0;  // degrees, -90 .. 90
  bool operator==(const CellFormat&) const = default;
};

struct Cell {
  CellValue value;
  std::string formula;  // A1 form without "=", empty for a constant
  CellFormat format;
};

// A rectangle of cells, rows and columns counted from 1.
struct CellRange {
  int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
  bool operator==(const CellRange&) const = default;
  bool whole_rows() const { return col1 == 1 && col2 == xl::kColumnsMax; }
  bool whole_columns() const { return row1 == 1 && row2 == xl::kRowsMax; }
};

struct ChartSeries {
  std::string name_ref;    // "'dtm'!$D$3", empty when the series has no name cell
  std::string name;        // the name cell's text when the series was made
  std::string categories;  // "'dtm'!$A$4:$A$10", empty for 1, 2, 3 ...
  std::string values;      // "'dtm'!$D$4:$D$10"
  int axis_group = xl::kPrimary;
};

struct Chart {
  int chart_type = xl::kLine;
  int layout = 0;  // the quick layout applied, 0 for none
  std::vector<ChartSeries> series;
  int value_display_unit = 0;  // 0: none, xlThousands, xlMillions, ...
  int legend_position = xl::kLegendPositionRight;
  int anchor_row = 1, anchor_col = 1;  // top-left cell of the chart
};

// How a sheet prints: the area (none: whatever it holds), the orientation, and the pages the area is
// fitted to across and down (0: as many as it needs; both 0: printed at its own size).
struct PageSetup {
  std::optional<CellRange> print_area;
  int orientation = xl::kPortrait;
  int fit_wide = 0, fit_tall = 0;
};

class Sheet {
 public:
  explicit Sheet(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // The cell at row and column, created empty (with its row's or column's format) when absent.
  Cell& cell(int row, int col);
  const Cell* find(int row, int col) const;
  // Every cell that holds a value, a formula or a format, by row and then column.
  const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }
  std::map<std::pair<int, int>, Cell>& cells() { return cells_; }

  // Formats of whole rows and columns, column widths (in characters), merged areas, charts.
  std::map<int, CellFormat> row_formats, column_formats;
  std::map<int, double> column_widths;
  std::vector<CellRange> merges;
  std::vector<Chart> charts;
  CellRange selection;
  PageSetup page_setup;

 private:
  std::string name_;
  std::map<std::pair<int, int>, Cell> cells_;
};

class Workbook {
 public:
  // A new workbook with one sheet "Sheet1", not saved anywhere; its name is "Book<n>".
  explicit Workbook(std::string name);
  // The workbook of an .xlsx or .xlsm file (a Windows path in the drive map); charts are not read.
  // Error 1004 naming the file when it is missing or not a workbook.
  static Workbook read(std::string_view windows_path);

  const std::string& name() const { return name_; }  // "Book1", "recon.xlsx"
  const std::string& path() const { return path_; }  // Windows path; empty until saved
  bool changed() const { return changed_; }
  void mark_changed() { changed_ = true; }

  std::vector<std::unique_ptr<Sheet>>& sheets() { return sheets_; }
  const std::vector<std::unique_ptr<Sheet>>& sheets() const { return sheets_; }
  Sheet& sheet(std::string_view name);  // error 9 when absent
  Sheet& active_sheet() { return *sheets_[static_cast<std::size_t>(active_)]; }
  const Sheet& active_sheet() const { return *sheets_[static_cast<std::size_t>(active_)]; }
  int active_index() const { return active_; }
  void activate(int index) { active_ = index; }

  // The value of every formula worked out (references, + - * /, SUM) and stored with it.
  void recalculate();
  // Writing a formula only marks the workbook for recalculation; the values are worked out once, when
  // a value or a chart's source is next read or the workbook is written (a sheet of thousands of
  // formulas would otherwise be recalculated whole at every one of them).
  void mark_formulas_changed() { formulas_changed_ = true; }
  void settle() {
    if (formulas_changed_) recalculate();
  }

  // Writes the workbook to a host file in one go: format 51 an .xlsx, 52 a macro-enabled workbook.
  // Written under a temporary name beside it and renamed, so that a failed save leaves the old file
  // whole. Error 1004 when it cannot be written. Does not change the workbook's path.
  void write(const std::filesystem::path& host, int file_format) const;
  // Saves under a Windows path and makes that its path and name.
  void save_to(std::string_view windows_path, int file_format);

  // The file this workbook was last handed to the desktop as, and when that file was last written.
  struct HandOver {
    std::string windows_path;
    std::filesystem::file_time_type written;
  };
  std::optional<HandOver> handed_over;
  // The workbook this one is a working copy for (a template's copy, to be saved under another name),
  // "" for none: a working copy handed over is named after it, never after the copy (hand_over()).
  std::string working_copy_for;
  // When the handed-over file was saved by the user since, its cells and formats replace ours (charts
  // stay ours).
  void take_user_edits();

 private:
  std::string name_, path_;
  bool changed_ = false;
  bool formulas_changed_ = false;
  int active_ = 0;
  std::vector<std::unique_ptr<Sheet>> sheets_;
};

// ---- The object model the steps drive ----------------------------------------------------------

class ExcelApplication;

// Borders(index) of a range.
class Border {
 public:
  Border(Workbook& book, Sheet& sheet, CellRange range, int index)
      : book_(&book), sheet_(&sheet), range_(range), index_(index) {}
  void set_line_style(int style);
  void set_weight(int weight);
  void set_color_index(int index);  // the classic 56-colour palette; xlAutomatic or 0 for automatic
  void set_color(std::uint32_t rgb);
  void set_tint_and_shade(double tint);  // accepted; a border keeps its plain colour

 private:
  Workbook* book_;
  Sheet* sheet_;
  CellRange range_;
  int index_;
};

class Interior {
 public:
  Interior(Workbook& book, Sheet& sheet, CellRange range) : book_(&book), sheet_(&sheet), range_(range) {}
  void set_pattern(int pattern);  // xlSolid, xlNone
  void set_color(std::uint32_t rgb);
  void set_color_index(int index);
  void set_theme_color(int theme_color);
  void set_tint_and_shade(double tint);  // lightens or darkens the theme colour set before
  void set_pattern_color_index(int) {}   // only solid fills are drawn
  void set_pattern_tint_and_shade(double) {}

 private:
  Workbook* book_;
  Sheet* sheet_;
  CellRange range_;
};

class Font {
 public:
  Font(Workbook& book, Sheet& sheet, CellRange range) : book_(&book), sheet_(&sheet), range_(range) {}
  void set_name(std::string_view name);
  void set_size(double points);
  void set_bold(bool bold);
  void set_italic(bool italic);
  void set_font_style(std::string_view style);  // "Regular", "Bold", "Italic", "Bold Italic"
  void set_strikethrough(bool on);
  void set_superscript(bool on);
  void set_subscript(bool on);
  void set_underline(int style);  // xlUnderlineStyleNone, xlUnderlineStyleSingle
  void set_color(std::uint32_t rgb);
  void set_theme_color(int theme_color);
  void set_tint_and_shade(double tint);
  void set_theme_font(int) {}     // the theme's minor font is Calibri, the default
  void set_outline_font(bool) {}  // no effect on Linux, as on Windows
  void set_shadow(bool) {}

 private:
  Workbook* book_;
  Sheet* sheet_;
  CellRange range_;
};

// A range of the active sheet (Cells, Range, Rows, Columns, Selection, ActiveCell).
class Range {
 public:
  Range(ExcelApplication& app, Workbook& book, Sheet& sheet, CellRange range)
      : app_(&app), book_(&book), sheet_(&sheet), range_(range) {}
  const CellRange& address() const { return range_; }

  // Selects the range on its sheet (which must be the active one); the active cell is its first cell.
  void select();

  // The first cell's value; setting fills every cell. A text that reads as a number is stored as the
  // number, as a typed entry is (set_text keeps it a text).
  CellValue value() const;
  void set_value(const CellValue& value);
  void set_value(std::string_view text) { set_value(CellValue(std::string(text))); }
  void set_value(const char* text) { set_value(CellValue(std::string(text))); }
  void set_value(const std::string& text) { set_value(CellValue(text)); }
  void set_value(double number) { set_value(CellValue(number)); }
  void set_value(int number) { set_value(CellValue(static_cast<double>(number))); }
  // Fills every cell with a text that stays a text, whatever it looks like ("00123", "1E5"), as an
  // entry typed after an apostrophe does. What a text field holds (a polygon's ID, a material type)
  // goes in this way: read as a number it would lose its leading zeros or change altogether.
  void set_text(std::string_view text);
  // A formula in R1C1 notation ("=RC[2]+RC[12]") relative to each cell of the range; its value is
  // worked out at once.
  void set_formula_r1c1(std::string_view formula);
  std::string formula() const;  // A1 form with "="; empty for a constant

  Border borders(int index);
  Interior interior();
  Font font();
  void set_number_format(std::string_view format);
  void set_horizontal_alignment(int alignment);
  void set_vertical_alignment(int alignment);
  void set_wrap_text(bool wrap);
  void set_orientation(int degrees);
  void set_add_indent(bool) {}
  void set_indent_level(int level);
  void set_shrink_to_fit(bool shrink);
  void set_reading_order(int) {}  // left to right in every workbook written here
  void set_merge_cells(bool merge);
  void set_column_width(double characters);

 private:
  ExcelApplication* app_;
  Workbook* book_;
  Sheet* sheet_;
  CellRange range_;

  // Fills every cell with the value as it is.
  void store(const CellValue& value);
};

// ActiveChart and the chart objects reached from it.
class ChartRef {
 public:
  ChartRef(Workbook& book, Chart& chart) : book_(&book), chart_(&chart) {}
  Chart& model() { return *chart_; }
  void set_chart_type(int type);  // xlLine; other types are refused with error 1004
  void apply_layout(int layout);
  // Axes(xlValue).DisplayUnit.
  void set_value_axis_display_unit(int unit);
  // SeriesCollection(n).AxisGroup; error 9 when there is no series n.
  void set_series_axis_group(int series, int group);
  // SeriesCollection(n).XValues = Range(address) of the chart's sheet: the labels of the category
  // axis ("C4:C10"). Error 9 when there is no series n, 1004 for an address that is not one row or
  // one column of cells.
  void set_series_x_values(int series, std::string_view address);
  // Legend.Position.
  void set_legend_position(int position);

 private:
  Workbook* book_;
  Chart* chart_;
};

class ExcelApplication {
 public:
  ExcelApplication() = default;
  // Releasing a visible application that was not quit hands its workbooks to the desktop.
  ~ExcelApplication();
  ExcelApplication(const ExcelApplication&) = delete;
  ExcelApplication& operator=(const ExcelApplication&) = delete;

  void set_visible(bool visible) { visible_ = visible; }
  bool visible() const { return visible_; }
  // DisplayAlerts: False lets SaveAs replace an existing file without asking (the caller has asked).
  void set_display_alerts(bool display) { display_alerts_ = display; }

  // Workbooks.Add (no template) and Workbooks.Open; the new workbook becomes the active one.
  Workbook& add_workbook();
  Workbook& open_workbook(std::string_view windows_path);
  // The open workbooks, their formulas worked out.
  const std::vector<std::unique_ptr<Workbook>>& workbooks() const;

  // ActiveWorkbook, ActiveSheet; error 91 when no workbook is open.
  Workbook& active_workbook();
  Sheet& active_sheet() { return active_workbook().active_sheet(); }
  // Sheets(name).Select: makes the sheet of the active workbook active; error 9 when absent.
  void select_sheet(std::string_view name);
  // Sheets.Add with its Name: a new sheet after the last one, made active. Error 1004 for a name that
  // a sheet has already or that a workbook cannot hold (empty, over 31 characters, one of : \ / ? * [ ]).
  Sheet& add_sheet(std::string_view name);

  // Cells(row, column), Range("D3:E10"), Rows(5), Columns("D") or Columns("D:H"), Selection and
  // ActiveCell of the active sheet. A bad address raises error 1004.
  Range cells(int row, int col);
  Range range(std::string_view address);
  Range rows(int row);
  Range columns(std::string_view letters);
  Range selection();
  Range active_cell();

  // ActiveSheet.PageSetup: PrintArea ("$C$2:$P$20"; a bad address raises 1004), Orientation
  // (xlPortrait, xlLandscape), and Zoom = False with FitToPagesWide and FitToPagesTall (0 stands for
  // False: as many pages as the area needs).
  void set_print_area(std::string_view address);
  void set_page_orientation(int orientation);
  void set_fit_to_pages(int wide, int tall);

  // ActiveSheet.Shapes.AddChart.Select: a chart of the selection on the active sheet; it becomes the
  // active chart.
  ChartRef add_chart();
  ChartRef active_chart();  // error 91 when none

  // ActiveWorkbook.SaveAs: format 51 or 52 (0: by the name's extension); a name without extension
  // takes the format's. Over an existing file the user is asked to replace it (unless alerts are off);
  // No raises error 1004 and leaves the workbook unsaved. A failed write raises 1004 and leaves the old file
  // whole.
  void save_as(std::string_view windows_path, int file_format = 0);
  void save();  // ActiveWorkbook.Save: under its path; a new workbook is asked for a name

  // Quit: for each changed workbook the user is asked to save it (Yes saves it, No drops it, Cancel
  // stops the quit, answering false). The workbooks are then closed and nothing is handed over.
  bool quit();
  bool quit_done() const { return quit_; }

  // Gives every open workbook to the desktop's spreadsheet program: a saved, unchanged workbook as its
  // file, any other as a working copy ("NAME (edited).xlsx" beside its file, "Book<n>.xlsx" in the
  // current directory for a new one). A working copy for another workbook (Workbook::working_copy_for)
  // not saved as that one is handed over as that one's working copy: "recon (edited).xlsx", never
  // "_tblk_recon1 (edited).xlsx". Error 1004 when a workbook could not be written or handed over.
  void hand_over();

 private:
  friend class Range;
  std::vector<std::unique_ptr<Workbook>> workbooks_;
  Workbook* active_ = nullptr;
  std::optional<std::pair<Sheet*, std::size_t>> active_chart_;
  int books_added_ = 0;
  bool visible_ = false;
  bool display_alerts_ = true;
  bool quit_ = false;
};

// Creates the spreadsheet program by its automation name (any case); error 429 for another name.
std::unique_ptr<ExcelApplication> create_excel(std::string_view progid);

// Why this program cannot write workbooks (the writer's module cannot be loaded: where it was looked for
// and why), or nothing when it can. A step that builds a workbook for the person asks before it starts,
// so that it can name the option that asked for the workbook rather than a working copy's file.
std::optional<std::string> workbooks_unwritable();

// ---- Helpers the model is built on (also used by tools/xlsxdump) -------------------------------

// "D3:E10", "$A$1", "C:C", "5:5" as a range; nothing when the text is no address.
std::optional<CellRange> parse_a1_range(std::string_view address);
// Column letters of a column number ("A" for 1, "AA" for 27) and a cell's A1 name ("D3").
std::string column_letters(int col);
std::string a1_name(int row, int col);
// A range of a named sheet as a chart refers to it: "'Sheet1'!$C$4:$C$10" (one cell: "'Sheet1'!$D$3"),
// quotes in the sheet's name doubled.
std::string sheet_range_ref(std::string_view sheet, const CellRange& range);
// An R1C1 formula as A1 for the cell at row and column: "=RC[2]" at E5 gives "=G5", R5C3 gives $C$5.
// Error 1004 when a reference leaves the sheet.
std::string r1c1_to_a1(std::string_view formula, int row, int col);
// A theme colour (xlThemeColorDark1 .. 12) with a tint (-1 .. 1) as RGB, in the default theme of the
// workbooks written here.
std::uint32_t theme_rgb(int theme_color, double tint);
// A colour lightened (tint above 0) or darkened (below 0) by that fraction of its luminance.
std::uint32_t tinted(std::uint32_t rgb, double tint);
// The RGB of a colour index of the classic palette (1 .. 56); nothing for automatic or an unknown one.
Rgb palette_rgb(int color_index);

}  // namespace office
