#include "reporting/point_file_exports.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr int kSurpacInput = 1;
constexpr int kSurpacOutput = 2;

// The DXF frame before the entities, one group code or value per line.
constexpr std::string_view kDxfHead[] = {
    "  0", "SECTION", "  2", "HEADER",   "  0", "ENDSEC",  // empty header
    "  0", "SECTION", "  2", "TABLES",                     //
    "  0", "TABLE",   "  2", "LAYER",    " 70", "6",       // the layer table
    "  0", "LAYER",   "  2", "Lines",    " 70", "0",       // one layer
    "  0", "ENDTAB",  "  0", "ENDSEC",                     //
    "  0", "SECTION", "  2", "BLOCKS",   "  0", "ENDSEC",  // empty blocks
    "  0", "SECTION", "  2", "ENTITIES", "  0"};
constexpr std::string_view kDxfTail[] = {"ENDSEC", "  0", "EOF"};

struct Point {
  double x = 0, y = 0, z = 0;
};

Point read_point(int channel) {
  Point p;
  p.x = base::input_number(channel);
  p.y = base::input_number(channel);
  p.z = base::input_number(channel);
  return p;
}

// A number as the print statement writes it on a line of its own: " 10 ", "-2.5 ".
std::string printed(double value) {
  int column = 0;
  std::string text = base::print_text({value}, column);
  text.resize(text.size() - 2);  // without its line end
  return text;
}

// The 18 lines of one LINE entity from `from` to `to`, the "  0" that follows it included, joined by
// line ends (the last one left to the print statement): one write per segment.
std::string segment_lines(const Point& from, const Point& to) {
  std::string text = "LINE\r\n  8\r\nLines\r\n 62\r\n6";
  for (const auto& [code, value] :
       {std::pair{" 10", from.x}, std::pair{" 20", from.y}, std::pair{" 30", from.z}, std::pair{" 11", to.x},
        std::pair{" 21", to.y}, std::pair{" 31", to.z}})
    text += std::string("\r\n") + code + "\r\n" + printed(value);
  return text + "\r\n  0";
}

bool begins_with_number(const std::string& line) {
  const std::string text = base::trim(line);
  if (text.empty()) return false;
  const char c = text[0];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

}  // namespace

std::string surpac_coordinate(double value) {
  const double rounded = base::round_decimals(value, 3);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
  std::string text = buffer;
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  // A negative value that rounds to 0 keeps its sign.
  if (value < 0 && text[0] != '-') text.insert(0, "-");
  return text;
}

void m_output_surpac_stringfile_p086(const std::string& input, const std::string& output) {
  run_procedure({248, " ", "m_output_surpac_stringfile_p086.bas"}, [&](Procedure& p) {
    p.open_channel(input, base::OpenMode::Input, kSurpacInput);
    p.open_channel(output, base::OpenMode::Output, kSurpacOutput);
    base::print(kSurpacOutput, {output + "," + base::date_mdy(base::now()) + ",,SSI_STYLES:styles.ssi"});
    if (!base::eof(kSurpacInput)) base::line_input(kSurpacInput);
    while (!base::eof(kSurpacInput)) {
      const std::string bhid = base::input_item(kSurpacInput);
      g_current_reef = base::input_item(kSurpacInput);
      const Point point = read_point(kSurpacInput);
      base::print(kSurpacOutput, {"1," + surpac_coordinate(point.y) + "," + surpac_coordinate(point.x) + "," +
                                  surpac_coordinate(point.z) + ", " + bhid + ", " + g_current_reef + ","});
    }
    p.close_channel(kSurpacInput);
    p.close_channel(kSurpacOutput);
  });
}

void m_dxfout_f005(const std::string& name) {
  run_procedure({211, " ", "m_dxfout_f005.bas"}, [&](Procedure& p) {
    base::ch_dir(g_project_dir);
    const int out = p.open_channel(name + ".dxf", base::OpenMode::Output);
    for (std::string_view line : kDxfHead) base::print(out, {line});
    int in = p.open_channel(name + ".csv", base::OpenMode::Input);
    // Datamine's export begins with the field names: they are no point.
    const bool header = !base::eof(in) && !begins_with_number(base::line_input(in));
    if (!header) {
      p.close_channel(in);
      in = p.open_channel(name + ".csv", base::OpenMode::Input);
    }
    Point previous = read_point(in);
    while (!base::eof(in)) {
      const Point point = read_point(in);
      base::print(out, {segment_lines(previous, point)});
      previous = point;
    }
    for (std::string_view line : kDxfTail) base::print(out, {line});
    p.close_channel(out);
    p.close_channel(in);
  });
}
