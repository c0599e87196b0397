#include "shared/reef_code_rules.h"

#include <algorithm>

#include "base/text_rules.h"
#include "shared/code_tables.h"
#include "shared/plain_name.h"

namespace {

bool listed(const std::string& code, const std::vector<std::string>& codes, std::size_t count) {
  return std::any_of(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(count),
                     [&](const std::string& c) { return base::iequals(c, code); });
}

std::string duplicate_message(const std::string& code) {
  return "The reef code " + code + " is already in the list.";
}

// The characters of a plain name (plain_name.h), as every file name made from the code keeps to them.
bool reef_code_character(char c) {
  return plain_name({&c, 1});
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
           ", which reef codes may not hold: a reef code is letters, digits and underscores, as it "
           "becomes part of file names and commands.";
  // With no prefix the names of a reef's files begin with its code ("_tmpstm", "_tmpdom_per"): such a
  // name is a work file's, which the pickers hide and the steps remove.
  if (base::to_lower(code).starts_with("_t"))
    return "The reef code \"" + code + "\" begins \"_t\": the files made from it (\"" + code + "stm\", \"" +
           code + "dom_per\") would be taken for the steps' work files, hidden from every list and removed.";
  if (code.size() > kReefCodeMaxLength)
    return "The reef code \"" + code + "\" is " + std::to_string(code.size()) + " characters long; at most " +
           std::to_string(kReefCodeMaxLength) +
           " fit the reef field of the samples and models, which would cut it.";
  return std::nullopt;
}

const forms::BoxRule& reef_code_rule() {
  static const forms::BoxRule rule = forms::BoxRule::name_unless(
      [](std::string_view typed) {
        auto problem = reef_code_text_problem(std::string(typed));
        if (problem && problem->ends_with('.')) problem->pop_back();  // the message goes on after it
        return problem;
      },
      "a reef code of letters, digits and underscores, at most " + std::to_string(kReefCodeMaxLength) +
          " of them, not beginning \"_t\"");
  return rule;
}

std::optional<std::string> reef_code_problem(const std::string& code, const std::vector<std::string>& codes) {
  if (auto problem = reef_code_text_problem(code)) return problem;
  if (listed(code, codes, codes.size())) return duplicate_message(code);
  if (codes.size() >= static_cast<std::size_t>(kReefCount)) return kTooMany;
  return std::nullopt;
}

std::optional<std::string> reef_list_problem(const std::vector<std::string>& codes) {
  if (codes.empty())
    return std::string("The list holds no reef code, and every step takes its reefs from it.");
  if (codes.size() > static_cast<std::size_t>(kReefCount)) return kTooMany;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (auto problem = reef_code_text_problem(codes[i])) return problem;
    if (listed(codes[i], codes, i)) return duplicate_message(codes[i]);
  }
  return std::nullopt;
}
