#include "estimation/kna_boxes.h"

#include <cmath>

#include "base/text_rules.h"
#include "platform/dialogs.h"

namespace {

bool holds(BoxRule rule, double v) {
  switch (rule) {
    case BoxRule::Number:
      return true;
    case BoxRule::NotNegative:
      return v >= 0;
    case BoxRule::Positive:
      return v > 0;
    case BoxRule::PositiveWhole:
      return v > 0 && v == std::floor(v);
  }
  return false;
}

const char* wanted(BoxRule rule) {
  switch (rule) {
    case BoxRule::Number:
      return "a number";
    case BoxRule::NotNegative:
      return "a number of 0 or more";
    case BoxRule::Positive:
      return "a number above 0";
    case BoxRule::PositiveWhole:
      return "a whole number above 0";
  }
  return "a number";
}

}  // namespace

std::optional<std::string> refused_box(const std::vector<CheckedBox>& boxes,
                                       const std::string& what_did_not_run) {
  for (const auto& box : boxes) {
    const auto value = base::parse_number(box.text);
    if (value && std::isfinite(*value) && holds(box.rule, *value)) continue;
    return "\"" + box.caption + "\" must hold " + wanted(box.rule) + " (it holds \"" + box.text + "\"). " +
           what_did_not_run;
  }
  return std::nullopt;
}

bool refuse_boxes(const std::vector<CheckedBox>& boxes, const std::string& what_did_not_run) {
  const auto message = refused_box(boxes, what_did_not_run);
  if (!message) return false;
  dialogs::msg_box(*message, dialogs::vbExclamation);
  return true;
}
