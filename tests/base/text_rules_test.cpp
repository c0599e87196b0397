#include "base/text_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>

#include "base/decimal_digits.h"
#include "base/errors.h"

using namespace base;

namespace {

struct NumberCase {
  double value;
  Precision precision;
  const char* text;   // number_text: commands, the trimmed form
  const char* label;  // label_text: labels, message texts, the blank-led form
  const char* plain;  // plain_number_text: text boxes that take a zero before the point
};

TEST(TextRules, NumbersBecomeTextInTheirShortestForm) {
  const NumberCase cases[] = {
      {25.5, Precision::Double, "25.5", " 25.5", "25.5"},
      {0.5, Precision::Double, ".5", " .5", "0.5"},
      {-0.5, Precision::Double, "-.5", "-.5", "-0.5"},
      {-12.5, Precision::Double, "-12.5", "-12.5", "-12.5"},
      {-0.25, Precision::Double, "-.25", "-.25", "-0.25"},
      {0, Precision::Double, "0", " 0", "0"},
      {-0.0, Precision::Double, "0", " 0", "0"},
      {-0.0, Precision::Integer, "0", " 0", "0"},
      {5, Precision::Integer, "5", " 5", "5"},
      {11, Precision::Integer, "11", " 11", "11"},      // {WFVALUE= 11}
      {500, Precision::Integer, "500", " 500", "500"},  // PROPGR=FILLVOL/ 500
      {3860, Precision::Integer, "3860", " 3860", "3860"},
      {-32768, Precision::Integer, "-32768", "-32768", "-32768"},
      {100000, Precision::Integer, "100000", " 100000", "100000"},
      {1.0 / 3.0, Precision::Double, ".333333333333333", " .333333333333333", "0.333333333333333"},
      {6400.0 / 30.0, Precision::Double, "213.333333333333", " 213.333333333333", "213.333333333333"},
      {6400.0 / 5.0, Precision::Double, "1280", " 1280", "1280"},
      {0.1 + 0.2, Precision::Double, ".3", " .3", "0.3"},  // no binary noise: 15 digits only
      {0.15, Precision::Double, ".15", " .15", "0.15"},
      {1.5, Precision::Double, "1.5", " 1.5", "1.5"},
      {1.25, Precision::Double, "1.25", " 1.25", "1.25"},
      {1.0 / 3.0, Precision::Single, ".3333333", " .3333333", "0.3333333"},
      {2.0 / 3.0, Precision::Single, ".6666667", " .6666667", "0.6666667"},
      {0.1, Precision::Single, ".1", " .1", "0.1"},  // no float noise: 7 digits only
      {1, Precision::Single, "1", " 1", "1"},
      {0.5, Precision::Single, ".5", " .5", "0.5"},
      {27.55f, Precision::Single, "27.55", " 27.55", "27.55"},
      {19.774f, Precision::Single, "19.774", " 19.774", "19.774"},
      {1234567, Precision::Single, "1234567", " 1234567", "1234567"},
      {12345678, Precision::Single, "1.234568E+07", " 1.234568E+07", "1.234568E+07"},
      {123456789012345, Precision::Double, "123456789012345", " 123456789012345", "123456789012345"},
      {1e15, Precision::Double, "1E+15", " 1E+15", "1E+15"},
      {0.0001, Precision::Double, ".0001", " .0001", "0.0001"},
      {0.00001, Precision::Double, "1E-05", " 1E-05", "1E-05"},
      {-1.5e-7, Precision::Double, "-1.5E-07", "-1.5E-07", "-1.5E-07"},
      {999999, Precision::Double, "999999", " 999999", "999999"},
      {2500.25, Precision::Double, "2500.25", " 2500.25", "2500.25"},
      // Whole numbers up to the precision's digits as they are, beyond them in E form.
      {9999999, Precision::Single, "9999999", " 9999999", "9999999"},
      {10000000, Precision::Single, "1E+07", " 1E+07", "1E+07"},
      {-250, Precision::Double, "-250", "-250", "-250"},
      {999999999999999, Precision::Double, "999999999999999", " 999999999999999", "999999999999999"},
      // 0.1 + 0.7 is 0.79999999999999993 in binary (17 digits): 15 digits round it up to .8.
      {0.1 + 0.7, Precision::Double, ".8", " .8", "0.8"},
      // 1 - 2^-52 rounds up to 1 at 15 digits, with a carry into the units.
      {1 - 0x1p-52, Precision::Double, "1", " 1", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(number_text(c.value, c.precision), c.text);
    EXPECT_EQ(label_text(c.value, c.precision), c.label);
    EXPECT_EQ(plain_number_text(c.value, c.precision), c.plain);
  }
}

TEST(TextRules, ANumberBeyondItsPrecisionIsAnOverflow) {
  const std::pair<double, Precision> cases[] = {
      {std::numeric_limits<double>::infinity(), Precision::Double},
      {-std::numeric_limits<double>::infinity(), Precision::Single},
      {1e39, Precision::Single},
      {-1e39, Precision::Single},
  };
  for (const auto& [value, precision] : cases) {
    SCOPED_TRACE(value);
    try {
      number_text(value, precision);
      ADD_FAILURE() << "written";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kOverflow);
    }
  }
  EXPECT_EQ(number_text(1e39, Precision::Double), "1E+39");
}

TEST(TextRules, DecimalSeparatorIgnoresTheLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) std::setlocale(LC_ALL, "C");
  EXPECT_EQ(number_text(2.5), "2.5");
  EXPECT_EQ(numeric_prefix("2.5"), 2.5);
  std::setlocale(LC_ALL, saved.c_str());
}

