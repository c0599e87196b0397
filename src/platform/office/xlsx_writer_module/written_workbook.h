#pragma once
// A workbook as the writer's module (oxv_xlsx_writer.so, built from this folder) takes it: plain data,
// which the program makes of its workbook model (../xlsx_writer.cpp) and the module writes through
// libxlsxwriter. Both include this header; it holds data alone, so that the module links no library of
// ours. Texts are views of the program's workbook, which outlives the call. Rows and columns count
// from 1, as the sheet counts them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office::xlsx::written {

// A border line: its style's number among the file's border styles (0 none, 1 thin, 2 medium, ...:
// xlsx_package.h's border_style_number, the order libxlsxwriter's constants take too) and its colour
// ("RRGGBB" as a number; nothing for the automatic one).
struct Border {
  std::uint8_t style = 0;
  std::optional<std::uint32_t> color;
};

// A cell format. What is left false or nothing keeps the default format's.
struct Format {
  std::optional<std::string_view> number_format;  // nothing for "General"
  std::optional<std::string_view> font_name;
  std::optional<double> font_size;
  bool bold = false, italic = false, strikethrough = false, underline = false;
  int font_script = 0;  // 1 superscript, 2 subscript
  std::optional<std::uint32_t> font_color;
  std::optional<std::uint32_t> solid_fill;  // the colour of a solid fill
  Border left, top, bottom, right;
  bool diagonal_down = false, diagonal_up = false;
  Border diagonal;  // the line of either diagonal
  // Alignments as the file names them ("left", "centerContinuous", "top", ...); empty for the default.
  std::string_view horizontal, vertical;
  bool wrap = false, shrink = false;
  int indent = 0;
  int rotation = 0;  // degrees, -90 .. 90
};

// Where a cell, row, column or merged area takes its format: an index into Workbook::formats, or none
// for the default format.
inline constexpr int kDefaultFormat = -1;

struct Cell {
  enum class Kind : std::uint8_t { blank, number, text, truth };
  int row = 1, column = 1;
  Kind kind = Kind::blank;
  double number = 0;
  bool truth = false;
  std::string_view text;
  std::string_view formula;  // A1 form without "=", empty for a constant
  int format = kDefaultFormat;
};

struct Column {
  int column = 1;
  std::optional<double> width;  // in characters; nothing for the default width
  int format = kDefaultFormat;
};

struct Row {
  int row = 1;
  int format = kDefaultFormat;
};

struct Area {
  int row1 = 1, column1 = 1, row2 = 1, column2 = 1;
};

// The top-left cell of a chart.
struct Anchor {
  int row = 1, column = 1;
};

struct MergedArea {
  Area area;
  int format = kDefaultFormat;  // the format of its top-left cell
};

struct Sheet {
  std::string_view name;
  bool active = false;
  std::vector<Column> columns;  // by column
  std::vector<Row> rows;        // by row
  std::vector<MergedArea> merges;
  std::vector<Cell> cells;  // by row and then column
  std::optional<Area> print_area;
  bool landscape = false;
  int fit_wide = 0, fit_tall = 0;  // the pages the print area is fitted to; both 0 for its own size
  Area selection;
  // The top-left cells of the sheet's charts. Each gets a placeholder chart that gives it its drawing
  // and relations; the program puts its own chart part in the placeholder's place afterwards.
  std::vector<Anchor> chart_anchors;
};

struct Workbook {
  std::vector<Format> formats;
  std::vector<Sheet> sheets;
};

// The module's one entry, found by this name (it has C linkage): writes `book` as an .xlsx package to
// the file `path`, and leaves `error` empty when it was written, or says why it was not.
using WriteWorkbook = void (*)(const Workbook& book, const std::string& path, std::string& error);
inline constexpr const char* kWriteWorkbook = "oxv_write_xlsx_workbook";

}  // namespace office::xlsx::written
