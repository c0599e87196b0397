#include "platform/forms/up_down.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/forms/text_box.h"

namespace forms {

UpDown::UpDown(Form& owner, std::string name) : StatefulControl(owner, std::move(name)) {}

void UpDown::set_range(int min, int max) {
  touch();
  if (min >= max) base::raise_error(380, "Invalid property value");
  s_.min = min;
  s_.max = max;
  s_.value = std::clamp(s_.value, min, max);
  changed();
}

void UpDown::set_value(int v) {
  touch();
  if (v < s_.min || v > s_.max) base::raise_error(380, "Invalid property value");
  assign(s_.value, v);
}

void UpDown::step(int direction) {
  touch();
  double start = s_.value;
  if (buddy_) start = std::nearbyint(base::numeric_prefix(buddy_->text()));  // halves to even
  const double next =
      std::clamp(start + direction * s_.increment, static_cast<double>(s_.min), static_cast<double>(s_.max));
  assign(s_.value, static_cast<int>(next));
  if (buddy_) buddy_->set_text(std::to_string(s_.value));
  fire(Event::Change);
}

}  // namespace forms
