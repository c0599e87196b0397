#include "sitesuite/menu_import/site_chains.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "platform/dialogs.h"
#include "shared/chain_marks.h"
#include "shared/chain_sayings.h"
#include "shared/chain_stop.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/named_controls.h"
#include "shared/no_reef_selected.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_not_available.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/variables_at_side.h"

namespace {

constexpr int kReefBoxes = 39;
constexpr int kGcLog = 100;
constexpr const char* kNoReefs = "No reefs were selected. Please select required reefs.";

forms::Form* form_named(const char* name) {
  return shell::step_form(name);
}

// The suite's boxes, by their designer names: the chains read and clear the ticks of the form whose
// buttons run them.
forms::Form& suite() {
  return shell::registered_form("vantor");
}

forms::CheckBox& box(forms::Form& suite, const char* name) {
  return control_of<forms::CheckBox>(suite, name);
}

bool option_set(forms::Form& suite, const char* name) {
  return control_of<forms::OptionButton>(suite, name).value();
}

// The ticks of the 39 reef boxes, as the chain found them.
std::vector<std::int16_t> reef_ticks() {
  std::vector<std::int16_t> ticks;
  forms::Form* reefs = form_named("frm_reefs");
  if (!reefs) return ticks;
  for (int i = 1; i <= kReefBoxes; ++i)
    ticks.push_back(control_of<forms::CheckBox>(*reefs, "rcb", i).value());
  return ticks;
}

bool any_ticked(const std::vector<std::int16_t>& reefs) {
  for (std::int16_t tick : reefs)
    if (tick != forms::vbUnchecked) return true;
  return false;
}

bool any_reef_ticked() {
  return any_ticked(reef_ticks());
}

// Puts the reef boxes back as the chain found them, without running what ticking a box starts.
void restore_reef_ticks(const std::vector<std::int16_t>& ticks) {
  forms::Form* reefs = form_named("frm_reefs");
  if (!reefs || ticks.empty()) return;
  for (int i = 1; i <= kReefBoxes; ++i)
    control_of<forms::CheckBox>(*reefs, "rcb", i).set_value_silently(ticks[static_cast<std::size_t>(i - 1)]);
}

bool variables_chosen() {
  forms::Form* variables = form_named("frm_sel_var");
  return variables && control_of<forms::ListBox>(*variables, "List2").list_count() >= 1;
}

// The variogram models the short-term kriging (step 5) estimates with: those the grade-control chain's
// steps 9 to 12 leave, vpar<zone>_<variable>_bl1, for every ticked zone and chosen variable. The ones
// the project lacks, by name.
std::vector<std::string> missing_variogram_models() {
  std::vector<std::string> missing;
  forms::Form* variables = form_named("frm_sel_var");
  if (!variables) return missing;
  const auto& list = control_of<forms::ListBox>(*variables, "List2");
  const std::vector<std::int16_t> ticks = reef_ticks();
  base::ch_dir(g_project_dir);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    if (ticks[i] == forms::vbUnchecked) continue;
    const std::string zone = m_get_reef_f024(static_cast<std::int16_t>(i + 1));
    for (int v = 0; v < list.list_count(); ++v) {
      const std::string name = "vpar" + zone + "_" + list.list(v) + "_bl1";
      if (!m_check_if_file_exist_f003(name + ".dm")) missing.push_back(name);
    }
  }
  return missing;
}

bool ticked(const forms::CheckBox& box) {
  return box.value() != forms::vbUnchecked;
}

// Calls a procedure of the chain by its name: true when it reported that it finished. A procedure this
// build lacks is said to be not available and counts as not finished.
bool run_routine(const char* name) {
  if (!shell::step_registered(name)) {
    dialogs::msg_box(std::string(kStepNotAvailable) + " (" + name + ")");
    return false;
  }
  g_step_done = 0;
  shell::call_step(name);
  return g_step_done == -1;
}

// One step of a chain: its box, its caption for the closing list, what it does, whether a finished
// step's box is cleared and painted, and whether it works on the ticked reefs.
struct ChainStep {
  forms::CheckBox& box;
  std::function<bool()> run;
  bool marks_done = true;
  bool needs_reefs = false;
};

