#include "statistics/m_descriptivestats_p006.h"

#include <utility>

#include "base/clock.h"
#include "base/drives.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "statistics/frm_db.h"
#include "statistics/statistics_report.h"
#include "statistics/statistics_run.h"
#include "statistics/statistics_sheet.h"
#include "statistics/statistics_subsets.h"
#include "statistics/statistics_top_cuts.h"

namespace {

using Option = std::pair<const char*, statistics::OptionValue>;

// The descriptive-statistics panel's options, in the order they are set.
const Option kDescriptiveOptions[] = {
    {"PairwiseDeletionOfMD", true},
    {"DisplayLongVariableNames", false},
    {"ExtendedPrecisionCalculations", false},
    {"PlotMedianQuartileRange", false},
    {"PlotMeanSEAndSD", false},
    {"PlotMeanSD196TimesSD", true},
    {"PlotMeanSE196TimesSE", false},
    {"UserDefinedPercentiles", false},
    {"ValidN", true},
    {"Mean", true},
    {"Median", false},
    {"Mode", false},
    {"GeometricMean", false},
    {"HarmonicMean", false},
    {"ConfLimitsForMeans", false},
    {"sum", false},
    {"StandardDeviation", true},
    {"Variance", true},
    {"StandardErrorOfMean", false},
    {"MinimumMaximum", true},
    {"LowerUpperQuartiles", false},
    {"Range", false},
    {"QuartileRange", false},
    {"Skewness", true},
    {"Kurtosis", true},
    {"StandardErrorOfSkewness", false},
    {"StandardErrorOfKurtosis", false},
    {"UseNumberOfIntervals", true},
    {"NumberOfIntervals", 10L},
    {"NormalExpectedFrequencies", false},
    {"KSAndLillieforsTestForNormality", true},
    {"ShapiroWilkWTest", false},
    {"ConfidenceIntervalForMeansPlot", 95.0},
    {"CompressedStemAndLeaf", false},
};

// Describes one subset into the report; answers whether it had composites to describe.
bool describe(platform::DatamineObject& dm, statistics::Application& app, const StatisticsSubset& subset,
              const std::vector<std::string>& variables) {
  select_statistics_subset(dm, subset, forms::instance<frm_db>().Option1.value());
  m_SlowDown_f029(g_time_delay);
  if (m_Get_NumOfsamp_f019(subset.file()) <= 0) return false;
  extract_and_convert(dm, app, subset, variables, statistics_top_cuts(subset.reef, subset.dom, variables));
  auto& sheet = import_subset_sheet(app, subset, variables);
  auto& analysis = app.Analysis(1301, sheet);
  analysis.Dialog().set("Statistics", 0L);
  analysis.Run();
  auto& dialog = analysis.Dialog();
  dialog.set("Variables", variables_and_logarithms(static_cast<int>(variables.size())));
  for (const auto& [name, value] : kDescriptiveOptions) dialog.set(name, value);
  analysis.RouteOutput(dialog.Summary()).set_visible(true);
  app.ActiveSpreadsheet().Close();
  app.set_visible(true);
  return true;
}

}  // namespace

void m_descriptivestats_p006() {
  std::unique_ptr<statistics::Application> app;
  // A chain reads whether the report was made: not until it is saved with a subset described.
  g_step_done = kFalse;
  int described = 0;  // the subsets described into the report
  const bool report_step = run_procedure(
      {263, " ", "m_descriptivestats_p006.bas"},
      [&](Procedure& p) {
        StatisticsRunGuard guard(p, "descriptive statistics", app);
        bool reef_found = false;
        described = 0;
        guard.run([&] {
          app = statistics::create_application();
          if (!m_checkdatamine1()) return;
          base::ch_dir(g_project_dir);
          auto& dm = p.create_datamine();
          g_op_code = 1;
          const std::string prefix = g_rotated ? "rt_" : "";
          const auto variables = chosen_variables();
          const bool by_domain = forms::instance<frm_db>().Option2.value() || g_batch_flag;
          reef_found = for_each_statistics_subset(
              statistics_type_flags(), by_domain, prefix,
              [&](const StatisticsSubset& subset) { described += describe(dm, *app, subset, variables); });
          p.release_datamine();
          if (!reef_found) {
            dialogs::msg_box("No reefs were selected", dialogs::vbCritical);
            return;
          }
          auto& report = app->ActiveReport();
          report.Activate();
          report.set_SelectionText("End of Descriptive Statistics " + base::short_date(base::now()));
        });
        return reef_found;
      },
      false);
  if (!report_step) {
    if (app) quit_statistics(*app);
    return;
  }
  if (described == 0 || chosen_variables().empty()) {
    tell_report_unmade(*app, "Descriptive Stats",
                       chosen_variables().empty()
                           ? "no estimation variable is chosen"
                           : "no ticked reef and domain holds composites of the ticked composite types");
    return;
  }
  const auto name =
      ask_report_name("stats_desc_", "Enter string to be added to standard file name (stats_desc_)");
  if (!name) {
    tell_report_unmade(*app, "Descriptive Stats", kNoReportName);
    return;
  }
  StepOutcome outcome("Descriptive Stats");
  outcome.expect(StepOutput{*name});
  const bool saved = save_statistics_report(*app, *name);
  base::close_all();
  ignoring_errors([&] { app->ApplicationQuit(); });
  m_SlowDown_f029(g_time_delay);
  ignoring_errors([&] { app->Quit(); });
  if (!saved) return;
  if (outcome.tell(g_batch_flag ? "" : "Complete", dialogs::vbInformation)) g_step_done = kTrue;
}
