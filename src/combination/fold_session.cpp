#include "combination/fold_session.h"

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "combination/dated_log_header.h"
#include "combination/frm_combine.h"
#include "combination/tab_text.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_outputs.h"
#include "shared/step_windows.h"

namespace {

constexpr int kLog = 5;
// The form runs start from the workflow's "Combined Proportional Model".
constexpr const char* kCombinedModelStep = "Combined Proportional Model";

bool usable_name(const std::string& name) {
  return !name.empty() && name != "Text1" && name.find_first_of(" \t'\"") == std::string::npos;
}

// A Datamine model of the project directory, by name.
bool model_there(const std::string& name) {
  return base::file_exists(name + ".dm");
}

// A picked model as the person knows it: "A1_finmod_p" of "C:\\proj\\A1_finmod_p.dm".
std::string model_name(const std::string& model) {
  std::string name = model.substr(model.find_last_of('\\') + 1);
  if (base::to_lower(name).ends_with(".dm")) name.resize(name.size() - 3);
  return name;
}

// "A1_finmod_p, B_finmod_p and C_finmod_p".
std::string listed_names(const std::vector<std::string>& models) {
  std::string text;
  for (std::size_t i = 0; i < models.size(); ++i)
    text += (i == 0 ? "" : i + 1 == models.size() ? " and " : ", ") + model_name(models[i]);
  return text;
}

}  // namespace

FoldSession::FoldSession(Procedure& p, CombinationRun run, std::string log_file)
    : p_(p), run_(run), log_file_(std::move(log_file)) {}

std::string FoldSession::maker_sentence(const std::string& model) const {
  if (form_run()) return {};
  // Site profile 5's chain is the Grade Control window's: the final model it combines is made by the
  // window's own 7) in the same run's space, not by a main-window step a person would look for.
  if (g_site_profile == 5 && base::to_lower(model).ends_with("_finmod_p"))
    return " 7) Combine Geo and Grade Models of the Grade Control window, with \"Rotated space\" off, makes "
           "it.";
  const auto maker = maker_of(model + ".dm");
  return maker ? " " + *maker + " makes it." : std::string();
}

bool FoldSession::accept(std::vector<std::string> models, std::string output) {
  models_ = std::move(models);
  output_ = std::move(output);
  try {
    if (models_.empty())
      stop(form_run() ? "Add at least one model file" : "No reef is ticked: nothing to combine");
    if (form_run() && !usable_name(output_))
      stop("Type the name of the output model (without blanks or quotes) in \"Output  Filename\"");
    base::ch_dir(g_project_dir);
    for (const auto& m : models_)
      if (form_run() ? !base::file_exists(m) : !model_there(m))
        stop("The model " + m + (form_run() ? "" : ".dm") + " does not exist: nothing was combined." +
             maker_sentence(m));
  } catch (const FoldStopped&) {
    return false;
  }
  return true;
}

bool FoldSession::start(bool wait_after_unload) {
  if (!m_checkdatamine1()) return false;
  dm_ = &p_.create_datamine();
  send("unload-all-data");
  if (wait_after_unload) wait();
  if (form_run()) {
    forms::instance<frm_combine>().hide();
    hide_main_window();
  }
  base::ch_dir(g_project_dir);
  if (form_run() && forms::instance<frm_combine>().Check1.value() == forms::vbChecked &&
      base::file_exists(log_file_))
    base::kill(log_file_);
  p_.open_channel(log_file_, base::OpenMode::Append, kLog);
  base::print(kLog, {dated_log_header(base::now()), base::join});
  return true;
}

void FoldSession::log_models() {
  base::print(kLog, {"Number of model files : ", model_count()});
  base::print(kLog, {});
  base::print(kLog, {"The following model files were selected:"});
  base::print(kLog, {});
  base::print(kLog, {"T1" + model(1)});
  base::print(kLog, {});
}

void FoldSession::log_model(int k) {
  base::print(kLog, {});
  base::print(kLog, {TabText().add("T" + std::to_string(k)).at(5).add(model(k)).text()});
  base::print(kLog, {});
}

void FoldSession::bring_in(int k, const std::string& scratch) {
  set_current(k);
  if (model_there(scratch)) base::kill(scratch + ".dm");
  if (form_run()) {
    base::file_copy(model(k), g_project_dir + "\\" + scratch + ".dm");
  } else {
    send("copy  &IN=" + model(k) + " &OUT=" + scratch);
    if (!model_there(scratch)) stop("The package could not copy " + model(k) + ". The combination stopped.");
  }
}

void FoldSession::make(const std::string& out, const std::string& command, bool wait_after) {
  if (model_there(out)) base::kill(out + ".dm");
  send(command);
  if (wait_after) wait();
  if (!model_there(out))
    stop("Combining " + model(current_) + ": the package wrote no " + out +
         " (does the model carry every class field?). The combination stopped.");
}

void FoldSession::wait() {
  m_SlowDown_f029(g_time_delay);
}

bool FoldSession::write_output(const std::string& scratch) {
  // The outcome is read from the combined model written. A copy that leaves no model with records
  // under the output's name puts the earlier one back (or removes the run's file where there was
  // none): an earlier run's model is never taken for this one's, and a finished earlier model is
  // not lost to a failed run.
  StepOutcome outcome(kCombinedModelStep);
  outcome.replace(StepOutput{output_ + ".dm"});
  if (model_there(output_)) base::kill(output_ + ".dm");
  send("copy  &IN=" + scratch + " &OUT=" + output_);
  wait();
  // A chain run has no closing words: the chain tells the step's outcome in its summary. A form run
  // names the model it wrote and what it combined, for the person typed the name and picked the models.
  const bool finished = outcome.tell(
      form_run() ? "Complete: " + output_ + " written, combining " + listed_names(models_) + "." : "",
      dialogs::vbOKOnly);
  // The log names the model the run combined the listed ones into, written or not.
  if (base::channel_open(kLog))
    base::print(kLog, {(finished ? "Combined model written : " : "Combined model not written : ") + output_});
  if (form_run()) show_main_window();
  return finished;
}

void FoldSession::close_log(const std::string& closing_line) {
  if (!closing_line.empty() && base::channel_open(kLog)) base::print(kLog, {closing_line});
  if (base::channel_open(kLog)) p_.close_channel(kLog);
}

void FoldSession::finish(const std::string& closing_line) {
  close_log(closing_line);
  p_.release_datamine();
}

void FoldSession::stop(const std::string& message) {
  if (!form_run()) throw base::RuntimeError(53, message);
  dialogs::msg_box(message, dialogs::vbExclamation);
  throw FoldStopped{};
}
