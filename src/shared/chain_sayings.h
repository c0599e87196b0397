#pragma once
// What the steps of a chain said on the way. While a chain runs its steps, a box that only informs is
// kept rather than shown (dialogs::InformingBoxesKept): the person is not stopped at every step to
// press OK. The chain's summary then gives, step by step, what the steps said that it does not say
// itself: a step's "Complete" is its place in the list of steps done, and its reason for not
// finishing is given with it in the list of steps that failed.
//
//   ChainSayings sayings;            // held while the steps run
//   run the step;
//   reason = sayings.note(caption, reason, finished);   // after each step
//   ...
//   summary += sayings.lines("\r");
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"

class ChainSayings {
 public:
  // Takes what the step just run said, leaving out its words of completion and what repeats `reason`,
  // and answers the reason the summary gives for the step: `reason`, or, for a step that did not
  // finish and noted none, what it said (then not repeated among the sayings).
  std::string note(const std::string& step, const std::string& reason, bool finished);
  // "What the steps said:" and a line "<step>: <text>" for each text, each line after `separator`;
  // empty when the steps said nothing more.
  std::string lines(std::string_view separator) const;
  bool empty() const { return said_.empty(); }

 private:
  dialogs::InformingBoxesKept kept_;
  std::vector<std::string> said_;
};