struct PrintCase {
  std::vector<PrintItem> items;
  const char* text;
  int column_after;
};

TEST(TextRules, PrintStatementLayout) {
  const PrintCase cases[] = {
      {{"abc"}, "abc\r\n", 0},
      {{25.5}, " 25.5 \r\n", 0},
      {{0.5}, " .5 \r\n", 0},
      {{-12.5}, "-12.5 \r\n", 0},
      {{"x =", join, 3}, "x = 3 \r\n", 0},
      {{"a", next_zone, "b"}, "a             b\r\n", 0},
      {{1, next_zone, 2, next_zone, 3},
       " 1 "
       "           "
       " 2 "
       "           "
       " 3 \r\n",
       0},
      {{"Date ", join, "12-31-2026", join}, "Date 12-31-2026", 15},
      {{"abcdefghijklmno", next_zone, "x"}, "abcdefghijklmno             x\r\n", 0},
      {{}, "\r\n", 0},
      {{"a", next_zone}, "a             ", 14},
      // An item that ends on a zone's start still gets at least one blank: on to the zone after it.
      {{"abcdefghijklmn", next_zone, "x"}, "abcdefghijklmn              x\r\n", 0},
      {{"abcdefghijklm", next_zone, "x"}, "abcdefghijklm x\r\n", 0},
      {{next_zone, "x"}, "              x\r\n", 0},
      // A count and six cut-offs on one line in print zones.
      {{6, next_zone, 0, next_zone, 0, next_zone, 0, next_zone, 0, next_zone, 0, next_zone, 0},
       " 6             0             0             0             0             0             0 \r\n",
       0},
      {{"Survey depth error: BHID - ", join, "DD01", join, " depth: ", join, -12.5},
       "Survey depth error: BHID - DD01 depth: -12.5 \r\n",
       0},
      // Two blanks stand before and after every number but the last, which ends the line with one.
      {{"Reconciliation for ",
        join,
        1,
        join,
        " ",
        join,
        "March",
        join,
        " ",
        join,
        2010,
        join,
        " to ",
        join,
        31,
        join,
        " ",
        join,
        "March",
        join,
        " ",
        join,
        2010},
       "Reconciliation for  1  March  2010  to  31  March  2010 \r\n",
       0},
      {{"Number of samples", join, 0.5f, join, "x"}, "Number of samples .5 x\r\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int column = 0;
    EXPECT_EQ(print_text(c.items, column), c.text);
    EXPECT_EQ(column, c.column_after);
  }
}

TEST(TextRules, PrintContinuesTheZonesOfAnEarlierStatement) {
  int column = 0;
  EXPECT_EQ(print_text({"ab", join}, column), "ab");
  EXPECT_EQ(print_text({next_zone, "c"}, column), "            c\r\n");
}

TEST(TextRules, WriteStatementQuotesTextsAndJoinsWithCommas) {
  EXPECT_EQ(write_text({"a,b", 2.5, 3, 0.5}), "\"a,b\",2.5,3,.5\r\n");
}

struct ItemsCase {
  const char* line;
  std::vector<std::string> items;
};

TEST(TextRules, ItemReader) {
  const ItemsCase cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"  5 ,  6  ", {"5", "6"}},
      {"\"c:\\x,y\\z\",3", {"c:\\x,y\\z", "3"}},
      {"\"quoted\"  ,next", {"quoted", "next"}},
      {"", {""}},
      {"a,", {"a", ""}},
      {",b", {"", "b"}},
      {"c:\\data\\proj", {"c:\\data\\proj"}},
      {"c:\\my,proj", {"c:\\my", "proj"}},              // a comma in an unquoted path splits it
      {" 25.5 , .5 ,-12.5 ", {"25.5", ".5", "-12.5"}},  // printed numbers read back
      {"\t7\t,\"\"", {"7", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(read_items(c.line), c.items);
  }
}

TEST(TextRules, NumericPrefix) {
  const std::pair<const char*, double> cases[] = {
      {"12.5abc", 12.5}, {"abc", 0}, {"", 0},       {"  -3e2x", -300}, {".5", 0.5},
      {"-.25", -0.25},   {"7,8", 7}, {"1e", 1},     {"+4", 4},         {" 6 ", 6},
      {"1.5.2", 1.5},    {"-", 0},   {"2D3", 2000}, {"10.0", 10},      {"27.550", 27.55},
      {"30 m", 30},      {".", 0},   {"1,000", 1},  {"1e-400", 0},     {"0.001e-2", 0.00001},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_DOUBLE_EQ(numeric_prefix(text), value);
  }
}

TEST(TextRules, IntegerConversionRoundsHalfToEven) {
  const std::pair<double, int> cases[] = {
      {2.5, 2},  {3.5, 4},         {-2.5, -2},         {-3.5, -4},       {0.5, 0},
      {1.5, 2},  {2.4999, 2},      {2.6, 3},           {32767.4, 32767}, {-32768.4, -32768},
      {-0.5, 0}, {32766.5, 32766}, {-32767.5, -32768},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(to_int16(value), expected);
    EXPECT_EQ(to_int32(value), expected);
  }
}

TEST(TextRules, IntegerOverflowRaisesError6) {
  for (double value : {32767.5, -32768.6, 40000.0, 1e10}) {
    SCOPED_TRACE(value);
    try {
      to_int16(value);
      ADD_FAILURE() << "no overflow";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kOverflow);
      EXPECT_EQ(e.description(), "Overflow");
    }
  }
  EXPECT_EQ(to_int32(40000.0), 40000);
  EXPECT_THROW(to_int32(3e9), RuntimeError);
}

