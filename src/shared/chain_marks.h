#pragma once
// How a chain's box shows what the run that just finished made of its step: one rule for every chain.
//   - Finished: the box is painted done (QB colour 10, bright green) and unticked, unless the chain
//     keeps its ticks (the short-term chain is run with the same steps month after month).
//   - Chosen but not finished (it failed, or the chain stopped before it): the box stays ticked and
//     loses the green an earlier run may have given it, so that nothing looks done that is not.
//   - Not chosen: left as the person left it.
// The tick is changed without running the box's own click: a box whose click closes the reef
// selection or shows a note would otherwise take the person's reef and zone ticks with it.
#include "platform/forms/buttons.h"
#include "platform/forms/control.h"

inline constexpr forms::Color kStepDoneColour = 0x0000FF00;  // QB colour 10

enum class ChainTicks { cleared_when_done, kept };

void mark_chain_step(forms::CheckBox& box, bool finished, ChainTicks ticks = ChainTicks::cleared_when_done);
// The same for a step chosen by an option ("Add Reef Codes"): cleared and painted when it finished.
void mark_chain_step(forms::OptionButton& option, bool finished);
