#include "platform/datamine/table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/decimal_digits.h"
#include "base/text_rules.h"
#include "platform/datamine/field_name_rule.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

void check_field_limits(const Field& field) {
  if (const auto fault = field_name_fault(field.name))
    throw FieldLimitExceeded("field name \"" + shown_field_name(field.name) +
                             "\" cannot name a Datamine field: " + *fault);
  // A text of width 0 holds nothing: no command could give it a value.
  if (field.type == FieldType::Alpha &&
      (field.width < 1 || static_cast<std::size_t>(field.width) > kMaxTextWidth))
    throw FieldLimitExceeded("field " + shown_field_name(field.name) + ": text width " +
                             std::to_string(field.width) + " is outside 1 to " +
                             std::to_string(kMaxTextWidth));
}

namespace {

template <std::size_t Width>
void gather_fixed(char* to, const char* from, const std::size_t* rows, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) std::memcpy(to + k * Width, from + rows[k] * Width, Width);
}

// Appends values [first, first + count) of `from` to `to`, grown unfilled and copied in one piece.
template <typename Values>
void append_copy(Values& to, const Values& from, std::size_t first, std::size_t count) {
  const auto had = to.size();
  to.resize(had + count);
  if (count > 0)
    std::memcpy(to.data() + had, from.data() + first, count * sizeof(typename Values::value_type));
}

}  // namespace

void gather_values(char* to, const char* from, const std::size_t* rows, std::size_t n, std::size_t width) {
  switch (width) {
    case 1:
      return gather_fixed<1>(to, from, rows, n);
    case 2:
      return gather_fixed<2>(to, from, rows, n);
    case 4:
      return gather_fixed<4>(to, from, rows, n);
    case 8:
      return gather_fixed<8>(to, from, rows, n);
    case 12:
      return gather_fixed<12>(to, from, rows, n);
    case 16:
      return gather_fixed<16>(to, from, rows, n);
    default:
      for (std::size_t k = 0; k < n; ++k) std::memcpy(to + k * width, from + rows[k] * width, width);
  }
}

void copy_value_bytes(char* to, const char* from, std::size_t width) {
  const std::size_t first = 0;
  gather_values(to, from, &first, 1, width);
}

Table::Table(const std::vector<Field>& fields) {
  columns_.reserve(fields.size());
  for (const auto& field : fields) add_field(field);
}

std::vector<Field> Table::fields() const {
  std::vector<Field> out;
  out.reserve(columns_.size());
  for (const auto& c : columns_) out.push_back(c.field);
  return out;
}

int Table::find(std::string_view name) const {
  for (std::size_t f = 0; f < columns_.size(); ++f)
    if (base::iequals(columns_[f].field.name, name)) return static_cast<int>(f);
  return -1;
}

std::size_t Table::add_field(Field field) {
  field.name = base::to_upper(field.name);
  if (field.type == FieldType::Numeric) field.width = 0;
  check_field_limits(field);
  if (field.default_text.size() > static_cast<std::size_t>(field.width))
    field.default_text.resize(field.width);
  Column column(std::move(field));
  column.fill_defaults(0, rows_);
  columns_.push_back(std::move(column));
  return columns_.size() - 1;
}

void Table::remove_field(std::size_t f) {
  columns_.erase(columns_.begin() + static_cast<std::ptrdiff_t>(f));
}

void Table::rename_field(std::size_t f, std::string name) {
  Field renamed = columns_[f].field;
  renamed.name = base::to_upper(name);
  check_field_limits(renamed);
  columns_[f].field = std::move(renamed);
}

std::string_view Table::text(std::size_t f, std::size_t row) const {
  const auto padded = padded_text(f, row);
  auto end = padded.size();
  while (end > 0 && padded[end - 1] == ' ') --end;
  return padded.substr(0, end);
}

void Table::set_text(std::size_t f, std::size_t row, std::string_view value) {
  const auto width = static_cast<std::size_t>(columns_[f].field.width);
  char* at = columns_[f].bytes.data() + row * width;
  const auto n = std::min(width, value.size());
  if (n > 0) std::memmove(at, value.data(), n);
  std::memset(at + n, ' ', width - n);
}

// A text's blanks after its end are blanks in the copy too: the padded bytes are copied as they are
// (cut to this field's width), which is what setting the trimmed text would store.
void Table::copy_value(std::size_t f, std::size_t row, const Table& from, std::size_t from_field,
                       std::size_t from_row) {
  if (is_numeric(f)) {
    set_number(f, row, from.number(from_field, from_row));
    return;
  }
  const auto source = from.padded_text(from_field, from_row);
  const auto width = static_cast<std::size_t>(columns_[f].field.width);
  char* at = columns_[f].bytes.data() + row * width;
  const auto n = std::min(width, source.size());
  std::memmove(at, source.data(), n);
  std::memset(at + n, ' ', width - n);
}

