// The grade-control chain of site profile 2, behind "Apply" of "Grade Control Options": the run's
// entry in LOG_GC.txt, the start-model and reef questions, then each chosen step with the shared
// state the chain defines for it, the finished steps marked on the form, and a summary at the end.
#include "gradecontrol/m_frm_flag_p.h"

#include <functional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "gradecontrol/chain_steps.h"
#include "gradecontrol/composite_statistics.h"
#include "gradecontrol/frm_flag.h"
#include "gradecontrol/profile2_chain_needs.h"
#include "platform/dialogs.h"
#include "shared/batch_flag_hold.h"
#include "shared/chain_marks.h"
#include "shared/frm_reefs.h"
#include "shared/named_controls.h"
#include "shared/no_reef_selected.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_frm_flag_p", m_frm_flag_p), true);

constexpr int kSetForeground = 65536;  // the message box comes to the foreground

forms::Form& step_form(const char* name) {
  return shell::registered_form(name);
}

void unload_if_loaded(const char* name) {
  if (forms::Form* form = shell::step_form(name); form && form->loaded()) form->unload();
}

void call(const char* routine) {
  shell::call_step(routine);
}

// Every step of this chain starts in batch mode with the run's operation code.
void chain_state(std::int16_t op_code = 1) {
  g_batch_flag = kTrue;
  g_op_code = op_code;
}

void tick(const char* form, const char* box) {
  control_of<forms::CheckBox>(step_form(form), box).set_value(forms::vbChecked);
}

void update_bha() {
  hide_background_window();
  step_form("frm_import2").show();
  for (const char* box : {"Check1", "Check2", "Check3", "Check4"}) tick("frm_import2", box);
  call("m_import_kelbrun_p022");
}

void composite() {
  hide_background_window();
  forms::Form& comp = step_form("frm_comp");
  comp.show();
  tick("frm_comp", "Check3");
  tick("frm_comp", "Check10");
  comp.hide();
  step_form("frm_compspec").hide();
  call("m_compdh_p001");
  unload_if_loaded("frm_comp");
  unload_if_loaded("frm_compspec");
}

// The two statistics reports of compall1 by domain with the kriging top cuts; finished when both are.
// Descriptive statistics that did not finish end the step: no histograms follow them.
void statistics() {
  hide_background_window();
  statistics_form_for_composites();
  run_in_turn({{[] { call("m_descriptivestats_p006"); }, true},
               {[] {
                  chain_state();
                  call("m_histogramplots_p007");
                },
                true}});
  unload_if_loaded("frm_db");
}

// The placer's dip perimeters and dip fields, then the geological models and their codes: a part
// that did not finish ends the step, its models are not coded.
void geological_models(bool placer) {
  // Each part starts from the chain's state.
  auto part = [](const char* routine) {
    return ChainPart(
        [routine] {
          chain_state();
          call(routine);
        },
        true);
  };
  std::vector<ChainPart> parts;
  if (placer) parts = {part("m_op3_p080"), part("m_op4_p081")};
  parts.insert(parts.end(), {part("m_op5_p011"), part("m_op20_p078")});
  run_in_turn(parts);
  for (const char* form : {"diptol", "frm_geo_num", "frm_propgeo"}) unload_if_loaded(form);
}

void hidden_background_call(const char* routine) {
  hide_background_window();
  call(routine);
}

std::vector<ChainStep> chain_steps(frm_flag& form) {
  auto box = [&form](forms::CheckBox& check) { return check.value() == forms::vbChecked; };
  // A finished step's box is unticked and painted; one that did not finish (or was not run) stays
  // ticked and loses the colour an earlier run may have given it (chain_marks.h).
  auto mark_finished = [](forms::CheckBox& check) {
    return [&check](bool finished) { mark_chain_step(check, finished); };
  };
  const bool placer = form.Option4.value();
  std::vector<std::string> geological{"m_op5_p011", "m_op20_p078"};
  if (placer) geological.insert(geological.begin(), {"m_op3_p080", "m_op4_p081"});

  // Every step starts from the chain's state, whatever the step before it left.
  auto in_chain = [](std::function<void()> run, std::int16_t op_code = 1) {
    return [run = std::move(run), op_code] {
      chain_state(op_code);
      run();
    };
  };
  return {
      {"Update BHA File",
       box(form.Check7),
       {"frm_import2", "m_import_kelbrun_p022"},
       in_chain(update_bha),
       true,
       mark_finished(form.Check7)},
      {"Create Grade Envelope Flag for BHA",
       box(form.Check13),
       {"m_Flag_Gc_p071", "frm_import2", "m_import_kelbrun_p022"},
       in_chain([] { hidden_background_call("m_Flag_Gc_p071"); }),
       true,
       mark_finished(form.Check13)},
      {"Add Reef Codes",
       form.Option5.value(),
       {"m_flag_reef_p072"},
       in_chain([] { call("m_flag_reef_p072"); }),
       true,
       [&form](bool finished) { mark_chain_step(form.Option5, finished); }},
      {"Create Composite File",
       box(form.Check1),
       {"frm_comp", "frm_compspec", "m_compdh_p001"},
       in_chain(composite),
       true,
       mark_finished(form.Check1)},
      {"Statistical Analysis",
       box(form.Check2),
       {"frm_db", "m_descriptivestats_p006", "m_histogramplots_p007"},
       in_chain(statistics),
       true,
       mark_finished(form.Check2)},
      {"Create Start Model",
       box(form.Check3),
       {"m_op1_p010"},
       in_chain([] { hidden_background_call("m_op1_p010"); }),
       true,
       mark_finished(form.Check3)},
      {"Create Geological Model", box(form.Check4), geological,
       in_chain([placer] { geological_models(placer); }), true, mark_finished(form.Check4)},
      {"Create Proportional Grade Model",
       box(form.Check5),
       {"m_op2_p012"},
       in_chain([] { call("m_op2_p012"); }),
       true,
       mark_finished(form.Check5)},
      {"Update variogram Models",
       box(form.Check6),
       {"m_variogram_model_p021"},
       in_chain([] { hidden_background_call("m_variogram_model_p021"); }),
       true,
       mark_finished(form.Check6)},
      {"Create Krig Model",
       box(form.Check8),
       {"m_local_mean_p013", "m_krig_p014"},
       // A local mean that did not finish leaves kriging nothing to work on.
       in_chain([] {
         run_in_turn({[] { hidden_background_call("m_local_mean_p013"); },
                      [] {
                        chain_state();
                        g_step_done = kFalse;
                        hidden_background_call("m_krig_p014");
                      }});
       }),
       true,
       mark_finished(form.Check8)},
      {"Combine Geo and Grade Models",
       box(form.Check10),
       {"m_op7_p015"},
       in_chain([] { hidden_background_call("m_op7_p015"); }, 30),
       true,
       mark_finished(form.Check10)},
      // Dilute has its place on the form between the two combinations: it dilutes the final models
      // the first writes into the <reef>_dil_mod models that "Dil" of the second reads, with the
      // method and figures of "Dilution Options", which its box opens.
      {"Dilute",
       box(form.Check14),
       {"frm_dilution", "m_frm_dilution_p"},
       in_chain([] { call("m_frm_dilution_p"); }),
       true,
       mark_finished(form.Check14)},
      {"Combine Reef Models",
       box(form.Check11),
       {"m_combine_reefs_p020"},
       in_chain([] { hidden_background_call("m_combine_reefs_p020"); }),
       true,
       mark_finished(form.Check11)},
      {"Export to Minesight",
       box(form.Check12),
       {"m_output_gc_model_p085"},
       in_chain([] { hidden_background_call("m_output_gc_model_p085"); }),
       true,
       mark_finished(form.Check12)},
  };
}

