#pragma once
// The tests the site import runs on the rows of the site database, and the text each value takes in
// the import's CSV files and log.
#include <optional>
#include <string>

#include "base/clock.h"

// A value of a row as the database delivers it: its text, or nothing for an empty (Null) field.
using FieldValue = std::optional<std::string>;

// A date is held as its serial number (days since 30 December 1899) and written in the short date
// form, which fits the 8 characters the import loads it into.
enum class ColumnKind { Text, Number, Date };

// A date's serial number as a calendar date.
base::DateTime date_of_serial(double serial);

// The value as it goes into a CSV file: a number with a blank in place of a plus sign; an empty
// number as an empty column (which loads as absent); a text as stored, in double quotes (quotes
// inside doubled) when it holds a comma or a double quote; an empty text as the word Null.
std::string csv_value(const FieldValue& value, ColumnKind kind);

// One test of a value. A test never fires on an empty value.
struct ValueTest {
  enum class Kind {
    None,
    BelowLimit,  // fires when the value is not -1 and is below `low`
    Outside,     // fires when the value is below `low` or above `high` (and is not -1 when skip_missing)
    UseCode,     // fires when the text is neither "Y" nor "N" (case counts)
  };
  Kind kind = Kind::None;
  double low = 0;
  double high = 0;
  bool skip_missing = false;
  const char* log = "";  // the log text after the hole name; an opening bracket asks for the value
};

inline constexpr ValueTest no_test{};
inline ValueTest below_limit(double limit, const char* log) {
  return {ValueTest::Kind::BelowLimit, limit, 0, true, log};
}
inline ValueTest outside(double low, double high, const char* log, bool skip_missing = false) {
  return {ValueTest::Kind::Outside, low, high, skip_missing, log};
}

// "Borehole <hole><log>" and, where the log text ends with "(", the value and ")"; nothing when the
// test passes. `value` is the value as written to the CSV file.
std::optional<std::string> failed_test_line(const ValueTest& test, const std::string& hole,
                                            const FieldValue& value, ColumnKind kind);

// The tests of a blast-hole collar row, in their order: the name's length, the subdrill, the status.
std::optional<std::string> collar_id_line(const FieldValue& bhid);
std::optional<std::string> subdrill_line(const std::string& hole, const FieldValue& subdrill);
std::optional<std::string> status_line(const std::string& hole, const FieldValue& status);
