// The estimation chain of the general grade-control window and its compositing run.
#include "gradecontrol/general_chain.h"

#include <string>
#include <vector>

#include "gradecontrol/chain_steps.h"
#include "gradecontrol/frm_gc.h"
#include "platform/dialogs.h"
#include "shared/frm_reefs.h"
#include "shared/named_controls.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

constexpr std::int16_t kShortTermCode = 62;

bool ticked(const forms::CheckBox& box) {
  return box.value() == forms::vbChecked;
}

void call(const char* routine) {
  shell::call_step(routine);
}

// A step that takes its fixed types and parameters instead of asking: the batch flag is set around it.
void call_in_batch(const char* routine) {
  g_batch_flag = kTrue;
  call(routine);
  g_batch_flag = kFalse;
}

// Kriging and the geological model take the code the run left, but never the short-term models' code
// that a run of the site suite may have left behind.
void leave_short_term_code() {
  if (g_op_code == kShortTermCode) g_op_code = 1;
}

void show_at(const char* name, int left, int top) {
  forms::Form& form = shell::registered_form(name);
  form.show();
  form.move(left, top);
}

// Step 8: the rotation forms, for the user to choose the back-rotation and start it.
void show_rotate_back_forms() {
  g_op_code = 23;
  show_at("Frm_rotate", 4200, 0);
  forms::Form& rotate = shell::registered_form("Frm_rotate");
  // Its "Exit" and "Apply", which the window showing the chain's forms disabled.
  for (forms::Control* control : rotate.controls())
    if (auto* button = dynamic_cast<forms::CommandButton*>(control);
        button && (button->caption() == "Exit" || button->caption() == "Apply"))
      button->set_enabled(true);
  show_at("frm_reefs", 300, 0);
  show_at("Frm_lm_ft", 300, 7000);
}

std::vector<ChainStep> general_steps(frm_gc& form) {
  return {
      {"1) Rotate Data",
       ticked(form.Check1),
       {"Frm_rotate", "m_rotate_data_p047"},
       [] {
         g_batch_flag = kFalse;
         call("m_rotate_data_p047");
       },
       false},
      {"2) Create Start Models",
       ticked(form.Check2),
       {"m_op1_p010"},
       [] {
         g_op_code = 11;
         g_batch_flag = kFalse;
         call("m_op1_p010");
       }},
      {"3) Create Grade Start Model",
       ticked(form.Check7),
       {"m_op2_p012", "m_local_mean_p013"},
       // Grade models that did not finish leave the local mean nothing to work on. The local means
       // take the chain's settings (batch): the person's own settings belong to the Global/Local Means
       // form, which this window does not show, and a person's run ends by closing the step's windows,
       // which would take the reef and variable ticks from the steps after it.
       [] {
         g_op_code = 2;
         run_in_turn({[] { call("m_op2_p012"); }, [] { call_in_batch("m_local_mean_p013"); }});
         g_batch_flag = kFalse;
       },
       false},
      {"4) Update variograms",
       ticked(form.Check8),
       {"m_variogram_model_p021"},
       [] { call_in_batch("m_variogram_model_p021"); }},
      // Kriging with the chain's fixed composite type (batch): a person's run ends by closing the
      // step's windows, which would take the reef and variable ticks from the steps after it.
      {"5) Krig Model",
       ticked(form.Check9),
       {"m_krig_p014"},
       [] {
         leave_short_term_code();
         call_in_batch("m_krig_p014");
       }},
      // The geological models of the chain's fixed kind (batch): the form that chooses which models
      // to build belongs to the "Geological Block Models" step, which this window does not show.
      {"6) Create geological Model",
       ticked(form.Check10),
       {"m_op5_p011"},
       [] {
         leave_short_term_code();
         call_in_batch("m_op5_p011");
       },
       false},
      {"7) Combine Geo and Grade Models",
       ticked(form.Check11),
       {"m_op7_p015"},
       [] {
         g_op_code = 30;
         call_in_batch("m_op7_p015");
       },
       true},
      {"8) Rotate Back data",
       ticked(form.Check12),
       {"Frm_rotate", "frm_reefs", "Frm_lm_ft"},
       show_rotate_back_forms,
       false},
      {"9) Combine Reefs",
       ticked(form.Check13),
       {"m_combine_reefs_p020"},
       [] { call_in_batch("m_combine_reefs_p020"); },
       true},
  };
}

}  // namespace

void run_general_chain(frm_gc& form) {
  const std::vector<ChainStep> steps = general_steps(form);
  if (!chosen_steps_available(steps)) return;
  if ((ticked(form.Check1) || ticked(form.Check2)) && !m_main_p074_any_reef_selected()) {
    dialogs::msg_box("No reefs selected", dialogs::vbCritical);
    return;
  }
  g_rotated = ticked(form.Check15) ? kTrue : kFalse;
  // The variography and the compositing hide this window; it comes back with the summary.
  ChainOutcome outcome;
  keeping_forms_shown({frm_gc::form_name, "frm_compspec"}, [&] { outcome = run_chain_steps(steps); });
  show_background_window();
  if (!outcome.done.empty() || !outcome.failed.empty() || !outcome.run.empty() || !outcome.not_run.empty())
    dialogs::msg_box(chain_summary(outcome),
                     outcome.failed.empty() ? dialogs::vbInformation : dialogs::vbExclamation);
}

void create_composite_file(frm_gc&) {
  if (!shell::unregistered({"frm_comp", "m_compdh_p001"}).empty()) return shell::step_not_available();
  g_op_code = 1;
  g_batch_flag = kTrue;
  forms::Form& comp = shell::registered_form("frm_comp");
  control_of<forms::CheckBox>(comp, "Check3").set_value(forms::vbChecked);
  control_of<forms::CheckBox>(comp, "Check10").set_value(forms::vbChecked);
  comp.hide();
  // The compositing hides this window and, unticking its interval box, the interval form the user
  // set the composites' length in: both stay on screen for the next tool.
  keeping_forms_shown({frm_gc::form_name, "frm_compspec"}, [] { call("m_compdh_p001"); });
}
