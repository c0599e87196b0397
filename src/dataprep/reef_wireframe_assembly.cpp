#include "dataprep/reef_wireframe_assembly.h"

#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "dataprep/frm_reeftr.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"

namespace {

// The form's rows, or a message saying why they cannot be assembled.
bool rows_complete(const frm_reeftr& form) {
  const int files = form.List1.list_count();
  if (files == 0) {
    dialogs::msg_box("Add at least one wireframe triangle file and choose its reef before you apply.",
                     dialogs::vbExclamation);
    return false;
  }
  for (int row = 0; row < files; ++row) {
    if (row < form.List2.list_count() && !form.List2.list(row).empty()) continue;
    dialogs::msg_box("The file " + form.List1.list(row) + " (row " + std::to_string(row + 1) +
                         ") has no reef. Choose a reef for every file before you apply.",
                     dialogs::vbExclamation);
    return false;
  }
  return true;
}

void delete_if_present(platform::DatamineObject& dm, const std::string& file) {
  if (m_check_if_file_exist_f003(file + ".dm")) dm.ParseCommand("delete  &IN=" + file + " @CONFIRM=0");
}

void wait() {
  m_SlowDown_f029(g_time_delay);
}

}  // namespace

void m_frm_reeftr_p() {
  g_step_done = kFalse;
  auto& form = forms::instance<frm_reeftr>();
  if (!rows_complete(form)) return;
  if (!m_checkdatamine1()) return;
  run_procedure({343, " ", "m_frm_reeftr_p"}, [&](Procedure& p) {
    p.on_failure([&form] {
      form.unload();
      show_main_window();
      base::close_all();
    });
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    form.hide();
    hide_main_window();  // loading a main window that was closed makes its own directory current
    base::ch_dir(g_project_dir);

    const int n = form.List1.list_count();
    // Scratch pairs of an earlier run must not stand in for this run's wireframes.
    std::vector<std::string> scratch{"_tmpm", "_a_tr", "_a_pt", "_t_tr", "_t_pt"};
    for (int k = 1; k <= n; ++k) {
      scratch.push_back("_tmpm" + std::to_string(k) + "tr");
      scratch.push_back("_tmpm" + std::to_string(k) + "pt");
    }
    for (const std::string& file : scratch) delete_if_present(dm, file);

    for (int k = 1; k <= n; ++k) {
      const std::string entry = form.List1.list(k - 1);
      const std::string stem = entry.substr(0, entry.size() >= 2 ? entry.size() - 2 : 0);
      // COLOUR equals WFVALUE, the reef's wireframe value.
      const std::string value =
          base::number_text(static_cast<int>(base::numeric_prefix(form.List4.list(k - 1))));
      const std::string pair = "_tmpm" + std::to_string(k);
      dm.ParseCommand("unload-all-data");
      dm.ParseCommand("extra  &IN=" + stem + "tr &OUT=_tmpm @ECHO=0 'COLOUR=" + value +
                      "' 'WFVALUE=" + value + "' 'GO'");
      dm.ParseCommand("copy  &IN=_tmpm &OUT=" + pair + "tr");
      dm.ParseCommand("copy  &IN=" + stem + "pt &OUT=" + pair + "pt");
      wait();
    }
    dm.ParseCommand("copy  &IN=_tmpm1pt &OUT=_a_pt");
    dm.ParseCommand("copy  &IN=_tmpm1tr &OUT=_a_tr");
    wait();
    for (int k = 2; k <= n; ++k) {
      const std::string pair = "_tmpm" + std::to_string(k);
      dm.ParseCommand("addtri &WIRETR1=_a_tr &WIREPT1=_a_pt &WIRETR2=" + pair + "tr &WIREPT2=" + pair +
                      "pt &WIRETROU=_t_tr &WIREPTOU=_t_pt");
      dm.ParseCommand("copy  &IN=_t_pt &OUT=_a_pt");
      dm.ParseCommand("copy  &IN=_t_tr &OUT=_a_tr");
      wait();
    }
    StepOutcome outcome("Assign Reef Wireframe Values");
    outcome.expect(StepOutput{"reef_pt.dm"});
    outcome.expect(StepOutput{"reef_tr.dm", {"WFVALUE"}});
    dm.ParseCommand("copy  &IN=_a_pt &OUT=reef_pt");
    dm.ParseCommand("extra  &IN=_a_tr &OUT=reef_tr @ECHO=0 'WFVALUE=COLOUR' 'GO'");
    wait();
    const bool finished = outcome.tell("Complete", dialogs::vbInformation);
    form.unload();
    show_main_window();
    p.release_datamine();
    if (finished) g_step_done = kTrue;
  });
}
