#pragma once
// What a command that asks the user to pick a string (write-single-string, an offset, a recolour)
// says in the design window. The command knows only the file it writes, often a scratch file of the
// step; the step knows what the string is and what the user may have to draw first. While a PickWords
// lives, the picks ask in its words ("Digitise the ore block as a closed string, click on it, then
// press Done."); otherwise in the command's own, which name no scratch file.
#include <optional>
#include <string>

namespace platform {

class PickWords {
 public:
  explicit PickWords(std::string words);
  ~PickWords();
  PickWords(const PickWords&) = delete;
  PickWords& operator=(const PickWords&) = delete;

 private:
  std::optional<std::string> before_;
};

// The words a step gave for its picks, if one is giving them now.
std::optional<std::string> step_pick_words();

}  // namespace platform
