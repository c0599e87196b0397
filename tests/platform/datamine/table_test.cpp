#include "platform/datamine/table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/temp_drives.h"

namespace platform::dm {
namespace {

TEST(DatamineTable, WritesAndReadsBackFieldsAndValues) {
  testing_support::TempDrives drives;
  Table table;
  const auto bhid = table.add_field({"bhid", FieldType::Alpha, 8});
  const auto au = table.add_field({"AU", FieldType::Numeric, 0});
  for (int i = 0; i < 3; ++i) table.add_row();
  table.set_text(bhid, 0, "DH1");
  table.set_text(bhid, 1, "DH2 trailing   ");
  table.set_number(au, 0, 1.25);
  table.set_number(au, 2, -3);

  const auto path = base::resolve("C:\\x.dm");
  write_table_file(path, table);
  const auto back = read_table_file(path);

  ASSERT_EQ(back.field_count(), 2u);
  EXPECT_EQ(back.field(0).name, "BHID");
  EXPECT_EQ(back.field(0).width, 8);
  ASSERT_EQ(back.rows(), 3u);
  EXPECT_EQ(back.text(0, 1), "DH2 trai");  // cut to the field's width
  EXPECT_EQ(back.text(0, 2), "");
  EXPECT_EQ(back.number(1, 0), 1.25);
  EXPECT_TRUE(is_absent(back.number(1, 1)));  // a new record's number is absent
  EXPECT_EQ(back.number(1, 2), -3);
  // Nothing but the file is left: no scratch file, no lock file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST(DatamineTable, RefusesAFileOfAnotherFormatOrCutShort) {
  testing_support::TempDrives drives;
  drives.write("C:\\text.dm", "not a table");
  EXPECT_THROW(read_table_file(base::resolve("C:\\text.dm")), std::runtime_error);

  Table table;
  table.add_field({"X", FieldType::Numeric, 0});
  table.resize(10);
  write_table_file(base::resolve("C:\\cut.dm"), table);
  const auto whole = drives.read("C:\\cut.dm");
  drives.write("C:\\cut.dm", whole.substr(0, whole.size() - 4));
  EXPECT_THROW(read_table_file(base::resolve("C:\\cut.dm")), std::runtime_error);
  auto huge = whole;
  huge[19] = '\x7f';  // the top byte of the record count
  drives.write("C:\\cut.dm", huge);
  EXPECT_THROW(read_table_file(base::resolve("C:\\cut.dm")), std::runtime_error);
}

// A table sized for values written next leaves only the fields listed to the caller: the others
// still take their defaults, also after the table shrank and grew again.
TEST(DatamineTable, SizedForOverwriteGivesTheFieldsNotListedTheirDefaults) {
  Table table;
  table.add_field({"AU", FieldType::Numeric, 0});
  Field zone{"ZONE", FieldType::Alpha, 4};
  zone.default_text = "W";
  table.add_field(zone);
  Field density{"DENSITY", FieldType::Numeric, 0};
  density.default_number = 2.7;
  table.add_field(density);
  for (const std::size_t rows : {3u, 1u, 4u}) {
    table.resize_for_overwrite(rows, {0});
    ASSERT_EQ(table.rows(), rows);
    ASSERT_EQ(table.numbers(0).size(), rows);
    for (std::size_t r = 0; r < rows; ++r) {
      EXPECT_EQ(table.padded_text(1, r), "W   ") << rows << " records, record " << r;
      EXPECT_EQ(table.number(2, r), 2.7) << rows << " records, record " << r;
    }
  }
}

TEST(DatamineTable, FormatsNumbersInTheirShortestForm) {
  const std::pair<double, const char*> cases[] = {
      {12, "12"},         {0.5, "0.5"},        {-0.25, "-0.25"},    {2712345.67, "2712345.67"},
      {0.1 + 0.2, "0.3"}, {1.5e-7, "1.5E-07"}, {kAbsent, "-1E+30"}, {-0.0, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(format_number(value), text) << value;
}

// The text output of every command has always been printf's "%.15G": the same bytes for the borders
// of its forms (fixed from 10^-4 up to 10^15, where the E form takes over; a rounding that carries
// into the next power of ten; halves; 16 and 17 digit values that 15 digits round), and for a
// 200,000 values spread over every magnitude, sign and number of digits.
TEST(DatamineTable, FormatsNumbersAsPrintfsFifteenSignificantDigits) {
  const auto printf_text = [](double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15G", value);
    return std::string(text);
  };
  std::vector<double> values{1e-4,
                             9.99999999999999e-5,
                             0.000099999999999999999,
                             1e-5,
                             1e15,
                             999999999999999.0,
                             999999999999999.4,
                             999999999999999.6,
                             99999999999999.95,
                             1e14 + 0.5,
                             123456789012345.6,
                             0.1 + 0.2,
                             1.0 / 3,
                             2.0 / 3,
                             -2.0 / 3,
                             0.5,
                             2.5,
                             1.25e-10,
                             1e100,
                             -1e-100,
                             1.7976931348623157e308,
                             4.9e-324,
                             2.2250738585072014e-308,
                             -1e30,
                             1e30,
                             -0.99998e30,
                             0.30000000000000004,
                             1234567.8901234567,
                             12.345678901234565,
                             0.000123456789012345678};
  std::mt19937_64 random(20251217);
  std::uniform_int_distribution<int> exponent(-30, 30), digits(1, 17);
  std::uniform_int_distribution<long long> mantissa(1, 99999999999999999LL);
  for (int i = 0; i < 200000; ++i) {
    // Values of few digits at every scale as much as values of many: a whole mantissa cut to its
    // leading `digits` digits, then scaled.
    const auto n = digits(random);
    long long m = mantissa(random);
    while (m >= 1 && std::to_string(m).size() > static_cast<std::size_t>(n)) m /= 10;
    const double value = static_cast<double>(m) * std::pow(10.0, exponent(random));
    values.push_back(i % 2 ? -value : value);
  }
  for (std::uint64_t bits = 0; bits < 20000; ++bits) {  // raw bit patterns, subnormals to huge
    const std::uint64_t pattern = random();
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
  }
  std::size_t differing = 0;
  for (const double value : values) {
    if (is_absent(value)) continue;  // written "-1E+30" whatever its digits, as the case above shows
    if (format_number(value) != printf_text(value) && ++differing <= 10)
      ADD_FAILURE() << std::hexfloat << value << std::defaultfloat << ": " << format_number(value)
                    << " where printf gives " << printf_text(value);
  }
  EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace platform::dm
