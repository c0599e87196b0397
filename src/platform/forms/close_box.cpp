#include "platform/forms/close_box.h"

#include <unordered_set>

#include "platform/forms/buttons.h"
#include "platform/forms/form.h"

namespace forms {

namespace {

std::unordered_set<const Control*>& declared() {
  // Never destroyed: the forms of the default instances outlive every other static.
  static auto* buttons = new std::unordered_set<const Control*>;
  return *buttons;
}

}  // namespace

void close_box_as(CommandButton& exit) {
  declared().insert(&exit);
}

namespace detail {

CommandButton* close_box_button(const Form& form) {
  for (Control* c : form.controls())
    if (declared().count(c))
      if (auto* button = dynamic_cast<CommandButton*>(c); button && button->visible() && button->enabled())
        return button;
  return nullptr;
}

void forget_close_box(const Control& c) {
  declared().erase(&c);
}

}  // namespace detail

}  // namespace forms
