#include "platform/datamine/command_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"

namespace platform::dm {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool is_option_mark(char c) {
  return c == '&' || c == '*' || c == '@';
}

std::optional<std::string> lookup(const std::vector<std::pair<std::string, std::string>>& list,
                                  std::string_view name) {
  for (const auto& [key, value] : list)
    if (base::iequals(key, name)) return value;
  return std::nullopt;
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool done() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }
  void skip_blanks() {
    while (!done() && is_blank(peek())) ++pos_;
  }
  // Characters up to (not including) any character for which `stop` is true.
  template <typename Stop>
  std::string take_until(Stop stop) {
    const auto start = pos_;
    while (!done() && !stop(peek())) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }
  // The text up to the closing character (which is consumed); the rest when it never comes.
  // Inside braces, quoted texts may hold a closing brace.
  struct Enclosed {
    std::string text;
    bool closed = false;
    bool in_quote = false;  // not closed, as a quote inside it is not
  };
  Enclosed take_enclosed(char close, bool quotes_nest) {
    ++pos_;  // the opening character
    const auto start = pos_;
    bool in_quote = false;
    while (!done()) {
      const char c = peek();
      if (quotes_nest && c == '\'') in_quote = !in_quote;
      if (c == close && !in_quote) {
        Enclosed inner{std::string(text_.substr(start, pos_ - start)), true};
        ++pos_;
        return inner;
      }
      ++pos_;
    }
    return {std::string(text_.substr(start)), false, in_quote};
  }
  void advance() { ++pos_; }
  // The characters from here up to (not including) any for which `stop` is true, left unread.
  template <typename Stop>
  std::string peek_until(Stop stop) const {
    auto end = pos_;
    while (end < text_.size() && !stop(text_[end])) ++end;
    return std::string(text_.substr(pos_, end - pos_));
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The first fault found is the one reported.
void note_fault(CommandText& command, std::string fault) {
  if (command.fault.empty()) command.fault = std::move(fault);
}

void note_stray_brace(CommandText& command, const std::string& word) {
  note_fault(command, "the closing brace in \"" + word + "\" has no opening one");
}

// Reads one option; true when it is a file given a name ("&OUT=b").
bool read_option(Scanner& in, CommandText& command) {
  const char mark = in.peek();
  in.advance();
  const auto name =
      base::to_upper(in.take_until([](char c) { return is_blank(c) || c == '=' || c == '\'' || c == '{'; }));
  in.skip_blanks();
  std::string value;
  if (!in.done() && in.peek() == '=') {
    in.advance();
    in.skip_blanks();
    // A parameter's value is a number: an "@" ends it ("@VERTEX=0@SYMBOL=216" is two parameters).
    value = in.take_until(
        [&](char c) { return is_blank(c) || c == '\'' || c == '{' || (mark == '@' && c == '@'); });
  }
  if (name.find('}') != std::string::npos || value.find('}') != std::string::npos)
    note_stray_brace(command, std::string(1, mark) + name + (value.empty() ? "" : "=" + value));
  // A quote cannot be part of a file's name: "&OUT=B'x" would otherwise write B and take "x" as
  // an answer.
  if (mark == '&' && !value.empty() && !in.done() && in.peek() == '\'')
    note_fault(command,
               "&" + name + "=" + value + in.peek_until(is_blank) + ": a file name cannot hold a quote");
  auto& list = mark == '&' ? command.files : mark == '*' ? command.fields : command.params;
  list.emplace_back(name, value);
  return mark == '&' && !value.empty();
}

}  // namespace

std::optional<std::string> CommandText::file(std::string_view name) const {
  return lookup(files, name);
}
std::optional<std::string> CommandText::field(std::string_view name) const {
  return lookup(fields, name);
}
std::optional<std::string> CommandText::param(std::string_view name) const {
  return lookup(params, name);
}

std::vector<std::string> CommandText::numbered_fields(std::string_view prefix) const {
  std::map<int, std::string> numbered;
  const auto upper_prefix = base::to_upper(prefix);
  for (const auto& [key, value] : fields) {
    if (key.size() <= upper_prefix.size() || key.compare(0, upper_prefix.size(), upper_prefix) != 0) continue;
    const auto digits = key.substr(upper_prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) continue;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc()) reject("field *" + key + ": the number " + digits + " is too large");
    numbered[number] = value;
  }
  std::vector<std::string> out;
  for (auto& [number, value] : numbered) out.push_back(std::move(value));
  return out;
}

CommandText parse_command_text(std::string_view text) {
  CommandText command;
  command.text = std::string(text);
  // A command is one line: what follows a line break would be read as part of this command, and
  // would be journaled as a line of its own.
  if (const auto line_break = text.find_first_of("\r\n"); line_break != std::string_view::npos)
    note_fault(command, "the command text holds a line break after \"" +
                            std::string(text.substr(0, line_break)) + "\": a command is one line");
  Scanner in(text);
  in.skip_blanks();
  command.word = base::to_lower(
      in.take_until([](char c) { return is_blank(c) || is_option_mark(c) || c == '{' || c == '\''; }));
  // Whether the last item read was a selection or a file's name: a word outside quotes right after
  // one is a stray word.
  bool after_selection_or_name = false;
  while (true) {
    in.skip_blanks();
    if (in.done()) break;
    const char c = in.peek();
    if (is_option_mark(c)) {
      after_selection_or_name = read_option(in, command);
    } else if (c == '{') {
      auto selection = in.take_enclosed('}', true);
      if (!selection.closed)
        note_fault(command, "the selection \"{" + selection.text +
                                (selection.in_quote ? "\" has a quote that is not closed"
                                                    : "\" has no closing brace"));
      command.selections.push_back(std::move(selection.text));
      after_selection_or_name = true;
    } else if (c == '\'') {
      // The last answer may lack its closing quote (protom's are sent so).
      command.answers.push_back(in.take_enclosed('\'', false).text);
      after_selection_or_name = false;
    } else {
      auto word = in.take_until([](char ch) { return is_blank(ch) || ch == '{'; });
      if (word.find('}') != std::string::npos) note_stray_brace(command, word);
      if (after_selection_or_name) command.stray_words.push_back(word);
      after_selection_or_name = false;
      std::erase(word, '\'');
      command.answers.push_back(word);
    }
  }
  return command;
}

}  // namespace platform::dm