// Why the step cannot run with the reef boxes as the chain found them; empty when it can.
std::string refusal_of(const ChainStep& step, const std::vector<std::int16_t>& reefs) {
  return step.needs_reefs && !any_ticked(reefs) ? kNoReefs : "";
}

bool any_step_ticked(const std::vector<ChainStep>& steps) {
  for (const ChainStep& step : steps)
    if (ticked(step.box)) return true;
  return false;
}

// The steps of a chain that did not finish, one a line under `heading`, each with its reason, and what
// the steps said on the way.
void tell_unfinished(const std::string& heading, const std::vector<std::string>& failed,
                     const std::string& said) {
  std::string text = heading;
  for (const auto& caption : failed) text += "\n" + caption;
  dialogs::msg_box(text + said, dialogs::vbExclamation);
}

// What a run of a chain's steps came to: the captions of the steps that did not finish (each with its
// reason, or with the step that stopped the chain before it) and what the steps said on the way
// (chain_sayings.h).
struct StepsRun {
  std::vector<std::string> failed;
  std::string said;
};

// The windows a chain's steps open and leave on the screen (a step's "Status" window, a form it
// showed) close when the chain ends with every step finished; the suite, its panels and the main
// window stay as they were.
class WindowsOpenedByTheSteps {
 public:
  WindowsOpenedByTheSteps() {
    for (forms::Form* form : forms::loaded_forms()) before_.insert(form);
  }
  void close() const {
    for (forms::Form* form : forms::loaded_forms())
      if (!before_.contains(form) && form->visible() && form != forms::main_form() &&
          form != forms::mdi_parent())
        form->unload();
  }

 private:
  std::set<forms::Form*> before_;
};

// Runs the ticked steps in order, each with the reef boxes as the chain found them, until one does not
// finish; the steps after it are not run. A step that cannot run (it works on the ticked reefs and none
// is) did not finish, with its refusal as the reason, and is not called. Each ticked step's box shows
// the run's outcome (chain_marks.h), `ticks` saying whether a finished step's box is unticked; the
// reef and zone ticks are left as the chain found them.
StepsRun run_steps(const std::vector<ChainStep>& steps, const std::vector<std::int16_t>& reefs,
                   ChainTicks ticks) {
  // The callers name each step that did not finish with its reason, and what the steps said: the
  // person is told there, once.
  const dialogs::NoticesToldByCaller told_by_the_chain;
  const WindowsOpenedByTheSteps opened;
  StepsRun run;
  ChainStop stop;
  ChainSayings sayings;
  for (const ChainStep& step : steps) {
    if (!ticked(step.box)) continue;
    if (stop.stopped()) {
      run.failed.push_back(stop.not_run(step.box.caption()));
      if (step.marks_done) mark_chain_step(step.box, false, ticks);
      continue;
    }
    restore_reef_ticks(reefs);
    clear_last_failure_reason();
    const std::string refusal = refusal_of(step, reefs);
    if (!refusal.empty()) note_failure_reason(refusal);
    // A step whose procedure failed through its error handler did not finish, whatever it answers.
    const bool finished = refusal.empty() && step.run() && last_failure_reason().empty();
    // The reason of a step that failed through its error handler goes with its caption.
    const std::string reason = sayings.note(step.box.caption(), last_failure_reason(), finished);
    if (!finished) {
      run.failed.push_back(step.box.caption() + (reason.empty() ? "" : ": " + reason));
      stop.stop_at(step.box.caption());
    }
    if (step.marks_done) mark_chain_step(step.box, finished, ticks);
  }
  restore_reef_ticks(reefs);
  // After a step that did not finish, the windows stay for another try (the database form of step 1).
  if (run.failed.empty()) opened.close();
  g_step_done = 0;
  run.said = sayings.lines("\n");
  return run;
}

void write_log_header() {
  const base::DateTime t = base::now();
  const std::string rule(68, '_');
  base::open_channel(kGcLog, "LOG_GC.txt", base::OpenMode::Append);
  for (const std::string& line :
       {std::string(), std::string(), rule,
        "Date: " + base::date_mdy(t) + "    Time: " + base::time_hms(t) + "    User: " + g_user_name, rule})
    base::print(kGcLog, {line});
  base::close_channel(kGcLog);
}

bool confirmed(const std::string& question, const std::string& title = {}) {
  return dialogs::msg_box(question, dialogs::vbYesNo, title) == dialogs::vbYes;
}

