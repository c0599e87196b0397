#pragma once
// What the post-processing steps take from the panel and the selection forms shown with it: the
// estimation variable (first of the chosen list), the composite type, the file prefix and the
// kriging type.
#include <string>

struct PostStepInputs {
  std::string par;     // empty when no variable is chosen
  std::string ft;      // empty when no composite type is set
  std::string prefix;  // "rt_" in rotated work
  bool simple_kriging = true;
};

PostStepInputs post_step_inputs();
