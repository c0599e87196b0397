#pragma once
// The parts of an .xlsx package that the writer and the reader share: the zip container, the names
// of border styles and alignments in the file, and the chart part that the writer draws itself.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/excel.h"

namespace office::xlsx {

// A zip file opened for reading; entries are read whole.
class ZipReader {
 public:
  // Error 1004 naming `shown` when the file is no zip file.
  ZipReader(const std::filesystem::path& host, const std::string& shown);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;
  // The entry's content; nothing when absent.
  std::optional<std::string> read(const std::string& name) const;

 private:
  void* zip_ = nullptr;  // minizip's unzFile
};

// Replaces (or adds) entries of a zip file in place: the others are kept as they are stored, in their
// order; new ones come last. The file changes whole or not at all: false when it could not be changed.
bool replace_entries(const std::filesystem::path& zip, const std::map<std::string, std::string>& entries);

// A border line as the file names its style ("thin", "mediumDashed", ...), and back.
std::string_view border_style_name(const BorderLine& line);
BorderLine border_from_name(std::string_view name);
// The line's style as its number among the file's border styles: 0 none, 1 thin, 2 medium, ... 13
// slantDashDot (the order libxlsxwriter's constants take).
std::uint8_t border_style_number(const BorderLine& line);
// Alignments as the file names them ("center", "left", ...), and back; "" for the default.
std::string_view horizontal_name(int alignment);
std::string_view vertical_name(int alignment);
int horizontal_from_name(std::string_view name);
int vertical_from_name(std::string_view name);
// The number format of a built-in format id, "General" for an unknown one.
std::string builtin_number_format(int id);

// Column widths: the spreadsheet program keeps a width in characters of the default font's digits
// (7 pixels wide in Calibri 11) and writes it with 5 pixels of padding.
double file_width_to_characters(double file_width);

// The DrawingML part of a chart.
std::string chart_xml(const Chart& chart, const Workbook& book);

}  // namespace office::xlsx
