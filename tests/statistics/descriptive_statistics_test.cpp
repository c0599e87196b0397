// Descriptive statistics and histograms of composites: the commands of each subset, what reaches the
// statistics package (variables, options, outputs), the interval rule, the report's name and save, and
// the batch runs of the grade-control chains.
#include <gtest/gtest.h>

#include "platform/statistics.h"
#include "statistics/m_descriptivestats_p006.h"
#include "statistics_fixture.h"

namespace {

using statistics_testing::Lines;
using statistics_testing::values_of;

class CompositeStatistics : public statistics_testing::StatisticsProject {
 protected:
  CompositeStatistics() {
    tick_type(8);
    tick_reef(1);
    choose_variables({"AU"});
    extract(11);
  }
  // The subset's extract: `records` composites with AU 1, 2, 3, ...
  void extract(int records) {
    std::string text = "BHID,X,Y,Z,AU\r\n";
    for (int i = 1; i <= records; ++i)
      text += "H" + std::to_string(i) + ",1,1,1," + std::to_string(i) + "\r\n";
    on_output("'_tcomp.csv'", "_tcomp.csv", text);
  }
  // The report is named "run1", the run ends with its message.
  void named_run1(const char* complete) {
    driver.answer_input("run1");
    driver.expect_message(complete, dialogs::vbOK);
  }
  statistics::StatisticsRecorder package;
};

TEST_F(CompositeStatistics, ProjectPerimeterForTwoReefs) {
  tick_reef(2);
  samples("A1compALL1DOM0", 11);
  samples("BcompALL1DOM0", 11);
  named_run1("Complete");
  m_descriptivestats_p006();

  const auto subset = [](const std::string& reef) {
    const std::string file = reef + "compALL1DOM0";
    return Lines{"copy  &IN=project_per &OUT=_tmp",
                 "selexy  &IN=compALL1 &PERIM=_tmp &OUT=" + file + " *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='" +
                     reef + "'}",
                 "output  &IN=" + file + " @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
                 "copy  &IN=" + file + " &OUT=_tmpo",
                 "output  &IN=" + file + " @CSV=1 @NODD=0 @ECHO=0 '_tcomp.csv' ''"};
  };
  Lines expected = subset("A1");
  const Lines b = subset("B");
  expected.insert(expected.end(), b.begin(), b.end());
  EXPECT_EQ(commands(), expected);

  EXPECT_EQ(values_of(package, "VariableName"), (Lines{"1|DOM0_ALL1_A1_AU", "1|DOM0_ALL1_B_AU"}));
  EXPECT_EQ(values_of(package, "AddVariables")[0],
            "Ln_DOM0_ALL1_A1_AU|2|1|0|8|-9999|0.0000|=Log(DOM0_ALL1_A1_AU)");
  EXPECT_EQ(values_of(package, "Variables"), (Lines{"1 3", "1 3"}));
  EXPECT_EQ(values_of(package, "Statistics"), (Lines{"0", "0"}));
  EXPECT_EQ(values_of(package, "NumberOfIntervals"), (Lines{"10", "10"}));
  EXPECT_EQ(values_of(package, "ConfidenceIntervalForMeansPlot")[0], "95");
  EXPECT_EQ(values_of(package, "RouteOutput"), (Lines{"Summary", "Summary"}));
  EXPECT_EQ(values_of(package, "SelectionText"), Lines{"End of Descriptive Statistics 03/14/26"});
  EXPECT_EQ(values_of(package, "SaveAs"), Lines{"C:\\proj\\stats_desc_run1.rtf"});
  EXPECT_TRUE(exists("stats_desc_run1.rtf"));
  EXPECT_EQ(package.calls_of("Quit").size(), 1u);
}

TEST_F(CompositeStatistics, DomainRunsSelectByDomainType) {
  g_rotated = kTrue;
  form().Option2.set_value(true);
  choose_variables({"CW"});  // two variables
  struct Case {
    std::int16_t domain_type;
    Lines selection;
  };
  const Case cases[] = {
      {2,
       {"copy  &IN=rt_A1dom_tr &OUT=_tmp_tr {COLOUR=4}", "copy  &IN=rt_A1dom_pt &OUT=_tmp_pt",
        "copy  &IN=rt_compALL1 &OUT=_tmpcomp {REEF='A1'}",
        "seltri  &IN=_tmpcomp &OUT=rt_A1compALL1DOM4 &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z "
        "@SELECT=3 "
        "@TOLERANC=0.001"}},
      {3,
       {"selper  &IN=rt_compALL1 &PERIMIN=rt_A1dom_per &OUT=rt_A1compALL1DOM4 *X=X *Y=Y *Z=Z @OUTSIDE=0 "
        "@CLIP=0 "
        "@DPLUS=10 @DMINUS=0 @PRINT=0 {REEF='A1',COLOUR=4}"}},
  };
  on_output("*KEY1=COLOUR", "_TMP.TXT", "4\r\n");
  samples("rt_A1compALL1DOM4", 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.domain_type);
    g_domain_type = c.domain_type;
    driver.transcript.clear();
    driver.answer_input("run1");
    if (c.domain_type == 3)  // the second run overwrites the first one's report
      driver.expect_message("File stats_desc_run1.rtf already exists. Overwrite (Y/N)", dialogs::vbYes);
    driver.expect_message("Complete", dialogs::vbOK);
    m_descriptivestats_p006();
    const Lines sent = commands();
    const auto first = std::find(sent.begin(), sent.end(), c.selection.front());
    ASSERT_NE(first, sent.end());
    EXPECT_EQ(Lines(first, first + static_cast<long>(c.selection.size())), c.selection);
    EXPECT_EQ(sent.back(), "output  &IN=rt_A1compALL1DOM4 @CSV=1 @NODD=0 @ECHO=0 '_tcomp.csv' ''");
  }
  // Scratch and spreadsheet names carry no prefix; two variables and their logarithms: 1-2 4-5.
  EXPECT_EQ(values_of(package, "VariableName")[1], "2|DOM4_ALL1_A1_CW");
  EXPECT_EQ(values_of(package, "Variables").back(), "1-2 4-5");
}

