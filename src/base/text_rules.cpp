#include "base/text_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/decimal_digits.h"
#include "base/errors.h"

namespace base {
namespace {

// Significant digits and the magnitude from which a number is written with an exponent.
struct Digits {
  int significant;
  int max_fixed_exponent;  // decimal exponents above this take the E form
};

Digits digits_of(Precision precision) {
  switch (precision) {
    case Precision::Single:
      return {7, 6};
    case Precision::Double:
      return {15, 14};
    case Precision::Integer:
      break;
  }
  return {15, 14};
}

// Blanks and tabs off both ends, as trim() but without a copy.
std::string_view trimmed(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

// Smallest decimal exponent still written in fixed form: 0.0001 is ".0001", 0.00001 is "1E-05".
constexpr int kMinFixedExponent = -4;

// Writes the text of a number (as number_text gives it) into `out`, at most 32 characters, and
// returns its end. Everything happens in the caller's buffer: a file of a million rows formats tens
// of millions of numbers.
char* write_number(char* out, double value, Precision precision) {
  if (std::isnan(value)) return std::copy_n("NaN", 3, out);
  // An infinite value has no digits, and a single-precision number holds at most FLT_MAX: the
  // runtime reports both as an overflow rather than writing a wrong number.
  if (std::isinf(value) ||
      (precision == Precision::Single && std::fabs(value) > std::numeric_limits<float>::max()))
    raise_error(err::kOverflow);
  if (precision == Precision::Single) value = static_cast<float>(value);
  if (value == 0) {  // also -0 and a single-precision value too small to hold
    *out = '0';
    return out + 1;
  }
  if (precision == Precision::Integer && std::fabs(value) < 1e15)
    return std::to_chars(out, out + 32, value, std::chars_format::fixed, 0).ptr;
  const Digits d = digits_of(precision);
  // Whole numbers that fit the precision's digits are written as they are: coordinates, counts, 0.
  const double fixed_limit = precision == Precision::Single ? 1e7 : 1e15;
  if (std::fabs(value) < fixed_limit && value == std::trunc(value))
    return std::to_chars(out, out + 32, static_cast<long long>(value)).ptr;
  DecimalDigits digits = decimal_digits(value, d.significant);
  while (digits.count > 1 && digits.digit[digits.count - 1] == '0') --digits.count;
  const char* first = digits.digit;
  const char* last = digits.digit + digits.count;
  if (value < 0) *out++ = '-';
  if (digits.exponent > d.max_fixed_exponent || digits.exponent < kMinFixedExponent) {
    *out++ = *first;
    if (digits.count > 1) {
      *out++ = '.';
      out = std::copy(first + 1, last, out);
    }
    *out++ = 'E';
    *out++ = digits.exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(digits.exponent);
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + 4, magnitude).ptr;
  }
  if (digits.exponent < 0) {
    *out++ = '.';
    out = std::fill_n(out, -digits.exponent - 1, '0');
    return std::copy(first, last, out);
  }
  const int whole = digits.exponent + 1;
  if (digits.count <= whole) return std::fill_n(std::copy(first, last, out), whole - digits.count, '0');
  out = std::copy(first, first + whole, out);
  *out++ = '.';
  return std::copy(first + whole, last, out);
}

}  // namespace

std::string number_text(double value, Precision precision) {
  char text[40];
  return std::string(text, write_number(text, value, precision));
}

std::string grouped_count(std::size_t count) {
  const std::string digits = std::to_string(count);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string plain_number_text(double value, Precision precision) {
  std::string text = number_text(value, precision);
  const size_t sign = text.starts_with('-') ? 1 : 0;
  if (text.size() > sign && text[sign] == '.') text.insert(sign, "0");
  return text;
}

namespace {

// The label text of a number, written in `text`.
std::string_view write_label(char (&text)[40], double value, Precision precision) {
  text[0] = ' ';
  const char* end = write_number(text + 1, value, precision);
  const char* begin = text[1] == '-' ? text + 1 : text;
  return {begin, static_cast<size_t>(end - begin)};
}

}  // namespace

std::string label_text(double value, Precision precision) {
  char text[40];
  return std::string(write_label(text, value, precision));
}

void append_label_text(std::string& out, double value, Precision precision) {
  char text[40];
  out += write_label(text, value, precision);
}

std::string print_text(const std::vector<PrintItem>& items, int& column) {
  std::string out;
  bool ends_with_separator = false;
  for (const auto& item : items) {
    const auto& v = item.value();
    ends_with_separator = std::holds_alternative<PrintSep>(v);
    if (const auto* sep = std::get_if<PrintSep>(&v)) {
      if (*sep == PrintSep::NextZone) {
        const int next = (column / kPrintZoneWidth + 1) * kPrintZoneWidth;
        out += std::string(static_cast<size_t>(next - column), ' ');
        column = next;
      }
      continue;
    }
    std::string piece;
    if (const auto* text = std::get_if<std::string>(&v)) {
      piece = *text;
    } else {
      const auto& number = std::get<PrintNumber>(v);
      piece = label_text(number.value, number.precision) + " ";
    }
    out += piece;
    column += static_cast<int>(piece.size());
  }
  if (!ends_with_separator) {
    out += "\r\n";
    column = 0;
  }
  return out;
}

std::string write_text(const std::vector<PrintItem>& items) {
  std::string out;
  bool first = true;
  for (const auto& item : items) {
    const auto& v = item.value();
    if (std::holds_alternative<PrintSep>(v)) continue;
    if (!first) out += ",";
    first = false;
    if (const auto* text = std::get_if<std::string>(&v)) {
      out += "\"" + *text + "\"";
    } else {
      const auto& number = std::get<PrintNumber>(v);
      out += number_text(number.value, number.precision);
    }
  }
  return out + "\r\n";
}

std::vector<std::string_view> read_item_views(std::string_view line) {
  std::vector<std::string_view> items;
  items.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1);
  size_t i = 0;
  const size_t n = line.size();
  while (true) {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < n && line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      items.push_back(line.substr(i + 1, close == std::string_view::npos ? n - i - 1 : close - i - 1));
      i = close == std::string_view::npos ? n : close + 1;
      while (i < n && line[i] != ',') ++i;  // anything after the closing quote up to the comma is dropped
    } else {
      const size_t comma = line.find(',', i);
      items.push_back(trimmed(line.substr(i, comma == std::string_view::npos ? n - i : comma - i)));
      i = comma == std::string_view::npos ? n : comma;
    }
    if (i >= n) break;
    ++i;  // past the comma; a trailing comma gives a last empty item
  }
  return items;
}

