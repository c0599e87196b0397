// The estimation chain of the general grade-control window and its compositing run.
#include "gradecontrol/general_chain.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/file_times.h"
#include "gradecontrol/chain_steps.h"
#include "gradecontrol/frm_gc.h"
#include "gradecontrol/samples_at_collars.h"
#include "platform/dialogs.h"
#include "shared/batch_flag_hold.h"
#include "shared/chain_marks.h"
#include "shared/code_tables.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_refusal.h"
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

// Chooses the option `option` of the step form `form`, when that form is loaded: a form not loaded
// takes the space from g_rotated when it loads.
void choose_option(const char* form, const char* option) {
  if (forms::Form* loaded = forms::find_form(form); loaded && loaded->loaded())
    control_of<forms::OptionButton>(*loaded, option).set_value(true);
}

// The space of one run, read once from "Rotated space" as the run starts. Every step starts in it: the
// steps read g_rotated, and the kriging the origins form's "Rotated" too, which a form shown by an
// earlier run (or by a step of this one) may have left on the other space.
class ChainSpace {
 public:
  explicit ChainSpace(bool rotated) : rotated_(rotated) {}
  void enter() const {
    g_rotated = rotated_ ? kTrue : kFalse;
    choose_option("FRM_PROP", rotated_ ? "Option6" : "Option5");
  }

 private:
  bool rotated_;
};

// Step 1 rotates the data into rotated space, whichever direction the rotation form was left on (a
// rotating back run from it earlier). Its outcome is the rotation's own (g_step_done).
void rotate_data() {
  g_batch_flag = kFalse;
  choose_option("Frm_rotate", "Option1");
  call("m_rotate_data_p047");
}

std::optional<std::filesystem::file_time_type> written_at(const std::string& file) {
  return base::written_time_at(base::resolve(g_project_dir + "\\" + file));
}

// In rotated space 9) combines the final models that 8) brought back to real coordinates. One brought
// back before its reef's rotated final model was last made holds an older estimate: the step stops,
// naming them, rather than hand it on. True when none is older.
bool rotated_back_models_current() {
  std::string older;
  for (std::int16_t box = 1; box <= kReefCount; ++box) {
    if (!ticked(forms::instance<frm_reefs>().rcb[box])) continue;
    const std::string reef = m_get_reef_f024(box);
    const auto brought_back = written_at(reef + "_urt.dm"),
               final_model = written_at("rt_" + reef + "_finmod_p.dm");
    if (brought_back && final_model && *final_model > *brought_back)
      older += (older.empty() ? "" : ", ") + reef + "_urt (older than rt_" + reef + "_finmod_p)";
  }
  if (older.empty()) return true;
  tell_step_refusal(
      "In rotated space 9) Combine Reefs combines the final models 8) Rotate Back data brought back "
      "to real coordinates, and these were brought back before their reef's final model was made "
      "again: " +
          older + ". Tick 8) Rotate Back data with 9) Combine Reefs. Nothing was combined.",
      dialogs::vbExclamation);
  return false;
}

std::vector<ChainStep> general_steps(frm_gc& form) {
  return {
      {"1) Rotate Data", ticked(form.Check1), {"Frm_rotate", "m_rotate_data_p047"}, rotate_data},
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
         run_in_turn(
             {{[] { call("m_op2_p012"); }, true}, {[] { call_in_batch("m_local_mean_p013"); }, true}});
         g_batch_flag = kFalse;
       }},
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
       }},
      {"7) Combine Geo and Grade Models",
       ticked(form.Check11),
       {"m_op7_p015"},
       [] {
         g_op_code = 30;
         call_in_batch("m_op7_p015");
       },
       true},
      // The chain brings its own final models back to real coordinates (the chain refuses to run it
      // outside rotated space), so that 9) combines models that lie where the composites and solids lie.
      {"8) Rotate Back data",
       ticked(form.Check12),
       {"Frm_rotate", "rotate_back_final_models"},
       [] {
         g_op_code = 23;
         call_in_batch("rotate_back_final_models");
       }},
      {"9) Combine Reefs",
       ticked(form.Check13),
       {"m_combine_reefs_p020"},
       [] {
         if (g_rotated == kTrue && !rotated_back_models_current()) return;
         call_in_batch("m_combine_reefs_p020");
       },
       true},
  };
}

