#pragma once
// The tokens of the package's expressions and record selections: numbers, names, quoted texts
// ('A1' or "A1") and operators. Shared by the expression command and the record selection.
#include <string>
#include <string_view>
#include <vector>

namespace platform::dm {

enum class TokenKind { Number, Name, Text, Operator, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;   // the name, the text without its quotes, or the operator
  double number = 0;  // for numbers
  bool is(std::string_view op) const { return kind == TokenKind::Operator && text == op; }
  bool is_word(std::string_view word) const;  // a name equal to `word` without regard to case
};

// The tokens of `source`, ending with an End token. Rejects the command on a character it does not
// know or an unclosed quote.
std::vector<Token> tokenize_expression(std::string_view source);

}  // namespace platform::dm
