#include "shared/no_reef_selected.h"

#include "platform/forms/runtime.h"
#include "shared/chain_stop.h"
#include "shared/frm_reefs.h"
#include "shared/step_refusal.h"

void tell_no_reef_selected(const std::string& text, int style) {
  // Found by name, so that whichever reef form the program carries (the suite's own "Zone codes" too)
  // is the one put beside the message. A chain's summary tells it after the run instead.
  if (!ChainStop::chain_runs_steps())
    if (forms::Form* reefs = forms::find_form(frm_reefs::form_name); reefs && !reefs->visible())
      reefs->show();
  tell_step_refusal(text, style);
}
