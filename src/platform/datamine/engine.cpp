#include "platform/datamine/engine.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/scratch_names.h"
#include "base/writer_lock.h"
#include "platform/datamine/command_refusals.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/designwindow/window_loading.h"
#include "platform/datamine/journal.h"
#include "platform/datamine/number_text.h"
#include "platform/datamine/unwritten_outputs.h"
#include "platform/datamine/written_folders.h"

namespace platform::dm {

namespace {

[[noreturn]] void raise_rejected(JournalEntry& entry, const CommandText& command, const std::string& reason) {
  journal_remark("rejected: " + reason);
  entry.write();
  base::raise_error(base::err::kAutomationError,
                    "Datamine command " + command.word + " failed: " + told_with_journal_failure(reason));
}

// Every Datamine file the command names, locked (writer_lock.h) from before the command reads its
// first file until it has written its last, so that a command of another process that writes one of
// them waits: a command reading a file it also writes ("append &IN1=x ... &OUT=x") never reads
// what another is about to replace. Inputs are locked too, as a command's files do not say which
// of them it writes. The locks are taken in the order of their names, so that two commands naming
// the same files never wait for each other in a circle.
std::vector<base::WriterLock> lock_named_files(const CommandText& command, const CommandContext& context) {
  std::map<std::filesystem::path, std::filesystem::path> by_lock;
  for (const auto& [file, name] : command.files) {
    if (name.find_first_not_of(' ') == std::string::npos) continue;
    try {
      const auto path = context.table_path(name);
      by_lock.emplace(base::lock_path(path), path);
    } catch (const std::exception&) {
      // A name no file can have: the command refuses it with its own message.
    }
  }
  std::vector<base::WriterLock> locks;
  locks.reserve(by_lock.size());
  for (const auto& [lock, path] : by_lock) locks.emplace_back(path);
  return locks;
}

// Runs the handler; the reason when it rejects the command.
std::optional<std::string> carry_out(const CommandHandler& handler, const CommandText& command,
                                     CommandContext& context) {
  try {
    const auto locks = lock_named_files(command, context);
    handler(command, context);
    return std::nullopt;
  } catch (const base::RuntimeError& e) {
    return e.description();
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

// The outputs of a command carried out: those it left unwritten keep the reason it noted for a later
// command that looks for them; the others are written now.
void note_outputs(const CommandText& command, const std::vector<std::string>& notes) {
  constexpr std::string_view kUnwritten = "no output written: ";
  std::string unwritten;
  for (const auto& remark : notes)
    if (remark.starts_with(kUnwritten)) unwritten = remark.substr(kUnwritten.size());
  for (const auto& [file, name] : command.files) {
    if (!file.starts_with("OUT")) continue;
    if (unwritten.empty())
      forget_unwritten_output(name);
    else
      note_unwritten_output(name, unwritten);
  }
}

// Counts the commands running, a macro's lines inside the macro's command.
class Running {
 public:
  Running() { ++count(); }
  ~Running() { --count(); }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  // Whether this is the command the caller sent, not a line of a macro it runs.
  bool outermost() const { return count() == 1; }

 private:
  static int& count() {
    static int running = 0;
    return running;
  }
};

}  // namespace

void run_standin_command(std::string_view text) {
  const Running running;
  const auto command = parse_command_text(text);
  // A folder the command may not write in, its journal's included: nothing is journaled or written.
  // The folders are held from this check until the command has ended, its outputs in place.
  const WrittenFolders folders(command);
  if (!folders.refusal().empty())
    base::raise_error(base::err::kAutomationError,
                      "Datamine command " + command.word + " was not run: " + folders.refusal());
  JournalEntry entry(text);
  // Rotated block models are not modelled; refusing them is better than writing unrotated cells.
  if (const auto rotmod = command.param("ROTMOD"); rotmod && number_in_text(*rotmod) == 1.0)
    raise_rejected(entry, command, "rotated models (@ROTMOD=1) are not carried out by the stand-in");
  const auto* handler = find_command(command.word);
  if (!handler)
    raise_rejected(entry, command, "the command " + command.word + " is not carried out by the stand-in");
  if (const auto refusal = refusal_of(command)) raise_rejected(entry, command, *refusal);
  CommandContext context;
  const auto failure = carry_out(*handler, command, context);
  for (const auto& remark : context.notes()) journal_remark(remark);
  // A command that failed as its folder was renamed away while it ran (an output is not put in place
  // there then): the caller hears what it put in place, and where that folder is now; told once, of
  // the whole of a macro. One whose outputs were all in place before hears nothing: what it wrote
  // lies where it worked, and the next command is refused.
  if (failure) {
    const auto moved = running.outermost() ? folders.afterwards() : std::string();
    raise_rejected(entry, command, moved.empty() ? *failure : *failure + "; " + moved);
  }
  note_outputs(command, context.notes());
  entry.write();
  // The command was carried out, but the user cannot read of it: the caller hears so, each time.
  if (const auto journal = take_journal_failure(); !journal.empty())
    base::raise_error(base::err::kAutomationError,
                      "Datamine command " + command.word + " was carried out, but " + journal);
}

}  // namespace platform::dm

namespace platform::dm {

void show_standin_file(std::string_view method, std::string_view file) {
  JournalEntry entry(std::string(method) + " " + std::string(file));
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
  entry.write();
  base::raise_error(base::err::kAutomationError, std::string(method) + " failed: " + reason);
}

}  // namespace platform::dm