// The composite step: frm_comp set to compbl1 over the intervals, then the compositing.
bool composite_step() {
  if (forms::Form* comp = form_named("frm_comp")) {
    comp->show();
    control_of<forms::CheckBox>(*comp, "Check3").set_value(forms::vbChecked);
    control_of<forms::CheckBox>(*comp, "Check17").set_value(forms::vbChecked);
    comp->hide();
  }
  const bool done = run_routine("m_compdh_p001");
  for (const char* name : {"frm_comp", "frm_compspec"})
    if (forms::Form* form = form_named(name); form && form->loaded()) form->unload();
  return done;
}

bool statistics_step() {
  if (forms::Form* stats = form_named("frm_db")) {
    stats->show();
    stats->hide();
    control_of<forms::CheckBox>(*stats, "ch", 12).set_value(forms::vbChecked);
    control_of<forms::OptionButton>(*stats, "Option2").set_value(true);
  }
  remove_scratch_file("desc_stats.rtf");
  remove_scratch_file("histogram.rtf");
  g_op_code = 1;
  const bool described = run_routine("m_descriptivestats_p006");
  const bool plotted = run_routine("m_histogramplots_p007");
  if (forms::Form* stats = form_named("frm_db"); stats && stats->loaded()) stats->unload();
  return described && plotted;
}

// The combined grade-control model the ore blocks are measured on, and why 17) leaves it without NSR
// when the chain estimated no copper grade: the NSR is worked out from both grades by the zone.
constexpr const char* kSubCelledModel = "gc_combined_s";
constexpr const char* kSubCelledModelWithoutNsr =
    "gc_combined_s, which the ore blocks are measured on, is left without NSR: it does not carry AUTOT, "
    "CUTOT and LITH, which the NSR is worked out from. Choose CUTOT with AUTOT among the estimation "
    "variables for the chain's 12) to 15) to estimate both, and its 17) adds the NSR to it.";

bool with_code(std::int16_t code, const char* name) {
  g_op_code = code;
  return run_routine(name);
}

class GradeControlChain {
 public:
  explicit GradeControlChain(forms::Form& suite) : s_(suite) {}

  void run() {
    g_step_done = 0;
    write_log_header();
    g_batch_flag = -1;
    hide_background_window();
    if (!prepared()) return;
    // Read before the run, which unticks the steps that finish.
    const bool chosen = any_step_ticked(steps());
    const StepsRun run = run_steps(steps(), reef_ticks_, ChainTicks::cleared_when_done);
    if (forms::Form* message = form_named("frm_message"); message && message->loaded()) message->unload();
    g_step_done = 0;
    // With no step ticked nothing ran: that is said, not "Complete".
    if (!chosen)
      dialogs::msg_box(kNoStepTicked, dialogs::vbExclamation);
    else if (run.failed.empty())
      // No step's end: the chain's summary of the outcomes its steps told, each read from g_step_done.
      dialogs::msg_box("Complete" + run.said, dialogs::vbInformation);
    else
      tell_unfinished("These steps did not finish and stay ticked:", run.failed, run.said);
    show_background_window();
    base::close_all();
  }

 private:
  bool prepared() {
    // Step 6 flags by the NSR of the blast holes, which step 5 calculates when it is ticked: it runs
    // first, and a step 6 after a failed step 5 is not run.
    if (ticked(box(s_, "Check13")) && !ticked(box(s_, "Check7")) &&
        !confirmed("Have you calculated the NSR value?")) {
      dialogs::msg_box("Calculate NSR value first", dialogs::vbInformation);
      return stop();
    }
    if (ticked(box(s_, "Check2")) || ticked(box(s_, "Check6")) || ticked(box(s_, "Check8"))) {
      g_op_code = 1;
      if (forms::Form* variables = form_named("frm_sel_var")) variables->show();
    }
    if (ticked(box(s_, "Check3"))) {
      const bool method_confirmed =
          option_set(s_, "Option1")
              ? confirmed(
                    "You have selected the Constructed Wireframe option for start models. Is this correct?",
                    "Start Model Option")
              : confirmed(
                    "You have selected the Automated Block Wireframe Method for start models. Is this "
                    "correct?");
      if (!method_confirmed) {
        dialogs::msg_box("Please select the correct option from the Grade Control menu", dialogs::vbCritical);
        return stop();
      }
    }
    // A step that works on the ticked reefs while none is, is refused at its turn: the chain's
    // summary names it with the refusal (run_steps()).
    g_op_code = 7;
    if ((ticked(box(s_, "Check2")) || ticked(box(s_, "Check8"))) && !variables_chosen()) {
      dialogs::msg_box("No estimation parameters selected.", dialogs::vbCritical);
      s_.show();
      return false;
    }
    hide_background_window();
    reef_ticks_ = reef_ticks();
    return true;
  }

