#include "estimation/m_krig_p014.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "estimation/domain_selection.h"
#include "estimation/frm_krig.h"
#include "estimation/krig_dip_domain.h"
#include "estimation/krig_log.h"
#include "estimation/krig_session.h"
#include "estimation/krig_settings.h"
#include "estimation/m_local_mean_p013.h"
#include "estimation/m_op9_p084.h"
#include "platform/companions.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/model_cells.h"
#include "shared/named_controls.h"
#include "shared/person_words.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_outputs.h"
#include "shared/step_results.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

constexpr const char* kWordProcess = "WINWORD.exe";
constexpr const char* kExitWord = "Please exit Microsoft Word before continuing with this process";
constexpr int kReefBoxes = 39;
const std::string kHyphens(51, '-');
constexpr const char* kNoVariable =
    "no estimation variable is chosen: choose the variables to estimate (AU) on the variable form, then "
    "Apply again";

// A box of the site suite's form: read only while that form is loaded (its load has side effects of
// its own); otherwise its design value, unticked.
bool site_suite_box_ticked(const char* box) {
  forms::Form* suite = forms::find_form("vantor");
  if (!suite || !suite->loaded()) return false;
  return control_of<forms::CheckBox>(*suite, box).value() != forms::vbUnchecked;
}

std::string now_text() {
  const base::DateTime t = base::now();
  return base::short_date(t) + "  " + base::long_time(t);
}

// Why the start model `start` does not fit the reef's grade model `grade_model`, empty when it holds
// its cells (or either is not there to compare: a missing start model stops the run as it is sent,
// naming the step that makes it).
std::string start_model_mismatch(const std::string& grade_model, const std::string& start) {
  if (base::iequals(grade_model, start) || !base::file_exists(grade_model + ".dm") ||
      !base::file_exists(start + ".dm"))
    return {};
  const CellComparison cells = compare_cells(grade_model + ".dm", start + ".dm");
  if (cells.same()) return {};
  std::string counts = base::grouped_count(cells.missing) + " of the " +
                       base::grouped_count(cells.expected_cells) + " cells of " + grade_model +
                       " are not in it";
  if (cells.extra > 0)
    counts += ", and " + base::grouped_count(cells.extra) + " of its cells are not " + grade_model + "'s";
  return start + " does not hold the cells of the grade model " + grade_model + " (" + counts +
         "): it was made from another grade model. Make it again from " + grade_model + ": " +
         made_by_sentence(start + ".dm");
}

// The boxes the run puts into its commands: the discretisation points of the kriging form and the
// grade model's cell sizes of the origins form. A chain runs without the form's Apply, so the run
// checks them itself before anything is sent.
bool boxes_hold(frm_krig& krig, FRM_PROP& prop) {
  return forms::boxes_hold(krig, kKrigNotStarted) && forms::boxes_hold(prop, kKrigNotStarted);
}

