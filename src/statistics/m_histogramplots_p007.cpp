#include <algorithm>
#include <string>
#include <utility>

#include "base/drives.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/earlier_output.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "statistics/frm_db.h"
#include "statistics/m_descriptivestats_p006.h"
#include "statistics/statistics_report.h"
#include "statistics/statistics_run.h"
#include "statistics/statistics_sheet.h"
#include "statistics/statistics_subsets.h"

namespace {

using Option = std::pair<const char*, statistics::OptionValue>;

// The frequency-table panel's options after the number of intervals, in the order they are set.
const Option kFrequencyOptions[] = {
    {"ValueNeatIntervalsAppNo", 10L},
    {"ValueStepSize", 1.0},
    {"ValueStartingFrom", 0.0},
    {"StartingAtMinimum", true},
    {"IntegerCategoriesWithTextValues", true},
    {"PairwiseDeletionOfMD", true},
    {"CumulativeFrequencies", true},
    {"PercentagesRelativeFrequencies", true},
    {"CumulativePercentages", true},
    {"MinusCumulativePercentages", false},
    {"LogitTransformedProportions", false},
    {"ProbitTransformedProportions", false},
    {"NormalExpectedFrequencies", false},
    {"MissingData", true},
    {"KSTestMeanStddvKnown", true},
    {"LillieforsTest", true},
    {"ShapiroWilkWTest", false},
};

// A subset of this many samples or fewer is imported but gets no output.
constexpr long kFewestHistogramSamples = 10;

// Plots one subset into the report; answers whether it had composites to plot (a subset of few
// composites is imported without an analysis, as before).
bool plot(platform::DatamineObject& dm, statistics::Application& app, const StatisticsSubset& subset,
          const std::vector<std::string>& variables) {
  select_statistics_subset(dm, subset, forms::instance<frm_db>().Option1.value(),
                           {.wait_between_copy_and_selexy = true, .solids_direct = true});
  dm.ParseCommand("copy  &IN=" + subset.file() + " &OUT=_tmp1 {REEF='" + subset.reef + "'}");
  m_SlowDown_f029(g_time_delay);
  const long samples = m_Get_NumOfsamp_f019("_tmp1");
  if (samples < 1) return false;
  extract_and_convert(dm, app, subset, variables, {});
  auto& sheet = import_subset_sheet(app, subset, variables);
  auto& analysis = app.Analysis(1301, sheet);
  const int n = static_cast<int>(variables.size());
  if (samples > kFewestHistogramSamples) {
    analysis.Dialog().set("Statistics", 9L);
    analysis.Run();
    auto& dialog = analysis.Dialog();
    dialog.set("Variables", n == 1 ? std::string("1 3") : "1-" + std::to_string(n));
    dialog.set("AllDistinctValuesWithTextValues", true);
    dialog.set("NoOfExactIntervals", true);
    dialog.set("ValueNoOfExactIntervals", static_cast<long>(histogram_intervals(samples)));
    for (const auto& [name, value] : kFrequencyOptions) dialog.set(name, value);
    analysis.RouteOutput(dialog.Histograms()).set_visible(true);
    analysis.Dialog().set("Variables", variables_and_logarithms(n));
    // From here a failure abandons this subset only.
    try {
      analysis.AnalysisOption().set("ShowWarnings", true);
      analysis.RouteOutput(analysis.Dialog().NormalProbabilityPlots()).set_visible(true);
    } catch (const base::RuntimeError&) {
    }
  }
  app.ActiveSpreadsheet().Close();
  app.set_visible(true);
  return true;
}

}  // namespace

int histogram_intervals(long samples) {
  const long intervals = samples >= 100 ? 15 : samples / 5;
  return static_cast<int>(std::clamp(intervals, 5L, 15L));
}

void m_histogramplots_p007() {
  // A chain reads whether the report was made: not until it is saved with a subset plotted.
  g_step_done = kFalse;
  if (!m_checkdatamine1()) return;
  std::unique_ptr<statistics::Application> app;
  int plotted = 0;      // the subsets plotted into the report
  std::string earlier;  // what became of an earlier report under the plain name
  const bool report_step = run_procedure(
      {267, "", "m_histogramplots_p007.bas"},
      [&](Procedure& p) {
        p.on_failure([] { g_step_done = kFalse; });
        StatisticsRunGuard guard(p, "histograms and probability plots", app);
        bool done = false;
        guard.run([&] {
          base::ch_dir(g_project_dir);
          // A report of an earlier run under the plain name would be opened as this run's: it goes
          // before anything is plotted, so that a run that stops early leaves none behind either.
          earlier = remove_earlier_output("stats_hist.rtf");
          auto& dm = p.create_datamine();
          app = statistics::create_application();
          const std::string prefix = g_rotated ? "rt_" : "";
          const auto variables = chosen_variables();
          const bool by_domain = forms::instance<frm_db>().Option2.value() || g_batch_flag;
          for_each_statistics_subset(
              statistics_type_flags(), by_domain, prefix,
              [&](const StatisticsSubset& subset) { plotted += plot(dm, *app, subset, variables); });
          app->ActiveReport().Activate();
          p.release_datamine();
          done = true;
        });
        return done;
      },
      false);
  if (!report_step) return;
  if (plotted == 0 || chosen_variables().empty()) {
    g_step_done = kFalse;
    tell_report_unmade(*app, "Histograms and probability plots",
                       chosen_variables().empty()
                           ? "no estimation variable is chosen"
                           : "no ticked reef and domain holds composites of the ticked composite types",
                       earlier);
    return;
  }
  const auto name =
      ask_report_name("stats_hist_", "Enter string to be added to standard file name (stats_hist_)");
  if (!name) {
    g_step_done = kFalse;
    tell_report_unmade(*app, "Histograms and probability plots", kNoReportName, earlier);
    return;
  }
  StepOutcome outcome("Histograms and probability plots");
  outcome.expect(StepOutput{*name});
  const bool saved = save_statistics_report(*app, *name);
  if (!saved && !earlier.empty()) outcome.note(earlier);
  for (int wait = 0; wait < 3; ++wait) m_SlowDown_f029(g_time_delay);
  base::close_all();
  quit_statistics(*app);
  g_step_done =
      saved && outcome.tell(g_batch_flag ? "" : "Complete.", dialogs::vbInformation) ? kTrue : kFalse;
}