  static bool stop() {
    show_background_window();
    return false;
  }

  std::vector<ChainStep> steps() {
    return {
        {.box = box(s_, "Check21"),
         .run =
             [] {
               g_next_left = 1000;
               g_next_top = 0;
               g_step_done = 0;
               forms::instance<bh_database>().show(forms::Modality::Modal);
               return g_step_done == -1;
             },
         .needs_reefs = true},
        {box(s_, "Check7"), [] { return with_code(1, "m_nsr_p075"); }},
        {box(s_, "Check20"), [] { return run_routine("m_qy_reef_per_p041"); }},
        {box(s_, "Check13"),
         [] {
           const bool flagged = run_routine("m_qy_flag_gc_p036");
           const bool coded = with_code(2, "m_flag_reef_p072");
           if (auto& database = forms::instance<bh_database>(); database.loaded()) database.unload();
           return flagged && coded;
         }},
        {.box = box(s_, "Check22"),
         .run = [] { return with_code(2, "m_qy_initial_flag_p038"); },
         .needs_reefs = true},
        {box(s_, "Check1"), composite_step},
        {.box = box(s_, "Check2"), .run = statistics_step, .needs_reefs = true},
        {.box = box(s_, "Check3"),
         .run =
             [this] {
               if (option_set(s_, "Option2")) hide_background_window();
               // The start models tell their own outcome; the chain's summary names the step done.
               return with_code(1, "m_op1_p010");
             },
         .needs_reefs = true},
        {.box = box(s_, "Check4"), .run = [] { return run_routine("m_op5b_p082"); }, .needs_reefs = true},
        {.box = box(s_, "Check5"), .run = [] { return run_routine("m_op2_p012"); }, .needs_reefs = true},
        {.box = box(s_, "Check6"),
         .run = [] { return run_routine("m_variogram_model_p021"); },
         .needs_reefs = true},
        {.box = box(s_, "Check8"), .run = [] { return run_routine("m_krig_p014"); }, .needs_reefs = true},
        {.box = box(s_, "Check10"), .run = [] { return with_code(30, "m_op7_p015"); }, .needs_reefs = true},
        {box(s_, "Check11"), [] { return run_routine("m_combine_gc_reefs_p018"); }},
        {box(s_, "Check12"), [] { return run_routine("m_qy_output_gcm_p039"); }},
        {.box = box(s_, "Check15"),
         .run = [] { return run_routine("m_qy_gc_res_p037"); },
         .needs_reefs = true},
        {box(s_, "Check16"), [] { return run_routine("m_qy_update_gcmod_p046"); }, false},
        // The ore blocks are measured on gc_combined_s, which 15) writes anew from the zones' models
        // without NSR: the step adds the NSR to it as well as to gc_combined, the merge of 16), where it
        // carries the grades and zones the NSR is worked out from, and says why where it does not. It
        // leaves gc_combined the model the NSR calculation names last.
        {box(s_, "Check18"),
         [] {
           bool sub_celled = true;
           if (m_check_if_file_exist_f003(std::string(kSubCelledModel) + ".dm")) {
             if (carries_values(std::string(kSubCelledModel) + ".dm", {"AUTOT", "CUTOT", "LITH"})) {
               g_current_file = kSubCelledModel;
               sub_celled = with_code(2, "m_nsr_p075");
             } else {
               dialogs::msg_box(kSubCelledModelWithoutNsr, dialogs::vbInformation);
             }
           }
           g_current_file = "gc_combined";
           const bool merged = with_code(2, "m_nsr_p075");
           return sub_celled && merged;
         }},
    };
  }

  forms::Form& s_;
  std::vector<std::int16_t> reef_ticks_;
};

