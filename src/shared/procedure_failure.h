#pragma once
// How a procedure fails: the one error handler every processing procedure and helper shares.
//
// A procedure names itself for the error log (its fixed error number, its context text and its unit
// file name) and runs its body through run_procedure(). The body receives the Procedure, through
// which it creates its Datamine object, opens its file channels, registers its message window and
// changes the context text as it goes from one step to the next:
//
//   std::int16_t m_get_NumOfDomains_f017(const std::string& reef, std::vector<std::string>& domains) {
//     return run_procedure(
//         {283, "", "m_get_NumOfDomains_f017.bas"},
//         [&](Procedure& p) -> std::int16_t {
//           if (!m_checkdatamine1()) return 0;
//           auto& dm = p.create_datamine();
//           ...
//           p.set_context("Error in getting the number of domains for reef " + reef + ...);
//           dm.ParseCommand("count  &IN=...");
//           const int channel = p.open_channel("_TMP.TXT", base::OpenMode::Input);
//           ...
//           p.close_channel(channel);
//           return count;
//         },
//         std::int16_t{0});
//   }
//
// A procedure that returns nothing leaves out the failure result:
//
//   void m_print_line_f028() {
//     run_procedure({221, " ", "m_print_line_f028.bas"}, [] { ... });
//   }
//
// When the body raises a base::RuntimeError (a rejected Datamine command, a missing file, an overflow):
//  1. The error is reported to the error-log writer with the procedure's number, its current context
//     text, g_user_id, its unit file name, the error's description and source line, and the computer
//     name and database path the host utility gives. The user sees no message.
//  2. What the procedure holds is released: its Datamine object, the channels it opened through the
//     Procedure and not yet closed (other channels, the caller's among them, stay open), and the
//     windows it registered (unloaded). Then the actions given to on_failure() run, in order.
//  3. run_procedure() returns the failure result.
// Steps 2 and 3 happen whatever the writer answers: a log that cannot be written must not leave the
// step's channels open or hand back a half-made result.
//
// A ReefSetupMissing error (reef_4.txt cannot be read) is not a fault of the program: it is not
// logged; the user sees kReefSetupMissingMessage with the critical icon and an OK button, after
// what the procedure holds has been released, and the procedure returns its failure result. The
// program goes on.
//
// An error raised while the failure is handled (the error-log writer itself failing) is not caught a
// second time: what the procedure holds is released and the error reaches the caller. Exceptions that
// are not runtime errors are faults of the program and pass through untouched.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/channels.h"
#include "base/errors.h"
#include "platform/datamine.h"
#include "shared/failure_reason.h"

namespace forms {
class Form;
}

// What a procedure reports about itself to the error log.
struct ProcedureId {
  int error_number = 0;
  std::string context = " ";  // a single blank as a rule
  std::string unit_file;      // "m_select_data_p002.bas"
};

class Procedure {
 public:
  explicit Procedure(ProcedureId id);
  ~Procedure();
  Procedure(const Procedure&) = delete;
  Procedure& operator=(const Procedure&) = delete;

  const ProcedureId& id() const { return id_; }
  // The context text reported from now on.
  void set_context(std::string text) { id_.context = std::move(text); }

  // Creates the Datamine automation object (the application object unless told otherwise) and holds
  // it until release_datamine() or the end of the procedure.
  platform::DatamineObject& create_datamine(std::string_view progid = platform::kDatamineApplication);
  void release_datamine();

  // Opens a file on `channel` (0: the lowest free channel) and holds it until close_channel(); answers
  // the channel number.
  int open_channel(std::string_view path, base::OpenMode mode, int channel = 0);
  void close_channel(int channel);

  // A window the procedure shows while it works (its "Status" window), unloaded on failure.
  void hold_window(forms::Form& window);
  // Something more to undo on failure, after the rest is released.
  void on_failure(std::function<void()> action);

  // The handler: reports `error` (or shows the reef-setup message) and releases what is held.
  void fail(const base::RuntimeError& error);

  // Something the procedure must still tell should it stop on an error (tell_with_stop()).
  void tell_with_stop(std::string what) { told_with_stop_.push_back(std::move(what)); }

 private:
  void report(const base::RuntimeError& error, const std::string& told_after) const;
  void release_all();

  ProcedureId id_;
  std::unique_ptr<platform::DatamineObject> datamine_;
  std::vector<int> channels_;
  std::vector<forms::Form*> windows_;
  std::vector<std::function<void()>> failure_actions_;
  std::vector<std::string> told_with_stop_;
};

// What a step's run must still tell when it stops on an error, after the reason ("The earlier
// gc_model.csv is kept as gc_model_earlier.csv, ..."): held by the innermost procedure running, whose
// handler tells it with the reason, in the notice and in the reason a chain gives for the step.
// Outside every procedure it is not held.
void tell_with_stop(std::string what);

// Runs one statement whose errors are ignored, so that execution goes on with the next one: for the
// few routines that must go on whatever fails (the wait), and for each release step of the failure
// path.
template <class Statement>
void ignoring_errors(Statement&& statement) {
  try {
    statement();
  } catch (const std::exception&) {
  }
}

namespace procedure_detail {
template <class Body>
decltype(auto) invoke(Body& body, Procedure& procedure) {
  if constexpr (std::is_invocable_v<Body&, Procedure&>) {
    return body(procedure);
  } else {
    return body();
  }
}
}  // namespace procedure_detail

// Runs a procedure's body under its one handler; the body's result, or `failure_result` when it failed.
template <class Body, class Result>
Result run_procedure(ProcedureId id, Body&& body, Result failure_result) {
  Procedure procedure(std::move(id));
  try {
    return procedure_detail::invoke(body, procedure);
  } catch (const base::RuntimeError& error) {
    procedure.fail(error);
    return failure_result;
  }
}

// The same for a procedure that returns nothing.
template <class Body>
void run_procedure(ProcedureId id, Body&& body) {
  Procedure procedure(std::move(id));
  try {
    procedure_detail::invoke(body, procedure);
  } catch (const base::RuntimeError& error) {
    procedure.fail(error);
  }
}