TEST(TextRules, TextToIntegerNeedsANumber) {
  EXPECT_EQ(text_to_int16(" 6 "), 6);
  EXPECT_EQ(text_to_int16("2.5"), 2);
  try {
    text_to_int16("six");
    ADD_FAILURE();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), err::kTypeMismatch);
  }
  EXPECT_THROW(text_to_int16(""), RuntimeError);
  EXPECT_THROW(text_to_int16("70000"), RuntimeError);
  // Beyond even double precision: still the overflow error, never a silent 0.
  for (const char* text : {"1e400", "-1e400", "123456789e301"}) {
    SCOPED_TRACE(text);
    for (const auto& convert : std::vector<std::function<void()>>{
             [&] { text_to_int16(text); }, [&] { text_to_int32(text); }, [&] { numeric_prefix(text); }}) {
      try {
        convert();
        ADD_FAILURE() << "no overflow";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::kOverflow);
      }
    }
  }
}

TEST(TextRules, RoundingToDecimalsTakesHalvesToEvenOnTheDecimalValue) {
  struct Case {
    double value;
    int decimals;
    Precision precision;
    double expected;
  };
  const Case cases[] = {
      {0.1234564, 6, Precision::Double, 0.123456},      // 4 after the sixth place: down
      {0.1234566, 6, Precision::Double, 0.123457},      // 6: up
      {0.0000125, 6, Precision::Double, 0.000012},      // exactly half, 2 is even: down
      {0.0000135, 6, Precision::Double, 0.000014},      // exactly half, 3 is odd: up to 4
      {0.00001250001, 6, Precision::Double, 0.000013},  // beyond half: up
      {2.675, 2, Precision::Double, 2.68},              // decimal 2.675 (binary 2.67499..): half, 7 odd: up
      {2.665, 2, Precision::Double, 2.66},              // half, 6 even: down
      {-2.675, 2, Precision::Double, -2.68},
      {0.5, 0, Precision::Double, 0},  // half, 0 even
      {1.5, 0, Precision::Double, 2},
      {0.0000005, 6, Precision::Double, 0},  // half of the last place, 0 even
      {0.0000006, 6, Precision::Double, 0.000001},
      {0.00000004, 6, Precision::Double, 0},         // below the place before the last: 0
      {1234.5, 6, Precision::Double, 1234.5},        // already fits
      {0.9999996, 6, Precision::Double, 1},          // carries into the units
      {0.1234565f, 6, Precision::Single, 0.123456},  // the single 0.1234565 (7 digits): half, 6 even
      {0.45678915f, 4, Precision::Single, 0.4568},
      {1.23456789, 4, Precision::Double, 1.2346},
      {1.25e-30, 31, Precision::Double, 1.2e-30},          // half, 2 even: down, far below the usual places
      {1.2345678e25, 2, Precision::Double, 1.2345678e25},  // no decimal place within 15 digits
      {0.123456789, 4, Precision::Double, 0.1235},
      {2.5000000000000004, 0, Precision::Double, 2},  // 2.50000000000000 at 15 digits: half, 2 even
      {7.499999999999999, 0, Precision::Double, 8},   // 7.50000000000000 at 15 digits: half, 7 odd
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.decimals));
    EXPECT_DOUBLE_EQ(round_decimals(c.value, c.decimals, c.precision), c.expected);
  }
  // Shown as the logs show it: no binary noise after rounding.
  EXPECT_EQ(number_text(round_decimals(0.1234566, 6)), ".123457");
}

