#include "reconciliation/date_boxes.h"

#include <cmath>
#include <cstdio>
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

}  // namespace

void fill_date_row(const forms::CalendarDate& date, forms::TextBox& year, forms::TextBox& month,
                   forms::TextBox& day) {
  year.set_text(two_digits(date.year));
  month.set_text(two_digits(date.month));
  day.set_text(two_digits(date.day));
}

void accept_date_row(forms::TextBox& year, forms::TextBox& month, forms::TextBox& day,
                     const std::string& row) {
  forms::accepts(year, forms::BoxRule::whole_from(0, 99).or_empty(), "Year (" + row + ")");
  forms::accepts(month, forms::BoxRule::whole_from(1, 12).or_empty(), "Month (" + row + ")");
  const forms::BoxRule any_day = forms::BoxRule::whole_from(1, 31);
  forms::accepts(day,
                 forms::BoxRule::name(
                     [&year, &month, any_day](std::string_view text) {
                       if (!any_day.holds(text)) return false;
                       return *base::parse_number(base::trim(std::string(text))) <=
                              days_in_month(year, month);
                     },
                     "a day of the month above (1 to 28, 29, 30 or 31)")
                     .or_empty(),
                 "Day (" + row + ")");
}
