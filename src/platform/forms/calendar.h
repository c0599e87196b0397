#pragma once
// The calendar: a month view in which the user picks a day. It opens on today's date each time its
// form loads; picking a day (in the view, or select_date() in a test) sets the date and raises Click.
#include "base/clock.h"
#include "platform/forms/control.h"

namespace forms {

struct CalendarDate {
  int year = 2000, month = 1, day = 1;
  bool operator==(const CalendarDate&) const = default;
};

struct CalendarState {
  CalendarDate date;
};

class Calendar : public StatefulControl<CalendarState> {
 public:
  Calendar(Form& owner, std::string name);
  CalendarDate value() const { return read(s_.date); }
  // The program sets the date shown: no event.
  void set_value(CalendarDate date);
  // The user picks a day: the date changes and Click is raised.
  void select_date(CalendarDate date);

  void form_loading() override;
};

}  // namespace forms
