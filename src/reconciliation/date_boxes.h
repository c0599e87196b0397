#pragma once
// The date boxes of the reconciliation forms: the day picked in the form's calendar goes into the
// start or the end row of year, month and day boxes.
#include <string>

#include "platform/forms/calendar.h"
#include "platform/forms/text_box.h"

// Two-digit year, month and day, taken from the date itself whatever the workstation's date format.
void fill_date_row(const forms::CalendarDate& date, forms::TextBox& year, forms::TextBox& month,
                   forms::TextBox& day);

// What the form's run makes of a row left empty: a value it takes (the tailings reconciliation reads an
// empty start month as report 0), or a period it refuses in its own words (the block reconciliation's
// workbook and log are headed by its whole period, incomplete_period), so that the boxes' own words do
// not offer an empty box.
enum class EmptyDateRow { TakenByTheRun, RefusedByTheRun };

// The rules of a row of date boxes, "Start date" or "End Date": a two-digit year, a month 1 to 12 and
// a day the month has (the 29th of February in a leap year only), each of which may be left empty
// until a day is picked.
void accept_date_row(forms::TextBox& year, forms::TextBox& month, forms::TextBox& day, const std::string& row,
                     EmptyDateRow empty);

// The period of the two rows: once both hold a date, the end may not come before the start (a period
// of one day ends on its start). The end row's year box is marked when it does.
void accept_period(forms::TextBox& start_year, forms::TextBox& start_month, forms::TextBox& start_day,
                   forms::TextBox& end_year, forms::TextBox& end_month, forms::TextBox& end_day);

// Why a run cannot take the period of the two rows: a row that does not hold a whole date ("" when both
// do). The block reconciliation's workbook and log are headed by its period.
std::string incomplete_period(const forms::TextBox& start_year, const forms::TextBox& start_month,
                              const forms::TextBox& start_day, const forms::TextBox& end_year,
                              const forms::TextBox& end_month, const forms::TextBox& end_day,
                              const std::string& form);
