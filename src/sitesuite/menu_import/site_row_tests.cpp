#include "sitesuite/menu_import/site_row_tests.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/text_rules.h"

namespace {

bool empty(const FieldValue& value) {
  return !value || value->empty();
}

std::optional<double> number_of(const FieldValue& value) {
  if (empty(value)) return std::nullopt;
  return base::parse_number(*value);
}

std::string line(const std::string& hole, const char* log, const std::string& value) {
  std::string text = "Borehole " + hole + log;
  if (!text.empty() && text.back() == '(') text += value + ")";
  return text;
}

}  // namespace

// A date field's serial number (days since 30 December 1899) as a calendar date.
base::DateTime date_of_serial(double serial) {
  // Serial 25569 is 1 January 1970; from there the civil calendar of days since that date.
  const long days = static_cast<long>(std::floor(serial)) - 25569 + 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long doe = days - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

std::string csv_value(const FieldValue& value, ColumnKind kind) {
  if (kind == ColumnKind::Date && !empty(value)) {
    if (const auto serial = base::parse_number(*value)) return base::short_date(date_of_serial(*serial));
  }
  if (kind == ColumnKind::Number) {
    if (empty(value)) return "";
    if (const auto number = base::parse_number(*value)) return base::label_text(*number);
  }
  if (!value) return "Null";
  if (value->find_first_of(",\"") == std::string::npos) return *value;
  std::string quoted = "\"";
  for (char c : *value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::optional<std::string> failed_test_line(const ValueTest& test, const std::string& hole,
                                            const FieldValue& value, ColumnKind kind) {
  if (test.kind == ValueTest::Kind::None || empty(value)) return std::nullopt;
  bool fires = false;
  if (test.kind == ValueTest::Kind::UseCode) {
    fires = *value != "Y" && *value != "N";
  } else if (const auto v = number_of(value)) {
    const bool missing = *v == -1;
    if (test.kind == ValueTest::Kind::BelowLimit)
      fires = !missing && *v < test.low;
    else
      fires = !(test.skip_missing && missing) && (*v < test.low || *v > test.high);
  }
  if (!fires) return std::nullopt;
  return line(hole, test.log, csv_value(value, kind));
}

// The identifier the pattern design gives its holes: the perimeter's bench level and project number
// followed by the hole's number of at least three digits (bench 3960, project 1, hole 1: 3960001001),
// all digits and ten or more of them on a four-digit bench.
namespace {
bool design_hole_id(const std::string& bhid) {
  return bhid.size() >= 10 && std::all_of(bhid.begin(), bhid.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}
}  // namespace

std::optional<std::string> collar_id_line(const FieldValue& bhid) {
  // The site's own identifiers have nine characters (B3970-001); the holes the suite's own pattern
  // design saved are accepted as they are, not logged as wrong by the suite that made them.
  if (bhid && (bhid->size() == 9 || design_hole_id(*bhid))) return std::nullopt;
  return line(csv_value(bhid, ColumnKind::Text), " has an incorrect ID", "");
}

std::optional<std::string> subdrill_line(const std::string& hole, const FieldValue& subdrill) {
  const auto v = number_of(subdrill);
  if (!v || *v == -1 || *v > 0) return std::nullopt;
  return line(hole, " - Subdrill Length Is incorrect. (", csv_value(subdrill, ColumnKind::Number));
}

std::optional<std::string> status_line(const std::string& hole, const FieldValue& status) {
  if (empty(status)) return line(hole, " status is missing or incorrect. (", "Null");
  if (*status == "P") return line(hole, " status is planned", "");
  return std::nullopt;
}
