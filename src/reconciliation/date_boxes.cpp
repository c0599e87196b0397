#include "reconciliation/date_boxes.h"

#include <cstdio>
#include <string>

namespace {

// Two digits, a leading zero where needed: the form the date boxes take.
std::string two_digits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

}  // namespace

void fill_date_row(const forms::CalendarDate& date, forms::TextBox& year, forms::TextBox& month,
                   forms::TextBox& day) {
  year.set_text(two_digits(date.year));
  month.set_text(two_digits(date.month));
  day.set_text(two_digits(date.day));
}
