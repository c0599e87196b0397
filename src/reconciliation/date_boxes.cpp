#include "reconciliation/date_boxes.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "base/text_rules.h"
#include "platform/forms/box_check.h"

namespace {

// Two digits, a leading zero where needed: the form the date boxes take.
std::string two_digits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// The days of a month of a year of this century, or 31 while the year or the month is not known.
int days_in_month(const forms::TextBox& year, const forms::TextBox& month) {
  const auto y = base::parse_number(base::trim(year.text()));
  const auto m = base::parse_number(base::trim(month.text()));
  if (!m || *m != std::floor(*m) || *m < 1 || *m > 12) return 31;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int month_number = static_cast<int>(*m);
  if (month_number != 2) return kDays[month_number - 1];
  if (!y) return 29;
  const int full_year = 2000 + static_cast<int>(*y);
  const bool leap = (full_year % 4 == 0 && full_year % 100 != 0) || full_year % 400 == 0;
  return leap ? 29 : 28;
}

// A row's date as the person reads it ("24 June 2008") and as a key that compares as dates do
// (20080624); nothing while a box of the row holds no whole number.
struct RowDate {
  std::string text;
  double key;
};
std::optional<RowDate> row_date(const forms::TextBox& year, const forms::TextBox& month,
                                const forms::TextBox& day) {
  static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  const auto y = base::parse_number(base::trim(year.text()));
  const auto m = base::parse_number(base::trim(month.text()));
  const auto d = base::parse_number(base::trim(day.text()));
  if (!y || !m || !d || *m < 1 || *m > 12) return std::nullopt;
  const int full_year = 2000 + static_cast<int>(*y);
  return RowDate{std::to_string(static_cast<int>(*d)) + " " + kMonths[static_cast<int>(*m) - 1] + " " +
                     std::to_string(full_year),
                 full_year * 10000.0 + *m * 100 + *d};
}

}  // namespace

void fill_date_row(const forms::CalendarDate& date, forms::TextBox& year, forms::TextBox& month,
                   forms::TextBox& day) {
  year.set_text(two_digits(date.year));
  month.set_text(two_digits(date.month));
  day.set_text(two_digits(date.day));
}

void accept_date_row(forms::TextBox& year, forms::TextBox& month, forms::TextBox& day, const std::string& row,
                     EmptyDateRow empty) {
  const auto or_empty = [empty](const forms::BoxRule& rule) {
    return empty == EmptyDateRow::TakenByTheRun ? rule.or_empty() : rule.or_empty_until_run();
  };
  forms::accepts(year, or_empty(forms::BoxRule::whole_from(0, 99)), "Year (" + row + ")");
  forms::accepts(month, or_empty(forms::BoxRule::whole_from(1, 12)), "Month (" + row + ")");
  const forms::BoxRule any_day = forms::BoxRule::whole_from(1, 31);
  forms::accepts(day,
                 or_empty(forms::BoxRule::name(
                     [&year, &month, any_day](std::string_view text) {
                       if (!any_day.holds(text)) return false;
                       return *base::parse_number(base::trim(std::string(text))) <=
                              days_in_month(year, month);
                     },
                     "a day of the month above (1 to 28, 29, 30 or 31)")),
                 "Day (" + row + ")");
}

void accept_period(forms::TextBox& start_year, forms::TextBox& start_month, forms::TextBox& start_day,
                   forms::TextBox& end_year, forms::TextBox& end_month, forms::TextBox& end_day) {
  forms::accepts_period(end_year, "Start date", "End Date",
                        [&start_year, &start_month, &start_day, &end_year, &end_month,
                         &end_day]() -> std::optional<forms::PeriodEnds> {
                          const auto start = row_date(start_year, start_month, start_day);
                          const auto end = row_date(end_year, end_month, end_day);
                          if (!start || !end) return std::nullopt;
                          return forms::PeriodEnds{start->text, end->text, start->key, end->key};
                        });
}

std::string incomplete_period(const forms::TextBox& start_year, const forms::TextBox& start_month,
                              const forms::TextBox& start_day, const forms::TextBox& end_year,
                              const forms::TextBox& end_month, const forms::TextBox& end_day,
                              const std::string& form) {
  const bool start = row_date(start_year, start_month, start_day).has_value();
  const bool end = row_date(end_year, end_month, end_day).has_value();
  if (start && end) return {};
  const std::string rows = !start && !end ? "the \"Start date\" and the \"End Date\""
                           : !start       ? "the \"Start date\""
                                          : "the \"End Date\"";
  return "A reconciliation is of a period: " + rows + " of the " + form + " form must " +
         (!start && !end ? "each " : "") + "hold a year, a month and a day, which head its workbook and log.";
}
