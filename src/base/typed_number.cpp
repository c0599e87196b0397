#include "base/typed_number.h"

#include "base/errors.h"
#include "base/text_rules.h"

namespace base {

std::optional<double> typed_number(std::string_view text) {
  try {
    return parse_number(text);
  } catch (const RuntimeError& e) {
    if (e.number() != err::kOverflow) throw;
    return std::nullopt;  // beyond what a double holds: no number a rule can take
  }
}

}  // namespace base