// The chains' one handler: an error of the chain itself is logged (900), the batch flag goes back to
// what the chain found and the background window is shown again.
void run_chain(const std::function<void()>& chain) {
  const std::int16_t batch_flag = g_batch_flag;
  run_procedure({900, " ", "Vantor.frm"}, [&](Procedure& p) {
    p.on_failure([] {
      base::close_all();
      show_background_window();
    });
    chain();
  });
  g_batch_flag = batch_flag;
}

// The short-term steps in their order, each with operation code 62 but the NSR step (code 2 on
// st_combined).
std::vector<ChainStep> short_term_steps(forms::Form& s) {
  const auto short_term = [](const char* name) { return [name] { return with_code(62, name); }; };
  return {{box(s, "Check23"), short_term("m_qy_initial_flag_p038")},
          {box(s, "Check34"), short_term("m_op1_p010")},
          {box(s, "Check33"), short_term("m_op5b_p082")},
          {box(s, "Check32"),
           [] {
             // Run outside a batch, the grade models show the pit choice
             // again; the site has no pits, and the chain closes it.
             bool done = false;
             closing_forms_loaded_by({"sel_proj_area"}, [&done] { done = with_code(62, "m_op2_p012"); });
             return done;
           }},
          {box(s, "Check29"), short_term("m_krig_p014")},
          {box(s, "Check28"), short_term("m_op7_p015")},
          {box(s, "Check27"), short_term("m_combine_gc_reefs_p018")},
          {box(s, "Check24"), short_term("m_qy_st_gc_p044")},
          {box(s, "Check37"), short_term("m_qy_gc_res_p037")},
          {box(s, "Check39"), [] {
             g_current_file = "st_combined";
             return with_code(2, "m_nsr_p075");
           }}};
}

}  // namespace

void run_grade_control_chain() {
  // The batch flag the chain sets is put back afterwards, whatever way the chain ends, so that later
  // interactive runs do not take the chain's fixed choices.
  run_chain([] { GradeControlChain(suite()).run(); });
}

void run_short_term_chain() {
  forms::Form& s = suite();
  bool refused = false;
  const std::int16_t batch_flag = g_batch_flag;
  run_chain([&] {
    if (!any_step_ticked(short_term_steps(s))) {
      dialogs::msg_box(kNoStepTicked, dialogs::vbExclamation);
      refused = true;
      return;
    }
    if (ticked(box(s, "Check29")) && !variables_chosen()) {
      // The panel to choose them in is put on the screen beside the suite: after other work (the
      // blast design) it may no longer be there.
      show_variables_at_side();
      dialogs::msg_box("Select estimation parameters", dialogs::vbCritical);
      refused = true;
      return;
    }
    if (!any_reef_ticked()) {
      tell_no_reef_selected(kNoReefs, dialogs::vbCritical);
      refused = true;
      return;
    }
    if (ticked(box(s, "Check29"))) {
      // Step 5 has no variography of its own: without the grade-control chain's models it would stop
      // zone by zone half-way through the chain.
      std::string names;
      for (const std::string& name : missing_variogram_models()) names += (names.empty() ? "" : ", ") + name;
      if (!names.empty()) {
        dialogs::msg_box(
            "Step 5 (Create Krig Model) estimates with the variogram models that the Grade Control "
            "Process makes (its steps 9 to 12), and the project lacks " +
                names + ". Run those steps of the Grade Control Process first.",
            dialogs::vbCritical);
        refused = true;
        return;
      }
    }
    g_batch_flag = 0;
    hide_background_window();
    // Its boxes stay ticked: the same steps are run again for the next month. A finished step's box is
    // painted, so that the person sees what this run made.
    const StepsRun run = run_steps(short_term_steps(s), reef_ticks(), ChainTicks::kept);
    // The steps' own closing words are kept for the end (chain_sayings.h): the chain tells its outcome
    // once, with what the steps said.
    if (run.failed.empty())
      // No step's end: the chain's summary of the outcomes its steps told, each read from g_step_done.
      dialogs::msg_box("Complete" + run.said, dialogs::vbInformation);
    else
      tell_unfinished("These short-term steps did not finish:", run.failed, run.said);
    show_background_window();
  });
  // The short-term chain clears the batch flag; a refusal changes nothing.
  g_batch_flag = refused ? batch_flag : 0;
}
