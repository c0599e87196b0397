#pragma once
// A selection of "Select Data" put in the place of the sample file it was made from. A selection
// without a sample is no result: the sample file stays as it was and the run does not finish.
// Otherwise the file is replaced, and the person learns its records before and after and where the
// file as it was is kept:
//   "bha held 2022 samples and now holds the 1559 within the project perimeter project_per;
//    bha_orig keeps it as it was."
#include <string>

#include "platform/datamine.h"

class StepOutcome;

struct SampleFileSelection {
  std::string selection;  // the working file that holds the selected samples: "_tmp"
  std::string file;       // the sample file it replaces: "bha", "rt_bha", "BHA"
  std::string within;     // where the samples lie: "within the project perimeter project_per"
  std::string kept_as{};  // the copy of the file as it was; empty when the selection keeps none
};

// Puts the selection in the sample file's place as said above; true when it did.
bool replace_with_selection(platform::DatamineObject& dm, StepOutcome& outcome,
                            const SampleFileSelection& selection);
