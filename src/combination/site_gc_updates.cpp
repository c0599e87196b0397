// The two updates that carry grade-control cells from one model into another: the cumulative
// grade-control model into the short-term model st_combined_s, and the diluted combined model, cut to
// the level band and the project perimeter, into the cumulative model gc_mod. A model is replaced only
// by a join this run made.
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "combination/site_gc_models.h"
#include "combination/site_suite_boxes.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

const bool registered =
    (shell::register_step_routine("m_qy_st_gc_p044", m_qy_st_gc_p044),
     shell::register_step_routine("m_qy_update_gcmod_p046", m_qy_update_gcmod_p046), true);

// Removes a scratch model an earlier run may have left, so that only this run's command can make it.
void fresh(platform::DatamineObject& dm, const std::string& name) {
  if (m_check_if_file_exist_f003(name + ".dm")) dm.ParseCommand("delete  &IN=" + name + " @CONFIRM=0");
}

// The models among `names` that are not in the project directory, told to the user after `what`.
bool models_present(const std::vector<std::string>& names, const std::string& what) {
  std::string missing;
  for (const std::string& name : names)
    if (!m_check_if_file_exist_f003(name + ".dm")) missing += (missing.empty() ? "" : ", ") + name + ".dm";
  if (missing.empty()) return true;
  dialogs::msg_box(what + ": " + missing + (missing.find(',') == std::string::npos ? " is" : " are") +
                       " not in the project directory.",
                   dialogs::vbCritical);
  return false;
}

void raise_unless_written(const std::string& name) {
  if (!m_check_if_file_exist_f003(name + ".dm")) throw base::RuntimeError(53, "the package wrote no " + name);
}

}  // namespace

// Always on the short-term model, whatever the operation code.
void m_qy_st_gc_p044() {
  run_procedure({338, "Open Datamine first", "m_qy_st_gc_p044"}, [](Procedure& p) {
    g_step_done = kFalse;
    if (!m_checkdatamine1()) return;
    forms::Form* suite = site_suite_form();
    if (!suite) return;
    const std::string cumulative = control_of<forms::TextBox>(*suite, "Text16").text();
    if (!usable_model_name(cumulative, "Cumulative GC Model")) return;
    base::ch_dir(g_project_dir);
    if (!m_check_if_file_exist_f003("st_combined_s.dm")) {
      dialogs::msg_box("The model file st_combined_s.dm does not exists", dialogs::vbCritical);
      return;
    }
    if (!models_present({cumulative}, "The cumulative grade-control model was not added")) return;
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    fresh(dm, "_tmp");
    dm.ParseCommand("addmod  &IN1=st_combined_s &IN2=" + cumulative + " &OUT=_tmp @TOLERNCE=0.001");
    raise_unless_written("_tmp");
    dm.ParseCommand("sortx  &IN=_tmp &OUT=st_combined_s *KEY1=IJK @BINS=5 @ORDER=1");
    m_SlowDown_f029(g_time_delay);
    for (const char* scratch : {"_tresm", "_tmpm", "_tmpms", "_tmp", "_tmp1"})
      if (m_check_if_file_exist_f003(std::string(scratch) + ".dm"))
        dm.ParseCommand(std::string("delete  &IN=") + scratch + " @CONFIRM=0");
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
    g_step_done = kTrue;
  });
}

void m_qy_update_gcmod_p046() {
  run_procedure({339, " ", "m_qy_update_gcmod_p046"}, [](Procedure& p) {
    g_step_done = kFalse;
    if (!m_checkdatamine1()) return;
    forms::Form* suite = site_suite_form();
    if (!suite) return;
    const auto levels = whole_level_band(*suite, "gc_mod was not updated.");
    if (!levels) return;
    base::ch_dir(g_project_dir);
    if (!models_present({"gc_combined_dil", "project_per", "gc_mod"}, "gc_mod was not updated")) return;
    auto& dm = p.create_datamine();
    for (const char* scratch : {"_tmp", "_tmp2", "_tmp3", "_tmp4"}) fresh(dm, scratch);
    dm.ParseCommand("copy  &IN=gc_combined_dil &OUT=_tmp {ZC<" + std::to_string(levels->top) + "}");
    dm.ParseCommand("copy  &IN=_tmp &OUT=_tmp2 {ZC>" + std::to_string(levels->base) + "}");
    dm.ParseCommand("selexy  &IN=_tmp2 &PERIM=project_per &OUT=_tmp3 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
    dm.ParseCommand("addmod  &IN1=gc_mod &IN2=_tmp3 &OUT=_tmp4 @TOLERNCE=0.0001");
    raise_unless_written("_tmp4");
    dm.ParseCommand("copy  &IN=_tmp4 &OUT=gc_mod");
    for (const char* scratch : {"_tmp", "_tmp2", "_tmp3"})
      dm.ParseCommand(std::string("delete  &IN=") + scratch + " @CONFIRM=0");
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
    g_step_done = kTrue;
  });
}