void write_log_entry(Procedure& p) {
  base::ch_dir(g_project_dir);
  const int channel = p.open_channel(kGradeControlLog, base::OpenMode::Append);
  const std::string rule(68, '_');
  const base::DateTime now = base::now();
  for (const std::string& line :
       {std::string(), std::string(), rule,
        "Date: " + base::date_mdy(now) + "    Time: " + base::time_hms(now) + "    User: " + g_user_name,
        rule})
    base::print(channel, {line});
  p.close_channel(channel);
}

bool start_model_confirmed(const frm_flag& form) {
  const bool wireframes = form.Option1.value();
  const int answer =
      wireframes
          ? dialogs::msg_box(
                "You have selected the Constructed Wireframe option for start models. Is this correct?",
                dialogs::vbYesNo, "Start Model Option")
          : dialogs::msg_box(
                "You have selected the Automated Block Wireframe Method for start models. Is this correct?",
                dialogs::vbYesNo);
  if (answer == dialogs::vbYes) return true;
  dialogs::msg_box("Please select the correct option from the Grade Control menu", dialogs::vbCritical);
  return false;
}

bool needs_reefs(const frm_flag& form) {
  for (const forms::CheckBox* box : {&form.Check2, &form.Check3, &form.Check4, &form.Check5, &form.Check6,
                                     &form.Check8, &form.Check10, &form.Check14})
    if (box->value() == forms::vbChecked) return true;
  return form.Option5.value();
}

void show_chain_windows() {
  unload_if_loaded("frm_message");
  show_background_window();
  for (const char* name : {"frm_reefs", "FRM_PROP", frm_flag::form_name})
    if (forms::Form* form = shell::step_form(name)) form->show();
}

}  // namespace

void m_frm_flag_p() {
  run_procedure({416, " ", "m_frm_flag_p.bas"}, [](Procedure& p) {
    // An error of the chain itself gives the user the chain's windows back.
    p.on_failure(show_chain_windows);
    auto& form = forms::instance<frm_flag>();
    std::vector<ChainStep> steps = chain_steps(form);
    if (!chosen_steps_available(steps)) return;
    // The chain's batch flag goes back as it was found when the chain ends, by any path.
    BatchFlagHold batch_flag;
    batch_flag.hold();
    g_step_done = kFalse;
    // A chain that would stop part way over something the person never named is told before its first
    // step, with the options to tick, all at once. Nothing was run, so LOG_GC.txt gets no entry.
    if (const std::vector<std::string> shortfalls = profile2_chain_shortfalls(form); !shortfalls.empty()) {
      std::string text;
      for (const std::string& shortfall : shortfalls) text += shortfall + "\n";
      dialogs::msg_box(text + "Nothing was run.", dialogs::vbExclamation);
      return;
    }
    write_log_entry(p);
    chain_state();
    if (form.Check3.value() == forms::vbChecked && !start_model_confirmed(form)) return;
    if (needs_reefs(form) && !m_main_p074_any_reef_selected()) {
      tell_no_reef_selected("No reefs were selected. Please select required reefs.", dialogs::vbCritical);
      return;
    }
    const ChainOutcome outcome = run_chain_steps(steps);
    show_chain_windows();
    // With no step chosen the run did nothing: it says so rather than "Complete".
    if (!any_step_chosen(steps)) return base::close_all();
    const bool all_finished = outcome.failed.empty();
    dialogs::msg_box(chain_summary(outcome),
                     (all_finished ? dialogs::vbInformation : dialogs::vbExclamation) |
                         dialogs::vbSystemModal | kSetForeground,
                     all_finished ? "Completed Successfully" : "Completed with failed steps");
    base::close_all();
  });
}
