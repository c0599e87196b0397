#include "shared/chain_sayings.h"

#include "base/text_rules.h"

namespace {

// The text on one line with single blanks, as the summary gives it.
std::string one_line(std::string_view text) {
  std::string line;
  bool blank = false;
  for (const char c : text) {
    if (c == '\r' || c == '\n' || c == ' ' || c == '\t') {
      blank = !line.empty();
      continue;
    }
    if (blank) line += ' ';
    blank = false;
    line += c;
  }
  return line;
}

// "Complete", "complete." and the like: the step only says that it finished.
bool says_only_complete(const std::string& line) {
  std::string word = base::to_lower(line);
  while (!word.empty() && (word.back() == '.' || word.back() == '!')) word.pop_back();
  return word == "complete" || word == "completed";
}

}  // namespace

std::string ChainSayings::note(const std::string& step, const std::string& reason, bool finished) {
  const std::string because = one_line(reason);
  std::vector<std::string> said;
  for (const std::string& text : kept_.take()) {
    const std::string line = one_line(text);
    if (line.empty() || says_only_complete(line)) continue;
    if (!because.empty() &&
        (because.find(line) != std::string::npos || line.find(because) != std::string::npos))
      continue;
    said.push_back(line);
  }
  if (!finished && because.empty() && !said.empty()) {
    std::string told;
    for (const std::string& line : said) told += (told.empty() ? "" : " ") + line;
    return told;
  }
  for (const std::string& line : said) said_.push_back(step + ": " + line);
  return reason;
}

std::string ChainSayings::lines(std::string_view separator) const {
  if (said_.empty()) return {};
  std::string text = std::string(separator) + "What the steps said:";
  for (const std::string& line : said_) text += std::string(separator) + line;
  return text;
}
