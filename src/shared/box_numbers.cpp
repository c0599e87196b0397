#include "shared/box_numbers.h"

#include <string>

#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/named_controls.h"

std::optional<double> box_number(forms::Form& form, const char* box, const char* caption) {
  const std::string text = control_of<forms::TextBox>(form, box).text();
  if (auto value = base::parse_number(text)) return value;
  dialogs::msg_box(std::string("\"") + caption + "\" must be a number (it holds \"" + text + "\").",
                   dialogs::vbExclamation);
  return std::nullopt;
}

std::optional<std::int16_t> whole_box_number(forms::Form& form, const char* box, const char* caption) {
  const auto value = box_number(form, box, caption);
  if (!value) return std::nullopt;
  if (*value < -32768.5 || *value > 32767.5)
    dialogs::msg_box(std::string("\"") + caption + "\" must lie between -32768 and 32767 (it holds " +
                         base::number_text(*value) + ").",
                     dialogs::vbCritical);
  return base::to_int16(*value);
}
