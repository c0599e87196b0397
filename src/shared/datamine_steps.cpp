#include "shared/datamine_steps.h"

#include <algorithm>

#include "base/channels.h"
#include "base/drives.h"
#include "platform/companions.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shared/frm_slowdown.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr const char* kDatamineNotRunning =
    "DataMine is not running.  Please open DataMine before attempting to run any processes.  Open DataMine "
    "now and select <Yes> to continue with the process, or select <No> to cancel.";

// The wait moves its bar at most this many times, whatever its count.
constexpr std::int64_t kVisibleSteps = 100;

bool datamine_running() {
  return platform::host_utility().ProcessRunning(platform::kDatamineProcessName, 1);
}

}  // namespace

std::int16_t m_checkdatamine1() {
  if (datamine_running()) return kTrue;
  while (dialogs::msg_box(kDatamineNotRunning, dialogs::vbYesNo) == dialogs::vbYes) {
    if (datamine_running()) return kTrue;
  }
  // The step is cancelled: a chain names this as why the step did not finish.
  note_failure_reason("Datamine was not running, and the step was cancelled");
  return kFalse;
}

void m_SlowDown_f029(std::int32_t count) {
  auto& window = forms::instance<frm_slowdown>();
  ignoring_errors([&] { window.show(); });
  // Counted steps i = 1 .. count; of these the bar shows those where its value visibly moves, the
  // last (100) always among them.
  const std::int64_t steps = std::min<std::int64_t>(count, kVisibleSteps);
  for (std::int64_t k = 1; k <= steps; ++k) {
    const std::int64_t i = k * count / steps;
    ignoring_errors(
        [&] { window.ProgressBar1.set_value(static_cast<float>(static_cast<double>(i) / count * 100)); });
  }
  ignoring_errors([&] { window.unload(); });
}

void m_print_line_f028() {
  run_procedure({221, " ", "m_print_line_f028.bas"}, [] {
    base::print(5, {std::string(99, '_'), base::join});
    base::print(5, {"_"});
  });
}

void remove_scratch_file(const std::string& name) {
  if (m_check_if_file_exist_f003(name)) base::kill(name);
}

void read_back_output(platform::DatamineObject& dm, const std::string& command, const std::string& extract,
                      std::int32_t wait_count, const std::string& item) {
  remove_scratch_file(extract);
  std::string reason;
  try {
    dm.ParseCommand(command);
  } catch (const base::RuntimeError& error) {
    if (error.number() != base::err::kAutomationError) throw;
    reason = error.description();
  }
  m_SlowDown_f029(wait_count);
  if (reason.empty() && m_check_if_file_exist_f003(extract)) return;
  base::raise_error(base::err::kFileNotFound,
                    item + ": no " + extract + " was written" + (reason.empty() ? "" : " (" + reason + ")"));
}
