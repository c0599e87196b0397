#include "variography/model_run_frame.h"

#include "base/clock.h"
#include "platform/dialogs.h"
#include "shared/frm_message.h"
#include "shared/person_words.h"
#include "shared/procedure_failure.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "variography/frm_variogram.h"
#include "variography/frm_vgramr.h"
#include "variography/variogram_log.h"

void begin_model_run(Procedure& p, bool chain, VariogramLog& log, const std::optional<std::string>& type) {
  if (chain) {
    auto& grid = forms::instance<frm_variogram>();
    grid.show();
    grid.hide();
  }
  hide_background_window();
  p.hold_window(forms::instance<frm_message>());
  log.open(p);
  log.run_header(base::now(), type);
}

namespace {

// The end of a run; with an outcome, "Complete" only when it finished.
bool end_run(bool chain, const StepOutcome& outcome) {
  const bool finished = outcome.faults().empty();
  if (chain) {
    auto& progress = forms::instance<frm_message>();
    progress.Label1.set_caption(finished ? "Updated Variogram Models" : "Variogram Models did not finish");
    progress.refresh();
    forms::instance<frm_variogram>().unload();
    forms::instance<frm_vgramr>().unload();
    outcome.tell("", 0);
    return finished;
  }
  // The run is over: its progress window goes with it rather than stay up with the last pair's text.
  forms::instance<frm_message>().unload();
  outcome.tell("Complete", dialogs::vbInformation);
  unload_background_window();
  show_main_window();
  return finished;
}

}  // namespace

bool end_model_run(bool chain, const StepOutcome& outcome) {
  return end_run(chain, outcome);
}

void report_stopped_run(const std::string& run, const std::string& where) {
  unload_background_window();
  show_main_window();
  // The handler has put the package's refusal in the person's words by now (no working file named).
  const std::string& reason = last_failure_reason();
  dialogs::msg_box("The " + run + " stopped with an error at " +
                       (where.empty() ? "the start of the run" : where) +
                       (reason.empty() ? std::string(".") : ": " + as_sentence(reason)) +
                       " The error is recorded in the error log.",
                   dialogs::vbExclamation);
}
