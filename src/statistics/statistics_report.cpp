#include "statistics/statistics_report.h"

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "platform/statistics.h"
#include "shared/box_rules.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

namespace {

constexpr const char* kTitle = "Statistica Results Output";
constexpr std::string_view kRefusedCharacters = "\\/:*?\"<>|";

// A text that can be part of a file name of the project folder: no folder of its own, none of the
// characters a file name cannot hold, and short enough for a name.
const forms::BoxRule& name_part_rule() {
  static const forms::BoxRule rule =
      forms::BoxRule::name(
          [](std::string_view text) {
            return text.find_first_of(kRefusedCharacters) == std::string_view::npos &&
                   text.size() <= kLongestFileName;
          },
          "a text without \\ / : * ? \" < > |, at most " + std::to_string(kLongestFileName) + " characters")
          .or_empty();
  return rule;
}

}  // namespace

bool may_overwrite(const std::string& name) {
  if (!base::file_exists(g_project_dir + "\\" + name)) return true;
  return dialogs::msg_box("File " + name + " already exists. Overwrite (Y/N)", dialogs::vbYesNo) ==
         dialogs::vbYes;
}

std::optional<std::string> ask_report_name(const std::string& prefix, const std::string& prompt) {
  while (true) {
    const auto text = forms::ask({prompt, kTitle, ""}, name_part_rule());
    if (!text) return std::nullopt;
    const std::string name = prefix + *text + ".rtf";
    if (may_overwrite(name)) return name;
  }
}

std::optional<std::string> ask_whole_report_name(const std::string& prompt, const std::string& default_name) {
  while (true) {
    const auto name = forms::ask({prompt, kTitle, default_name}, name_part_rule());
    if (!name || base::trim(*name).empty()) return std::nullopt;
    if (may_overwrite(*name)) return name;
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
