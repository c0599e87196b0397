// The run behind "Calculate Resource"'s "Apply": the choices gathered and the resource log headed.
#include <optional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "reporting/frm_resrep.h"
#include "shared/box_rules.h"
#include "shared/code_tables.h"
#include "shared/file_dialogs.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/frm_projcode.h"
#include "shell/project_area_codes.h"

namespace {

constexpr const char* kResourceLog = "log_resource.txt";
// The run's own number for the error log: no other unit reports it.
constexpr int kErrorNumber = 351;
const std::string kRule(80, '_');

// What the run gathers before it writes.
struct ResourceReportChoices {
  std::string project_name;
  std::string composite_type;
  std::vector<std::string> reefs;
  std::vector<std::string> cutoffs;
  std::string perimeter;  // empty within the resource boundary
};

// The perimeter file the option needs: none for the resource boundary; nothing when the user cancels.
std::optional<std::string> perimeter_file(const frm_resrep& form) {
  if (form.Option1.value()) return std::string();
  const char* title = form.Option2.value()
                          ? "Select Perimeter File that will select resource blocks inside perimeter"
                          : "Select Perimeter File that will select resource blocks outside perimeter";
  if (!m_get_dm_filename_p051(title)) return std::nullopt;
  return g_current_file;
}

// Asks and gathers; nothing when the user cancelled a question.
std::optional<ResourceReportChoices> gather_choices(frm_resrep& form) {
  ResourceReportChoices choices;
  forms::instance<frm_projcode>().show(forms::Modality::Modal);
  choices.project_name = m_get_projname_f023();
  // The type becomes part of the model names: a plain name, asked again until it is one.
  const auto type = forms::ask({"Enter file type (all,all1,rc,dd etc)", {}, "all1"}, file_name_rule());
  if (!type) return std::nullopt;
  choices.composite_type = *type;
  auto& reefs = forms::instance<frm_reefs>();
  for (std::int16_t box = 1; box <= kReefCount; ++box)
    if (reefs.rcb[box].value() == forms::vbChecked) choices.reefs.push_back(m_get_reef_f024(box));
  for (int i = 0; i < form.List1.list_count(); ++i) choices.cutoffs.push_back(form.List1.list(i));
  const auto perimeter = perimeter_file(form);
  if (!perimeter) return std::nullopt;
  choices.perimeter = *perimeter;
  return choices;
}

void head_resource_log(Procedure& p, const frm_resrep& form, const ResourceReportChoices& choices) {
  base::ch_dir(g_project_dir);
  if (form.Check1.value() == forms::vbChecked && base::file_exists(kResourceLog)) base::kill(kResourceLog);
  const base::DateTime now = base::now();
  const int log = p.open_channel(kResourceLog, base::OpenMode::Append);
  base::print(log, {kRule});
  base::print(log, {"Calculate Resource: " + choices.project_name + "    Date: " + base::date_mdy(now) +
                    "    Time: " + base::time_hms(now)});
  base::print(log, {kRule});
  p.close_channel(log);
}

void back_to_main_window() {
  unload_background_window();
  show_main_window();
}

}  // namespace

void m_frm_resrep_p() {
  auto& form = forms::instance<frm_resrep>();
  hide_background_window();
  hide_main_window();
  run_procedure({kErrorNumber, " ", "m_frm_resrep_p.bas"}, [&form](Procedure& p) {
    // However the run ends, the user is back at the main window.
    p.on_failure(back_to_main_window);
    const auto choices = gather_choices(form);
    if (!choices) {
      dialogs::msg_box("The resource report was cancelled: log_resource.txt is as it was.",
                       dialogs::vbInformation);
      back_to_main_window();
      return;
    }
    StepOutcome outcome("Calculate Resource");
    outcome.expect(StepOutput{kResourceLog});
    head_resource_log(p, form, *choices);
    outcome.tell("Complete", dialogs::vbOKOnly);
    back_to_main_window();
  });
}
