// Working out the stored value of formulas, so that a reader that does not recalculate shows the
// right figure: numbers, texts, cell and range references (also on other sheets), + - * /, unary
// signs, brackets and SUM. A formula beyond that keeps no stored value; the spreadsheet program works
// it out on opening (every workbook written here asks for a full recalculation).
#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>

#include "base/text_rules.h"
#include "platform/excel.h"

namespace office {

namespace {

// A formula's result: a number, a text, or an error such as "#DIV/0!".
struct Result {
  enum class Kind { Number, Text, Error } kind = Kind::Number;
  double number = 0;
  std::string text;
  static Result error(std::string code) { return {Kind::Error, 0, std::move(code)}; }
};

struct Unsupported : std::runtime_error {
  Unsupported() : std::runtime_error("formula beyond the calculator") {}
};

class Calculator {
 public:
  explicit Calculator(Workbook& book) : book_(book) {}

  // Works out the formula of a cell (when it has one) and stores the value.
  void settle(Sheet& sheet, Cell& cell) {
    if (cell.formula.empty() || done_.count(&cell)) return;
    if (!busy_.insert(&cell).second) throw Unsupported();  // a circular reference
    try {
      Parser parser{*this, sheet, cell.formula};
      const Result result = parser.formula();
      if (result.kind == Result::Kind::Number)
        cell.value = result.number;
      else
        cell.value = result.text;
    } catch (const Unsupported&) {
      cell.value = std::monostate{};
    }
    busy_.erase(&cell);
    done_.insert(&cell);
  }

 private:
  struct Parser {
    Calculator& calc;
    Sheet& sheet;
    std::string_view text;
    std::size_t at = 0;

    Result formula() {
      Result r = expr();
      skip();
      if (at != text.size()) throw Unsupported();
      return r;
    }

    void skip() {
      while (at < text.size() && text[at] == ' ') ++at;
    }
    bool take(char c) {
      skip();
      if (at < text.size() && text[at] == c) {
        ++at;
        return true;
      }
      return false;
    }

    Result expr() {
      Result left = term();
      for (;;) {
        if (take('+'))
          left = arith(left, term(), '+');
        else if (take('-'))
          left = arith(left, term(), '-');
        else
          return left;
      }
    }
    Result term() {
      Result left = unary();
      for (;;) {
        if (take('*'))
          left = arith(left, unary(), '*');
        else if (take('/'))
          left = arith(left, unary(), '/');
        else
          return left;
      }
    }
    Result unary() {
      if (take('-')) return arith(Result{}, unary(), '-');
      if (take('+')) return arith(Result{}, unary(), '+');
      return primary();
    }

    static Result arith(const Result& a, const Result& b, char op) {
      if (a.kind == Result::Kind::Error) return a;
      if (b.kind == Result::Kind::Error) return b;
      const auto number_of = [](const Result& r) -> std::optional<double> {
        if (r.kind == Result::Kind::Number) return r.number;
        if (r.text.empty()) return 0.0;
        return base::parse_number(r.text);
      };
      const auto x = number_of(a), y = number_of(b);
      if (!x || !y) return Result::error("#VALUE!");
      switch (op) {
        case '+':
          return {Result::Kind::Number, *x + *y, {}};
        case '-':
          return {Result::Kind::Number, *x - *y, {}};
        case '*':
          return {Result::Kind::Number, *x * *y, {}};
        default:
          if (*y == 0) return Result::error("#DIV/0!");
          return {Result::Kind::Number, *x / *y, {}};
      }
    }

