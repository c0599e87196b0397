#include "platform/datamine/expression.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "base/text_rules.h"
#include "platform/datamine/comparison.h"

namespace platform::dm {

namespace {

using Evaluate = std::function<Value(const Record&)>;

Value number_value(double number) {
  if (!std::isfinite(number)) number = kAbsent;
  return Value{false, number, {}};
}
Value text_value(std::string text) {
  return Value{true, 0, std::move(text)};
}
std::string trimmed_right(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

constexpr double kDegree = std::numbers::pi / 180.0;

struct Function {
  std::size_t min_args, max_args;
  bool text_result;
  std::function<Value(const std::vector<Value>&)> apply;
};

// A numeric function of numeric arguments: any absent argument gives the absent value.
Function numeric(std::size_t min_args, std::size_t max_args,
                 std::function<double(const std::vector<double>&)> f) {
  return {min_args, max_args, false, [f = std::move(f)](const std::vector<Value>& args) {
            std::vector<double> numbers;
            for (const auto& a : args) {
              if (is_absent(a.number)) return number_value(kAbsent);
              numbers.push_back(a.number);
            }
            return number_value(f(numbers));
          }};
}

std::string value_as_text(const Value& v) {
  return v.is_text ? trimmed_right(v.text) : format_number(v.number);
}

// SUBSTR(text, start, length), start counting from 1: the empty text when the start or the length is
// absent, below 1 or beyond the text; a length beyond the text takes the rest.
std::string substring(const std::vector<Value>& a) {
  const auto text = value_as_text(a[0]);
  const double start = std::trunc(a[1].number), length = std::trunc(a[2].number);
  if (a[1].is_text || a[2].is_text || is_absent(start) || is_absent(length)) return {};
  if (!(start >= 1 && start <= static_cast<double>(text.size()) && length >= 1)) return {};
  const auto from = static_cast<std::size_t>(start) - 1;
  const auto count =
      length >= static_cast<double>(text.size()) ? text.size() : static_cast<std::size_t>(length);
  return text.substr(from, count);
}

const std::map<std::string, Function>& functions() {
  static const std::map<std::string, Function> table = {
      {"ABS", numeric(1, 1, [](auto& a) { return std::fabs(a[0]); })},
      {"SQRT", numeric(1, 1, [](auto& a) { return std::sqrt(a[0]); })},
      {"EXP", numeric(1, 1, [](auto& a) { return std::exp(a[0]); })},
      {"LOG", numeric(1, 1, [](auto& a) { return a[0] > 0 ? std::log10(a[0]) : kAbsent; })},
      {"LOGE", numeric(1, 1, [](auto& a) { return a[0] > 0 ? std::log(a[0]) : kAbsent; })},
      {"LN", numeric(1, 1, [](auto& a) { return a[0] > 0 ? std::log(a[0]) : kAbsent; })},
      {"INT", numeric(1, 1, [](auto& a) { return std::trunc(a[0]); })},
      {"MOD", numeric(2, 2, [](auto& a) { return a[1] != 0 ? std::fmod(a[0], a[1]) : kAbsent; })},
      {"MIN", numeric(1, 99, [](auto& a) { return *std::min_element(a.begin(), a.end()); })},
      {"MAX", numeric(1, 99, [](auto& a) { return *std::max_element(a.begin(), a.end()); })},
      {"SIN", numeric(1, 1, [](auto& a) { return std::sin(a[0] * kDegree); })},
      {"COS", numeric(1, 1, [](auto& a) { return std::cos(a[0] * kDegree); })},
      {"TAN", numeric(1, 1, [](auto& a) { return std::tan(a[0] * kDegree); })},
      {"ASIN", numeric(1, 1, [](auto& a) { return std::asin(a[0]) / kDegree; })},
      {"ACOS", numeric(1, 1, [](auto& a) { return std::acos(a[0]) / kDegree; })},
      {"ATAN", numeric(1, 1, [](auto& a) { return std::atan(a[0]) / kDegree; })},
      {"ABSENT", {0, 0, false, [](auto&) { return number_value(kAbsent); }}},
      {"LEN",
       {1, 1, false, [](auto& a) { return number_value(static_cast<double>(value_as_text(a[0]).size())); }}},
      {"STRING", {1, 1, true, [](auto& a) { return text_value(value_as_text(a[0])); }}},
      {"SUBSTR", {3, 3, true, [](const std::vector<Value>& a) { return text_value(substring(a)); }}},
  };
  return table;
}

class Compiler {
 public:
  Compiler(const std::vector<Token>& tokens, std::size_t pos, const Table& table,
           const std::set<std::string>& known)
      : tokens_(tokens), pos_(pos), table_(table), known_(known) {}

  CompiledExpression compile() {
    auto expression = parse_or();
    if (peek().kind != TokenKind::End) fail("unexpected \"" + peek().text + "\"");
    return expression;
  }

 private:
  CompiledExpression parse_or() { return parse_logical("OR", &Compiler::parse_and); }
  CompiledExpression parse_and() { return parse_logical("AND", &Compiler::parse_not); }

  // operand (word operand)* for AND or OR. A chain of any length is one node evaluated in a loop
  // (from the left, stopping once the result is known), so that its length does not deepen the
  // evaluation's recursion.
  CompiledExpression parse_logical(std::string_view word, CompiledExpression (Compiler::*operand)()) {
    auto first = (this->*operand)();
    if (!peek().is_word(word)) return first;
    std::vector<Evaluate> operands{std::move(first.evaluate)};
    while (peek().is_word(word)) {
      next();
      operands.push_back((this->*operand)().evaluate);
    }
    const bool any = word == "OR";
    return {[any, operands = std::move(operands)](const Record& rec) {
              for (const auto& o : operands)
                if (is_true(o(rec)) == any) return number_value(any ? 1 : 0);
              return number_value(any ? 0 : 1);
            },
            false};
  }

  CompiledExpression parse_not() {
    if (!peek().is_word("NOT")) return parse_comparison();
    const Level level(*this);
    next();
    auto operand = parse_not();
    return {[o = operand.evaluate](const Record& rec) { return number_value(is_true(o(rec)) ? 0 : 1); },
            false};
  }

  CompiledExpression parse_comparison() {
    auto left = parse_sum();
    const auto comparison = comparison_of(peek());
    if (!comparison) return left;
    next();
    auto right = parse_sum();
    if (left.is_text != right.is_text) fail("a text is compared with a number");
    if (left.is_text)
      return {[c = *comparison, l = left.evaluate, r = right.evaluate](const Record& rec) {
                return number_value(holds(c, trimmed_right(l(rec).text), trimmed_right(r(rec).text)) ? 1 : 0);
              },
              false};
    return {[c = *comparison, l = left.evaluate, r = right.evaluate](const Record& rec) {
              return number_value(holds(c, l(rec).number, r(rec).number) ? 1 : 0);
            },
            false};
  }

  CompiledExpression parse_sum() { return parse_left_to_right("+-", &Compiler::parse_product); }
  CompiledExpression parse_product() { return parse_left_to_right("*/", &Compiler::parse_unary); }

  // operand (op operand)* for the one-character operators `ops`, grouped from the left. Like the
  // logical chains, one node evaluated in a loop however long the chain.
  CompiledExpression parse_left_to_right(std::string_view ops, CompiledExpression (Compiler::*operand)()) {
    auto first = (this->*operand)();
    if (!is_one_of(ops)) return first;
    std::vector<Evaluate> operands{numeric_operand(std::move(first)).evaluate};
    std::string operators;
    while (is_one_of(ops)) {
      operators += next().text[0];
      operands.push_back(numeric_operand((this->*operand)()).evaluate);
    }
    return {[operators = std::move(operators), operands = std::move(operands)](const Record& rec) {
              double result = operands[0](rec).number;
              for (std::size_t i = 0; i < operators.size(); ++i)
                result = number_value(apply(operators[i], result, operands[i + 1](rec).number)).number;
              return number_value(result);
            },
            false};
  }

  bool is_one_of(std::string_view ops) const {
    return peek().kind == TokenKind::Operator && peek().text.size() == 1 &&
           ops.find(peek().text[0]) != ops.npos;
  }

  CompiledExpression parse_unary() {
    const Level level(*this);
    if (peek().is("+")) {
      next();
      return parse_unary();
    }
    if (peek().is("-")) {
      next();
      auto operand = numeric_operand(parse_unary());
      return {[o = operand.evaluate](const Record& rec) {
                const double v = o(rec).number;
                return number_value(is_absent(v) ? kAbsent : -v);
              },
              false};
    }
    auto base_value = parse_primary();
    if (peek().is("^") || peek().is("**")) {
      next();
      return arithmetic('^', base_value, parse_unary());
    }
    return base_value;
  }

  CompiledExpression parse_primary() {
    const Token token = next();
    switch (token.kind) {
      case TokenKind::Number:
        return {[v = token.number](const Record&) { return number_value(v); }, false};
      case TokenKind::Text:
        return {[t = token.text](const Record&) { return text_value(t); }, true};
      case TokenKind::Name:
        if (peek().is("(")) return call(token.text);
        return field_value(token.text, 0);
      case TokenKind::Operator:
        if (token.is("(")) {
          auto inner = parse_or();
          expect(")");
          return inner;
        }
        break;
      case TokenKind::End:
        break;
    }
    fail(token.kind == TokenKind::End ? "the expression ends too early"
                                      : "unexpected \"" + token.text + "\"");
  }

  // A field's value in this record, or (offset -1 / +1) in the record before or after.
  CompiledExpression field_value(const std::string& name, int offset) {
    const auto upper = base::to_upper(name);
    const int f = table_.find(upper);
    if (!known_.count(upper) || f < 0) {
      if (upper == "RECORDNO" && f < 0)
        return {[offset](const Record& rec) {
                  return number_value(static_cast<double>(rec.first + rec.row) + 1 + offset);
                },
                false};
      throw UnknownField(upper);
    }
    const auto field = static_cast<std::size_t>(f);
    if (!table_.is_numeric(field))
      return {[field, offset](const Record& rec) {
                const auto row = static_cast<long long>(rec.row) + offset;
                if (row < 0 || row >= static_cast<long long>(rec.table.rows())) return text_value("");
                return text_value(std::string(rec.table.text(field, static_cast<std::size_t>(row))));
              },
              true};
    return {[field, offset](const Record& rec) {
              const auto row = static_cast<long long>(rec.row) + offset;
              if (row < 0 || row >= static_cast<long long>(rec.table.rows())) return number_value(kAbsent);
              return number_value(rec.table.number(field, static_cast<std::size_t>(row)));
            },
            false};
  }

  CompiledExpression call(const std::string& name) {
    const auto upper = base::to_upper(name);
    expect("(");
    if (upper == "PREV" || upper == "NEXT") {
      const Token field = next();
      if (field.kind != TokenKind::Name) fail(upper + " takes a field name");
      expect(")");
      return field_value(field.text, upper == "PREV" ? -1 : 1);
    }
    const auto found = functions().find(upper);
    if (found == functions().end()) fail("unknown function " + name);
    const Function& function = found->second;
    std::vector<Evaluate> args;
    if (!peek().is(")")) {
      do {
        args.push_back(parse_or().evaluate);
      } while (peek().is(",") && (next(), true));
    }
    expect(")");
    if (args.size() < function.min_args || args.size() > function.max_args)
      fail("wrong number of arguments for " + upper);
    return {[args = std::move(args), apply = function.apply](const Record& rec) {
              std::vector<Value> values;
              values.reserve(args.size());
              for (const auto& a : args) values.push_back(a(rec));
              return apply(values);
            },
            function.text_result};
  }

  CompiledExpression numeric_operand(CompiledExpression operand) {
    if (operand.is_text) fail("a text is used in arithmetic");
    return operand;
  }

  CompiledExpression arithmetic(char op, const CompiledExpression& left, const CompiledExpression& right) {
    auto l = numeric_operand(left).evaluate;
    auto r = numeric_operand(right).evaluate;
    return {[op, l = std::move(l), r = std::move(r)](const Record& rec) {
              return number_value(apply(op, l(rec).number, r(rec).number));
            },
            false};
  }

  static double apply(char op, double a, double b) {
    if (is_absent(a) || is_absent(b)) return kAbsent;
    switch (op) {
      case '+':
        return a + b;
      case '-':
        return a - b;
      case '*':
        return a * b;
      case '/':
        return b != 0 ? a / b : kAbsent;
      default:
        return std::pow(a, b);
    }
  }

  // One level of the parser's recursion: a sign, a NOT, a parenthesis, a function's arguments or a
  // power each open one, and an expression nested deeper than kMaxExpressionNesting is refused
  // before the recursion can exhaust the stack.
  class Level {
   public:
    explicit Level(Compiler& compiler) : compiler_(compiler) {
      if (++compiler_.depth_ > kMaxExpressionNesting)
        compiler_.fail("the expression nests deeper than " + std::to_string(kMaxExpressionNesting) +
                       " levels");
    }
    ~Level() { --compiler_.depth_; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

   private:
    Compiler& compiler_;
  };

  const Token& peek() const { return tokens_[pos_]; }
  const Token& next() { return tokens_[pos_ + 1 < tokens_.size() ? pos_++ : pos_]; }
  void expect(std::string_view op) {
    if (!next().is(op)) fail("\"" + std::string(op) + "\" expected");
  }
  [[noreturn]] void fail(const std::string& reason) const { reject("expression error: " + reason); }

  const std::vector<Token>& tokens_;
  std::size_t pos_;
  const Table& table_;
  const std::set<std::string>& known_;
  int depth_ = 0;
};

}  // namespace

CompiledExpression compile_expression(const std::vector<Token>& tokens, std::size_t pos, const Table& table,
                                      const std::set<std::string>& known) {
  return Compiler(tokens, pos, table, known).compile();
}

bool is_true(const Value& value) {
  return !value.is_text && value.number != 0 && !is_absent(value.number);
}

}  // namespace platform::dm
