#include "platform/forms/calendar.h"

namespace forms {

Calendar::Calendar(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {}

void Calendar::set_value(CalendarDate date) {
  assign(s_.date, date);
}

void Calendar::select_date(CalendarDate date) {
  set_value(date);
  fire(Event::Click);
}

void Calendar::form_loading() {
  const base::DateTime today = base::now();
  s_.date = {today.year, today.month, today.day};
}

}  // namespace forms
