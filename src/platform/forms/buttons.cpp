#include "platform/forms/buttons.h"

#include "base/errors.h"
#include "platform/forms/box_check.h"
#include "platform/forms/form.h"

namespace forms {

CommandButton::CommandButton(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {}

void CommandButton::click() {
  touch();
  if (!detail::click_may_run(*this)) return;
  fire(Event::Click);
}

CheckBox::CheckBox(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {}

void CheckBox::set_value(std::int16_t v) {
  if (v < vbUnchecked || v > vbGrayed) base::raise_error(380, "Invalid property value");
  if (assign(s_.value, v)) fire(Event::Click);
}

void CheckBox::set_value_silently(std::int16_t v) {
  if (v < vbUnchecked || v > vbGrayed) base::raise_error(380, "Invalid property value");
  assign(s_.value, v);
}

OptionButton::OptionButton(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {}

void OptionButton::set_value(bool v) {
  if (!assign(s_.value, v) || !v) return;
  for (Control* c : form().controls()) {
    auto* other = dynamic_cast<OptionButton*>(c);
    if (other && other != this && other->container() == container() &&
        other->container_tab() == container_tab() && other->s_.value) {
      other->s_.value = false;
      form().control_changed(*other);
    }
  }
  fire(Event::Click);
}

}  // namespace forms
