#include "dataprep/reef_solid_selection.h"

#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "dataprep/frm_select.h"
#include "dataprep/sample_file_selection.h"
#include "dataprep/step_log.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"

namespace {

constexpr int kLogChannel = kStepLogChannel;

void delete_if_present(platform::DatamineObject& dm, const std::string& file) {
  if (m_check_if_file_exist_f003(file + ".dm")) dm.ParseCommand("delete  &IN=" + file + " @CONFIRM=0");
}

std::vector<int> ticked_reefs() {
  auto& reefs = forms::instance<frm_reefs>();
  std::vector<int> indexes;
  for (int i = 1; i <= kReefCount; ++i)
    if (ticked(reefs.rcb[i])) indexes.push_back(i);
  return indexes;
}

// Where the selected samples lie, for the person: "within the solids of reefs A1, C (reef_tr)".
std::string within_solids_of(const std::vector<int>& reefs) {
  std::string codes;
  for (int i : reefs) codes += (codes.empty() ? "" : ", ") + m_get_reef_f024(static_cast<std::int16_t>(i));
  return std::string("within the solids of reef") + (reefs.size() > 1 ? "s " : " ") + codes + " (reef_tr)";
}

// The samples of one sample file inside the solid of each ticked reef, gathered in _tbh and then
// written over the file. A selection without a sample is no result: the file stays as it was.
void select_within_reef_solids(platform::DatamineObject& dm, StepOutcome& outcome, const std::string& type,
                               const std::vector<int>& reefs, bool flag_reef) {
  delete_if_present(dm, "_tbh");
  dm.ParseCommand("copy  &IN=" + type + " &OUT=" + type + "_orig");
  dm.ParseCommand("copy  &IN=" + type + " &OUT=_tbh {FROM=99999999}");
  m_SlowDown_f029(g_time_delay);
  for (int i : reefs) {
    m_SlowDown_f029(g_time_delay);
    g_current_reef = m_get_reef_f024(static_cast<std::int16_t>(i));
    log_line("Borehole type :" + type);
    log_line("Reef :" + g_current_reef);
    for (const char* scratch : {"_tmp_tr", "_tmp_pt", "_tmp", "_tmp1"}) delete_if_present(dm, scratch);
    dm.ParseCommand("copy  &IN=reef_tr &OUT=_tmp_tr {WFVALUE=" +
                    base::label_text(static_cast<int>(m_get_WFN_f025(static_cast<std::int16_t>(i)))) + "}");
    dm.ParseCommand("copy  &IN=reef_pt &OUT=_tmp_pt");
    dm.ParseCommand("seltri  &IN=" + type +
                    " &OUT=_tmp &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001");
    if (flag_reef) {
      log_line("Selected samples have been flagged as " + g_current_reef);
      dm.ParseCommand("extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'REEF=\"" + g_current_reef + "\"'' '' 'GO'");
    } else {
      dm.ParseCommand("copy  &IN=_tmp &OUT=_tmp1");
    }
    dm.ParseCommand("append  &IN1=_tbh &IN2=_tmp1 &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0");
    dm.ParseCommand("copy  &IN=_tmp2 &OUT=_tbh");
  }
  replace_with_selection(dm, outcome, {"_tbh", type, within_solids_of(reefs), type + "_orig"});
}

}  // namespace

void m_select_bh_within_wf_p095() {
  g_step_done = kFalse;
  if (!m_checkdatamine1()) return;
  const std::vector<int> reefs = ticked_reefs();
  if (reefs.empty()) {
    // Without a reef every chosen sample file would be emptied: the user ticks a reef and confirms again.
    dialogs::msg_box("You have not selected any reefs", dialogs::vbExclamation);
    if (forms::Form* background = background_window()) background->show();
    return;
  }
  run_procedure({312, " ", "m_select_bh_within_wf_p095"}, [&](Procedure& p) {
    p.on_failure([] {
      unload_background_window();
      base::close_all();
    });
    auto& dm = p.create_datamine();
    base::ch_dir(g_project_dir);
    p.open_channel("log_import.txt", base::OpenMode::Append, kLogChannel);
    m_print_line_f028();
    const base::DateTime now = base::now();
    log_line("Date :" + base::short_date(now) + " " + base::long_time(now));
    log_line("Select data within reef solids");
    log_line();

    auto& form = forms::instance<frm_select>();
    std::vector<std::string> types;
    if (ticked(form.Check12)) types.push_back("BHA");
    if (ticked(form.Check13)) types.push_back("BHADD");
    if (ticked(form.Check14)) types.push_back("BHARC");
    const bool flag_reef = form.Option1.value();
    // The run is read from the sample files it rewrote; with no sample file ticked it did nothing.
    StepOutcome outcome("Select data within reef solids",
                        "tick BHA, BHADD or BHARC under \"Select BH's within Reef Solids\"");
    for (const std::string& type : types) select_within_reef_solids(dm, outcome, type, reefs, flag_reef);

    unload_background_window();
    form.unload();
    p.release_datamine();
    const bool finished = outcome.tell("Complete", dialogs::vbOKOnly);
    show_main_window();
    p.close_channel(kLogChannel);
    base::close_all();
    if (finished) g_step_done = kTrue;
  });
}
