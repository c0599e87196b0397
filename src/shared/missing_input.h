#pragma once
// How a step that checks its own inputs tells the person that one is missing: which step stopped, the
// file it needs and the step of the workflow (or the hand) that makes it. A message box, or in a
// chain run, which answers no boxes, a notice beside the windows.
//   "Grade Block Models stopped: rt_A1stm.dm is missing. Start Models in rotated space makes it."
#include <string>
#include <vector>

#include "platform/datamine.h"

struct NeededFile {
  std::string file;       // as tested in the project directory: "rt_A1stm.dm"
  std::string made_by{};  // a sentence: "Start Models in rotated space makes it."; empty: as the
                          // table of the steps and their files says (step_outputs.h)
};

// Tells the person that `step` stopped for want of `needed`, and notes it as the reason the step did not
// finish (failure_reason.h), for a chain to name in its list.
void tell_missing_input(const std::string& step, const NeededFile& needed);

// True when every file is in the current (project) directory; otherwise the first missing one is told
// as above and the answer is false.
bool needed_files_present(const std::string& step, const std::vector<NeededFile>& files);

// The text that says `needed` is missing: "rt_A1stm.dm is missing. Start Models in rotated space makes it."
std::string missing_text(const NeededFile& needed);

// For a command whose inputs a step does not test beforehand: sends it, and when the package refuses it
// and one of `inputs` is not in the current directory, raises "File not found" with that input's
// missing_text() in place of the package's refusal, for the step's handler to log and tell. A run whose
// files are all there sends exactly its command; other refusals pass on as they are.
void parse_needing(platform::DatamineObject& dm, const std::string& command,
                   const std::vector<NeededFile>& inputs);