class KrigRun {
 public:
  // Answers whether the run estimated every dip domain it reached.
  bool run(Procedure& p) {
    p_ = &p;
    auto& krig = forms::instance<frm_krig>();
    auto& prop = forms::instance<FRM_PROP>();
    const bool rotated = g_rotated != 0 || prop.Option6.value();
    const int base = g_op_code == 62 ? 40 : rotated ? 50 : 40;
    if (!boxes_hold(krig, prop)) return false;
    const std::array<forms::TextBox*, 3> points{&krig.Text1, &krig.Text2, &krig.Text3};

    // Nothing to estimate: a kriged model without an estimate would be a copy of the start model.
    if (forms::instance<frm_sel_var>().List2.list_count() == 0) {
      outcome_.cause(kNoVariable);
      outcome_.tell("", 0);
      return false;
    }

    // Set-up.
    if (!m_checkdatamine1()) return false;
    // The design window keeps what the person loaded: the estimates are made by processes.
    auto& dm = p_->create_datamine();
    while (platform::host_utility().ProcessRunning(kWordProcess, 1))
      if (dialogs::msg_box(kExitWord, dialogs::vbOKCancel) == dialogs::vbCancel) return false;

    p_->set_context("Error in open word document");
    p_->on_failure([this] { stopped(); });
    log_.open(g_project_dir, krig.Check2.value() != forms::vbUnchecked);
    log_.heading("Grade Estimation");
    log_.text("Date ");
    log_.text("\t");
    const base::DateTime t = base::now();
    log_.text(base::short_date(t) + "  Time " + base::long_time(t));
    log_.paragraph();

    if (prop.Option6.value()) g_rotated = kTrue;
    KrigRunInputs in;
    in.site_profile = g_site_profile;
    in.op_code = g_op_code;
    in.batch_flag = g_batch_flag;
    in.rotated = g_rotated != 0;
    in.type_index = krig.type_index();
    in.krig_form_prompt = krig.Check3.value() != forms::vbUnchecked;
    if (g_site_profile == 6) in.site_suite_prompt = site_suite_box_ticked("Check14");
    base::ch_dir(g_project_dir);
    hide_background_window();

    session_.emplace(dm, log_, p, krig_settings(in));
    KrigSession& s = *session_;
    s.domain_type = g_domain_type;
    for (std::size_t i = 0; i < 3; ++i) {
      s.discretisation[i] = base::trim(points[i]->text());
      s.cell_size[i] = base::trim(prop.Text1[base + 4 + static_cast<int>(i)].text());
    }
    log_.line("Composite File type selected is :[" + s.settings.prefix + "COMP" + s.settings.ft + "]");
    int passes = s.settings.passes;
    base::ch_dir(g_project_dir);

    auto& reefs = forms::instance<frm_reefs>();
    for (int i = 1; i <= kReefBoxes; ++i) {
      if (reefs.rcb[i].value() == forms::vbUnchecked) continue;
      s.reef = m_get_reef_f024(static_cast<std::int16_t>(i));
      g_current_reef = s.reef;
      if (s.reef == "W") passes = 1;
      krig_reef(s, passes, krig.Check4.value() != forms::vbUnchecked);
    }

    // End of the run: its outcome read from the kriged models it wrote, what could not be estimated
    // told first, with the first critical error itself.
    if (failed_ > 0)
      outcome_.cause(std::to_string(failed_) +
                     " dip domains could not be estimated (the first: " + first_failure_ + ")");
    const std::vector<std::string> faults = outcome_.faults();
    log_.line(kHyphens);
    log_.line((faults.empty() ? "Kriging Run completed " : "Kriging Run did not finish ") + now_text());
    if (failed_ > 0) log_.line("Dip domains not estimated because of errors : " + std::to_string(failed_));
    for (const std::string& fault : faults) log_.line(fault);
    log_.line(kHyphens);
    log_.paragraph();
    log_.save_and_close(g_project_dir);
    if (krig.Check1.value() != forms::vbUnchecked) show_step_results(dm, kriged_);
    p_->release_datamine();
    const bool finished = outcome_.tell(s.settings.chain_run() ? "" : "Complete",
                                        dialogs::vbInformation | dialogs::vbSystemModal);
    if (s.settings.chain_run()) {
      auto& message = forms::instance<frm_message>();
      message.Label1.set_caption(finished ? "Kriging Complete" : "Kriging did not finish (see log_krig.doc)");
      message.refresh();
      krig.unload();
    } else {
      unload_background_window();
      show_main_window();
      if (forms::Form* message = forms::find_form(frm_message::form_name); message && message->loaded())
        message->unload();
    }
    return finished;
  }

  // Keeps the reason of a failure that stops the run for the closing line.
  void note_stop(const base::RuntimeError& e) { stop_reason_ = e.description(); }

