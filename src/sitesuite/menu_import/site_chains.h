#pragma once
// The two chains of the site suite, run by its "Apply" buttons. They call the procedures of the other
// subsystems through the registry of steps by name; each procedure reports whether it finished in
// g_step_done.

// "Grade Control Process": the ticked steps of the suite's first tab in their fixed order, each
// procedure called with the operation code it reads, a finished step's box cleared and painted green;
// the end says "Complete" or names the steps that did not finish, each with its reason: a step that
// works on the ticked zones while none is did not finish either, with "No reefs were selected. Please
// select required reefs.", and the steps after it are not run.
void run_grade_control_chain();
// "Short Term Model Options": the ticked short-term steps with operation code 62 (code 2 and
// st_combined for the NSR step), the batch flag cleared.
void run_short_term_chain();
