// xlsxdump: how a user sees what a step put into a workbook without a spreadsheet program.
//
//   xlsxdump FILE.xlsx       prints the sheets, every cell with its value or formula and its format,
//                            widths, merged areas and the charts' series, axes and legend
//
// FILE is a Windows path of the drive map ("C:\proj\recon.xlsx") or a file of this machine.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_size_limit.h"
#include "platform/excel.h"
#include "platform/office/xlsx_package.h"

namespace {

namespace fs = std::filesystem;

// Zero padding keeps six digits, so 255 gives #0000FF; the eight bytes hold the hash, those digits
// and the terminator.
std::string colour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb);
  return text;
}

// An edge without a line gives an empty string and a drawn one starts with a space, so format_text
// can join all six edges without separators.
std::string border_text(const char* side, const office::BorderLine& line) {
  if (line.line_style == office::xl::kNone) return {};
  std::string out = std::string(" ") + side + "=" + std::string(office::xlsx::border_style_name(line));
  if (line.color) out += colour(*line.color);
  return out;
}

// Collects what differs from a default-constructed format or is switched on, so a plain cell adds
// nothing to its line. Each piece brings its own leading space; the return drops the first and
// adds brackets, so " bold wrap" becomes " [bold wrap]".
std::string format_text(const office::CellFormat& f) {
  const office::CellFormat plain;
  std::string out;
  if (f.number_format != plain.number_format) out += " fmt=\"" + f.number_format + "\"";
  if (f.font_name != plain.font_name || f.font_size != plain.font_size) {
    std::ostringstream font;
    font << " font=" << f.font_name << "/" << f.font_size;
    out += font.str();
  }
  if (f.bold) out += " bold";
  if (f.italic) out += " italic";
  if (f.strikethrough) out += " strike";
  if (f.underline != office::xl::kNone) out += " underline";
  if (f.font_color) out += " colour=" + colour(*f.font_color);
  // A solid fill that has no colour of its own is shown as white, #FFFFFF; other patterns are not
  // printed.
  if (f.pattern == office::xl::kSolid) out += " fill=" + colour(f.fill_color.value_or(0xFFFFFF));
  out += border_text("left", f.left) + border_text("top", f.top) + border_text("bottom", f.bottom) +
         border_text("right", f.right) + border_text("diagdown", f.diagonal_down) +
         border_text("diagup", f.diagonal_up);
  if (const auto h = office::xlsx::horizontal_name(f.horizontal); !h.empty()) out += " h=" + std::string(h);
  if (const auto v = office::xlsx::vertical_name(f.vertical); !v.empty()) out += " v=" + std::string(v);
  if (f.wrap) out += " wrap";
  if (f.shrink) out += " shrink";
  if (f.indent) out += " indent=" + std::to_string(f.indent);
  if (f.orientation) out += " rotate=" + std::to_string(f.orientation);
  return out.empty() ? out : " [" + out.substr(1) + "]";
}

// Text is quoted so that the string "12" can be told from the number 12. Fifteen significant
// digits keep 1234567.89 whole, where the stream's default of six would print 1.23457e+06, and
// still show 0.1 + 0.2 as 0.3.
std::string value_text(const office::CellValue& value) {
  if (auto n = std::get_if<double>(&value)) {
    std::ostringstream out;
    out.precision(15);
    out << *n;
    return out.str();
  }
  if (auto t = std::get_if<std::string>(&value)) return "\"" + *t + "\"";
  if (auto b = std::get_if<bool>(&value)) return *b ? "TRUE" : "FALSE";
  return "(empty)";
}

std::string range_text(const office::CellRange& r) {
  const std::string first = office::a1_name(r.row1, r.col1), last = office::a1_name(r.row2, r.col2);
  return first == last ? first : first + ":" + last;
}

// Every text between `open` and `close` in a chart part, in order.
std::vector<std::string> values_of(const std::string& xml, const std::string& open,
                                   const std::string& close) {
  std::vector<std::string> out;
  // A plain text search, not an XML parse: entities such as &amp; stay as written, and an opening
  // without a close ends the scan with what was found so far.
  for (auto at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const auto from = at + open.size();
    const auto to = xml.find(close, from);
    if (to == std::string::npos) break;
    out.push_back(xml.substr(from, to - from));
  }
  return out;
}

