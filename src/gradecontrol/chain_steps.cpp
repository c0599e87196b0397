#include "gradecontrol/chain_steps.h"

#include <algorithm>

#include "platform/dialogs.h"
#include "shared/chain_sayings.h"
#include "shared/chain_stop.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

void run_in_turn(const std::vector<ChainPart>& parts) {
  for (const ChainPart& part : parts) {
    if (part.reports) g_step_done = kFalse;
    part.run();
    if (!last_failure_reason().empty() || (part.reports && g_step_done == kFalse)) {
      g_step_done = kFalse;
      return;
    }
  }
}

bool any_step_chosen(const std::vector<ChainStep>& steps) {
  if (std::any_of(steps.begin(), steps.end(), [](const ChainStep& step) { return step.chosen; })) return true;
  dialogs::msg_box(kNoStepTicked, dialogs::vbExclamation);
  return false;
}

bool chosen_steps_available(const std::vector<ChainStep>& steps) {
  std::vector<std::string> missing;
  for (const ChainStep& step : steps)
    if (step.chosen && !shell::unregistered(step.needs).empty()) missing.push_back(step.caption);
  if (missing.empty()) return true;
  dialogs::msg_box("These steps are not available in this build: " + joined(missing) +
                       ". Untick them to run the others; nothing was run.",
                   dialogs::vbExclamation);
  return false;
}

ChainOutcome run_chain_steps(const std::vector<ChainStep>& steps) {
  // The summary names each step that failed with its reason, and what each step said on the way: the
  // person is told there, once.
  const dialogs::NoticesToldByCaller told_in_the_summary;
  ChainOutcome outcome;
  ChainStop stop;
  ChainSayings sayings;
  for (const ChainStep& step : steps) {
    if (!step.chosen) continue;
    if (stop.stopped()) {
      outcome.not_run.push_back(stop.not_run(step.caption));
      step.mark(false);
      continue;
    }
    g_step_done = kFalse;
    clear_last_failure_reason();
    step.run();
    // A step whose procedure failed through its error handler, or noted why it did not finish, did
    // not finish, whatever it answers.
    const bool failed = !last_failure_reason().empty() || (step.reports && g_step_done == kFalse);
    const bool finished = step.reports && !failed;
    g_step_done = kFalse;
    const std::string reason = sayings.note(step.caption, last_failure_reason(), !failed);
    if (failed) {
      outcome.failed.push_back(step.caption + (reason.empty() ? "" : " (" + reason + ")"));
      stop.stop_at(step.caption);
    } else {
      (finished ? outcome.done : outcome.run).push_back(step.caption);
    }
    step.mark(finished);
  }
  outcome.said = sayings.lines("\r");
  return outcome;
}

std::string chain_summary(const ChainOutcome& outcome) {
  // A step that reports no outcome leaves the chain unable to say that every step finished.
  const bool stopped = !outcome.failed.empty() || !outcome.not_run.empty();
  std::string text = stopped ? "Not finished"
                     : outcome.run.empty()
                         ? "Complete"
                         : "Not known to be complete: the chain cannot tell whether the steps "
                           "it ran without an outcome finished";
  if (!outcome.done.empty()) text += "\rDone: " + joined(outcome.done);
  if (!outcome.failed.empty()) text += "\rFailed: " + joined(outcome.failed);
  if (!outcome.run.empty()) text += "\rRun (no outcome reported): " + joined(outcome.run);
  if (!outcome.not_run.empty()) text += "\rNot run: " + joined(outcome.not_run);
  return text + outcome.said;
}
