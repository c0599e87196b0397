#include "shared/step_refusal.h"

#include "platform/dialogs.h"
#include "shared/chain_stop.h"
#include "shared/procedure_failure.h"

void tell_step_refusal(const std::string& text, int style) {
  if (ChainStop::chain_runs_steps())
    note_failure_reason(text);
  else
    dialogs::msg_box(text, style);
}
