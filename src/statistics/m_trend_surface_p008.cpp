#include <optional>
#include <utility>

#include "base/drives.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "statistics/domain_subsets.h"
#include "statistics/frm_db.h"
#include "statistics/m_correlation_p004.h"
#include "statistics/statistics_report.h"
#include "statistics/statistics_run.h"
#include "statistics/statistics_subsets.h"
#include "statistics/trend_import.h"

namespace {

using Option = std::pair<const char*, statistics::OptionValue>;

// A subset of this many samples or fewer is imported but gets no graph.
constexpr long kFewestTrendSamples = 10;

// The graph options of the trend-surface dialog, in the order they are set.
const Option kGraphOptions[] = {
    {"ShowRawDataPoints", true},
    {"ContourStyle", 1L},
    {"DisplayMultiple_r_z_xy_p", false},
    {"GraphStyle", std::string("Normal Graph")},
    {"DocumentStyle", std::string("Normal Document Size")},
};
const Option kTitleOptions[] = {
    {"DisplayDefaultTitle", true},
    {"TitlePosition", 1L},
    {"DisplayDefaultFootnote", true},
    {"DisplayCaseLabels", 0L},
    {"CaseLabelsVariable", std::string("1")},
    {"DisplayTextValuesAsAxisValues", true},
    {"CoordinateSystem", 0L},
    {"XYAxisPosition", 0L},
    {"DisplayFitExpressionInTitle", 1L},
    {"PolynomialOrder", 0L},
    {"LogBase", 0L},
    {"DisplayProgressBar", true},
    {"RandomSampling", false},
    {"RandomSamplingSubsetSize", 1L},
};

// Draws the trend surfaces of one subset; answers how many graphs it drew.
int draw(platform::DatamineObject& dm, statistics::Application& app, const StatisticsSubset& subset,
         const std::vector<std::string>& variables) {
  const std::string label = "DOM" + subset.dom;
  const std::string file = subset.reef + "comp" + subset.type + label;
  const std::string reef_selection = "{REEF='" + subset.reef + "'}";
  if (subset.dom == "0")
    dm.ParseCommand("copy  &IN=comp" + subset.type + " &OUT=" + file + " " + reef_selection);
  else
    select_domain_subset(dm, {"", subset.type, subset.reef, subset.dom, file});
  m_SlowDown_f029(g_time_delay);
  dm.ParseCommand("copy  &IN=" + file + " &OUT=_tmp1 " + reef_selection);
  m_SlowDown_f029(g_time_delay);
  const long samples = m_Get_NumOfsamp_f019("_tmp1");
  dm.ParseCommand("sortx  &IN=_tmp1 &OUT=" + file + " *KEY1=X *KEY2=Y @BINS=5 @ORDER=1");
  m_SlowDown_f029(g_time_delay);
  if (samples <= 0) return 0;

  read_back_output(
      dm, "output  &IN=" + file + " @CSV=1 @NODD=0 @ECHO=0" + " " + reef_selection + " '_tcomp.csv' ''",
      "_tcomp.csv", g_time_delay, file);
  dm.ParseCommand("copy  &IN=" + file + " &OUT = _tmpo");
  m_SlowDown_f029(g_time_delay);
  m_SlowDown_f029(g_time_delay);
  write_trend_import("_tcomp.csv", "_tcomp2.csv", variables);

  app.ImportTextAuto(g_project_dir + "\\_tcomp2.csv", 44, 1, 0, false, false, true).set_visible(true);
  auto& sheet = app.ActiveSpreadsheet();
  const int m = static_cast<int>(variables.size());
  for (int i = 3; i <= m + 2; ++i) {
    sheet.VariableFormatString(i, "0.00");
    sheet.VariableName(
        i, label + "_" + subset.type + "_" + subset.reef + "_" + variables[static_cast<std::size_t>(i - 3)]);
  }
  if (samples <= kFewestTrendSamples) return 0;

  auto& analysis = app.Analysis(11033, sheet);
  auto& dialog = analysis.Dialog();
  dialog.set("Variables", std::string("1 | 2 | 3"));
  dialog.set("FitType", 0L);
  for (const auto& [name, value] : kGraphOptions) dialog.set(name, value);
  dialog.CategoryOne().set("EnableCategory", false);
  dialog.CategoryTwo().set("EnableCategory", false);
  auto& options = dialog.Options();
  for (const auto& [name, value] : kTitleOptions) options.set(name, value);
  for (int axis = 0; axis <= 3; ++axis) options.set("AxisType(" + std::to_string(axis) + ")", 0L);
  for (int i = 3; i <= m + 2; ++i) {
    options.set("title", "Trend Surface - " + variables[static_cast<std::size_t>(i - 3)] +
                             ". Reef: " + subset.reef + " Domain: " + label + " Filetype: " + subset.type);
    dialog.set("Variables", "1 | 2 | " + std::to_string(i));
    for (long fit : {0L, 1L}) {
      dialog.set("FitType", fit);
      analysis.RouteOutput(dialog.Graphs()).set_visible(true);
    }
  }
  app.ActiveSpreadsheet().Close();
  app.set_visible(true);
  return 2 * m;
}

// The report's name: stats_trend.rtf in a batch run (the user may still decline to overwrite it and give
// another), else stats_trend_ and the text the user gives.
std::optional<std::string> trend_report_name() {
  const char* prompt = "Enter string to be added to standard file name (stats_trend_)";
  if (g_batch_flag && may_overwrite("stats_trend.rtf")) return "stats_trend.rtf";
  return ask_report_name("stats_trend_", prompt);
}

}  // namespace