// The report's name is asked until it is one a file can have; Cancel, at any turn, saves nothing and
// the step says it did not finish, rather than "Complete" over a report named stats_desc_.rtf.
TEST_F(CompositeStatistics, ReportNames) {
  samples("A1compALL1DOM0", 11);
  statistics_testing::write_project_file("stats_desc_old.rtf", "old");
  const std::string prompt = "Enter string to be added to standard file name (stats_desc_)";
  const std::string overwrite = "File stats_desc_old.rtf already exists. Overwrite (Y/N)";
  const std::string refused =
      "\"..\\up\" is no answer to \"" + prompt +
      "\": it must be letters, digits and underscores, at most 49 of them (with \"stats_desc_\" before and "
      "\".rtf\" after it a file name holds at most 64). Type it again, or press Cancel.";
  const std::string cancelled =
      "Descriptive Stats did not finish:\nno name was given for the report. No report was saved";
  struct Case {
    const char* title;
    std::vector<std::optional<std::string>> inputs;
    std::vector<std::pair<std::string, int>> messages;  // each box and its answer, in order
    const char* saved_as;                               // nullptr: nothing saved
  };
  const Case cases[] = {
      {"a free name", {"new"}, {{"Complete", dialogs::vbOK}}, "stats_desc_new.rtf"},
      {"an existing name, Yes",
       {"old"},
       {{overwrite, dialogs::vbYes}, {"Complete", dialogs::vbOK}},
       "stats_desc_old.rtf"},
      {"an existing name, No, then a free one",
       {"old", "other"},
       {{overwrite, dialogs::vbNo}, {"Complete", dialogs::vbOK}},
       "stats_desc_other.rtf"},
      {"a refused fragment, then a name",
       {"..\\up", "x"},
       {{refused, dialogs::vbOK}, {"Complete", dialogs::vbOK}},
       "stats_desc_x.rtf"},
      {"Cancel", {std::nullopt}, {{cancelled, dialogs::vbOK}}, nullptr},
      {"a refused fragment, then Cancel",
       {"..\\up", std::nullopt},
       {{refused, dialogs::vbOK}, {cancelled, dialogs::vbOK}},
       nullptr},
      // The question that came back for ever after No: Cancel ends it.
      {"an existing name, No, then Cancel",
       {"old", std::nullopt},
       {{overwrite, dialogs::vbNo}, {cancelled, dialogs::vbOK}},
       nullptr},
      {"an empty name is a name", {""}, {{"Complete", dialogs::vbOK}}, "stats_desc_.rtf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const std::size_t saves = package.calls_of("SaveAs").size();
    for (const auto& input : c.inputs) driver.answer_input(input);
    for (const auto& [text, answer] : c.messages) driver.expect_message(text, answer);
    m_descriptivestats_p006();
    if (!c.saved_as) {
      EXPECT_EQ(package.calls_of("SaveAs").size(), saves);
      EXPECT_FALSE(exists("stats_desc_.rtf"));
      continue;
    }
    EXPECT_EQ(values_of(package, "SaveAs").back(), std::string("C:\\proj\\") + c.saved_as);
  }
}

TEST_F(CompositeStatistics, AFailedSaveIsToldAndLeavesTheStepUndone) {
  samples("A1compALL1DOM0", 11);
  package.raise_on("SaveAs", "Disk full", 75);
  driver.answer_input("x");
  driver.expect_message("The report could not be saved as stats_desc_x.rtf: Disk full", dialogs::vbOK);
  g_step_done = kFalse;
  m_descriptivestats_p006();
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_EQ(package.calls_of("Quit").size(), 1u);

  samples("_tmp1", 11);  // the copy of the subset the histograms read
  driver.answer_input("x");
  driver.expect_message("The report could not be saved as stats_hist_x.rtf: Disk full", dialogs::vbOK);
  m_histogramplots_p007();
  EXPECT_EQ(g_step_done, kFalse);
}

TEST_F(CompositeStatistics, AnErrorBeforeTheReportReleasesThePackageAndSaysWhy) {
  samples("A1compALL1DOM0", 11);
  on_output("'_tcomp.csv'", "_tcomp.csv", "BHID,AU\r\nH1\r\n");
  driver.expect_message(
      "The descriptive statistics stopped: Input past end of file: record 1 of the working file _tcomp.csv "
      "has 1 "
      "items for 2 fields. No report was saved.",
      dialogs::vbOK);
  m_descriptivestats_p006();
  EXPECT_EQ(logged_numbers(), std::vector<int>{263});
  EXPECT_EQ(package.calls_of("Quit").size(), 1u);
  EXPECT_TRUE(package.calls_of("SaveAs").empty());
}

TEST_F(CompositeStatistics, BatchRunsOnSiteProfile6TakeBL1PerDomain) {
  g_batch_flag = kTrue;
  g_site_profile = 6;
  statistics_testing::write_project_file("reef_4.txt", "A1\r\nB\r\n");
  on_output("A1dom_per &OUT=_tmp *KEY1=DOM", "_TMP.TXT", "2\r\n");
  samples("A1compBL1DOM2", 11);
  driver.answer_input("gc");
  m_descriptivestats_p006();
  EXPECT_EQ(values_of(package, "VariableName"), Lines{"1|DOM2_BL1_A1_AU"});
  EXPECT_EQ(values_of(package, "SaveAs"), Lines{"C:\\proj\\stats_desc_gc.rtf"});

  g_step_done = kFalse;
  samples("_tmp1", 11);  // the copy of the subset the histograms read
  driver.answer_input("gc");
  m_histogramplots_p007();
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_TRUE(driver.message_texts().empty());  // no "Complete" in a chain
}

TEST_F(CompositeStatistics, HistogramsFromTheCopyOfTheSubset) {
  g_domain_type = 2;
  form().Option2.set_value(true);
  on_output("*KEY1=COLOUR", "_TMP.TXT", "4\r\n");
  samples("_tmp1", 11);
  named_run1("Complete.");
  statistics_testing::write_project_file("stats_hist.rtf", "an earlier report");
  m_histogramplots_p007();
  // The solids select straight from the composites with the reef code; the count is taken on _tmp1.
  const Lines sent = commands();
  const Lines tail(sent.end() - 7, sent.end());
  EXPECT_EQ(tail,
            (Lines{"copy  &IN=A1dom_tr &OUT=_tmp_tr {COLOUR=4}", "copy  &IN=A1dom_pt &OUT=_tmp_pt",
                   "seltri  &IN=compALL1 &OUT=A1compALL1DOM4 &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z "
                   "@SELECT=3 @TOLERANC=0.001 {REEF='A1'}",
                   "copy  &IN=A1compALL1DOM4 &OUT=_tmp1 {REEF='A1'}",
                   "output  &IN=_tmp1 @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "copy  &IN=_tmp1 &OUT=_tmpo",
                   "output  &IN=A1compALL1DOM4 @CSV=1 @NODD=0 @ECHO=0 '_tcomp.csv' ''"}));
  EXPECT_EQ(values_of(package, "Variables"), (Lines{"1 3", "1 3"}));
  EXPECT_EQ(values_of(package, "RouteOutput"), (Lines{"Histograms", "NormalProbabilityPlots"}));
  EXPECT_EQ(values_of(package, "SaveAs"), Lines{"C:\\proj\\stats_hist_run1.rtf"});
  // The earlier run's report under the plain name is gone, so nobody opens it as this run's.
  EXPECT_FALSE(base::file_exists("C:\\proj\\stats_hist.rtf"));
  EXPECT_EQ(g_step_done, kTrue);
}

// Histograms of subsets without composites (their files missing or empty) make no report and are
// not "Complete": no report is asked for or saved, and the step stays undone.
TEST_F(CompositeStatistics, HistogramsWithoutCompositesAreNotComplete) {
  g_step_done = kTrue;
  driver.expect_message(
      "Histograms and probability plots did not finish:\nno ticked reef and domain holds composites of the "
      "ticked composite types. No report was saved");
  m_histogramplots_p007();
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_TRUE(package.calls_of("SaveAs").empty());
  EXPECT_EQ(package.calls_of("Quit").size(), 1u);
}

// The report of an earlier run under the plain name goes as the histograms begin; a run that then
// makes no report says so, for the person who looks for it.
TEST_F(CompositeStatistics, HistogramsThatMakeNoReportSayTheEarlierPlainReportWasRemoved) {
  statistics_testing::write_project_file("stats_hist.rtf", "an earlier report");
  driver.expect_message(
      "Histograms and probability plots did not finish:\nno ticked reef and domain holds composites of the "
      "ticked composite types. No report was saved\n\nThe earlier stats_hist.rtf was removed before the run "
      "wrote its own, so that it is not taken for this run's.");
  m_histogramplots_p007();
  EXPECT_FALSE(base::file_exists("C:\\proj\\stats_hist.rtf"));
  EXPECT_EQ(g_step_done, kFalse);
}

TEST_F(CompositeStatistics, SampleCountsSetTheIntervals) {
  // Up to 10 samples: no output. Then a fifth of the samples, at least 5 and at most 15.
  const std::pair<long, int> rule[] = {{11, 5},  {29, 5},  {30, 6},  {60, 12},
                                       {74, 14}, {75, 15}, {99, 15}, {100, 15}};
  for (const auto& [samples, intervals] : rule) EXPECT_EQ(histogram_intervals(samples), intervals) << samples;

  choose_variables({"CW"});
  for (int count : {10, 11, 60, 100}) {
    SCOPED_TRACE(count);
    samples("_tmp1", count);
    driver.answer_input(std::to_string(count));
    driver.expect_message("Complete.", dialogs::vbOK);
    m_histogramplots_p007();
  }
  // 10 samples gave nothing; two variables: tables on 1-2, plots on 1-2 4-5.
  EXPECT_EQ(values_of(package, "ValueNoOfExactIntervals"), (Lines{"5", "12", "15"}));
  EXPECT_EQ(values_of(package, "Variables"), (Lines{"1-2", "1-2 4-5", "1-2", "1-2 4-5", "1-2", "1-2 4-5"}));
}

}  // namespace
