#include "platform/forms/box_rule.h"

#include <cmath>

#include "base/text_rules.h"
#include "base/typed_number.h"

namespace forms {

BoxRule BoxRule::number_from(double low, double high) {
  BoxRule r;
  r.low_ = low;
  r.high_ = high;
  return r;
}

BoxRule BoxRule::number_above(double low, double high) {
  BoxRule r = number_from(low, high);
  r.above_low_ = true;
  return r;
}

BoxRule BoxRule::whole_from(double low, double high) {
  BoxRule r = number_from(low, high);
  r.kind_ = Kind::Whole;
  return r;
}

BoxRule BoxRule::name(std::function<bool(std::string_view)> test, std::string wanted) {
  BoxRule r;
  r.kind_ = Kind::Name;
  r.test_ = std::move(test);
  r.wanted_ = std::move(wanted);
  return r;
}

BoxRule BoxRule::name_unless(std::function<std::optional<std::string>(std::string_view)> problem,
                             std::string wanted) {
  BoxRule r = name([problem](std::string_view text) { return !problem(text); }, std::move(wanted));
  r.problem_ = std::move(problem);
  return r;
}

BoxRule BoxRule::or_empty() const {
  BoxRule r = *this;
  r.may_be_empty_ = true;
  r.empty_offered_ = true;
  return r;
}

BoxRule BoxRule::or_empty_until_run() const {
  BoxRule r = *this;
  r.may_be_empty_ = true;
  r.empty_offered_ = false;
  return r;
}

bool BoxRule::holds(std::string_view text) const {
  // A name is taken as typed (a blank is part of it); a number may have blanks around it.
  if (kind_ == Kind::Name) return text.empty() ? may_be_empty_ : test_ && test_(text);
  const std::string trimmed = base::trim(std::string(text));
  if (trimmed.empty()) return may_be_empty_;
  // A number beyond what a double holds ("1e309") is refused as any other text the rule refuses.
  const auto value = base::typed_number(trimmed);
  if (!value || !std::isfinite(*value)) return false;
  if (kind_ == Kind::Whole && *value != std::floor(*value)) return false;
  if (above_low_ ? *value <= low_ : *value < low_) return false;
  return *value <= high_;
}

std::string BoxRule::wanted() const {
  if (kind_ == Kind::Name) return wanted_;
  const std::string what = kind_ == Kind::Whole ? "a whole number" : "a number";
  // As a person writes a fraction: "0.5", not ".5".
  const std::string low = base::plain_number_text(low_, base::Precision::Double),
                    high = base::plain_number_text(high_, base::Precision::Double);
  const std::string range =
      above_low_ ? " above " + low + " and at most " + high : " from " + low + " to " + high;
  return what + range + (empty_offered_ ? ", or nothing" : "");
}

std::optional<std::string> BoxRule::refusal(std::string_view text) const {
  if (!problem_ || (text.empty() && may_be_empty_)) return std::nullopt;
  auto reason = problem_(text);
  if (!reason || reason->empty()) return std::nullopt;
  return reason;
}

}  // namespace forms
