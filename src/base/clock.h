#pragma once
// The workbench's clock, injectable so that logs carrying dates and times can be tested,
// and the fixed date and time forms the logs print.
#include <functional>
#include <string>

namespace base {

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

// The local date and time now, or the test clock's answer while one is set.
DateTime now();
// Replaces the clock until reset_clock(); tests use a fixed time.
void set_clock(std::function<DateTime()> clock);
void reset_clock();

std::string date_mdy(const DateTime& t);  // "12-31-2026": month, day, four-digit year, hyphens
std::string time_hms(const DateTime& t);  // "09:05:03": 24-hour clock
// The workstation's short date and long time forms. The short date is that of the user's locale for
// dates (LC_TIME, as LC_ALL, LC_TIME or LANG name it): "12/31/26" in the C locale, "31/12/26" in a
// British one. The long time is hh:mm:ss.
std::string short_date(const DateTime& t);
std::string long_time(const DateTime& t);
// Takes the short date from the named locale from now on ("C"; tests, which see a fixed clock too);
// empty: the user's locale again. A locale this computer does not have counts as "C".
void set_date_locale(std::string name);

}  // namespace base
