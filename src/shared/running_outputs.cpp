/*
 * Tracks running steps by the address of their output lists, so outputs added during a run are
 * seen at once, and a list must stay alive at the same address until it is released.
 */
#include "shared/running_outputs.h"

#include <algorithm>

#include "base/drives.h"
#include "shared/shared_state.h"

namespace {

std::vector<const std::vector<StepOutput>*>& running() {
  static std::vector<const std::vector<StepOutput>*> lists;
  return lists;
}

}  // namespace

void hold_running_outputs(const std::vector<StepOutput>& outputs) {
  running().push_back(&outputs);
}

void release_running_outputs(const std::vector<StepOutput>& outputs) {
  std::erase(running(), &outputs);
}

bool step_runs() {
  return !running().empty();
}

bool is_output_of_running_step(const std::filesystem::path& file) {
  // Both sides are normalised, so spellings such as "a/./b" and "a/b" compare equal.
  const auto target = file.lexically_normal();
  for (const std::vector<StepOutput>* outputs : running())
    for (const StepOutput& output : *outputs)
      if (base::resolve(g_project_dir + "\\" + output.file).lexically_normal() == target) return true;
  return false;
}