// Each step's box shows what the run made of it, as on the site suite's chains (chain_marks.h).
void mark_steps(frm_gc& form, std::vector<ChainStep>& steps) {
  forms::CheckBox* boxes[] = {&form.Check1,  &form.Check2,  &form.Check7,  &form.Check8, &form.Check9,
                              &form.Check10, &form.Check11, &form.Check12, &form.Check13};
  for (std::size_t i = 0; i < steps.size(); ++i)
    steps[i].mark = [box = boxes[i]](bool finished) { mark_chain_step(*box, finished); };
}

// The compositing writes compall1 anew from bha unless "Update Composite file" merges into it: the
// composites the chain reads are not replaced without the person's word, nor by composites of samples
// that are not desurveyed. False when the person is to do something first (told).
bool composites_may_be_written(frm_gc& form) {
  if (const auto refusal = samples_at_collars("bha")) {
    dialogs::msg_box(*refusal + " compall1 was not written.", dialogs::vbExclamation);
    return false;
  }
  base::ch_dir(g_project_dir);
  if (ticked(form.Check14) || !m_check_if_file_exist_f003("compall1.dm")) return true;
  return dialogs::msg_box(
             "compall1 holds the composites the Geostatistical Options read. Replace them with composites "
             "of bha?",
             dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2) == dialogs::vbYes;
}

}  // namespace

void run_general_chain(frm_gc& form) {
  std::vector<ChainStep> steps = general_steps(form);
  if (!chosen_steps_available(steps)) return;
  if ((ticked(form.Check1) || ticked(form.Check2)) && !m_main_p074_any_reef_selected()) {
    dialogs::msg_box("No reefs selected", dialogs::vbCritical);
    return;
  }
  // Every step works in the space "Rotated space" chooses: unrotated, nothing is rotated.
  if (!ticked(form.Check15) && (ticked(form.Check1) || ticked(form.Check12))) {
    dialogs::msg_box(
        "\"Rotated space\" is off, so the chain works on the unrotated files and rotates nothing: untick "
        "1) Rotate Data and 8) Rotate Back data, or tick \"Rotated space\" to work in rotated space. Nothing "
        "was run.",
        dialogs::vbExclamation);
    return;
  }
  mark_steps(form, steps);
  // The steps set the batch flag each for itself; the run puts back the one it found as it ends.
  BatchFlagHold batch_flag;
  batch_flag.hold();
  const ChainSpace space(ticked(form.Check15));
  for (ChainStep& step : steps)
    step.run = [space, run = std::move(step.run)] {
      space.enter();
      run();
    };
  space.enter();
  // The variography and the compositing hide this window; it comes back with the summary.
  ChainOutcome outcome;
  // A step's ending may bring back the main window, which would stand over the chain's window.
  keeping_main_window_away([&] {
    keeping_forms_shown({frm_gc::form_name, "frm_compspec"}, [&] { outcome = run_chain_steps(steps); });
  });
  // The status window a step of the chain leaves up ("Completed Local Mean Model") would stand over
  // the summary and the boxes; the chain's own windows and the rotation forms stay.
  if (forms::Form* status = forms::find_form("frm_message"); status && status->loaded()) status->unload();
  show_background_window();
  if (!outcome.done.empty() || !outcome.failed.empty() || !outcome.run.empty() || !outcome.not_run.empty())
    dialogs::msg_box(chain_summary(outcome),
                     outcome.failed.empty() ? dialogs::vbInformation : dialogs::vbExclamation);
}

void create_composite_file(frm_gc& form) {
  if (!shell::unregistered({"frm_comp", "m_compdh_p001"}).empty()) return shell::step_not_available();
  if (!composites_may_be_written(form)) return;
  g_op_code = 1;
  // The compositing takes the chain's fixed files (batch) for this run only: a batch flag left set
  // would make every later step of the menus run as in a chain, without its questions and closing
  // words (the MineSight export would end without a word).
  BatchFlagHold batch_flag;
  batch_flag.set();
  forms::Form& comp = shell::registered_form("frm_comp");
  control_of<forms::CheckBox>(comp, "Check3").set_value(forms::vbChecked);
  control_of<forms::CheckBox>(comp, "Check10").set_value(forms::vbChecked);
  comp.hide();
  // The compositing hides this window and, unticking its interval box, the interval form the user
  // set the composites' length in: both stay on screen for the next tool.
  keeping_forms_shown({frm_gc::form_name, "frm_compspec"}, [] { call("m_compdh_p001"); });
}