void print_charts(const fs::path& host) {
  const office::xlsx::ZipReader zip(host, host.filename().string());
  // Chart parts are tried from chart1.xml upwards, and the first number that is absent ends the
  // loop.
  for (int n = 1;; ++n) {
    const auto xml = zip.read("xl/charts/chart" + std::to_string(n) + ".xml");
    if (!xml) break;
    std::cout << "chart " << n << ":";
    for (const char* kind : {"lineChart", "barChart", "pieChart", "scatterChart", "areaChart"}) {
      // The closing bracket is part of the search text, so only the exact element name counts; two
      // bar groups in one chart print as "barChart x2".
      const auto groups = values_of(*xml, std::string("<c:") + kind + ">", "</c:" + std::string(kind) + ">");
      if (!groups.empty()) std::cout << " " << kind << " x" << groups.size();
    }
    std::cout << "\n";
    for (const auto& ref : values_of(*xml, "<c:f>", "</c:f>")) std::cout << "  ref " << ref << "\n";
    if (xml->find("<c:crosses val=\"max\"/>") != std::string::npos) std::cout << "  secondary value axis\n";
    // Here the opening text runs up to the attribute's first quote and the closing text is the
    // next quote, so values_of yields the attribute's value.
    for (const auto& unit : values_of(*xml, "<c:builtInUnit val=\"", "\""))
      std::cout << "  display unit " << unit << "\n";
    for (const auto& pos : values_of(*xml, "<c:legendPos val=\"", "\""))
      std::cout << "  legend " << pos << "\n";
  }
}

// Both arguments must name the same file: the workbook is read through its Windows path, the chart
// parts straight from the package at the host path.
int dump(const std::string& windows_path, const fs::path& host) {
  const auto book = office::Workbook::read(windows_path);
  std::cout << "workbook " << book.name() << ": " << book.sheets().size() << " sheet(s), active \""
            << book.active_sheet().name() << "\"\n";
  for (const auto& sheet : book.sheets()) {
    std::cout << "sheet \"" << sheet->name() << "\" selection " << range_text(sheet->selection) << "\n";
    for (const auto& [c, width] : sheet->column_widths)
      std::cout << "  width " << office::column_letters(c) << " " << width << "\n";
    for (const auto& m : sheet->merges) std::cout << "  merge " << range_text(m) << "\n";
    for (const auto& [r, f] : sheet->row_formats) std::cout << "  row " << r << format_text(f) << "\n";
    for (const auto& [at, cell] : sheet->cells()) {
      std::cout << "  " << office::a1_name(at.first, at.second) << " ";
      // A formula comes before its stored value, as in "=SUM(A1:A2) -> 3"; nothing is calculated
      // here.
      if (!cell.formula.empty()) std::cout << "=" << cell.formula << " -> ";
      std::cout << value_text(cell.value) << format_text(cell.format) << "\n";
    }
  }
  print_charts(host);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  base::ignore_file_size_signal();
  if (argc != 2) {
    std::cerr << "usage: xlsxdump FILE.xlsx\n";
    return 2;
  }
  const std::string file = argv[1];
  try {
    const bool windows =
        file.size() >= 2 && std::isalpha(static_cast<unsigned char>(file[0])) && file[1] == ':';
    if (windows) return dump(file, base::resolve(file));
    // A file of this machine: its folder becomes drive C of a map of that one drive, held in this
    // process.
    const fs::path host = fs::absolute(file);
    // The path was made absolute first because a bare "recon.xlsx" has an empty parent. The map
    // must exist before dump resolves the C: name: /tmp/a.xlsx is read as C:\a.xlsx with /tmp as
    // drive C.
    base::map_one_drive(host.parent_path());
    return dump("C:\\" + host.filename().string(), host);
  } catch (const base::RuntimeError& e) {
    std::cerr << "xlsxdump: " << e.description() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "xlsxdump: " << e.what() << "\n";
  }
  // Reached only after a handler has printed its reason; success returns from inside the try.
  return 1;
}
