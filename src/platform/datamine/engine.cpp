#include "platform/datamine/engine.h"

#include <optional>
#include <string>

#include "base/errors.h"
#include "platform/datamine/command_refusals.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/designwindow/window_loading.h"
#include "platform/datamine/journal.h"
#include "platform/datamine/number_text.h"

namespace platform::dm {

namespace {

[[noreturn]] void raise_rejected(const CommandText& command, const std::string& reason) {
  journal_remark("rejected: " + reason);
  const auto journal = take_journal_failure();
  base::raise_error(base::err::kAutomationError, "Datamine command " + command.word + " failed: " + reason +
                                                     (journal.empty() ? "" : "; " + journal));
}

// Runs the handler; the reason when it rejects the command.
std::optional<std::string> carry_out(const CommandHandler& handler, const CommandText& command,
                                     CommandContext& context) {
  try {
    handler(command, context);
    return std::nullopt;
  } catch (const base::RuntimeError& e) {
    return e.description();
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

}  // namespace

void run_standin_command(std::string_view text) {
  journal_command(text);
  const auto command = parse_command_text(text);
  // Rotated block models are not modelled; refusing them is better than writing unrotated cells.
  if (const auto rotmod = command.param("ROTMOD"); rotmod && number_in_text(*rotmod) == 1.0)
    raise_rejected(command, "rotated models (@ROTMOD=1) are not carried out by the stand-in");
  const auto* handler = find_command(command.word);
  if (!handler)
    raise_rejected(command, "the command " + command.word + " is not carried out by the stand-in");
  if (const auto refusal = refusal_of(command)) raise_rejected(command, *refusal);
  CommandContext context;
  const auto failure = carry_out(*handler, command, context);
  for (const auto& remark : context.notes()) journal_remark(remark);
  if (failure) raise_rejected(command, *failure);
  // The command was carried out, but the user cannot read of it: the caller hears so, once.
  if (const auto journal = take_journal_failure(); !journal.empty())
    base::raise_error(base::err::kAutomationError,
                      "Datamine command " + command.word + " was carried out, but " + journal);
}

}  // namespace platform::dm

namespace platform::dm {

void show_standin_file(std::string_view method, std::string_view file) {
  journal_command(std::string(method) + " " + std::string(file));
  CommandContext context;
  std::string reason;
  try {
    // A file of no kind the window draws is shown as the package shows it: the step goes on.
    const auto load = load_file_into_window(context, file);
    journal_remark(load.shown ? "shown: " + load.text : "not drawn: " + load.text);
    return;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  journal_remark("rejected: " + reason);
  base::raise_error(base::err::kAutomationError, std::string(method) + " failed: " + reason);
}

}  // namespace platform::dm
