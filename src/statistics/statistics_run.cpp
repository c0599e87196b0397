#include "statistics/statistics_run.h"

#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/frm_sel_var.h"
#include "shared/person_words.h"
#include "shared/shared_state.h"
#include "statistics/statistics_report.h"
#include "statistics/statistics_subsets.h"

std::vector<std::string> chosen_variables() {
  auto& list = forms::instance<frm_sel_var>().List2;
  std::vector<std::string> names;
  for (int i = 0; i < list.list_count(); ++i) names.push_back(list.list(i));
  return names;
}

void extract_and_convert(platform::DatamineObject& dm, statistics::Application& app,
                         const StatisticsSubset& subset, const std::vector<std::string>& variables,
                         const std::vector<VariableCut>& cuts) {
  read_back_output(dm, "output  &IN=" + subset.file() + " @CSV=1 @NODD=0 @ECHO=0" + " '_tcomp.csv' ''",
                   "_tcomp.csv", g_time_delay, subset.file());
  m_SlowDown_f029(g_time_delay);
  const auto missing = convert_extract("_tcomp.csv", "_tcomp2.csv", variables, cuts);
  for (const auto& v : missing)
    app.ActiveReport().set_SelectionText(subset.file() + ": " + v +
                                         " is not a field of the composites; its column is left empty.");
}

StatisticsRunGuard::StatisticsRunGuard(Procedure& p, std::string what,
                                       std::unique_ptr<statistics::Application>& app) {
  p.on_failure([reason = reason_, what = std::move(what), &app] {
    if (app) quit_statistics(*app);
    app.reset();
    dialogs::msg_box(
        "The " + what + " stopped: " + as_sentence(in_person_words(*reason)) + " No report was saved.",
        dialogs::vbCritical);
  });
}