 private:
  void krig_reef(KrigSession& s, int passes, bool krig_form_append) {
    const bool suite_append = s.settings.site_or_short_term() && site_suite_box_ticked("Check17");
    const StartModel start = start_model(s.settings, s.reef, suite_append, krig_form_append);
    // The estimates go into the cells of the reef's grade model, which the geological model is made
    // from too: a start model made from other cells would leave part of the reef without a grade. Such a
    // reef is told, and the other reefs are estimated.
    if (const std::string mismatch = start_model_mismatch(s.settings.prefix + s.reef + "_pgrm", start.file);
        !mismatch.empty()) {
      outcome_.cause(mismatch);
      log_.paragraph();
      log_.line(mismatch);
      return;
    }
    s.send(start.command);
    log_.paragraph();
    log_.text(start.log_line);
    s.unsampled = UnsampledCells{s.settings.chain_run() ? UnsampledCells::Fill::Floor
                                                        : UnsampledCells::Fill::GlobalMean};
    declined_.clear();
    auto& variables = forms::instance<frm_sel_var>().List2;
    for (int pass = 1; pass <= passes; ++pass) {
      s.pass = pass;
      for (int v = 0; v < variables.list_count(); ++v) {
        s.variable = variables.list(v);
        const DomainLists lists = prepare_domains(s);
        for (int d = 1; d <= lists.domain_count; ++d) krig_domain(s, lists, d);
      }
    }
    // The kriged model is written only when it holds an estimate of every variable: a start model
    // without one under the kriged model's name would pass for a result. The model there before stays.
    const std::string kriged = s.settings.prefix + s.reef + "_krig_" + s.settings.ft;
    RunNames names{.reefs = {s.reef}, .variables = {}, .type = s.settings.ft, .prefix = s.settings.prefix};
    std::vector<std::string> estimates;
    for (int v = 0; v < variables.list_count(); ++v) {
      names.variables.push_back(variables.list(v));
      estimates.push_back(variables.list(v) + "OK");
    }
    outcome_.expect(names);
    if (carries_values("_tkrig.dm", estimates)) {
      s.send("copy  &IN=_tkrig &OUT=" + kriged);
      kriged_.push_back(kriged);
      // Every cell of the grade model holds reef and must end with an estimate: the model is kept for
      // the person to see which cells lack one, and the run does not pass for finished.
      for (const std::string& estimate : estimates)
        if (const std::string ungraded = ungraded_cells_text(
                kriged + ".dm", ungraded_cells(kriged + ".dm", "PROPGR", estimate), estimate);
            !ungraded.empty())
          outcome_.cause(ungraded + ": they lie in " + declined_text() +
                         "no domain and dip domain of the run (" + domain_count_file(s.reef) + ", " +
                         dip_domain_file(s.reef) + "), or no sample was found near them");
      // The cells the global mean stands in for are told however the run ends: the resource is
      // classified on how many cells carry an estimate.
      for (const std::string& text : s.unsampled.texts(s.reef)) {
        log_.paragraph();
        log_.line(text);
        outcome_.note(text);
      }
    } else {
      log_.line("No estimate was made for reef " + s.reef + ": " + kriged + " is not written.");
    }
  }

  void krig_domain(KrigSession& s, const DomainLists& lists, int d) {
    s.domain = static_cast<int>(base::numeric_prefix(lists.domains[static_cast<std::size_t>(d)]));
    const std::string code = base::label_text(s.domain);
    if (s.settings.ask_per_domain &&
        dialogs::msg_box("Estimate Domain " + code + " Reef " + s.reef, dialogs::vbYesNo,
                         "Estimate Specific Domain") == dialogs::vbNo) {
      log_.text("Selected not to estimate domain " + code);
      const std::string domain = std::to_string(s.domain);
      outcome_.answered_no("reef " + s.reef + ", " + s.variable + ", domain " + domain);
      if (std::find(declined_.begin(), declined_.end(), domain) == declined_.end())
        declined_.push_back(domain);
      return;
    }
    bool selected = true;
    try {
      select_domain(s);
    } catch (const base::RuntimeError& e) {
      selected = false;
      failed_ += lists.dip_count;
      critical(s,
               "*****Critical error! - domain " + std::to_string(s.domain) + " of reef " + s.reef + ", " +
                   s.variable + ": " + e.description(),
               "*****Its dip domains are not estimated; their cells are left as they were.");
    }
    if (selected)
      for (int k = 1; k <= lists.dip_count; ++k) {
        s.dip = lists.dip_domains[static_cast<std::size_t>(k)];
        krig_dip(s);
      }
    s.send("copy  &IN=_tkrig &OUT=" + s.settings.rotated_prefix + s.reef + "d" + std::to_string(s.domain) +
           "m_" + s.settings.ft);
  }

