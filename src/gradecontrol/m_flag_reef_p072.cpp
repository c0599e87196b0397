// Reef codes on the flagged samples: ore samples inside a ticked reef take its code, the others a
// waste code; the samples file is then desurveyed again from the coded intervals and cut to the
// level band.
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "gradecontrol/frm_flag.h"
#include "gradecontrol/reef_codes.h"
#include "gradecontrol/reef_samples.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/named_controls.h"
#include "shared/no_reef_selected.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_flag_reef_p072", m_flag_reef_p072), true);

const std::string Q = "\"";

enum class OrePath { Gold, GoldOrCopper, Nsr };

struct Levels {
  std::string top;
  std::string base;
};

// The level band of the path's form, each box's number without blanks; nothing when a box's rule
// refuses what it holds.
std::optional<Levels> level_band(forms::Form& form) {
  constexpr const char* kNotFlagged = "The reefs were not flagged.";
  const auto top = box_number(form, "Text7", kNotFlagged);
  if (!top) return std::nullopt;
  const auto base_level = box_number(form, "Text5", kNotFlagged);
  if (!base_level) return std::nullopt;
  return Levels{base::number_text(*top), base::number_text(*base_level)};
}

// The reef codes whose gold-flagged samples count as ore under the NSR choice.
bool gold_counts_for_nsr(const std::string& reef) {
  return reef == "MB" || reef == "OX" || reef == "LS";
}

// Codes the reef's samples of _tmp and keeps the fields of the rebuild in _tmpf<k>.
void code_samples(platform::DatamineObject& dm, OrePath path, const std::string& reef, int k) {
  const std::string per_reef = "_tmpf" + std::to_string(k);
  switch (path) {
    case OrePath::Gold:
      dm.ParseCommand(
          "gentra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'SETC' 'REEF' 'W' 'EQC' 'HFLAG' '1' 'SETC' 'REEF' '" + reef +
          "' 'END' 'Y'");
      m_SlowDown_f029(g_time_delay);
      dm.ParseCommand("selcop  &IN=_tmp1 &OUT=" + per_reef +
                      " *F1=BHID *F2=FROM *F3=TO *F4=REEF *F5=HFLAG *F6=GFLAG @KEEPALL=0");
      return;
    case OrePath::GoldOrCopper:
      dm.ParseCommand("extra  &IN=_tmp &OUT=_tmp2 @ECHO=0 'REEF=" + Q + "W" + Q +
                      "' 'IF (AUFLAG==1)' 'REEF=" + Q + reef + Q + "' 'END' '' 'GO'");
      dm.ParseCommand("extra  &IN=_tmp2 &OUT=_tmp1 @ECHO=0 'IF (CUFLAG==1)' 'REEF=" + Q + reef + Q +
                      "' 'END' '' 'GO'");
      m_SlowDown_f029(g_time_delay);
      break;
    case OrePath::Nsr:
      dm.ParseCommand("extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'REEF=" + Q + "W" + reef + Q +
                      "' 'IF (NSRFLAG==1)' 'REEF=" + Q + reef + Q + "' 'END' '' 'GO'");
      if (gold_counts_for_nsr(reef)) {
        dm.ParseCommand("extra  &IN=_tmp1 &OUT=_tmp @ECHO=0 'IF (AUFLAG==1)' 'REEF=" + Q + reef + Q +
                        "' 'NSRFLAG=1' 'END' '' 'GO'");
        dm.ParseCommand("copy  &IN=_tmp &OUT=_tmp1");
      }
      m_SlowDown_f029(g_time_delay);
      break;
  }
  dm.ParseCommand("selcop  &IN=_tmp1 &OUT=" + per_reef +
                  " *F1=BHID *F2=FROM *F3=TO *F4=REEF *F5=NSRFLAG *F6=AUFLAG *F7=CUFLAG *F8=NSR @KEEPALL=0");
}

const char* needed_fields(OrePath path) {
  return path == OrePath::Gold ? "HFLAG and GFLAG" : "AUFLAG, CUFLAG, NSRFLAG and NSR";
}

}  // namespace

