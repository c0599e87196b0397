#include "variography/model_borrowing.h"

#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "variography/model_run_frame.h"
#include "variography/reef_pairs.h"
#include "variography/variogram_commands.h"
#include "variography/variogram_log.h"

namespace {

std::string selected_type() {
  return m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index());
}

// The source number as typed: a whole number (blanks around it allowed), else nothing.
std::optional<long long> whole_number(const std::string& typed) {
  const std::string text = base::trim(typed);
  if (text.empty() || text.size() > 15) return std::nullopt;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::stoll(text);
}

class Borrowing {
 public:
  Borrowing(Procedure& p, std::string& where) : p_(p), dm_(p.create_datamine()), where_(where) {}

  void start();
  // False when the run ends early (a variable of the reef has no model file).
  bool reef(int index);
  // True when the borrowing finished (told "Complete").
  bool finish();
  // A variable without a model file ends the run where it stands, without "Complete".
  void end_early();

 private:
  bool variable(const VariogramNames& names);
  void pair(const VariogramNames& names, int domain, int dip_domain);
  void borrow(const VariogramNames& names, long long source, long long target, int domain, int dip_domain);
  void send(const std::string& command) { dm_.ParseCommand(command); }
  void wait() { m_SlowDown_f029(g_time_delay); }

  // A file the borrowing writes over: the earlier one comes back unless the run's is a result.
  void replacing(const std::string& file, std::vector<std::string> fields = {});

  Procedure& p_;
  platform::DatamineObject& dm_;
  std::string& where_;
  // The borrowing is read from the models and variograms it wrote; one that borrowed nothing (no
  // pair answered, or every number refused) says so.
  StepOutcome outcome_{"Borrowing of variogram models",
                       "tick the reefs, choose the variables, answer Y for a pair and give the reference "
                       "number of a model of the file to borrow"};
  std::set<std::string> replaced_;
  VariogramLog log_;
  std::string type_;
  std::string reef_;
  ReefPairs pairs_;
  std::set<long long> references_;  // the reference numbers of the model as it now stands
};

void Borrowing::replacing(const std::string& file, std::vector<std::string> fields) {
  if (replaced_.insert(base::to_lower(file)).second) outcome_.replace({file + ".dm", std::move(fields)});
}

void Borrowing::start() {
  send("unload-all-data");
  hide_background_window();
  log_.open(p_, "log_variogram_scale.txt");
  log_.run_header(base::now(), type_ = selected_type());
}

bool Borrowing::reef(int index) {
  reef_ = m_get_reef_f024(static_cast<std::int16_t>(index));
  g_current_reef = reef_;
  pairs_ = reef_pairs(reef_);
  log_.reef_header(reef_, static_cast<int>(pairs_.domains.size()));
  const auto& variables = forms::instance<frm_sel_var>().List2;
  for (int v = 0; v < variables.list_count(); ++v)
    if (!variable({reef_, variables.list(v), type_})) return false;
  return true;
}

bool Borrowing::variable(const VariogramNames& names) {
  where_ = "reef " + reef_ + ", variable " + names.variable;
  base::ch_dir(g_project_dir);
  if (!m_check_if_file_exist_f003(names.model_file() + ".dm")) {
    dialogs::msg_box("No current variogram model exists. Copy any other model file and edit manually",
                     dialogs::vbCritical);
    return false;
  }
  send(original_backup_command(names));
  wait();
  log_.line("Copy current " + names.model_file() + " to " + names.model_file() + "_orig");
  log_.line();
  read_back_output(dm_,
                   "output  &IN=" + names.model_file() + " *F1=VREFNUM  @CSV=1 @NODD=1 @ECHO=0 '_tvpar.csv'",
                   "_tvpar.csv", g_time_delay, "model " + names.model_file());
  references_.clear();
  const int list = p_.open_channel("_tvpar.csv", base::OpenMode::Input);
  while (!base::eof(list)) references_.insert(static_cast<long long>(base::input_number(list)));
  p_.close_channel(list);
  for (const int domain : pairs_.domains)
    for (const int dip_domain : pairs_.dip_domains) {
      where_ = "reef " + reef_ + ", variable " + names.variable + ", domain " + std::to_string(domain) +
               ", dip domain " + std::to_string(dip_domain);
      pair(names, domain, dip_domain);
    }
  where_.clear();
  return true;
}

