#pragma once

#include <string>

// The description of the error that the procedure which failed last reported ("File krig_b not
// found"), for a caller that tells the user why a step it called did not finish. A caller clears it
// before the call; still empty afterwards, no procedure failed through its handler (the step stopped
// on its own and said so itself).
const std::string& last_failure_reason();
void clear_last_failure_reason();
// A step that goes on past a part it cannot do, logs that part and ends as not finished (a variogram
// without enough samples, a dip domain kriging could not estimate) leaves its reason here the same way,
// as does the outcome check when a step's output is not a result.
void note_failure_reason(std::string reason);
