#include "base/clock.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <string>

#include "base/date_serial.h"
#include "base/errors.h"

using namespace base;

TEST(Clock, FixedFormsOfTheLogs) {
  set_clock([] { return DateTime{2010, 3, 8, 9, 5, 3}; });
  const DateTime t = now();
  EXPECT_EQ(date_mdy(t), "03-08-2010");
  EXPECT_EQ(time_hms(t), "09:05:03");
  EXPECT_EQ(short_date(t), "03/08/10") << "the C locale's short date, which the tests are set to";
  EXPECT_EQ(long_time(t), "09:05:03");
  reset_clock();
  EXPECT_GE(now().year, 2024);
}

struct DateCase {
  DateTime t;
  const char* mdy;
  const char* hms;
  const char* short_date;
};

TEST(Clock, DateAndTimeForms) {
  const DateCase cases[] = {
      {{2010, 3, 8, 9, 5, 3}, "03-08-2010", "09:05:03", "03/08/10"},
      {{2026, 12, 31, 23, 59, 59}, "12-31-2026", "23:59:59", "12/31/26"},
      {{2000, 1, 1, 0, 0, 0}, "01-01-2000", "00:00:00", "01/01/00"},
      {{2024, 2, 29, 12, 0, 0}, "02-29-2024", "12:00:00", "02/29/24"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mdy);
    EXPECT_EQ(date_mdy(c.t), c.mdy);
    EXPECT_EQ(time_hms(c.t), c.hms);
    EXPECT_EQ(long_time(c.t), c.hms);
    EXPECT_EQ(short_date(c.t), c.short_date);
  }
}

// The short date follows the user's locale for dates. Locales this computer lacks are left out, but
// for one it can never have, which counts as the C locale.
// The serial a database holds a date as: whole days since 30 December 1899, counted on the calendar
// (1 January 1970 is 70 years of 365 days and 17 leap days on: 25550 + 17 + 2 = 25569; 29 February
// 2000 is 36585; 14 March 2026 is 46095). The time of day is left out.
TEST(Clock, DateSerialsCountDaysFromTheEndOf1899) {
  const std::pair<base::DateTime, double> cases[] = {
      {{1899, 12, 30}, 0},    {{1900, 3, 1}, 61},    {{1970, 1, 1}, 25569},
      {{2000, 2, 29}, 36585}, {{2000, 3, 1}, 36586}, {{2026, 3, 14, 23, 59, 59}, 46095},
  };
  for (const auto& [date, serial] : cases)
    EXPECT_EQ(base::date_serial(date), serial) << date.year << "-" << date.month << "-" << date.day;
}

TEST(Clock, TheShortDateIsThatOfTheUsersLocale) {
  struct LocaleCase {
    const char* locale;
    const char* short_date;  // of 8 March 2010
  };
  const LocaleCase cases[] = {{"C", "03/08/10"},
                              {"no_SUCH.locale", "03/08/10"},
                              {"en_US.UTF-8", "03/08/2010"},
                              {"en_GB.UTF-8", "08/03/10"},
                              {"de_DE.UTF-8", "08.03.2010"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    if (std::string(c.locale).find('_') != std::string::npos && std::string(c.locale) != "no_SUCH.locale") {
      locale_t present = ::newlocale(LC_TIME_MASK, c.locale, static_cast<locale_t>(nullptr));
      if (!present) continue;
      ::freelocale(present);
    }
    // As the environment names it for the program, and as a test names it.
    ::setenv("LC_ALL", c.locale, 1);
    set_date_locale("");
    EXPECT_EQ(short_date({2010, 3, 8}), c.short_date);
    ::unsetenv("LC_ALL");
    set_date_locale(c.locale);
    EXPECT_EQ(short_date({2010, 3, 8}), c.short_date);
  }
  set_date_locale("C");
}

TEST(Errors, CarryNumberDescriptionAndLine) {
  try {
    raise_error(err::kFileNotFound);
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 53);
    EXPECT_EQ(e.description(), "File not found");
    EXPECT_GT(e.line(), 0);
    EXPECT_STREQ(e.what(), "File not found");
  }
  try {
    raise_error(440, "Command rejected");
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.description(), "Command rejected");
  }
}