void Borrowing::pair(const VariogramNames& names, int domain, int dip_domain) {
  const std::string dom = base::number_text(domain);
  // N or Cancel passes the pair over, and the closing words name it; any other answer is asked again.
  const auto answer = forms::ask_yes_no(
      {"Reef " + reef_ + " domain " + dom + " dip domain " + base::label_text(dip_domain), {}, "Y"});
  if (!answer.value_or(false)) {
    outcome_.answered_no("reef " + reef_ + ", " + names.variable + ", domain " + dom + ", dip domain " +
                         std::to_string(dip_domain));
    return;
  }
  log_.pair_header(reef_, names.variable, domain, dip_domain);
  base::ch_dir(g_project_dir);
  if (m_check_if_file_exist_f003("_tmpvp.dm")) send("delete  &IN=_tmpvp @CONFIRM=0");
  wait();
  const std::optional<long long> target = pair_reference(domain, dip_domain);
  // A number that is no other record of the model is told and asked again, as every answer is; Cancel
  // passes the pair over, and nothing changes for it.
  std::string listed;
  for (const long long reference : references_)
    if (!target || reference != *target) listed += (listed.empty() ? "" : ", ") + std::to_string(reference);
  const forms::BoxRule refnum_rule = forms::BoxRule::name_unless(
      [&](std::string_view text) -> std::optional<std::string> {
        const std::optional<long long> source = whole_number(std::string(text));
        if (source && target && *source == *target)
          return "Refnum " + std::to_string(*target) + " is the pair's own model";
        if (!source || !target || !references_.count(*source))
          return "Refnum " + std::string(text) + " not in variogram model";
        return std::nullopt;
      },
      "the reference number of another record of " + names.model_file() + " (" +
          (listed.empty() ? std::string("it holds none") : listed) + ")");
  const auto typed = forms::ask({"Reef :" + reef_ + " domain " + dom + " dip domain " +
                                     base::label_text(dip_domain) + "  Set equal to refnum=",
                                 {},
                                 dom + "1"},
                                refnum_rule);
  if (!typed) {
    // Cancel passes the pair over as N does, and the closing words name it: left unnamed under
    // "Complete", the pair would pass for one that borrowed its model.
    outcome_.answered_no("reef " + reef_ + ", " + names.variable + ", domain " + dom + ", dip domain " +
                         std::to_string(dip_domain) + " (no refnum given)");
    return;
  }
  borrow(names, *whole_number(*typed), *target, domain, dip_domain);
}

// The source record copied under the target number, first in the model; the source's experimental
// variogram becomes the target's.
void Borrowing::borrow(const VariogramNames& names, long long source, long long target, int domain,
                       int dip_domain) {
  const std::string model = names.model_file();
  const std::string t = std::to_string(target), r = std::to_string(source);
  const long long kept = target * 10 + 9;
  replacing(model, {"VREFNUM"});
  replacing(names.variogram_file(domain, dip_domain));
  // The old record of the pair stays, renumbered T9, unless T9 is a record of the model already (219
  // is domain 21, dip domain 9): then it is dropped here and kept in the backup only.
  if (references_.count(kept)) {
    send("copy  &IN=" + model + " &OUT=_vtmp {VREFNUM<>" + t + "}");
  } else {
    send("extra  &IN=" + model + " &OUT=_vtmp @ECHO=0 'IF (VREFNUM==" + t + ")' 'VREFNUM=" + t +
         "9' 'END' '' 'GO'");
    if (references_.count(target)) references_.insert(kept);
  }
  wait();
  send("extra  &IN=_vtmp &OUT=_tmp @ECHO=0 'IF (VREFNUM==" + r + ")' 'VREFNUM=" + t + "' 'END' '' 'GO'");
  wait();
  send("copy  &IN=_tmp &OUT=_tmp2 {VREFNUM=" + t + "}");
  send("append  &IN1=_tmp2 &IN2=_vtmp &OUT=_tmp1 @SEQUENCE=0 @PROTODD=0 @PRINT=0");
  send("copy  &IN=_tmp1 &OUT=" + model);
  send("copy  &IN=" + names.variogram_file(r) + " &OUT=" + names.variogram_file(domain, dip_domain));
  wait();
  references_.insert(target);
}

bool Borrowing::finish() {
  p_.release_datamine();
  const bool finished = outcome_.tell("Complete", dialogs::vbInformation);
  unload_background_window();
  show_main_window();
  log_.close(p_);
  return finished;
}

void Borrowing::end_early() {
  log_.close(p_);
  p_.release_datamine();
  unload_background_window();
  show_main_window();
}

}  // namespace

void m_scalevar_p090() {
  g_step_done = kFalse;
  std::string where;
  run_procedure({309, " ", "m_scalevar_p090.bas"}, [&where](Procedure& p) {
    if (!m_checkdatamine1()) return;
    p.on_failure([&where] { report_stopped_run("borrowing of variogram models", where); });
    Borrowing run(p, where);
    run.start();
    auto& reefs = forms::instance<frm_reefs>();
    for (int i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() == forms::vbUnchecked) continue;
      if (!run.reef(i)) {
        run.end_early();
        return;
      }
    }
    if (run.finish()) g_step_done = kTrue;
  });
}

void m_restore_var_p089() {
  g_step_done = kFalse;
  run_procedure({306, " ", "m_restore_var_p089.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    p.on_failure([] {
      dialogs::msg_box(
          "Restoring the variogram models stopped with an error. The error is recorded in the error log.",
          dialogs::vbExclamation);
    });
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    const std::string type = selected_type();
    const auto& variables = forms::instance<frm_sel_var>().List2;
    auto& reefs = forms::instance<frm_reefs>();
    for (int v = 0; v < variables.list_count(); ++v)
      for (int i = 1; i <= kReefCount; ++i) {
        if (reefs.rcb[i].value() == forms::vbUnchecked) continue;
        const VariogramNames names{m_get_reef_f024(static_cast<std::int16_t>(i)), variables.list(v), type};
        base::ch_dir(g_project_dir);
        if (m_check_if_file_exist_f003(names.model_file() + "_orig.dm")) {
          dm.ParseCommand(restore_command(names));
          m_SlowDown_f029(g_time_delay);
        } else {
          dialogs::msg_box("A backup file does not exist for " + names.model_file(), dialogs::vbCritical);
        }
      }
    p.release_datamine();
    g_step_done = kTrue;
  });
}
