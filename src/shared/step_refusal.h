#pragma once
// How a step that cannot run tells why: in a box, or, while a chain runs its steps (chain_stop.h), as
// the reason the chain's summary gives for the step, so that no box halts the chain half-way.
#include <string>

// Tells `text` (with `style` when in a box). The step ends as not finished either way.
void tell_step_refusal(const std::string& text, int style);
