#include "blockmodels/dip_domain_perimeters.h"

#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered =
    (shell::register_step_routine("CreateDipDomainPerimeters", CreateDipDomainPerimeters), true);

constexpr int kSetForeground = 65536;  // the message box comes to the foreground
constexpr const char* kDrawDomains = "First create Dip Domain perimeters and then close this box";

std::string no_start_model_message(const std::string& reef) {
  return "Reef " + reef + " has no start model " + reef +
         "stm, so its dip cannot be shown.\nRun Start Models for reef " + reef +
         ", then Add Dip/VT/CW, first.";
}

std::string no_dip_message(const std::string& reef) {
  return "The start model " + reef +
         "stm has no DIP field, so the dip cannot be shown.\nRun Add Dip/VT/CW for reef " + reef + " first.";
}

// Whether the reef's start model carries DIP; a reef without a start model is told and left out.
bool dip_to_show(const std::string& reef) {
  try {
    if (m_check_if_dmfieldexist_f001(reef + "stm", "DIP")) return true;
  } catch (const base::RuntimeError&) {
    if (m_check_if_file_exist_f003(reef + "stm.dm")) throw;
    dialogs::msg_box(no_start_model_message(reef), dialogs::vbExclamation);
    return false;
  }
  dialogs::msg_box(no_dip_message(reef), dialogs::vbExclamation);
  return false;
}

void show_solid_and_dip(platform::DatamineObject& dm, const std::string& reef, std::int16_t wireframe_value) {
  dm.ParseCommand("unload-all-data");
  m_SlowDown_f029(g_time_delay);
  dm.ParseCommand("copy  &IN=reef_tr &OUT=_TMP_TR{WFVALUE=" + base::label_text(int{wireframe_value}) + "}");
  dm.ParseCommand("unload-all-data");
  dm.ParseCommand("get-wf-data &_TMP_TR &reef_pt");
  dm.ParseCommand("open-model-file &" + reef + "stm '1.0' 'yes'");
  dm.ParseCommand("model-wf-display-show");
  dm.ParseCommand("wf-display-show");
  dm.ParseCommand("percentile-fill 'DIP' '8.0'");
  m_SlowDown_f029(g_time_delay);
}

}  // namespace

void CreateDipDomainPerimeters() {
  run_procedure({425, " ", "frm_prop"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    p.on_failure(show_background_window);
    hide_background_window();
    auto& reefs = forms::instance<frm_reefs>();
    for (std::int16_t i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() != forms::vbChecked) continue;
      const std::string reef = m_get_reef_f024(i);
      // Perimeters drawn over an uncoloured model would be drawn blind.
      if (!dip_to_show(reef)) continue;
      show_solid_and_dip(dm, reef, m_get_WFN_f025(i));
      // The user draws in the design window; the message box's OK is the window's Done. Cancel
      // ends the run: the reef's file keeps what it held, which writing an empty window over it
      // would lose.
      const auto end = platform::hand_design_window_to_user(
          {.kind = platform::UserTaskKind::draw,
           .prompt = kDrawDomains,
           .box = dialogs::vbInformation | dialogs::vbSystemModal | kSetForeground});
      if (end == platform::UserTaskEnd::cancelled) break;
      dm.ParseCommand("write-all-strings &" + reef + "dipdom_per ''");
      m_SlowDown_f029(g_time_delay);
    }
  });
}
