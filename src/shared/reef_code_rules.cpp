#include "shared/reef_code_rules.h"

#include <algorithm>

#include "base/text_rules.h"
#include "shared/code_tables.h"

namespace {

bool listed(const std::string& code, const std::vector<std::string>& codes, std::size_t count) {
  return std::any_of(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(count),
                     [&](const std::string& c) { return base::iequals(c, code); });
}

std::string duplicate_message(const std::string& code) {
  return "The reef code " + code + " is already in the list.";
}

// Letters and digits of the ASCII set, the underscore and the hyphen.
bool reef_code_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// "a comma", "a blank", "\"/\"".
std::string character_named(char c) {
  switch (c) {
    case ',':
      return "a comma";
    case ' ':
      return "a blank";
    case '\t':
      return "a tab";
    case '"':
      return "a double quote";
    case '\'':
      return "a quote";
    default:
      break;
  }
  if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a control character";
  if (static_cast<unsigned char>(c) >= 0x80) return "a letter outside A to Z";
  return "\"" + std::string(1, c) + "\"";
}

const std::string kTooMany = "A project can have at most " + std::to_string(kReefCount) + " reef codes.";

}  // namespace

std::optional<std::string> reef_code_text_problem(const std::string& code) {
  if (code.empty()) return "A reef code cannot be empty.";
  // A code becomes part of file names and command texts ("count  &IN=" + code + "dom_per ..."): a slash,
  // a drive's colon or a command's marks would make it another file, folder or command.
  const auto unfit = std::find_if_not(code.begin(), code.end(), reef_code_character);
  if (unfit != code.end())
    return "The reef code \"" + code + "\" holds " + character_named(*unfit) +
           ", which reef codes may not hold: a reef code is letters, digits, underscores and hyphens, as it "
           "becomes part of file names and commands.";
  if (code.size() > kReefCodeMaxLength)
    return "The reef code \"" + code + "\" is " + std::to_string(code.size()) + " characters long; at most " +
           std::to_string(kReefCodeMaxLength) +
           " fit the reef field of the samples and models, which would cut it.";
  return std::nullopt;
}

std::optional<std::string> reef_code_problem(const std::string& code, const std::vector<std::string>& codes) {
  if (auto problem = reef_code_text_problem(code)) return problem;
  if (listed(code, codes, codes.size())) return duplicate_message(code);
  if (codes.size() >= static_cast<std::size_t>(kReefCount)) return kTooMany;
  return std::nullopt;
}

std::optional<std::string> reef_list_problem(const std::vector<std::string>& codes) {
  if (codes.size() > static_cast<std::size_t>(kReefCount)) return kTooMany;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (auto problem = reef_code_text_problem(codes[i])) return problem;
    if (listed(codes[i], codes, i)) return duplicate_message(codes[i]);
  }
  return std::nullopt;
}
