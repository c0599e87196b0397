#include "shared/procedure_failure.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/companions.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shared/person_words.h"
#include "shared/reef_setup_missing.h"
#include "shared/running_outputs.h"
#include "shared/shared_state.h"

namespace {

// The procedures running, innermost last.
std::vector<Procedure*>& running_procedures() {
  static std::vector<Procedure*> procedures;
  return procedures;
}

std::string lines_of(const std::vector<std::string>& texts, const char* separator) {
  std::string text;
  for (const std::string& line : texts) text += (text.empty() ? "" : separator) + line;
  return text;
}

}  // namespace

void tell_with_stop(std::string what) {
  if (!running_procedures().empty()) running_procedures().back()->tell_with_stop(std::move(what));
}

Procedure::Procedure(ProcedureId id) : id_(std::move(id)) {
  running_procedures().push_back(this);
}

Procedure::~Procedure() {
  std::erase(running_procedures(), this);
}

platform::DatamineObject& Procedure::create_datamine(std::string_view progid) {
  datamine_ = platform::create_datamine(progid);
  return *datamine_;
}

void Procedure::release_datamine() {
  datamine_.reset();
}

int Procedure::open_channel(std::string_view path, base::OpenMode mode, int channel) {
  if (channel == 0) channel = base::free_file();
  base::open_channel(channel, path, mode);
  channels_.push_back(channel);
  return channel;
}

void Procedure::close_channel(int channel) {
  std::erase(channels_, channel);
  base::close_channel(channel);
}

void Procedure::hold_window(forms::Form& window) {
  if (std::find(windows_.begin(), windows_.end(), &window) == windows_.end()) windows_.push_back(&window);
}

void Procedure::on_failure(std::function<void()> action) {
  failure_actions_.push_back(std::move(action));
}

void Procedure::fail(const base::RuntimeError& error) {
  const std::vector<std::string> told_after = std::exchange(told_with_stop_, {});
  note_failure_reason(told_after.empty() ? error.description()
                                         : error.description() + "; " + lines_of(told_after, " "));
  const bool reef_setup_missing = dynamic_cast<const ReefSetupMissing*>(&error) != nullptr;
  const std::string after = told_after.empty() ? std::string() : "\n" + lines_of(told_after, "\n");
  if (!reef_setup_missing) {
    try {
      report(error, after);
    } catch (...) {
      release_all();
      throw;
    }
  }
  release_all();
  if (reef_setup_missing)
    dialogs::msg_box(error.description() + after, dialogs::vbCritical | dialogs::vbOKOnly);
}

void Procedure::report(const base::RuntimeError& error, const std::string& told_after) const {
  auto& host = platform::host_utility();
  const std::string computer = host.Common_GetComputerName();
  const std::string database = host.Common_GetDatabasePath();
  platform::error_log_writer().Write(id_.error_number, id_.context, g_user_id, id_.unit_file,
                                     error.description(), error.line(), computer, database,
                                     in_person_words(error.description()) + told_after);
}

void Procedure::release_all() {
  ignoring_errors([&] { datamine_.reset(); });
  // What the failed run was still writing of a step's outputs is not put in place (running_outputs.h).
  for (int channel : std::exchange(channels_, {}))
    ignoring_errors([&] {
      if (is_output_of_running_step(base::channel_file(channel)))
        base::drop_channel(channel);
      else
        base::close_channel(channel);
    });
  for (forms::Form* window : std::exchange(windows_, {})) ignoring_errors([&] { window->unload(); });
  for (auto& action : std::exchange(failure_actions_, {})) ignoring_errors(action);
}
