#include "combination/m_frm_whittle_p.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "combination/dated_log_header.h"
#include "combination/final_model_statistics.h"
#include "combination/frm_whittle.h"
#include "combination/tab_text.h"
#include "platform/dialogs.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/frm_sel_var.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shared/told_stop.h"

namespace {

constexpr int kLog = 5;
constexpr const char* kLogFile = "finalmodel_log.txt";

// Every ending gives the geologist the main window and the form, with its list, back.
void show_step_windows() {
  show_main_window();
  show_background_window();
  forms::instance<frm_whittle>().show();
}

// What the step refuses before it starts: nothing to join, no variable to check the grade of, a model
// file that is not there. Answers the message, or nothing.
std::string refusal(const frm_whittle& form, const frm_sel_var& variables) {
  if (form.List1.list_count() == 0) return "Add the model files to join first.";
  if (variables.List2.list_count() == 0)
    return "Select the estimation variable to check the grades of first.";
  for (int i = 0; i < form.List1.list_count(); ++i)
    if (!base::file_exists(form.List1.list(i)))
      return "The model file " + form.List1.list(i) + " does not exist: nothing was joined.";
  return {};
}

std::string number(int i) {
  return std::to_string(i);
}

class FinalModels {
 public:
  FinalModels(Procedure& p, frm_whittle& form) : p_(p), form_(form) {}

  // A failure gives the form back, as the normal end does, and tells the user where the run stopped
  // and why (the error log has the rest): the run writes nothing the user could otherwise notice.
  void run() {
    p_.on_failure(show_step_windows);
    run_telling_stops(p_, note_, [this] { check_and_join(); });
  }

 private:
  void check_and_join() {
    // 1-2
    if (!m_checkdatamine1()) return;
    dm_ = &p_.create_datamine();
    dm_->ParseCommand("unload-all-data");
    form_.hide();
    hide_background_window();
    base::ch_dir(g_project_dir);
    // 3
    if (form_.Check1.value() == forms::vbChecked && base::file_exists(kLogFile)) base::kill(kLogFile);
    p_.open_channel(kLogFile, base::OpenMode::Append, kLog);
    log_header();
    // 4
    const auto& variables = forms::instance<frm_sel_var>().List2;
    if (variables.list_count() > 1) {
      dialogs::msg_box("Only one parameter should be selected!", dialogs::vbCritical);
      p_.close_channel(kLog);
      p_.release_datamine();
      show_step_windows();
      return;
    }
    variable_ = variables.list(0);
    // 5
    p_.set_context("No cut-off file (cur_cutff.txtx)");
    classes_ = read_cutoff_list().class_count();
    // From here on the context names the model being worked on, not the cut-off file read above.
    // 6
    base::print(kLog, {"The following model files were selected:"});
    const int models = form_.List1.list_count();
    for (int i = 1; i <= models; ++i) check_model(i, form_.List1.list(i - 1));
    // 7-8
    base::print(kLog, {"--------------------------------------------"});
    base::print(kLog, {});
    join(models);
    // 9
    working_on(form_.Text1.text());
    if (finalise()) {
      send("seldel  &IN=_tmp &OUT=_tmp1 *F1=WAU *F2=FLAG1 *F3=FLAG2 *F4=FLAG3 @KEEPALL=0");
      send("copy  &IN=_tmp1 &OUT=_tmp");
      // One-letter answers end with 'E'.
      send("dmedit  &IN=_tmp @ECHO=0 @PRINT=0 'C' 'CW' 'TT' 'E'");
      m_SlowDown_f029(g_time_delay);
    }
    // 10-11. A finalise that keeps no block writes nothing: the model there before stays as it was.
    const std::string output = form_.Text1.text();
    if (finalise() && keeps_no_block()) {
      outcome_.cause(
          "Finalise would keep no block: every block of the models is flagged or has no tonnage (" +
          counts_summary() + "). Check the models without Finalise to see which. " + output +
          " is left as it was.");
    } else {
      outcome_.replace(StepOutput{output + ".dm"});
      send("copy  &IN=_tmp &OUT=" + output);
    }
    p_.close_channel(kLog);
    const bool flagged =
        std::any_of(checks_.begin(), checks_.end(), [](const ModelCheck& c) { return c.counts.any(); });
    const std::string counts = counts_summary();
    outcome_.tell(counts.empty() ? "Complete" : "Complete\n\n" + counts,
                  flagged ? dialogs::vbExclamation : dialogs::vbOKOnly);
    show_step_windows();
    p_.release_datamine();
  }