std::string Table::value_text(std::size_t f, std::size_t row) const {
  return is_numeric(f) ? format_number(number(f, row)) : std::string(text(f, row));
}

std::size_t Table::add_row() {
  resize(rows_ + 1);
  return rows_ - 1;
}

void Table::Column::fill_defaults(std::size_t from, std::size_t to) {
  if (field.type == FieldType::Numeric) {
    numbers.resize(to, field.default_number);
    return;
  }
  const auto width = static_cast<std::size_t>(field.width);
  bytes.resize(to * width, ' ');
  if (field.default_text.empty()) return;
  for (auto r = from; r < to; ++r)
    std::memcpy(bytes.data() + r * width, field.default_text.data(), field.default_text.size());
}

void Table::Column::resize_unfilled(std::size_t to) {
  if (field.type == FieldType::Numeric)
    numbers.resize(to);
  else
    bytes.resize(to * static_cast<std::size_t>(field.width));
}

void Table::resize(std::size_t rows) {
  resize_for_overwrite(rows, {});
}

void Table::resize_for_overwrite(std::size_t rows, const std::vector<std::size_t>& written) {
  for (std::size_t f = 0; f < columns_.size(); ++f) {
    auto& c = columns_[f];
    if (rows < rows_ || std::find(written.begin(), written.end(), f) != written.end())
      c.resize_unfilled(rows);
    else
      c.fill_defaults(rows_, rows);
  }
  rows_ = rows;
}

void Table::resize_for_overwrite(std::size_t rows) {
  for (auto& c : columns_) c.resize_unfilled(rows);
  rows_ = rows;
}

void Table::reserve(std::size_t rows) {
  for (auto& c : columns_) {
    if (c.field.type == FieldType::Numeric)
      c.numbers.reserve(rows);
    else
      c.bytes.reserve(rows * static_cast<std::size_t>(c.field.width));
  }
}

bool one_run(const std::vector<std::size_t>& rows) {
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i] != rows[0] + i) return false;
  return true;
}

// Appended values are constructed in place from their sources: no default is written first.
void Table::append_rows(const Table& from, const std::vector<std::size_t>& rows) {
  if (&from == this) return append_rows(Table(from), rows);  // the values would move under the copy
  if (!rows.empty() && one_run(rows)) return append_range(from, rows.front(), rows.size());
  for (std::size_t f = 0; f < columns_.size(); ++f) {
    auto& to = columns_[f];
    const auto& source = from.columns_[f];
    if (to.field.type == FieldType::Numeric) {
      to.numbers.reserve(rows_ + rows.size());
      for (const auto r : rows) to.numbers.push_back(source.numbers[r]);
      continue;
    }
    // A text column grows by all the new bytes at once (left unwritten by the column's allocator),
    // which the values then fill.
    const auto width = static_cast<std::size_t>(to.field.width);
    to.bytes.resize((rows_ + rows.size()) * width);
    gather_values(to.bytes.data() + rows_ * width, source.bytes.data(), rows.data(), rows.size(), width);
  }
  rows_ += rows.size();
}

void Table::append_range(const Table& from, std::size_t first, std::size_t count) {
  if (&from == this) return append_range(Table(from), first, count);
  for (std::size_t f = 0; f < columns_.size(); ++f) columns_[f].append_values(from.columns_[f], first, count);
  rows_ += count;
}

Table::Column::Column(const Column& other) : field(other.field) {
  append_copy(numbers, other.numbers, 0, other.numbers.size());
  append_copy(bytes, other.bytes, 0, other.bytes.size());
}

Table::Column& Table::Column::operator=(const Column& other) {
  if (this == &other) return *this;
  field = other.field;
  numbers.clear();
  bytes.clear();
  append_copy(numbers, other.numbers, 0, other.numbers.size());
  append_copy(bytes, other.bytes, 0, other.bytes.size());
  return *this;
}

void Table::Column::append_values(const Column& from, std::size_t first, std::size_t count) {
  if (field.type == FieldType::Numeric) return append_copy(numbers, from.numbers, first, count);
  const auto width = static_cast<std::size_t>(field.width);
  append_copy(bytes, from.bytes, first * width, count * width);
}

Table Table::pick_rows(const std::vector<std::size_t>& rows) const {
  Table out = empty_copy();
  out.append_rows(*this, rows);
  return out;
}