void m_flag_reef_p072() {
  run_procedure({236, " ", "m_flag_reef_p072.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    g_step_done = kFalse;
    const bool gold = g_op_code == 1;
    forms::Form* level_form = gold ? &forms::instance<frm_flag>() : suite_form();
    if (!level_form) return;
    OrePath path = OrePath::Gold;
    if (!gold)
      path = control_of<forms::OptionButton>(*level_form, "Option6").value() ? OrePath::GoldOrCopper
                                                                             : OrePath::Nsr;
    const auto levels = level_band(*level_form);
    if (!levels) return;
    const auto reefs = ticked_reef_indexes();
    if (reefs.empty()) {
      tell_no_reef_selected("No reef selected", dialogs::vbExclamation);
      return;
    }
    const std::string samples = flag_samples_file();
    base::ch_dir(g_project_dir);
    std::vector<std::string> others{"col", "sur", "ass"};
    if (gold) {
      others.insert(others.end(), {"hflag", "gflag"});
    } else {
      others.push_back("geo");
    }
    if (!reef_inputs_present(samples, others, "Reef codes were not added")) return;

    // The run is read from the samples file it rebuilt with the reef codes.
    StepOutcome outcome("Add Reef Codes");
    auto& dm = p.create_datamine();
    int k = 0;
    for (const std::int16_t index : reefs) {
      ++k;
      g_current_reef = m_get_reef_f024(index);
      p.set_context("Reef " + g_current_reef);
      const std::string per_reef = fresh_reef_file(dm, k);
      select_reef_samples(dm, samples, index, g_current_reef);
      code_samples(dm, path, g_current_reef, k);
      m_SlowDown_f029(g_time_delay);
      base::ch_dir(g_project_dir);
      if (!m_check_if_file_exist_f003(per_reef + ".dm")) {
        p.release_datamine();
        outcome.cause("Reef codes were not added: the samples of reef " + g_current_reef +
                      " could not be coded (" + samples + " needs the fields " + needed_fields(path) + "). " +
                      samples + " is left as it was.");
        outcome.tell("", 0);
        return;
      }
    }
    p.set_context(" ");
    order_coded_intervals(p, dm, k, "_tmpf1");
    m_SlowDown_f029(g_time_delay);

    // Samples that come back without a record (none within the level band) or without codes are no
    // result: the samples file stays as it was before the run.
    std::vector<std::string> coded{"REEF"};
    if (gold) coded.insert(coded.end(), {"HFLAG", "GFLAG"});
    outcome.replace(StepOutput{samples + ".dm", coded});
    if (gold) {
      dm.ParseCommand(holes3d_command("&SAMPLE1=ass &SAMPLE2=_tmpfs &SAMPLE3=hflag &SAMPLE4=gflag", samples));
      dm.ParseCommand("extra  &IN=" + samples +
                      " &OUT=_tbha2 @ECHO=0 'IF (HFLAG<>1)' 'HFLAG=0' 'END' 'IF (GFLAG<>1)' "
                      "'GFLAG=0' 'END' '' 'GO'");
      dm.ParseCommand("copy  &IN=_tbha2 &OUT=" + samples + " {AU>0.00001}");
    } else {
      dm.ParseCommand(holes3d_command("&SAMPLE1=ass &SAMPLE2=_tmpfs &SAMPLE3=geo", samples));
    }
    dm.ParseCommand("copy  &IN=" + samples + " &OUT=_tmp {Z<" + levels->top + "}");
    dm.ParseCommand("copy  &IN=_tmp &OUT=_tmp1 {Z>" + levels->base + "}");
    // A sample that starts at the collar (FROM 0) is kept, as in the selection of the intervals.
    dm.ParseCommand("copy  &IN=_tmp1 &OUT=_tmp2 {FROM>-0.1}");
    keep_used_samples(dm, "_tmp2", samples);
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
    if (outcome.tell("", 0)) g_step_done = kTrue;
  });
}
