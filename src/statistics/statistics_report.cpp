#include "statistics/statistics_report.h"

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "platform/statistics.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

namespace {

constexpr const char* kTitle = "Statistica Results Output";
constexpr std::string_view kRefusedCharacters = "\\/:*?\"<>|";

}  // namespace

namespace {

// The answer to the name box, or nullopt (after telling the user) when it cannot be part of a file name.
std::optional<std::string> file_name_text(std::string_view prompt, std::string_view default_text,
                                          bool& cancelled) {
  const auto answer = dialogs::input_box(prompt, kTitle, default_text);
  cancelled = !answer;
  const std::string text = answer.value_or("");
  if (text.find_first_of(kRefusedCharacters) == std::string::npos) return text;
  dialogs::msg_box("\"" + text + "\" cannot be part of a file name: leave out \\ / : * ? \" < > |.",
                   dialogs::vbExclamation);
  return std::nullopt;
}

}  // namespace

bool may_overwrite(const std::string& name) {
  if (!base::file_exists(g_project_dir + "\\" + name)) return true;
  return dialogs::msg_box("File " + name + " already exists. Overwrite (Y/N)", dialogs::vbYesNo) ==
         dialogs::vbYes;
}

std::string ask_report_name(const std::string& prefix, const std::string& prompt) {
  while (true) {
    bool cancelled = false;
    const auto text = file_name_text(prompt, "", cancelled);
    if (!text) continue;
    const std::string name = prefix + *text + ".rtf";
    if (may_overwrite(name)) return name;
  }
}

std::optional<std::string> ask_whole_report_name(const std::string& prompt, const std::string& default_name) {
  while (true) {
    bool cancelled = false;
    const auto name = file_name_text(prompt, default_name, cancelled);
    if (cancelled || (name && base::trim(*name).empty())) return std::nullopt;
    if (name && may_overwrite(*name)) return name;
  }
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

bool tell_report_unmade(statistics::Application& app, const std::string& step, const std::string& why) {
  quit_statistics(app);
  base::close_all();
  StepOutcome outcome(step);
  outcome.cause(why + ". No report was saved");
  return outcome.tell("Complete", dialogs::vbOKOnly);
}
