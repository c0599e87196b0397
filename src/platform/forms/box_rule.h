#pragma once
// What a value box accepts, declared with the box in its form's design: a number or a whole number in
// a range, or a name that passes a test of the form's own (a field of the model, a file of the
// project). The rule answers whether a text holds and says, for the message, what the box must hold.
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

class BoxRule {
 public:
  // A number from `low` to `high`, both allowed.
  static BoxRule number_from(double low, double high);
  // A number above `low` (not `low` itself) up to `high`.
  static BoxRule number_above(double low, double high);
  // A whole number from `low` to `high`.
  static BoxRule whole_from(double low, double high);
  // A text the test accepts; `wanted` says what it must be ("a field name of the model").
  static BoxRule name(std::function<bool(std::string_view)> test, std::string wanted);
  // A text in which `problem` finds nothing wrong. What it finds says why a text was refused ("OXV.mdb
  // is the project's database"), beside what the box must hold; an empty text refuses without a reason.
  static BoxRule name_unless(std::function<std::optional<std::string>(std::string_view)> problem,
                             std::string wanted);

  // The same rule, met by an empty box too (a box that may be left blank).
  BoxRule or_empty() const;
  // The same rule, met by an empty box too while nothing needs its value (the settings are saved, the
  // form is left): what the box must hold is told without "or nothing", since the run that needs the
  // value refuses an empty box in its own words.
  BoxRule or_empty_until_run() const;

  // Whether the text meets the rule: a number's blanks around it are ignored, a name is taken as typed.
  bool holds(std::string_view text) const;
  // What the box must hold: "a number above 0 and at most 10000".
  std::string wanted() const;
  // Why `text` is refused, where the rule can say more than what the box must hold; nothing otherwise.
  std::optional<std::string> refusal(std::string_view text) const;

 private:
  enum class Kind { Number, Whole, Name };
  BoxRule() = default;
  Kind kind_ = Kind::Number;
  double low_ = -std::numeric_limits<double>::max();
  double high_ = std::numeric_limits<double>::max();
  bool above_low_ = false;
  bool may_be_empty_ = false;
  bool empty_offered_ = false;  // "or nothing" is part of what the box must hold
  std::function<bool(std::string_view)> test_;
  std::function<std::optional<std::string>(std::string_view)> problem_;
  std::string wanted_;
};

}  // namespace forms
