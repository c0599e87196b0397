#pragma once
// The comparison operators of expressions and record selections, on numbers and on texts alike.
#include <optional>

#include "platform/datamine/expression_lexer.h"

namespace platform::dm {

enum class Comparison { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

// The comparison an operator token stands for: "=" and "==" are both equality, "<>" and "!="
// inequality.
inline std::optional<Comparison> comparison_of(const Token& token) {
  if (token.kind != TokenKind::Operator) return std::nullopt;
  if (token.text == "=" || token.text == "==") return Comparison::Equal;
  if (token.text == "<>" || token.text == "!=") return Comparison::NotEqual;
  if (token.text == "<") return Comparison::Less;
  if (token.text == ">") return Comparison::Greater;
  if (token.text == "<=") return Comparison::LessOrEqual;
  if (token.text == ">=") return Comparison::GreaterOrEqual;
  return std::nullopt;
}

template <typename T>
bool holds(Comparison comparison, const T& a, const T& b) {
  switch (comparison) {
    case Comparison::Equal:
      return a == b;
    case Comparison::NotEqual:
      return !(a == b);
    case Comparison::Less:
      return a < b;
    case Comparison::Greater:
      return b < a;
    case Comparison::LessOrEqual:
      return !(b < a);
    case Comparison::GreaterOrEqual:
      return !(a < b);
  }
  return false;
}

}  // namespace platform::dm
