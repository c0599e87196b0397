#include "platform/datamine/expression_lexer.h"

#include <cctype>
#include <cstdlib>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"

namespace platform::dm {

namespace {

bool starts_name(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool continues_name(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The length of the number at the start of `rest` (digits, a point, an exponent).
std::size_t number_length(std::string_view rest) {
  std::size_t n = 0;
  while (n < rest.size() && (is_digit(rest[n]) || rest[n] == '.')) ++n;
  if (n < rest.size() && (rest[n] == 'e' || rest[n] == 'E')) {
    std::size_t e = n + 1;
    if (e < rest.size() && (rest[e] == '+' || rest[e] == '-')) ++e;
    if (e < rest.size() && is_digit(rest[e])) {
      while (e < rest.size() && is_digit(rest[e])) ++e;
      n = e;
    }
  }
  return n;
}

}  // namespace

bool Token::is_word(std::string_view word) const {
  return kind == TokenKind::Name && base::iequals(text, word);
}

std::vector<Token> tokenize_expression(std::string_view source) {
  static constexpr std::string_view kTwoCharOperators[] = {"==", "<>", "!=", "<=", ">=", "**"};
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < source.size()) {
    const char c = source[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (is_digit(c) || (c == '.' && i + 1 < source.size() && is_digit(source[i + 1]))) {
      const auto length = number_length(source.substr(i));
      const std::string text(source.substr(i, length));
      tokens.push_back({TokenKind::Number, text, std::strtod(text.c_str(), nullptr)});
      i += length;
    } else if (starts_name(c)) {
      const auto start = i;
      while (i < source.size() && continues_name(source[i])) ++i;
      tokens.push_back({TokenKind::Name, std::string(source.substr(start, i - start)), 0});
    } else if (c == '"' || c == '\'') {
      const auto close = source.find(c, i + 1);
      if (close == std::string_view::npos)
        reject("a quoted text is not closed in \"" + std::string(source) + "\"");
      tokens.push_back({TokenKind::Text, std::string(source.substr(i + 1, close - i - 1)), 0});
      i = close + 1;
    } else {
      std::string op(1, c);
      for (auto two : kTwoCharOperators)
        if (source.substr(i, 2) == two) op = std::string(two);
      if (op.size() == 1 && std::string_view("+-*/^(),;=<>").find(c) == std::string_view::npos)
        reject(std::string("unexpected character '") + c + "' in \"" + std::string(source) + "\"");
      tokens.push_back({TokenKind::Operator, op, 0});
      i += op.size();
    }
  }
  tokens.push_back({TokenKind::End, {}, 0});
  return tokens;
}

}  // namespace platform::dm