Table Table::empty_copy() const {
  Table out;
  for (const auto& c : columns_) out.add_field(c.field);
  return out;
}

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

// Most numbers a file holds have a few decimals (depths, grades, coordinates as surveyed): the fewest
// decimals that read back as the value, found by scaling, written in fixed form into `buffer`; 0
// for a value of more than six decimals or outside 10^-4 to 10^9. A decimal of at most 15 digits
// that reads back as a double is that double rounded to 15 digits (the double lies within half a
// binary step of it, well inside half a unit of its 15th digit): what "%.15G" writes.
std::size_t format_few_decimals(double value, char* buffer) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-4 && magnitude < 1e9)) return 0;
  for (int decimals = 1; decimals <= 6; ++decimals) {
    const double whole = std::nearbyint(magnitude * kPowersOfTen[decimals]);
    if (whole / kPowersOfTen[decimals] != magnitude) continue;
    char digits[24];
    const auto count = static_cast<int>(
        std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole)).ptr - digits);
    char* out = buffer;
    if (value < 0) *out++ = '-';
    if (count > decimals) {
      out = std::copy(digits, digits + count - decimals, out);
      *out++ = '.';
      out = std::copy(digits + count - decimals, digits + count, out);
    } else {
      *out++ = '0';
      *out++ = '.';
      out = std::copy(digits, digits + count, std::fill_n(out, decimals - count, '0'));
    }
    return static_cast<std::size_t>(out - buffer);
  }
  return 0;
}

}  // namespace

std::size_t format_number(double value, char* buffer) {
  if (is_absent(value)) {
    std::memcpy(buffer, "-1E+30", 6);
    return 6;
  }
  if (value == 0) {  // also -0
    buffer[0] = '0';
    return 1;
  }
  // As printf's "%.15G": 15 significant digits, trailing zeros dropped, E with a signed exponent of
  // at least two digits from 10^15 on and below 10^-4. A whole number below 10^15 is its digits.
  if (std::fabs(value) < 1e15 && value == std::trunc(value))
    return static_cast<std::size_t>(std::to_chars(buffer, buffer + 32, static_cast<long long>(value)).ptr -
                                    buffer);
  // Infinities, NaN, and values below the normal range, whose few binary digits leave the shortest
  // text no rounding of the value to 15 digits: printf's way, as it is.
  if (!std::isfinite(value) || std::fabs(value) < std::numeric_limits<double>::min()) {
    const auto result = std::to_chars(buffer, buffer + 32, value, std::chars_format::general, 15);
    for (char* c = buffer; c < result.ptr; ++c)
      if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    return static_cast<std::size_t>(result.ptr - buffer);
  }
  if (const auto written = format_few_decimals(value, buffer)) return written;
  // The digits rounded to 15 (base/decimal_digits.h finds them without a text or the heap).
  auto digits = base::decimal_digits(value, 15);
  while (digits.count > 1 && digits.digit[digits.count - 1] == '0') --digits.count;
  const char* first = digits.digit;
  const char* last = digits.digit + digits.count;
  char* out = buffer;
  if (value < 0) *out++ = '-';
  if (digits.exponent < -4 || digits.exponent >= 15) {
    *out++ = *first;
    if (digits.count > 1) {
      *out++ = '.';
      out = std::copy(first + 1, last, out);
    }
    *out++ = 'E';
    *out++ = digits.exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(digits.exponent);
    if (magnitude < 10) *out++ = '0';
    out = std::to_chars(out, out + 4, magnitude).ptr;
  } else if (digits.exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    out = std::copy(first, last, std::fill_n(out, -digits.exponent - 1, '0'));
  } else {
    const int whole = digits.exponent + 1;
    if (digits.count <= whole) {
      out = std::fill_n(std::copy(first, last, out), whole - digits.count, '0');
    } else {
      out = std::copy(first, first + whole, out);
      *out++ = '.';
      out = std::copy(first + whole, last, out);
    }
  }
  return static_cast<std::size_t>(out - buffer);
}

std::string format_number(double value) {
  char buffer[40];
  return std::string(buffer, format_number(value, buffer));
}

Table read_table_file(const std::filesystem::path& path) {
  return TableFileReader(path).read_all();
}

void write_table_file(const std::filesystem::path& path, const Table& table) {
  TableFileWriter writer(path, table.fields());
  writer.append(table);
  writer.commit();
}

void write_text_file(const std::filesystem::path& path, std::string_view content) {
  base::AtomicFile file(path);
  file.write(content.data(), content.size());
  file.commit();
}

}  // namespace platform::dm
