#pragma once
// The text conventions of the workbench's settings files, logs, labels and command texts:
// how numbers become text, how the print statement lays out items, how items are read back,
// the numeric-prefix rule and conversion to 16- and 32-bit integers. "." is always the decimal
// separator, whatever the locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace base {

// The precision a number was held in: whole numbers print exactly, single precision with at most
// 7 significant digits, double precision with at most 15.
enum class Precision { Integer, Single, Double };

// A number as text in its shortest form, without a leading blank: "25.5", ".5", "-.5", "1E+15".
// An infinite value, or one beyond the range of single precision, raises "Overflow" (6).
std::string number_text(double value, Precision precision);
inline std::string number_text(int value) {
  return number_text(value, Precision::Integer);
}
inline std::string number_text(long value) {
  return number_text(static_cast<double>(value), Precision::Integer);
}
inline std::string number_text(float value) {
  return number_text(value, Precision::Single);
}
inline std::string number_text(double value) {
  return number_text(value, Precision::Double);
}

// A number as labels show it and as many command texts carry it: a leading blank in place of a
// plus sign (" 5", " .5", "-12.5").
std::string label_text(double value, Precision precision);
inline std::string label_text(int value) {
  return label_text(value, Precision::Integer);
}
inline std::string label_text(long value) {
  return label_text(static_cast<double>(value), Precision::Integer);
}
inline std::string label_text(float value) {
  return label_text(value, Precision::Single);
}
inline std::string label_text(double value) {
  return label_text(value, Precision::Double);
}
// label_text() added at the end of `out`: rows of many numbers are made without a text for each.
void append_label_text(std::string& out, double value, Precision precision);

// The plain form that text boxes receive where a zero stands before the point of a fraction:
// "0.5", "-0.25", "25.5" (otherwise as number_text).
std::string plain_number_text(double value, Precision precision);

// A count as messages give it to the person, its digits grouped in threes: "1,933".
std::string grouped_count(std::size_t count);

// One item of a print statement: a text, a number with its precision, or a separator.
enum class PrintSep { Join /* ";" */, NextZone /* "," */ };
struct PrintNumber {
  double value;
  Precision precision;
};
class PrintItem {
 public:
  PrintItem(const char* text) : item_(std::string(text)) {}
  PrintItem(std::string text) : item_(std::move(text)) {}
  PrintItem(std::string_view text) : item_(std::string(text)) {}
  PrintItem(int value) : item_(PrintNumber{static_cast<double>(value), Precision::Integer}) {}
  PrintItem(long value) : item_(PrintNumber{static_cast<double>(value), Precision::Integer}) {}
  PrintItem(short value) : item_(PrintNumber{static_cast<double>(value), Precision::Integer}) {}
  PrintItem(float value) : item_(PrintNumber{value, Precision::Single}) {}
  PrintItem(double value) : item_(PrintNumber{value, Precision::Double}) {}
  PrintItem(PrintNumber number) : item_(number) {}
  PrintItem(PrintSep sep) : item_(sep) {}
  const std::variant<std::string, PrintNumber, PrintSep>& value() const { return item_; }

 private:
  std::variant<std::string, PrintNumber, PrintSep> item_;
};
inline constexpr PrintSep join = PrintSep::Join;           // ";" between items: nothing between them
inline constexpr PrintSep next_zone = PrintSep::NextZone;  // "," between items: on to the next print zone
inline constexpr int kPrintZoneWidth = 14;

// Lays out one print statement starting at `column` (0 for a new line): texts as they are, numbers
// between a leading blank (or their minus sign) and one trailing blank, ";" joining, "," moving on to
// the next 14-column zone. The result ends with "\r\n" unless the last item is a separator;
// `column` is left where the next print statement goes on.
std::string print_text(const std::vector<PrintItem>& items, int& column);

// One write statement: texts in double quotes, numbers without blanks, separated by commas, "\r\n".
std::string write_text(const std::vector<PrintItem>& items);

// The item reader: items end at a comma or the line end; blanks around an item are dropped; a
// double-quoted item keeps its commas (and loses its quotes). An empty line is one empty item.
std::vector<std::string> read_items(std::string_view line);
// The same items as views into `line`, for readers of many lines that keep few of their items.
std::vector<std::string_view> read_item_views(std::string_view line);

// The numeric-prefix rule: the value of the longest leading numeric part of a text (blanks before it
// skipped), 0 when there is none: "12.5abc" -> 12.5, "abc" -> 0, " -3e2x" -> -300. A number beyond
// double precision ("1e400") raises "Overflow" (6).
double numeric_prefix(std::string_view text);

// The value of a text that is wholly a number (blanks around it allowed), or nothing.
std::optional<double> parse_number(std::string_view text);

// Rounding to `decimals` places (0 or more) on the decimal value of the number as held in `precision`
// (15 significant digits for double, 7 for single), halves to even: 0.0000125 to 6 places is
// 0.000012, 2.675 to 2 places is 2.68 (the decimal 2.675, not the binary value just below it).
double round_decimals(double value, int decimals, Precision precision = Precision::Double);

// Conversion to 16- and 32-bit integers: round half to even (2.5 -> 2, 3.5 -> 4), and the
// "Overflow" error (6) when the result does not fit.
std::int16_t to_int16(double value);
std::int32_t to_int32(double value);
// A text converted the same way; "Type mismatch" (13) when the text is not a number.
std::int16_t text_to_int16(std::string_view text);
std::int32_t text_to_int32(std::string_view text);

// Text helpers the settings and command texts rely on.
std::string trim(std::string_view text);  // blanks and tabs off both ends
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);
bool iequals(std::string_view a, std::string_view b);  // equal without regard to case

}  // namespace base
