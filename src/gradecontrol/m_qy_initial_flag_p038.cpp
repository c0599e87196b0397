// The initial reef assignment: the code of each ticked reef on the samples inside it, and the
// samples file desurveyed again with the codes (or the short-term composites coded).
#include <string>
#include <vector>

#include "base/drives.h"
#include "gradecontrol/reef_codes.h"
#include "gradecontrol/reef_samples.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/no_reef_selected.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered =
    (shell::register_step_routine("m_qy_initial_flag_p038", m_qy_initial_flag_p038), true);

const std::string Q = "\"";

// What the operation code asks for: the initial code TREEF on the samples (1), the reef code REEF on
// them (2, and any other code), or the reef code on the short-term composites (62).
enum class Coding { InitialReef, Reef, ShortTerm };

Coding coding_of(std::int16_t op_code) {
  if (op_code == 1) return Coding::InitialReef;
  if (op_code == 62) return Coding::ShortTerm;
  return Coding::Reef;
}

// The fields of the grade-control flags (NSR and the flag step's) that the samples carry: the reef
// codes' rebuild keeps them, so that "Add Reef Codes" after the flags leaves the start model the
// NSRFLAG it estimates.
std::vector<std::string> flag_fields_of(const std::string& samples) {
  std::vector<std::string> kept;
  for (const char* field : {"NSRFLAG", "AUFLAG", "CUFLAG", "NSR"})
    if (m_check_if_dmfieldexist_f001(samples, field)) kept.push_back(field);
  return kept;
}

void code_reef_samples(platform::DatamineObject& dm, Coding coding, const std::string& reef, int k,
                       const std::vector<std::string>& kept) {
  const std::string per_reef = "_tmpf" + std::to_string(k);
  if (coding == Coding::InitialReef) {
    dm.ParseCommand("extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'TREEF;A8=" + Q + reef + Q + "' '' 'GO'");
    dm.ParseCommand("selcop  &IN=_tmp1 &OUT=" + per_reef + " *F1=BHID *F2=FROM *F3=TO *F4=TREEF @KEEPALL=0");
  } else {
    dm.ParseCommand("extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'REEF;A8=" + Q + reef + Q + "' '' 'GO'");
    m_SlowDown_f029(g_time_delay);
    if (coding == Coding::Reef) {
      std::string fields = " *F1=BHID *F2=FROM *F3=TO *F4=REEF";
      for (std::size_t i = 0; i < kept.size(); ++i) fields += " *F" + std::to_string(i + 5) + "=" + kept[i];
      dm.ParseCommand("selcop  &IN=_tmp1 &OUT=" + per_reef + fields + " @KEEPALL=0");
    } else {
      dm.ParseCommand("copy  &IN=_tmp1 &OUT=" + per_reef);
    }
  }
  m_SlowDown_f029(g_time_delay);
}

}  // namespace

void m_qy_initial_flag_p038() {
  run_procedure({272, " ", "m_qy_initial_flag_p038.bas"}, [](Procedure& p) {
    p.on_failure([] { show_background_window(); });
    if (!m_checkdatamine1()) return;
    g_step_done = kFalse;
    const auto reefs = ticked_reef_indexes();
    // Without a reef the join would take whatever an earlier run left in _tmpf1.
    if (reefs.empty()) {
      tell_no_reef_selected("No reef selected", dialogs::vbExclamation);
      return;
    }
    const Coding coding = coding_of(g_op_code);
    const std::string samples = coding == Coding::ShortTerm ? "compbl1" : flag_samples_file();
    base::ch_dir(g_project_dir);
    const std::vector<std::string> others = coding == Coding::ShortTerm
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{"col", "sur", "ass", "geo"};
    if (!reef_inputs_present(samples, others, "Reef codes were not assigned")) return;

    const std::vector<std::string> kept =
        coding == Coding::Reef ? flag_fields_of(samples) : std::vector<std::string>{};
    // The run is read from the file it codes: the short-term composites st_compbl1, or the samples.
    StepOutcome outcome(coding == Coding::ShortTerm ? "Short Term Model Options, step 1) Flag st_compbl1"
                                                    : "Add Reef Codes");
    outcome.expect(StepOutput{(coding == Coding::ShortTerm ? std::string("st_compbl1") : samples) + ".dm",
                              {coding == Coding::InitialReef ? "TREEF" : "REEF"}});
    auto& dm = p.create_datamine();
    auto& status = forms::instance<frm_message>();
    p.hold_window(status);
    status.Label1.set_caption("Initial assiging of REEF");
    status.refresh();
    int k = 0;
    for (const std::int16_t index : reefs) {
      ++k;
      g_current_reef = m_get_reef_f024(index);
      p.set_context("Reef " + g_current_reef);
      const std::string per_reef = fresh_reef_file(dm, k);
      if (g_domain_type == 3) {
        // The composites' own REEF goes first, so that the selection reads only reef_per's.
        dm.ParseCommand(coding == Coding::ShortTerm
                            ? "extra  &IN=" + samples + " &OUT=_tmp1 @ECHO=0 'ERASE (REEF)' '' 'GO'"
                            : "copy  &IN=" + samples + " &OUT=_tmp1");
        m_SlowDown_f029(g_time_delay);
        dm.ParseCommand(reef_perimeter_selection("_tmp1", g_current_reef));
        m_SlowDown_f029(g_time_delay);
      } else {
        select_reef_samples(dm, samples, index, g_current_reef);
      }
      code_reef_samples(dm, coding, g_current_reef, k, kept);
      base::ch_dir(g_project_dir);
      if (!m_check_if_file_exist_f003(per_reef + ".dm")) {
        p.release_datamine();
        status.unload();
        dialogs::msg_box("Reef codes were not assigned: the samples of reef " + g_current_reef + " in " +
                             samples + " could not be coded. " + samples + " is left as it was.",
                         dialogs::vbExclamation);
        return;
      }
    }
    p.set_context(" ");
    order_coded_intervals(p, dm, k, "_tmpfb");
    if (coding == Coding::ShortTerm) {
      dm.ParseCommand("copy  &IN=_tmpfs &OUT=st_compbl1 {FROM>-0.1}");
    } else {
      dm.ParseCommand(holes3d_command("&SAMPLE1=ass &SAMPLE2=_tmpfs &SAMPLE3=geo", "_tmp1"));
      keep_used_samples(dm, "_tmp1", samples);
    }
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
    status.unload();
    if (outcome.tell("", 0)) g_step_done = kTrue;
  });
}