    Result primary() {
      skip();
      if (at >= text.size()) throw Unsupported();
      const char c = text[at];
      if (c == '(') {
        ++at;
        Result r = expr();
        if (!take(')')) throw Unsupported();
        return r;
      }
      if (c == '"') {
        const auto end = text.find('"', at + 1);
        if (end == std::string_view::npos) throw Unsupported();
        Result r{Result::Kind::Text, 0, std::string(text.substr(at + 1, end - at - 1))};
        at = end + 1;
        return r;
      }
      if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
        std::size_t end = at;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
          ++end;
        if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
          ++end;
          if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
          while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        }
        const auto value = base::parse_number(text.substr(at, end - at));
        if (!value) throw Unsupported();
        at = end;
        return {Result::Kind::Number, *value, {}};
      }
      // SUM( ... )
      if (text.size() - at > 4 && base::iequals(text.substr(at, 4), "SUM(")) {
        at += 4;
        double sum = 0;
        if (!take(')')) {
          do {
            const auto [target, range] = reference_or_none();
            if (target) {
              for (int r = range.row1; r <= range.row2; ++r)
                for (int col = range.col1; col <= range.col2; ++col) {
                  const Result v = calc.value_of(*target, r, col);
                  if (v.kind == Result::Kind::Error) return v;
                  if (v.kind == Result::Kind::Number) sum += v.number;  // texts are left out
                }
            } else {
              const Result v = expr();
              const Result n = arith(Result{}, v, '+');
              if (n.kind == Result::Kind::Error) return n;
              sum += n.number;
            }
          } while (take(','));
          if (!take(')')) throw Unsupported();
        }
        return {Result::Kind::Number, sum, {}};
      }
      const auto [target, range] = reference_or_none();
      if (!target) throw Unsupported();
      if (range.row1 != range.row2 || range.col1 != range.col2) return Result::error("#VALUE!");
      return calc.value_of(*target, range.row1, range.col1);
    }

    // A reference at the current place ("D5", "$D$5", "'mod1'!D45", "dtm!D4:D10"), or no sheet
    // when the text there is not one; the place is kept for anything else.
    std::pair<Sheet*, CellRange> reference_or_none() {
      skip();
      const std::size_t start = at;
      Sheet* target = &sheet;
      std::string sheet_name;
      if (at < text.size() && text[at] == '\'') {
        std::size_t p = at + 1;
        while (p < text.size()) {
          if (text[p] == '\'' && (p + 1 >= text.size() || text[p + 1] != '\'')) break;
          if (text[p] == '\'') ++p;
          sheet_name += text[p++];
        }
        if (p + 1 >= text.size() || text[p + 1] != '!') return {nullptr, {}};
        at = p + 2;
      } else {
        std::size_t p = at;
        while (p < text.size() && (std::isalnum(static_cast<unsigned char>(text[p])) || text[p] == '_')) ++p;
        if (p < text.size() && text[p] == '!') {
          sheet_name = std::string(text.substr(at, p - at));
          at = p + 1;
        }
      }
      if (!sheet_name.empty()) {
        target = calc.find_sheet(sheet_name);
        if (!target) {
          at = start;
          throw Unsupported();
        }
      }
      std::size_t end = at;
      while (end < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '$' || text[end] == ':'))
        ++end;
      const auto range = parse_a1_range(text.substr(at, end - at));
      if (!range || range->whole_rows() || range->whole_columns()) {
        at = start;
        return {nullptr, {}};
      }
      at = end;
      return {target, *range};
    }
  };

  Sheet* find_sheet(std::string_view name) {
    for (auto& s : book_.sheets())
      if (base::iequals(s->name(), name)) return s.get();
    return nullptr;
  }

  Result value_of(Sheet& sheet, int row, int col) {
    auto& cells = sheet.cells();
    auto it = cells.find({row, col});
    if (it == cells.end()) return {};
    Cell& cell = it->second;
    settle(sheet, cell);
    if (cell.formula.size() && std::holds_alternative<std::monostate>(cell.value)) throw Unsupported();
    if (auto n = std::get_if<double>(&cell.value)) return {Result::Kind::Number, *n, {}};
    if (auto b = std::get_if<bool>(&cell.value)) return {Result::Kind::Number, *b ? 1.0 : 0.0, {}};
    if (auto t = std::get_if<std::string>(&cell.value)) {
      if (t->starts_with('#') && t->ends_with('!') && !cell.formula.empty()) return Result::error(*t);
      return {Result::Kind::Text, 0, *t};
    }
    return {};
  }

  Workbook& book_;
  std::set<const Cell*> busy_, done_;
};

}  // namespace

void Workbook::recalculate() {
  formulas_changed_ = false;
  Calculator calc(*this);
  for (auto& sheet : sheets_)
    for (auto& [at, cell] : sheet->cells()) calc.settle(*sheet, cell);
}

}  // namespace office