void m_trend_surface_p008() {
  std::unique_ptr<statistics::Application> app;
  int graphs = 0;  // the trend surfaces drawn into the report
  const bool report_step = run_procedure(
      {315, " ", "m_trend_surface_p008.bas"},
      [&](Procedure& p) {
        StatisticsRunGuard guard(p, "trend surfaces", app);
        bool reef_found = false;
        graphs = 0;
        guard.run([&] {
          app = statistics::create_application();
          if (!m_checkdatamine1()) return;
          base::ch_dir(g_project_dir);
          auto& dm = p.create_datamine();
          dm.ParseCommand("unload-all-data");
          m_SlowDown_f029(g_time_delay);
          const auto variables = chosen_variables();
          TypeFlags flags{};
          auto& form = forms::instance<frm_db>();
          for (int i = 1; i <= 12; ++i)
            flags[static_cast<std::size_t>(i)] = form.ch[i].value() != forms::vbUnchecked;
          reef_found = for_each_statistics_subset(
              flags, form.Option2.value(), "",
              [&](const StatisticsSubset& subset) { graphs += draw(dm, *app, subset, variables); });
          p.release_datamine();
          if (!reef_found) {
            dialogs::msg_box("No reefs were selected", dialogs::vbCritical);
            return;
          }
          app->ActiveReport().Activate();
        });
        return reef_found;
      },
      false);
  if (!report_step) {
    if (app) quit_statistics(*app);
    return;
  }
  // A report without a single trend surface is no result: it is not saved, and the person learns why.
  if (graphs == 0) {
    tell_report_unmade(*app, "Trend Surface",
                       "no trend surface was drawn: no estimation variable is chosen, or no ticked reef and "
                       "domain holds more than " +
                           std::to_string(kFewestTrendSamples) + " composites");
    return;
  }
  const auto name = trend_report_name();
  if (!name) {
    tell_report_unmade(*app, "Trend Surface", kNoReportName);
    return;
  }
  StepOutcome outcome("Trend Surface");
  outcome.expect(StepOutput{*name});
  const bool saved = save_statistics_report(*app, *name);
  ignoring_errors([&] { app->ApplicationQuit(); });
  m_SlowDown_f029(g_time_delay);
  ignoring_errors([&] { app->Quit(); });
  base::close_all();
  if (saved) outcome.tell("Complete", dialogs::vbOKOnly);
}
