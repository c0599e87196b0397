#include "base/joined_asks.h"

#include <optional>
#include <string_view>

namespace base {

namespace {

// The ask a refusal ends in: "<before>: ask <person> to let the group <let> (chmod <mode> <paths>)".
struct Ask {
  std::string before;
  std::string person;
  std::string let;
  std::string mode;
  std::string paths;
};

std::optional<Ask> ask_in(const std::string& text) {
  constexpr std::string_view kAsk = ": ask ", kLet = " to let the group ", kChmod = " (chmod ";
  const auto at = text.rfind(kAsk);
  if (at == std::string::npos || text.back() != ')') return std::nullopt;
  const auto let = text.find(kLet, at);
  const auto chmod = text.find(kChmod, at);
  if (let == std::string::npos || chmod == std::string::npos || chmod < let) return std::nullopt;
  const auto mode_at = chmod + kChmod.size();
  const auto space = text.find(' ', mode_at);
  if (space == std::string::npos || space + 1 >= text.size() - 1) return std::nullopt;
  Ask ask{text.substr(0, at), text.substr(at + kAsk.size(), let - at - kAsk.size()),
          text.substr(let + kLet.size(), chmod - let - kLet.size()), text.substr(mode_at, space - mode_at),
          text.substr(space + 1, text.size() - 1 - (space + 1))};
  // One command alone: an ask that also gives the file to a group ("chgrp ...; chmod ...") is its own.
  if (ask.paths.find(';') != std::string::npos) return std::nullopt;
  return ask;
}

// The paths of `second` that `first` does not name, after those of `first`; the leading paths the two
// share (the folder both lie in, named first in each) are named once. Nothing when one names its paths
// from the root and the other from the folder the person is in, which are not to be mixed.
std::optional<std::string> joined_paths(const std::string& first, const std::string& second) {
  if ((first[0] == '/') != (second[0] == '/')) return std::nullopt;
  std::size_t same = 0;
  while (same < first.size() && same < second.size() && first[same] == second[same]) ++same;
  const auto ends_path = [](const std::string& paths, std::size_t at) {
    return at == paths.size() || paths[at] == ' ';
  };
  // Where the paths of `second` that `first` does not name begin.
  std::size_t cut = 0;
  if (ends_path(first, same) && ends_path(second, same))
    cut = same;
  else if (const auto space = same == 0 ? std::string::npos : second.rfind(' ', same - 1);
           space != std::string::npos)
    cut = space;
  while (cut < second.size() && second[cut] == ' ') ++cut;
  return cut == second.size() ? first : first + " " + second.substr(cut);
}

// "write both", "write it", "write in it" -> "write them": the ask now names more.
std::string of_them(std::string let) {
  for (const std::string_view one : {" in it", " both", " it"})
    if (let.ends_with(one)) return let.substr(0, let.size() - one.size()) + " them";
  return let;
}

// `text` ending in ": <reason>" told of `other` as well: "file B.dm cannot be written, nor can <other>:
// <reason>", "file res cannot be deleted, nor can <other> be written: <reason>"; nothing when it does
// not end so.
std::optional<std::string> same_reason(const std::string& text, const std::string& reason,
                                       const std::string& other, const std::string& rest = {}) {
  const std::string tail = ": " + reason;
  if (!text.ends_with(tail)) return std::nullopt;
  const auto subject = text.substr(0, text.size() - tail.size());
  return subject + ", nor can " + other + (subject.ends_with(" cannot be written") ? "" : " be written") +
         tail + rest;
}

}  // namespace

std::string told_with(const std::string& refusal, const std::string& other, const std::string& why) {
  const std::string apart = refusal + "; " + other + " cannot be written (" + why + ")";
  if (why.empty() || refusal.empty()) return apart;
  if (const auto once = same_reason(refusal, why, other)) return *once;
  const auto first = ask_in(refusal), second = ask_in(why);
  if (!first || !second || first->person != second->person || first->mode != second->mode) return apart;
  const auto paths = joined_paths(first->paths, second->paths);
  if (!paths) return apart;
  const std::string ask = ": ask " + first->person + " to let the group " +
                          (*paths == first->paths ? first->let : of_them(first->let)) + " (chmod " +
                          first->mode + " " + *paths + ")";
  if (const auto once = same_reason(first->before, second->before, other, ask)) return *once;
  return first->before + ask + "; " + other + " cannot be written (" + second->before + ")";
}

}  // namespace base
