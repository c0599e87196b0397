/*
 * Two separate scans of a command's raw text: one collects the words that follow an unquoted
 * ampersand, the other peels a filter command from the outside in until its selection is left.
 */
#include "platform/datamine/designwindow/window_files.h"

#include "base/text_rules.h"

namespace platform::dm {

std::vector<std::string> window_files(const CommandText& command) {
  std::vector<std::string> files;
  const auto& text = command.text;
  bool in_quote = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') in_quote = !in_quote;
    if (in_quote || text[i] != '&') continue;
    std::size_t end = i + 1;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\'') ++end;
    auto name = text.substr(i + 1, end - i - 1);
    if (const auto equals = name.find('='); equals != std::string::npos) name = name.substr(equals + 1);
    if (!name.empty()) files.push_back(name);
    // The loop's own step then lands on the character that ended the name, so a quote there still
    // flips in_quote.
    i = end - 1;
  }
  return files;
}

std::string filter_expression(const CommandText& command) {
  auto text = base::trim(command.text);
  // Past the command word.
  const auto word_end = text.find_first_of(" \t'");
  text = word_end == std::string::npos ? std::string() : base::trim(text.substr(word_end));
  // The closing empty answer.
  if (text == "''") return {};
  // The blank before the two quotes sets the empty answer apart from quotes that close the
  // selection: 'REEF='ECBA'' '' loses its last two, then its outer pair, and gives REEF='ECBA'.
  if (text.size() > 2 && text.ends_with("''") &&
      (text[text.size() - 3] == ' ' || text[text.size() - 3] == '\t'))
    text = base::trim(text.substr(0, text.size() - 2));
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
  return base::trim(text);
}

}  // namespace platform::dm