std::vector<std::string> read_items(std::string_view line) {
  const auto views = read_item_views(line);
  return std::vector<std::string>(views.begin(), views.end());
}

namespace {

// Length of the longest numeric part at the start of `text` (after `start`), 0 when there is none.
size_t numeric_length(std::string_view text, size_t start) {
  size_t i = start;
  const size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    size_t exp_digits = 0;
    while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++exp_digits;
    if (exp_digits > 0) i = j;
  }
  return i - start;
}

// Roughly where the first significant digit of an unsigned number text stands: above 0 for a
// magnitude of 1 or more ("12e5" -> 7), 0 or below for a fraction ("0.001e-2" -> -4).
long decimal_exponent(const std::string& number) {
  const size_t e = number.find('e');
  const std::string mantissa = number.substr(0, e);
  const long exponent = e == std::string::npos
                            ? 0
                            : std::clamp(std::strtol(number.c_str() + e + 1, nullptr, 10), -100000L, 100000L);
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string::npos) return 0;  // no significant digit: zero
  const long position =
      first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
  return position + exponent;
}

// The value of an unsigned numeric part whose digits make a whole number of at most 2^53 and whose
// power of ten lies within 22 either way ("12.5", ".0625", "2.5E-05"): one exact multiplication or
// division gives the nearest double, as the full conversion does. Nothing for any other text.
std::optional<double> small_decimal(std::string_view text) {
  constexpr std::uint64_t kExactWhole = std::uint64_t{1} << 53;
  constexpr int kExactPower = 22;
  std::uint64_t whole = 0;
  int power = 0;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto digit = [&](std::size_t at) { return at < n && text[at] >= '0' && text[at] <= '9'; };
  for (; digit(i); ++i) {
    whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (whole > kExactWhole) return std::nullopt;
  }
  if (i < n && text[i] == '.')
    for (++i; digit(i); ++i, --power) {
      whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
      if (whole > kExactWhole) return std::nullopt;
    }
  if (i < n) {  // the exponent: numeric_length leaves it only with its digits
    ++i;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    int exponent = 0;
    for (; digit(i); ++i) {
      exponent = exponent * 10 + (text[i] - '0');
      if (exponent > 2 * kExactPower) return std::nullopt;
    }
    power += negative ? -exponent : exponent;
  }
  if (power < -kExactPower || power > kExactPower) return std::nullopt;
  return scaled_decimal(static_cast<long long>(whole), power);
}

