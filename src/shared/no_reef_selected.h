#pragma once
// A step that finds no reef ticked says so with the reef form on the screen, where the person ticks
// them: a step reached without the form (site profile 6's Data Compilation, whose "Desurvey" codes the
// samples of the ticked zones) shows it first. While a chain runs its steps, the text is the reason the
// chain's summary gives for the step instead (step_refusal.h), and no box halts the run.
#include <string>

void tell_no_reef_selected(const std::string& text, int style);
