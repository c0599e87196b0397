#pragma once
// The combination of reef models: the block models of several reefs folded, two at a time, into one
// model in which every cell carries one set of class proportions and grades (over-full cells scaled
// back to a sum of 1 and flagged). A form run takes the Combine form's list and output name; a chain
// run the ticked reefs' final or diluted models and a fixed "gc_combined..." name, with a grade field.
// The log is combined_model_log.txt.
//
// Nothing is written from an earlier run's files: every model is looked for before anything is sent,
// and every scratch model is made afresh and looked for after its command; a missing one stops the
// run, named in a message (form run) or in the error log (chain run).
#include <string>
#include <vector>

#include "combination/combination_names.h"

void m_combine_reefs_p020(CombinationRun run);

// The combination of LDC reef models: both class sets (TP/GP and LMTP/LMGP) folded, with the overall
// grades AU and NAU; log LOG_combined_model_LDC.txt. Operation code 2, which no control sets.
void m_combine_ldc_p019(CombinationRun run);

// The chain's models: per ticked reef its final model (Un Dil, or site profile 6) or <reef>_dil_mod,
// and the output name. frm_flag's options are read only when that form is loaded; otherwise its
// design choice, "Dil", holds.
struct ChainModels {
  std::vector<std::string> models;
  std::string output;
};
ChainModels chain_models();

// Registers the chain run under "m_combine_reefs_p020" for the grade-control chains.
void register_reef_combination_steps();