// The value of a numeric part found by numeric_length; independent of the locale. A value beyond
// the range of double precision raises "Overflow" (6).
double to_double(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) negative = text[0] == '-', text.remove_prefix(1);
  if (const auto value = small_decimal(text)) return negative ? -*value : *value;
  // from_chars wants a digit before the point (".5" is read as "0.5") and "e" before the exponent
  // ("2D3" as "2e3"). The number is put together on the stack: files of a million rows read tens of
  // millions of numbers.
  char buffer[64];
  std::string longer;
  const std::size_t size = text.size() + (!text.empty() && text[0] == '.' ? 1 : 0);
  char* number = buffer;
  if (size > sizeof buffer) {
    longer.resize(size);
    number = longer.data();
  }
  char* to = number;
  if (size > text.size()) *to++ = '0';
  for (const char c : text) *to++ = c == 'd' || c == 'D' ? 'e' : c;
  double value = 0;
  const auto result = std::from_chars(number, number + size, value);
  // Beyond the range of a double: a huge number is an overflow, a tiny one is 0.
  if (result.ec == std::errc::result_out_of_range && decimal_exponent(std::string(number, size)) > 0)
    raise_error(err::kOverflow);
  return negative ? -value : value;
}

}  // namespace

double numeric_prefix(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  const size_t len = numeric_length(text, start);
  return len == 0 ? 0.0 : to_double(text.substr(start, len));
}

std::optional<double> parse_number(std::string_view text) {
  const std::string_view t = trimmed(text);
  const size_t len = numeric_length(t, 0);
  if (len == 0 || len != t.size()) return std::nullopt;
  return to_double(t);
}

namespace {

template <typename Int>
Int to_integer(double value) {
  const double rounded = std::nearbyint(value);  // the default rounding mode rounds half to even
  if (std::isnan(value) || rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Int>::max()))
    raise_error(err::kOverflow);
  return static_cast<Int>(rounded);
}

double number_or_mismatch(std::string_view text) {
  const auto value = parse_number(text);
  if (!value) raise_error(err::kTypeMismatch);
  return *value;
}

}  // namespace

double round_decimals(double value, int decimals, Precision precision) {
  if (!std::isfinite(value) || value == 0) return value;
  const int significant = digits_of(precision).significant;
  if (const auto whole = scaled_rounding(std::fabs(value), decimals, significant)) {
    const double magnitude = scaled_decimal(*whole, -decimals);
    return value < 0 ? -magnitude : magnitude;
  }
  const DecimalDigits d = decimal_digits(value, significant);
  // digit i stands for 10^(exponent - i); the last kept digit stands for 10^-decimals.
  const int last = d.exponent + decimals;
  double magnitude = 0;
  if (last >= significant - 1) {
    magnitude = scaled_decimal(leading_whole(d, d.count), d.exponent - d.count + 1);
  } else if (last < -1) {
    return 0;
  } else {
    long long whole = leading_whole(d, last + 1);
    const char next = d.digit[last + 1];
    bool up = next > '5';
    if (next == '5') {
      bool beyond_half = false;
      for (int i = last + 2; i < d.count; ++i) beyond_half = beyond_half || d.digit[i] != '0';
      up = beyond_half || whole % 2 == 1;
    }
    magnitude = scaled_decimal(whole + (up ? 1 : 0), -decimals);
  }
  return value < 0 ? -magnitude : magnitude;
}

std::int16_t to_int16(double value) {
  return to_integer<std::int16_t>(value);
}
std::int32_t to_int32(double value) {
  return to_integer<std::int32_t>(value);
}
std::int16_t text_to_int16(std::string_view text) {
  return to_int16(number_or_mismatch(text));
}
std::int32_t text_to_int32(std::string_view text) {
  return to_int32(number_or_mismatch(text));
}

std::string trim(std::string_view text) {
  return std::string(trimmed(text));
}

std::string to_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string to_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace base
