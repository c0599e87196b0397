#pragma once
// The outputs of the steps being run, innermost run last. A step's outcome (step_outcome.h) holds its
// outputs here while it runs; the failure handler (procedure_failure.h) asks whether a channel it
// closes on an error was writing one of them, and drops it rather than put a half-written output in
// place. Neither of the two needs the other for it.
#include <filesystem>
#include <vector>

#include "shared/step_outputs.h"

// The run of a step begins: `outputs` (its list, which grows as the run expects more) are its outputs
// until release_running_outputs() with the same list.
void hold_running_outputs(const std::vector<StepOutput>& outputs);
void release_running_outputs(const std::vector<StepOutput>& outputs);

// True while the run of some step is held.
bool step_runs();

// True when `file` (a host path) is an output of a step being run.
bool is_output_of_running_step(const std::filesystem::path& file);
