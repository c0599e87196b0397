#include "platform/datamine/interactive_answers.h"

#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/table.h"

namespace platform::dm {

namespace {

// The first line for `word` split into that word and the rest, the line taken out of the file.
std::optional<std::pair<std::size_t, std::string>> take_line(const CommandContext& context,
                                                             std::string_view word) {
  const auto path = context.text_path(kInteractiveAnswersFile);
  base::InputStream in(path);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  in.close();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::istringstream items(lines[i]);
    std::string first;
    if (!(items >> first) || !base::iequals(first, word)) continue;
    std::string rest;
    std::getline(items, rest);
    std::string remaining;
    for (std::size_t j = 0; j < lines.size(); ++j)
      if (j != i) remaining += lines[j] + "\r\n";
    write_text_file(path, remaining);
    return std::pair{i + 1, base::trim(rest)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::map<std::string, std::string>> take_interactive_answer(const CommandContext& context,
                                                                          std::string_view word) {
  const auto line = take_line(context, word);
  if (!line) return std::nullopt;
  std::istringstream items(line->second);
  std::map<std::string, std::string> answer;
  for (std::string item; items >> item;) {
    const auto equals = item.find('=');
    if (equals == std::string::npos || equals == 0)
      reject("line " + std::to_string(line->first) + " of " + std::string(kInteractiveAnswersFile) + ": \"" +
             item + "\" is not NAME=value");
    answer[base::to_upper(item.substr(0, equals))] = item.substr(equals + 1);
  }
  return answer;
}

std::optional<std::string> take_interactive_line(const CommandContext& context, std::string_view word) {
  const auto line = take_line(context, word);
  if (!line) return std::nullopt;
  return line->second;
}

}  // namespace platform::dm
