#pragma once
// How a step that checks its own inputs tells the person that one is missing: which step stopped, the
// file it needs and the step of the workflow (or the hand) that makes it. A message box, or in a
// chain run, which answers no boxes, a notice beside the windows.
//   "Grade Block Models stopped: rt_A1stm.dm is missing. Start Models in rotated space makes it."
#include <string>
#include <vector>

struct NeededFile {
  std::string file;     // as tested in the project directory: "rt_A1stm.dm"
  std::string made_by;  // a sentence: "Start Models in rotated space makes it."
};

// Tells the person that `step` stopped for want of `needed`.
void tell_missing_input(const std::string& step, const NeededFile& needed);

// True when every file is in the current (project) directory; otherwise the first missing one is told
// as above and the answer is false.
bool needed_files_present(const std::string& step, const std::vector<NeededFile>& files);