// The quick ways to a number's digits and value (scaling by a power of ten, the shortest text, a
// whole number of digits) give what the full conversions give: the digits of the text to 15 figures,
// and the value of the text read in full. The values lie where a quick way must give up: halves of
// the last place, the binary step either side of them, powers of ten and 16- or 17-digit texts.
TEST(TextRules, QuickConversionsAgreeWithTheFullOnes) {
  const double values[] = {
      0.550824742268042,
      .0063859581843303,
      2.56237149391936e-05,
      1.0 / 3.0,
      0.1 + 0.7,
      1 - 0x1p-52,
      970,
      0.32312,
      123456789012345.5,
      1234567890123.125,
      0.0000125,
      2.675,
      1e15,
      9.99999999999999e14,
      1e-7,
      9.999999999999999e-8,
      1.000000000000005,
      1.0000000000000051,
      1.0000000000000049,
      99999999999999.95,
      std::nextafter(1e14, 0),
      std::nextafter(1e14, 2e14),
      4.5e21,
      0.45678915f,
  };
  for (const double value : values) {
    for (const double v : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)}) {
      SCOPED_TRACE(std::to_string(v));
      char full[48];
      char* end = std::to_chars(full, full + sizeof full, v, std::chars_format::scientific, 14).ptr;
      const std::string text(full, static_cast<std::size_t>(end - full));
      const DecimalDigits d = decimal_digits(v, 15);
      EXPECT_EQ(std::string(d.digit, 1) + "." + std::string(d.digit + 1, 14) + "e" +
                    (d.exponent < 0 ? "-" : "+") + (std::abs(d.exponent) < 10 ? "0" : "") +
                    std::to_string(std::abs(d.exponent)),
                text);
      double read = 0;
      std::from_chars(full, end, read);
      EXPECT_EQ(parse_number(text), read);
    }
  }
  const char* texts[] = {"12.5",
                         ".0625",
                         "-.550824742268042",
                         "2.5E-05",
                         "1.5D3",
                         "9007199254740993",
                         "9007199254740992",
                         "0.1e-30",
                         "123456789012345678901234",
                         "-0",
                         "4.9e-324"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), 'D', 'e');
    double read = 0;
    const bool point_first = plain[0] == '.' || (plain[0] == '-' && plain[1] == '.');
    if (point_first) plain.insert(plain.find('.'), "0");
    std::from_chars(plain.data(), plain.data() + plain.size(), read);
    const auto parsed = parse_number(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(std::signbit(*parsed), std::signbit(read));
    EXPECT_EQ(*parsed, read);
  }
}

TEST(TextRules, CaseHelpers) {
  EXPECT_TRUE(iequals("BHA.dm", "bha.DM"));
  EXPECT_FALSE(iequals("bha", "bhb"));
  EXPECT_EQ(trim("\t a b  "), "a b");
}

}  // namespace
