#include "shared/chain_marks.h"

void mark_chain_step(forms::CheckBox& box, bool finished, ChainTicks ticks) {
  if (!finished) {
    box.set_back_color(forms::kSysButtonFace);
    return;
  }
  if (ticks == ChainTicks::cleared_when_done) box.set_value_silently(forms::vbUnchecked);
  box.set_back_color(kStepDoneColour);
}

void mark_chain_step(forms::OptionButton& option, bool finished) {
  if (!finished) {
    option.set_back_color(forms::kSysButtonFace);
    return;
  }
  // Clearing an option runs no click.
  option.set_value(false);
  option.set_back_color(kStepDoneColour);
}
