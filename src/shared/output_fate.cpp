#include "shared/output_fate.h"

#include <algorithm>

std::string earlier_output_fate(const std::string& name, const std::string& aside) {
  return "The earlier " + name +
         (aside.empty() ? " was removed before the run wrote its own" : " is kept as " + aside) +
         ", so that it is not taken for this run's.";
}

std::string earlier_output_gone(const std::string& name, const std::string& aside) {
  return "The earlier " + name + ", kept as " + aside + " while the run wrote its own, was removed.";
}

namespace {

// "<kind>: a, b (how)."
std::string names_sentence(const std::string& kind, const std::vector<std::string>& names,
                           const std::string& how) {
  std::string text = kind;
  for (std::size_t k = 0; k < names.size(); ++k) text += (k == 0 ? ": " : ", ") + names[k];
  return text + (how.empty() ? "" : " (" + how + ")") + ".";
}

}  // namespace

std::string written_files_text(const std::vector<std::string>& names) {
  return names.empty() ? std::string() : names_sentence("Written", names, {});
}

std::vector<std::string> rewritten_files_text(const std::vector<RewrittenFile>& files) {
  std::vector<std::string> hows;
  for (const RewrittenFile& file : files)
    if (std::find(hows.begin(), hows.end(), file.how) == hows.end()) hows.push_back(file.how);
  std::vector<std::string> sentences;
  for (const std::string& how : hows) {
    std::vector<std::string> names;
    for (const RewrittenFile& file : files)
      if (file.how == how) names.push_back(file.name);
    sentences.push_back(names_sentence("Rewritten", names, how));
  }
  return sentences;
}

std::string earlier_output_copied(const std::string& name, const std::string& copy) {
  return "The earlier " + name + " is kept as " + copy + ".";
}
