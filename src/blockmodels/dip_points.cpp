#include "blockmodels/dip_points.h"

#include <cstdint>
#include <string>

#include "base/text_rules.h"
#include "blockmodels/diptol.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_op3_p080", m_op3_p080), true);

constexpr int kSetForeground = 65536;  // the message box comes to the foreground
constexpr const char* kDrawPerimeter = "first create perimeters to include points and then close this box";

std::string limit_text(const std::string& typed) {
  return base::number_text(base::numeric_prefix(typed));
}

// The two limits as the dip-tolerance form holds them now. The grade-control chain registers its own
// form under the name, so the form is found by name.
std::string tolerance_text(const char* box) {
  return control_of<forms::TextBox>(shell::registered_form(diptol::form_name), box).text();
}

void show_points(platform::DatamineObject& dm, const std::string& reef) {
  dm.ParseCommand("unload-all-data");
  // The perimeter drawn at an earlier run is shown with the new points, to be edited.
  if (m_check_if_file_exist_f003(g_project_dir + "\\" + reef + "dip_per.dm"))
    dm.ActiveProject.Data.LoadFromProject(reef + "dip_per");
  dm.ParseCommand("zoom-all-graphics");
  dm.ActiveProject.Data.LoadFromProject(reef + "dippnt");
  dm.ParseCommand("zoom-all-graphics");
}

}  // namespace

std::string dip_band_filter_command(const std::string& reef, const std::string& lower_text,
                                    const std::string& upper_text) {
  return "extra  &IN=" + reef + "dippnt &OUT=_tmp @ECHO=0 'IF (SDIP<" + limit_text(lower_text) +
         ")' 'SDIP=absent()' 'DIPDIRN=absent()' 'END' 'IF (SDIP>" + limit_text(upper_text) +
         ")' 'SDIP=absent()' 'DIPDIRN=absent()' 'END' '' 'GO'";
}

void m_op3_p080() {
  // The chains read the outcome from g_step_done: set only when the dip points and perimeters were
  // all written.
  g_step_done = kFalse;
  run_procedure({244, " ", "m_op3_p080"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    hide_background_window();
    auto& progress = forms::instance<frm_message>();
    p.hold_window(progress);
    progress.show();
    progress.refresh();
    const bool batch = g_batch_flag == kTrue;
    auto& reefs = forms::instance<frm_reefs>();
    // The run is read from the dip points and perimeters it wrote, reef by reef.
    StepOutcome outcome("Dip Perimeters");
    for (std::int16_t i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() != forms::vbChecked) continue;
      const std::string reef = m_get_reef_f024(i);
      g_current_reef = reef;
      progress.Label1.set_caption("Determine Dip and Dip Direction\rfor reef" + reef);
      dm.ParseCommand("unload-all-data");
      dm.ParseCommand("copy  &IN=reef_tr &OUT=_TMP_TR{WFVALUE=" + base::label_text(int{m_get_WFN_f025(i)}) +
                      "}");
      // Points that carry no dip are no result: the earlier points stay, or none are left.
      outcome.replace(StepOutput{reef + "dippnt.dm", {"SDIP"}});
      dm.ParseCommand("cogtri    &WTRIN=_tmp_tr &WPTIN=reef_pt &PTNOUT=" + reef +
                      "dippnt @VERTEX=0@SYMBOL=216 @SYMSIZE=2");
      progress.Label1.set_caption("Create perimeter around points");
      const std::string lower = tolerance_text("Text1"), upper = tolerance_text("Text2");
      dm.ParseCommand(dip_band_filter_command(reef, lower, upper));
      dm.ParseCommand("copy  &IN=_tmp &OUT=" + reef + "dippnt");
      // No perimeter is drawn round points without a dip; the outcome puts the earlier points back.
      // Points without a record are told by the outcome itself ("holds no records").
      if (!carries_values(reef + "dippnt.dm", {"SDIP"})) {
        if (carries_values(reef + "dippnt.dm", {}))
          outcome.cause("no dip of reef " + reef + " lies inside the band of Dip Tolerance (" +
                        limit_text(lower) + " to " + limit_text(upper) +
                        " degrees): widen the band and run Dip Perimeters again");
        continue;
      }
      if (batch)
        dm.ParseCommand("conpol  &IN=_tmp &PERIMOUT=" + reef + "dip_per *X=XPT *Y=YPT @MAXLEN=50 @EXTDIS=0");
      show_points(dm, reef);
      if (batch) {
        outcome.expect(StepOutput{reef + "dip_per.dm"});
        continue;
      }
      // The perimeter is drawn in the design window, which is the user's while the box is up: the box's
      // OK is the window's Done, and the strings the window then holds are the reef's perimeter (the
      // next reef's points replace them). Closing the window ends the run and keeps the file as it was.
      const auto end = platform::hand_design_window_to_user({.kind = platform::UserTaskKind::draw,
                                                             .prompt = kDrawPerimeter,
                                                             .box = dialogs::vbInformation | kSetForeground});
      if (end == platform::UserTaskEnd::cancelled) {
        outcome.cause("the design window was closed before the dip perimeter of reef " + reef +
                      " was drawn: " + reef + "dip_per is left as it was");
        break;
      }
      dm.ParseCommand("write-all-strings &" + reef + "dip_per ''");
      outcome.expect(StepOutput{reef + "dip_per.dm"});
      m_SlowDown_f029(g_time_delay);
    }
    bool finished = false;
    if (batch) {
      finished = outcome.tell("", 0);
      progress.Label1.set_caption(finished ? "Dip parameters Complete" : "Dip parameters did not finish");
      shell::registered_form(diptol::form_name).unload();
    } else {
      unload_background_window();
      finished = outcome.tell("Complete", dialogs::vbInformation);
    }
    progress.unload();
    if (finished) g_step_done = kTrue;
  });
}