  // What the statistics of each model count, as the log gives them, for the screen: the blocks
  // checked and those flagged, or, finalised, the blocks kept.
  std::string counts_summary() const {
    std::string text;
    for (const ModelCheck& c : checks_) {
      if (!text.empty()) text += "\n";
      const auto count = [](long n) {
        return base::grouped_count(static_cast<std::size_t>(std::max(0L, n)));
      };
      const std::string blocks = count(c.counts.blocks) + (c.counts.blocks == 1 ? " block" : " blocks");
      text += c.label + ": ";
      if (finalise()) {
        text += blocks + " kept";
      } else {
        text += blocks + "; " + count(c.counts.tps) + " with incorrect Tp's, " + count(c.counts.gps) +
                " with incorrect Gp's, " + count(c.counts.no_grade) + " with Tp's but no grade";
      }
    }
    return text;
  }

  // Every model's statistics were read and none keeps a block.
  bool keeps_no_block() const {
    return static_cast<int>(checks_.size()) == form_.List1.list_count() &&
           std::all_of(checks_.begin(), checks_.end(),
                       [](const ModelCheck& c) { return c.counts.blocks == 0; });
  }

  // The model the run works on, for the error log's context and the user's message.
  void working_on(const std::string& model) {
    note_->model = model;
    p_.set_context("Checking and joining the model files: " + model);
  }

  bool finalise() const { return form_.Check2.value() == forms::vbChecked; }
  bool grade_control() const { return form_.Option2.value(); }
  void send(const std::string& command) { dm_->ParseCommand(command); }

  void log_header() {
    base::print(kLog, {dated_log_header(base::now()), base::join});
    base::print(kLog, {"Number of model files : ", form_.List1.list_count()});
    base::print(kLog, {});
  }

  // Step 6 for model i: its copy _t<i> checked and flagged in place.
  void check_model(int i, const std::string& path) {
    working_on("T" + number(i) + " (" + path + ")");
    base::print(kLog, {});
    base::print(kLog, {TabText().add("T" + number(i)).at(5).add(path).text()});
    base::print(kLog, {});
    const std::string copy = "_t" + number(i);
    base::file_copy(path, g_project_dir + "\\" + copy + ".dm");
    send("seldel  &IN=" + copy + " &OUT=_tmp *F1=FILLVOL *F2=VOIDVOL *F3=VT *F4=DIP *F5=ZONE @KEEPALL=0");
    if (grade_control()) {
      // The whole proportion goes to class 1 with the block grade.
      send(
          "extra  &IN=_tmp &OUT=_tmp2 @ECHO=0 "
          "'TP1=PROPG' 'GP1=AUBLK' 'TP2=0' 'TP3=0' 'TP4=0' 'TP5=0' 'TP6=0' 'TP7=0' "
          "'GP2=0' 'GP3=0' 'GP4=0' 'GP5=0' 'GP6=0' 'GP7=0' "
          "'' 'GO'");
      send("copy  &IN=_tmp2 &OUT=_tmp");
    }
    std::string totals = "extra  &IN=_tmp &OUT=_tmpcheck @ECHO=0 'TOTTP=TP1";
    for (int j = 2; j <= classes_; ++j) totals += "+TP" + number(j);
    totals += "' ";
    for (int j = 1; j <= classes_; ++j)
      totals += "'IF (TP" + number(j) + "==0)' 'GP" + number(j) + "=0' 'END' ";
    send(totals + "'AUCHK=0' '' 'GO'");
    std::string weighted = "extra  &IN=_tmpcheck &OUT=_tmpcheck1 @ECHO=0 'WAU=(TP1*GP1)";
    for (int j = 2; j <= classes_; ++j) weighted += "+(TP" + number(j) + "*GP" + number(j) + ")";
    send(weighted + "' 'AUCHK=WAU/TOTTP' '' 'GO'");
    send(
        "extra  &IN=_tmpcheck1 &OUT=_tmpcheck2 @ECHO=0 "
        "'FLAG1=0' 'IF (PROPG>TOTTP+(TOTTP*0.05))' 'FLAG1=1' 'END' "
        "'IF (PROPG<TOTTP-(TOTTP*0.05))' 'FLAG1=1' 'END' "
        "'FLAG3=0' 'IF (PROPG>0 AND AUCHK==0)' 'FLAG3=1' 'END' "
        "'FLAG2=0' 'IF (" +
        variable_ + ">AUCHK+(AUCHK*0.05))' 'FLAG2=1' 'END' " + "'IF (" + variable_ +
        "<AUCHK-(AUCHK*0.05))' 'FLAG2=1' 'END' '' 'GO'");
    m_SlowDown_f029(g_time_delay);
    if (finalise()) {
      send("copy  &IN=_tmpcheck2 &OUT=_tmp1 {TOTTP>0,FLAG1=0,FLAG2=0}");
      send("copy  &IN=_tmp1 &OUT=_tmpcheck2");
    }
    send("copy  &IN=_tmpcheck2 &OUT=" + copy);
  }

