#pragma once
// How a grade-control chain runs its steps: each step is a set of procedures of other subsystems,
// reached by name through the registry of steps, that runs when its box on the chain's form is
// chosen. Before anything runs the chain makes sure that every chosen step is in this build; it then
// runs the chosen steps in order, each from the shared state the chain defines for it, marks the
// steps that finished, and ends with a summary of the steps done and failed.
#include <concepts>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ChainStep {
  std::string caption;             // the box's caption, as the summary names the step
  bool chosen = false;             // its box is ticked
  std::vector<std::string> needs;  // the routines and forms it calls, by name
  // Sets the shared state and the other forms' boxes, and calls the procedures.
  std::function<void()> run;
  // Whether the procedures report their outcome in g_step_done (cleared before the step, -1 when it
  // finished); a step that does not report (it hands the work to the person) is counted as run.
  bool reports = true;
  // Marks the chosen step on the chain's form (chain_marks.h): `finished` is false for a step that
  // failed, that the chain stopped before, or that does not report its outcome.
  std::function<void(bool finished)> mark = [](bool) {};
};

struct ChainOutcome {
  std::vector<std::string> done;     // reported that they finished
  std::vector<std::string> failed;   // reported that they did not, each with its reason when one is known
  std::vector<std::string> run;      // do not report
  std::vector<std::string> not_run;  // after a step that failed, each with the step that stopped them
  std::string said;                  // what the steps told on the way (chain_sayings.h), one a line
};

// One part of a chain step: a procedure with its shared state. A part that `reports` sets g_step_done
// to -1 only when it finished (it is cleared before the part).
struct ChainPart {
  template <std::invocable Run>
  ChainPart(Run run, bool reports = false) : run(std::move(run)), reports(reports) {}
  std::function<void()> run;
  bool reports;
};

// Runs the parts of one chain step in turn. A part that did not finish (its reason noted, or, for a
// part that reports, g_step_done left 0 though nothing said why) ends the step there, not finished,
// so that no later part works on what it did not make.
void run_in_turn(const std::vector<ChainPart>& parts);

// True when a step is chosen; otherwise the user is told that nothing was run.
bool any_step_chosen(const std::vector<ChainStep>& steps);

// The chosen steps whose routines or forms are not registered. When there are any the user is told
// which steps are not available in this build; nothing is run.
bool chosen_steps_available(const std::vector<ChainStep>& steps);

// Runs the chosen steps in order until one fails; the chosen steps after it are not run (chain_stop.h).
ChainOutcome run_chain_steps(const std::vector<ChainStep>& steps);

// "Not finished" when a step failed, else "Complete" when every step chosen reported that it finished,
// else that the chain cannot tell (a step that reports no outcome ran); then by kind the steps done,
// failed, run and not run ("Failed: Create Composite File"), and what the steps said on the way.
std::string chain_summary(const ChainOutcome& outcome);
