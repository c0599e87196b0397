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

const std::string kTooMany = "A project can have at most " + std::to_string(kReefCount) + " reef codes.";

}  // namespace

std::optional<std::string> reef_code_text_problem(const std::string& code) {
  if (code.empty()) return "A reef code cannot be empty.";
  if (code.find_first_of(",\"' \t") != std::string::npos)
    return "The reef code \"" + code +
           "\" contains a comma, a quote or a blank, which reef codes may not hold.";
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
