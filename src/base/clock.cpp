#include "base/clock.h"

#include <locale.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace base {
namespace {

std::function<DateTime()>& test_clock() {
  static std::function<DateTime()> clock;
  return clock;
}

std::string two(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

}  // namespace

DateTime now() {
  if (test_clock()) return test_clock()();
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

void set_clock(std::function<DateTime()> clock) {
  test_clock() = std::move(clock);
}
void reset_clock() {
  test_clock() = nullptr;
}

std::string date_mdy(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string time_hms(const DateTime& t) {
  return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second);
}

namespace {

// The locale whose date forms the short date takes, made once per name.
class DateLocale {
 public:
  explicit DateLocale(const std::string& name) : name_(name) {
    handle_ = ::newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (!handle_) handle_ = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
  }
  ~DateLocale() {
    if (handle_) ::freelocale(handle_);
  }
  DateLocale(const DateLocale&) = delete;
  DateLocale& operator=(const DateLocale&) = delete;
  const std::string& name() const { return name_; }
  locale_t handle() const { return handle_; }

 private:
  std::string name_;
  locale_t handle_ = nullptr;
};

std::string& date_locale_name() {
  static std::string name;  // empty: the user's, from the environment
  return name;
}

locale_t date_locale() {
  static std::unique_ptr<DateLocale> made;
  if (!made || made->name() != date_locale_name()) made = std::make_unique<DateLocale>(date_locale_name());
  return made->handle();
}

}  // namespace

std::string short_date(const DateTime& t) {
  std::tm date{};
  date.tm_year = t.year - 1900;
  date.tm_mon = t.month - 1;
  date.tm_mday = t.day;
  char text[64];
  const std::size_t length = ::strftime_l(text, sizeof text, "%x", &date, date_locale());
  return std::string(text, length);
}

void set_date_locale(std::string name) {
  date_locale_name() = std::move(name);
}

std::string long_time(const DateTime& t) {
  return time_hms(t);
}

}  // namespace base
