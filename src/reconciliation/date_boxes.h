#pragma once
// The date boxes of the reconciliation forms: the day picked in the form's calendar goes into the
// start or the end row of year, month and day boxes.
#include "platform/forms/calendar.h"
#include "platform/forms/text_box.h"

// Two-digit year, month and day, taken from the date itself whatever the workstation's date format.
void fill_date_row(const forms::CalendarDate& date, forms::TextBox& year, forms::TextBox& month,
                   forms::TextBox& day);
