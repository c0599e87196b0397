#pragma once
// The dilution of each ticked reef's final model, from the boxes of "Dilution Options": the model is
// read (the combination's <pfx><reef>_finmod_p, else the project's own <reef>_finmod), its
// proportions made at most a whole cell, cells overlapping an already mined reef flagged, then the
// skins or percentages applied class by class by the package's expression command, giving
// <reef>_dil_<suffix> (<reef>_dil_mod in a grade-control chain). Log_dilution.txt keeps what each run
// did: its date, the method and figures chosen, and for each reef the final model read and the diluted
// model written, or why the reef was not diluted.
// Skins are added once to each column of cells, against the reef height its cells hold
// (skin_columns.h).
#include <string>
#include <vector>

#include "combination/combination_names.h"

// What the boxes say, as pasted into commands.
struct DilutionSettings {
  enum class Side { None, Dilute, Exclude };
  int method = 0;  // 1 skins, 2 percentages, 0 none
  Side top = Side::None;
  Side bottom = Side::None;
  std::string top_thickness, top_grade, bottom_thickness, bottom_grade;  // ".3", ".1", ".2", ".1"
  std::string top_exclusion, bottom_exclusion;                           // ".3", ".3"
  std::string loss, dilution, dilution_grade;                            // ".1", ".15", ".29"

  // The height of waste the skins add to each column of cells: the top and the bottom skin that
  // "Dilute", in metres.
  double added_skins() const;
};

// One command of the chain: the scratch file deleted first when it exists (empty: none), the text,
// and whether a wait follows.
struct DilutionCommand {
  std::string deletes;
  std::string text;
  bool wait = false;
};

// The chain of one reef: `model` the final model read, `top_mined` and `bottom_mined` the final models
// of the already mined reefs (used by the exclusions), `output` <reef>_dil_<suffix>; `batch` adds
// DAU and PROPG to a percentage dilution.
std::vector<DilutionCommand> dilution_chain(const DilutionSettings& settings, const std::string& model,
                                            const std::string& top_mined, const std::string& bottom_mined,
                                            const std::string& output, bool batch);

// Runs the step from the boxes of frm_dilution and the reef boxes. Sets g_step_done to -1 only when
// every ticked reef was diluted. Started by a grade-control chain ("Dilute" of the profile-2 options,
// registered as the step "m_frm_dilution_p") it leaves the windows as they are: the reef ticks serve
// the chain's later steps, and the chain marks "Dilute" and gives its windows back at its end.
void m_frm_dilution_p(CombinationRun run = CombinationRun::Form);
