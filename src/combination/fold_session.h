#pragma once
// What the reef-model combinations share: the models to fold (checked before anything is sent), the
// package and the log opened with its dated header, the models' lines in the log, a model brought in
// as a scratch file, and scratch models made afresh and looked for after their command. A stop names
// the model in a message (form run) or raises the error the chain's log receives.
#include <string>
#include <vector>

#include "combination/combination_names.h"
#include "platform/datamine.h"
#include "shared/procedure_failure.h"

class FoldSession {
 public:
  FoldSession(Procedure& p, CombinationRun run, std::string log_file);

  bool form_run() const { return run_ == CombinationRun::Form; }
  // The models (chain: Datamine names in the project directory; form: full paths of .dm files) and
  // the output name, checked: a list with at least one model, every model there, an output name
  // without blanks or quotes. Answers whether the run may go on; a refusal is reported.
  bool accept(std::vector<std::string> models, std::string output);
  // Start of a run: the package (false when it is not running and not started), "unload-all-data",
  // the Combine form and the main window hidden in a form run, the project directory current, the log
  // deleted first when the form asks so, opened with its dated header.
  bool start(bool wait_after_unload);
  // "Number of model files : " n, the title, "T1" and model 1's name.
  void log_models();
  // The lines of model k (2..n): "T" k at column 5 the name.
  void log_model(int k);
  // Model k (1..n) brought in as the scratch model `scratch`: a copy by the package (chain) or of the
  // file (form).
  void bring_in(int k, const std::string& scratch);
  // Sends `command`, which writes the scratch model `out`, deleted first; waits when asked; the run
  // stops when the package wrote no `out` (a model lacking a field the expression names).
  void make(const std::string& out, const std::string& command, bool wait_after = true);
  void send(const std::string& command) { dm_->ParseCommand(command); }
  void wait();
  // The output copied from `scratch` over the earlier one, which is put back when the copy is no
  // model with records. Answers whether it is one: a form run then says "Complete"; otherwise the
  // person (form run) or the chain is told what is missing. The log names the output, written or not.
  bool write_output(const std::string& scratch);
  // Writes the closing line (when given) and closes the log; the package stays.
  void close_log(const std::string& closing_line = {});
  // Closes the log and releases the package.
  void finish(const std::string& closing_line = {});

  int model_count() const { return static_cast<int>(models_.size()); }
  // The model's name as the log and the messages give it.
  const std::string& model(int k) const { return models_.at(static_cast<std::size_t>(k - 1)); }
  const std::string& output() const { return output_; }
  // The model being folded in, for the messages of a stop.
  void set_current(int k) { current_ = k; }

 private:
  void stop(const std::string& message);
  // In a chain run, " <step> makes it." for a model a step of the workflow makes; otherwise empty.
  std::string maker_sentence(const std::string& model) const;

  Procedure& p_;
  CombinationRun run_;
  std::string log_file_;
  std::vector<std::string> models_;
  std::string output_;
  platform::DatamineObject* dm_ = nullptr;
  int current_ = 1;
};

// Raised by a stop: the run ends through the procedure's handler (logged in a chain run).
struct FoldStopped {};
