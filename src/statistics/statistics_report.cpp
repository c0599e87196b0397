#include "statistics/statistics_report.h"

#include "base/drives.h"
#include "base/errors.h"
#include "platform/dialogs.h"
#include "platform/statistics.h"
#include "shared/output_name_box.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

namespace {

constexpr const char* kTitle = "Statistica Results Output";

// The report's file, named in the file-name box under `naming`: a file there already is replaced only
// after the overwrite question.
std::optional<std::string> ask_report_file(const dialogs::InputRequest& request, const OutputNaming& naming) {
  const auto answer = ask_file_name(request, naming, [&](const std::string& typed) {
    return may_overwrite(output_file_name(typed, naming));
  });
  if (!answer) return std::nullopt;
  return output_file_name(*answer, naming);
}

}  // namespace

bool may_overwrite(const std::string& name) {
  if (!base::file_exists(g_project_dir + "\\" + name)) return true;
  return dialogs::may_replace("File " + name + " already exists. Overwrite (Y/N)");
}

std::optional<std::string> ask_report_name(const std::string& prefix, const std::string& prompt) {
  // An empty text leaves the prefix alone: "stats_desc_.rtf".
  return ask_report_file({prompt, kTitle, ""}, {.before = prefix, .after = ".rtf", .may_be_empty = true});
}

std::optional<std::string> ask_whole_report_name(const std::string& prompt, const std::string& default_name) {
  // The report is written as RTF: a name without an extension takes ".rtf", one with another is refused.
  return ask_report_file({prompt, kTitle, default_name}, {.with_extension = true, .extension = ".rtf"});
}

bool save_statistics_report(statistics::Application& app, const std::string& name) {
  try {
    app.ActiveReport().SaveAs(g_project_dir + "\\" + name);
  } catch (const base::RuntimeError& error) {
    dialogs::msg_box("The report could not be saved as " + name + ": " + error.description(),
                     dialogs::vbCritical);
    ignoring_errors([&] { app.ActiveReport().Close(); });
    ignoring_errors([&] { app.ActiveWorkbook().Close(); });
    return false;
  }
  ignoring_errors([&] { app.ActiveReport().Close(); });
  ignoring_errors([&] { app.ActiveWorkbook().Close(); });
  return true;
}

void quit_statistics(statistics::Application& app) {
  ignoring_errors([&] { app.ApplicationQuit(); });
  ignoring_errors([&] { app.Quit(); });
}

bool tell_report_unmade(statistics::Application& app, const std::string& step, const std::string& why,
                        const std::string& earlier) {
  quit_statistics(app);
  base::close_all();
  StepOutcome outcome(step);
  outcome.cause(why + ". No report was saved");
  if (!earlier.empty()) outcome.note(earlier);
  return outcome.tell("Complete", dialogs::vbOKOnly);
}
