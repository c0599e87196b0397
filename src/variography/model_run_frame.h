#pragma once
// How the runs over variogram models start and end. At the start: in a chain the parameter grid is
// loaded out of sight (its rows are read through it), the background window hidden, the progress
// window held until the run ends, the log opened with the run's header. At the end, normally: in a chain the
// progress window says "Updated Variogram Models" and the variography forms go; otherwise the progress window
// goes, "Complete" (or what the run did not write), and the main window comes back. After a failure
// (outside a chain): the main window comes back and the user is told where the run stopped, the error
// itself being in the error log.
#include <optional>
#include <string>

class Procedure;
class StepOutcome;
class VariogramLog;

void begin_model_run(Procedure& p, bool chain, VariogramLog& log, const std::optional<std::string>& type);

// The run's outcome is read from the files it wrote (step_outcome.h): "Complete" only when they are
// there. True when the run finished.
bool end_model_run(bool chain, const StepOutcome& outcome);
// `run` names the run ("variogram run"); `where` the reef, variable and pair (empty: its start). Called
// from the failing procedure's handler, it tells why as well (last_failure_reason()).
void report_stopped_run(const std::string& run, const std::string& where);
