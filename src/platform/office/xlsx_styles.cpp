// Names that the .xlsx format gives border styles, alignments and built-in number formats.
#include <array>
#include <cmath>

#include "platform/office/xlsx_package.h"

namespace office::xlsx {

namespace {

// Translates the workbook model's border, alignment and number-format codes to and from what an
// .xlsx file holds, by lookup in constant tables. A border's line style and weight choose a name,
// and that name's place in kBorders is the number the writer's module gets; reading goes from the
// name back through the same table. No lookup fails: a code or name that is not known falls to a
// default. Nothing is kept between calls, so their order does not matter.
struct BorderName {
  std::string_view name;
  int line_style, weight;
};

// In the order of the format's border styles (and of libxlsxwriter's constants).
constexpr std::array<BorderName, 14> kBorders = {{
    {"none", xl::kNone, xl::kThin},
    {"thin", xl::kContinuous, xl::kThin},
    {"medium", xl::kContinuous, xl::kMedium},
    {"dashed", xl::kDash, xl::kThin},
    {"dotted", xl::kDot, xl::kThin},
    {"thick", xl::kContinuous, xl::kThick},
    {"double", xl::kDouble, xl::kThick},
    {"hair", xl::kContinuous, xl::kHairline},
    {"mediumDashed", xl::kDash, xl::kMedium},
    {"dashDot", xl::kDashDot, xl::kThin},
    {"mediumDashDot", xl::kDashDot, xl::kMedium},
    {"dashDotDot", xl::kDashDotDot, xl::kThin},
    {"mediumDashDotDot", xl::kDashDotDot, xl::kMedium},
    {"slantDashDot", 13 /* xlSlantDashDot */, xl::kMedium},
}};

struct AlignName {
  std::string_view name;
  int value;
};
// The empty name stands for general alignment. The writer's module has no entry for it and so sets
// nothing.
constexpr std::array<AlignName, 8> kHorizontal = {{{"", xl::kGeneral},
                                                   {"left", xl::kLeft},
                                                   {"center", xl::kCenter},
                                                   {"right", xl::kRight},
                                                   {"fill", 5},
                                                   {"justify", xl::kJustify},
                                                   {"centerContinuous", 7},
                                                   {"distributed", xl::kDistributed}}};
// Bottom has the empty name here; the spelling "bottom" still gives kBottom, through the fallback
// of vertical_from_name.
constexpr std::array<AlignName, 5> kVertical = {{{"top", xl::kTop},
                                                 {"", xl::kBottom},
                                                 {"center", xl::kCenter},
                                                 {"justify", xl::kJustify},
                                                 {"distributed", xl::kDistributed}}};

}  // namespace

std::string_view border_style_name(const BorderLine& line) {
  if (line.line_style == xl::kNone) return "none";
  // The dashed styles have two strengths only, so a thick dash takes the medium name and a
  // hairline dash the thin one.
  const bool heavy = line.weight == xl::kMedium || line.weight == xl::kThick;
  switch (line.line_style) {
    case xl::kContinuous:
      return line.weight == xl::kHairline ? "hair"
             : line.weight == xl::kMedium ? "medium"
             : line.weight == xl::kThick  ? "thick"
                                          : "thin";
    case xl::kDash:
      return heavy ? "mediumDashed" : "dashed";
    // Dots have one name whatever the weight: a medium dotted line reads back as a thin one.
    case xl::kDot:
      return "dotted";
    case xl::kDouble:
      return "double";
    case xl::kDashDot:
      return heavy ? "mediumDashDot" : "dashDot";
    case xl::kDashDotDot:
      return heavy ? "mediumDashDotDot" : "dashDotDot";
    case 13:
      return "slantDashDot";
    default:
      return "thin";
  }
}

std::uint8_t border_style_number(const BorderLine& line) {
  const auto name = border_style_name(line);
  // The index is the number written, so the table's order must stay: a medium kDash is
  // "mediumDashed", found at 8.
  for (std::size_t n = 0; n < kBorders.size(); ++n)
    if (kBorders[n].name == name) return static_cast<std::uint8_t>(n);
  return 1;  // thin, as border_style_name takes a style it does not know
}

// The colour stays empty, since a name says nothing of it; an unknown name gives the default line.
BorderLine border_from_name(std::string_view name) {
  for (const auto& b : kBorders)
    if (b.name == name) return BorderLine{b.line_style, b.weight, std::nullopt};
  return BorderLine{};
}

std::string_view horizontal_name(int alignment) {
  for (const auto& a : kHorizontal)
    if (a.value == alignment) return a.name;
  return "";
}
std::string_view vertical_name(int alignment) {
  for (const auto& a : kVertical)
    if (a.value == alignment) return a.name;
  return "";
}
int horizontal_from_name(std::string_view name) {
  for (const auto& a : kHorizontal)
    if (a.name == name) return a.value;
  return xl::kGeneral;
}
int vertical_from_name(std::string_view name) {
  for (const auto& a : kVertical)
    if (a.name == name) return a.value;
  return xl::kBottom;
}

// Ids without a case, 0 among them, give General, so a caller cannot tell an unknown id from the
// general format.
std::string builtin_number_format(int id) {
  switch (id) {
    case 1:
      return "0";
    case 2:
      return "0.00";
    case 3:
      return "#,##0";
    case 4:
      return "#,##0.00";
    case 9:
      return "0%";
    case 10:
      return "0.00%";
    case 11:
      return "0.00E+00";
    case 12:
      return "# ?/?";
    case 13:
      return "# ?"
             "?/?"
             "?";  // split so that no trigraph is read
    case 14:
      return "mm-dd-yy";
    case 15:
      return "d-mmm-yy";
    case 16:
      return "d-mmm";
    case 17:
      return "mmm-yy";
    case 18:
      return "h:mm AM/PM";
    case 19:
      return "h:mm:ss AM/PM";
    case 20:
      return "h:mm";
    case 21:
      return "h:mm:ss";
    case 22:
      return "m/d/yy h:mm";
    case 37:
      return "#,##0 ;(#,##0)";
    case 38:
      return "#,##0 ;[Red](#,##0)";
    case 39:
      return "#,##0.00;(#,##0.00)";
    case 40:
      return "#,##0.00;[Red](#,##0.00)";
    case 45:
      return "mm:ss";
    case 46:
      return "[h]:mm:ss";
    case 47:
      return "mmss.0";
    case 48:
      return "##0.0E+0";
    case 49:
      return "@";
    default:
      return "General";
  }
}

double file_width_to_characters(double file_width) {
  const double pixels = std::floor(file_width * 7 + 0.5);
  // Both branches give 1 at 12 pixels, so there is no jump, and small widths never turn negative
  // by the subtraction. A file width of 9.140625 makes 64 whole pixels, then 59 / 7 = 8.4286,
  // returned as 8.43.
  const double characters = pixels <= 12 ? pixels / 12 : (pixels - 5) / 7;
  return std::round(characters * 100) / 100;
}

}  // namespace office::xlsx