  // One dip domain: its failure stays its own.
  void krig_dip(KrigSession& s) {
    try {
      if (select_dip_domain(s) > 0) krig_dip_domain(s);
    } catch (const base::RuntimeError& e) {
      ++failed_;
      critical(s,
               "*****Critical error! - dip domain " + std::to_string(s.dip) + " of domain " +
                   std::to_string(s.domain) + " of reef " + s.reef + ", " + s.variable + ": " +
                   e.description(),
               "*****Its cells are left as they were.");
    }
  }

  void critical(KrigSession&, const std::string& what, const std::string& consequence) {
    constexpr std::string_view kHead = "*****Critical error! - ";
    if (first_failure_.empty()) first_failure_ = what.starts_with(kHead) ? what.substr(kHead.size()) : what;
    log_.paragraph();
    log_.line(kStars);
    log_.line(what);
    log_.line(consequence);
    log_.line(kStars);
  }

  // The run stops: the log says so and is saved, the windows are put away and the user is told.
  void stopped() {
    const bool chain = session_ ? session_->settings.chain_run() : g_batch_flag != 0 || g_op_code == 62;
    if (log_.is_open()) {
      ignoring_errors([&] {
        log_.paragraph();
        log_.line(kHyphens);
        log_.line("Kriging Run stopped " + now_text() + " : " + stop_reason_);
        log_.line(kHyphens);
        log_.paragraph();
      });
      log_.save_and_close_quietly(g_project_dir);
    }
    if (forms::Form* message = forms::find_form(frm_message::form_name); message && message->loaded())
      message->unload();
    if (chain) return;
    unload_background_window();
    show_main_window();
    dialogs::msg_box("The kriging run stopped: " + in_person_words(stop_reason_) +
                         "\nThe log of the run so far is saved in " + std::string(kKrigLogFile) + ".",
                     dialogs::vbCritical);
  }

  Procedure* p_ = nullptr;
  StepOutcome outcome_{"Grade Estimation"};
  KrigLog log_;
  std::optional<KrigSession> session_;
  // "domain 2, which the person answered No to, " (for the cells it leaves without an estimate), or
  // nothing when every domain of the reef was estimated as asked.
  std::string declined_text() const {
    if (declined_.empty()) return {};
    std::string domains;
    for (const std::string& d : declined_) domains += (domains.empty() ? "" : ", ") + d;
    return (declined_.size() == 1 ? "domain " + domains + ", which was"
                                  : "domains " + domains + ", which were") +
           " answered No to \"Estimate Domain\" and not estimated, or in ";
  }

  int failed_ = 0;
  std::vector<std::string> declined_;  // the current reef's domains answered No, in the order asked
  // Each reef's kriged model, shown at the end when "Display Results" is ticked.
  std::vector<std::string> kriged_;
  std::string first_failure_;  // the first critical error, without its stars
  std::string stop_reason_;
};

}  // namespace

void m_krig_p014() {
  g_step_done = kFalse;
  KrigRun run;  // outlives the procedure's failure handling, which ends the run through it
  const bool finished = run_procedure(
      {293, "", "m_krig_p014.bas"},
      [&run](Procedure& p) {
        try {
          return run.run(p);
        } catch (const base::RuntimeError& e) {
          run.note_stop(e);
          throw;
        }
      },
      false);
  if (finished) g_step_done = kTrue;
}

void register_estimation_steps() {
  shell::register_step_routine("m_krig_p014", [] { m_krig_p014(); });
  shell::register_step_routine("m_local_mean_p013", [] { m_local_mean_p013(); });
  shell::register_step_routine("m_op9_p084", [] { m_op9_p084(); });
}

namespace {
const bool registered = (register_estimation_steps(), true);
}