  // The statistics of the checked copy of model i into the log, and what they count.
  void statistics(int i) {
    const std::optional<FlaggedBlocks> counts = m_check_whittle_p056("_t" + number(i));
    if (counts) checks_.push_back({"T" + number(i) + " " + model_name(form_.List1.list(i - 1)), *counts});
  }

  // A model file's name as the person knows it: "A1_finmod_p" for "C:\proj\A1_finmod_p.dm".
  static std::string model_name(const std::string& path) {
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    if (name.size() > 3 && base::iequals(name.substr(name.size() - 3), ".dm")) name.resize(name.size() - 3);
    return name;
  }

  // Steps 7 and 8: the statistics of each checked model, and the models joined into _tmp.
  void join(int models) {
    working_on("the joined models");
    base::print(kLog, {"T1"});
    statistics(1);
    send("copy  &IN=_t1 &OUT=_tmp");
    if (models < 2) return;
    base::print(kLog, {});
    base::print(kLog, {"T2"});
    statistics(2);
    send("addmod  &IN1=_t1 &IN2=_t2 &OUT=_tmp @TOLERNCE=0.001");
    for (int i = 3; i <= models; ++i) {
      base::print(kLog, {"T" + number(i)});
      statistics(i);
      send("addmod  &IN1=_tmp &IN2=_t" + number(i) + " &OUT=_tmp1 @TOLERNCE=0.0001");
      send("copy  &IN=_tmp1 &OUT=_tmp");
    }
  }

  // What the statistics of one model counted.
  struct ModelCheck {
    std::string label;  // "T1 A1_finmod_p"
    FlaggedBlocks counts;
  };

  Procedure& p_;
  std::vector<ModelCheck> checks_;
  // The outcome is read from the joined model written.
  StepOutcome outcome_{"The final-model check"};
  frm_whittle& form_;
  std::shared_ptr<StopNote> note_ = std::make_shared<StopNote>(StopNote{"The final-model check", {}, {}});
  platform::DatamineObject* dm_ = nullptr;
  std::string variable_;
  int classes_ = 0;
};

}  // namespace

void m_frm_whittle_p() {
  auto& form = forms::instance<frm_whittle>();
  if (const std::string refused = refusal(form, forms::instance<frm_sel_var>()); !refused.empty()) {
    dialogs::msg_box(refused, dialogs::vbExclamation);
    return;
  }
  run_procedure({339, "", "m_frm_whittle_p.bas"}, [&](Procedure& p) { FinalModels(p, form).run(); });
}
