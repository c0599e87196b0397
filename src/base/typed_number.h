#pragma once
// A number as a person types it into a box with a number rule: the rule refuses what is no number a
// double holds, so reading it never fails where the rule would tell the person.
#include <optional>
#include <string_view>

namespace base {

// The value of a text that is wholly a number (blanks around it allowed), or nothing; nothing also
// for a number beyond double precision ("1e309", "-1e309"), never "Overflow". "nan", "inf" and
// "infinity" are no numbers.
std::optional<double> typed_number(std::string_view text);

}  // namespace base
