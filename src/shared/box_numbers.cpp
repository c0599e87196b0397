#include "shared/box_numbers.h"

#include <stdexcept>
#include <string>

#include "base/text_rules.h"
#include "platform/forms/box_check.h"
#include "shared/named_controls.h"

std::optional<double> box_number(forms::Form& form, const char* box, std::string_view what_did_not_happen) {
  auto& text_box = control_of<forms::TextBox>(form, box);
  if (!forms::boxes_hold({&text_box}, what_did_not_happen)) return std::nullopt;
  if (auto value = base::parse_number(text_box.text())) return value;
  // A box whose form declares no number rule for it is a fault of the form's design, not of the typing.
  throw std::logic_error("the box " + std::string(box) + " of the form " + form.name() +
                         " is read as a number but declares no number rule");
}

std::optional<std::int16_t> whole_box_number(forms::Form& form, const char* box,
                                             std::string_view what_did_not_happen) {
  const auto value = box_number(form, box, what_did_not_happen);
  if (!value) return std::nullopt;
  return base::to_int16(*value);
}
