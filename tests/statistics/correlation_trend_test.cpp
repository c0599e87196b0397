// Correlation matrices and trend surfaces of composites: the commands of each subset, what reaches the
// statistics package, the sample thresholds, the trend import file, and the report's name and save.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "platform/statistics.h"
#include "statistics/m_correlation_p004.h"
#include "statistics/trend_import.h"
#include "statistics_fixture.h"

namespace {

using statistics_testing::Lines;
using statistics_testing::values_of;

// Each test follows one path: samples() sets how many composites a subset holds, answers and
// expected boxes are queued on the driver, the command runs, and the test then compares the
// Datamine commands sent and the calls that the package recorder kept.
class CorrelationAndTrend : public statistics_testing::StatisticsProject {
 protected:
  // Type 8 is the one that appears as ALL1 in the commands, and reef 1 appears as A1. A test that
  // wants another subset has to clear these ticks first.
  CorrelationAndTrend() {
    tick_type(8);
    tick_reef(1);
    // The two extracts differ only in the case of their names: the correlation asks for
    // '_TCOMP.CSV' and the trend for '_tcomp.csv', so each gets its own columns.
    on_output("'_TCOMP.CSV'", "_TCOMP.CSV",
              "BHID,CW,AU,CMGT\r\nH1,1,2,200\r\nH2,1.5,4,600\r\nH3,2,1,200\r\nH4,1,8,800\r\n");
    on_output("'_tcomp.csv'", "_tcomp.csv", "BHID,X,Y,AU\r\nH1,1,1,2\r\nH2,2,5,3\r\nH3,4,2,1\r\n");
  }
  // Records calls for the whole test and is not cleared between runs, so a test that runs a
  // command several times sees the totals.
  statistics::StatisticsRecorder package;
};

TEST_F(CorrelationAndTrend, CorrelationOverWholeReefs) {
  // Four is the smallest count that still gives a matrix.
  samples("_tmp1", 4);
  driver.answer_input("corr.rtf");
  m_correlation_p004();
  EXPECT_EQ(
      commands(),
      (Lines{"copy  &IN=compALL1 &OUT=A1compALL1DOM0", "copy  &IN=A1compALL1DOM0 &OUT=_tmp1 {REEF='A1'}",
             "output  &IN=_tmp1 @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "copy  &IN=_tmp1 &OUT=_tmpo",
             "output  &IN=A1compALL1DOM0 *F1=BHID *F2=CW *F3=AU *F4=CMGT @CSV=1 @NODD=0 @ECHO=0 {REEF='A1'} "
             "{AU<9999} '_TCOMP.CSV' ''",
             "copy  &IN=A1compALL1DOM0 &OUT=_tmpo"}));
  // Numbering follows the extract's columns. BHID is variable 1 and keeps its name, so the
  // renaming starts at 2 with CW.
  EXPECT_EQ(values_of(package, "VariableName"),
            (Lines{"2|DOM0ALL1_A1_CW", "3|DOM0ALL1_A1_Au", "4|DOM0ALL1_A1_CMGT"}));
  // Each logarithm goes in after the last variable so far: LnAu after 4 becomes 5, LnCMGT after 5
  // becomes 6. The formula must spell the new name, with Au and not AU. CW gets no logarithm.
  EXPECT_EQ(values_of(package, "AddVariables"),
            (Lines{"DOM0ALL1_A1_LnAu|4|1|0|8|-9999|0.0000|=Log(DOM0ALL1_A1_Au)",
                   "DOM0ALL1_A1_LnCMGT|5|1|0|8|-9999|0.0000|=Log(DOM0ALL1_A1_CMGT)"}));
  EXPECT_EQ(values_of(package, "Statistics"), Lines{"1"});
  // Variables 2 to 4 from the extract plus the two logarithms, 5 and 6. The hole name in variable
  // 1 stays out of the analysis.
  EXPECT_EQ(values_of(package, "VariableList"), Lines{"2-6"});
  EXPECT_EQ(values_of(package, "ResultsVariables"), Lines{"2-6"});
  EXPECT_EQ(values_of(package, "RouteOutput"), (Lines{"Summary", "ScatterplotMatrix"}));
  EXPECT_EQ(values_of(package, "SaveAs"), Lines{"C:\\proj\\corr.rtf"});
  EXPECT_EQ(package.calls_of("Quit").size(), 1u);  // the package is released
}

TEST_F(CorrelationAndTrend, CorrelationNeedsMoreThanThreeSamples) {
  // The two sides of the threshold. Both runs ask for a report name, but the calls are counted
  // over both, so a total of one means that three samples are not even imported.
  for (int count : {3, 4}) {
    SCOPED_TRACE(count);
    samples("_tmp1", count);
    driver.answer_input("c" + std::to_string(count) + ".rtf");
    m_correlation_p004();
  }
  EXPECT_EQ(package.calls_of("Analysis").size(), 1u);
  EXPECT_EQ(package.calls_of("ImportTextAuto").size(), 1u);
}

TEST_F(CorrelationAndTrend, BatchCorrelationAddsAll1PerDomainIntoCorrelationRtf) {
  g_batch_flag = kTrue;
  // Clears the tick set by the fixture, so that ALL1 among the selections can only come from the
  // batch run itself.
  form().ch[8].set_value(0);
  tick_type(2);   // RC, and ALL1 added
  tick_type(12);  // BL1 is never processed
  // The list of domains read back holds the single number 3, which gives both DOM3 in the output
  // names and DOM=3 in the filters.
  on_output("A1dom_per &OUT=_tmp *KEY1=DOM", "_TMP.TXT", "3\r\n");
  samples("_tmp1", 4);
  statistics_testing::write_project_file("stats.rtf", "the last report");
  m_correlation_p004();
  // Only the selections are compared, since they show which types were processed and in what
  // order: RC first, then ALL1. A processed BL1 would show up as a further selexy.
  Lines selections;
  for (const auto& c : commands())
    if (c.rfind("selexy", 0) == 0) selections.push_back(c);
  EXPECT_EQ(selections,
            (Lines{"selexy  &IN=compRC &PERIM=A1dom_per &OUT=A1compRCDOM3 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 "
                   "{DOM=3,REEF='A1'}",
                   "selexy  &IN=compALL1 &PERIM=A1dom_per &OUT=A1compALL1DOM3 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 "
                   "{DOM=3,REEF='A1'}"}));
  EXPECT_EQ(values_of(package, "SaveAs"), Lines{"C:\\proj\\Correlation.rtf"});
  EXPECT_EQ(read("stats.rtf"), "the last report");
  // No name was queued and no box may appear: a batch run has nobody there to answer.
  EXPECT_TRUE(driver.message_texts().empty());
}

// The correlation report's name keeps the rule of every file name a person types: the project's own
// files (the database above all), a folder, a work file's name, another extension than the report's
// and a closing dot are refused with the reason and asked again; a report there already is replaced
// only after the question, whose default is No (a Return pressed out of habit keeps it). Whatever is
// typed, the project's files keep their bytes.
TEST_F(CorrelationAndTrend, CorrelationReportNameKeepsTheOutputNameRule) {
  // Without samples no matrix is made, yet the name is still asked for and the report saved, so
  // the cases below depend on the name alone.
  samples("_tmp1", 0);
  statistics_testing::write_project_file("OXV.mdb", "the project's tables");
  statistics_testing::write_project_file("Stats.rtf", "kept");
  const std::string prompt = "Enter output Filename for Statistica Results";
  const std::string wanted =
      "It must be a file name of letters, digits, underscores and dots, without a folder and not a Datamine "
      "file's \".dm\", at most 64 of them, with no extension or \".rtf\" (the file is written as one), not "
      "beginning \"_t\" as the steps' work files do. Type it again, or press Cancel.";
  // Builds the full text of a refusal. With a reason, the general rule follows it as a new
  // sentence; without one, the rule itself comes after the colon, so its first letter turns small:
  // "It must be" becomes "it must be".
  const auto refused = [&](const std::string& typed, const std::string& reason) {
    return "\"" + typed + "\" is no answer to \"" + prompt +
           "\": " + (reason.empty() ? "i" + wanted.substr(1) : reason + ". " + wanted);
  };
  const std::string overwrite = "File Stats.rtf already exists. Overwrite (Y/N)";
  const std::string unsaved = "No name was given: the correlation report was not saved.";
  struct Case {
    std::string typed;
    std::string told;      // the first box shown for it
    int said;              // its answer
    const char* saved_as;  // after the answer; nullptr: the box is then cancelled
  };
  // The order matters for Stats.rtf: it is written once, before the loop, so the No case, which
  // checks that it still reads "kept", must come before the Yes case that allows it to be
  // replaced. An empty answer is refused like a bad name and is not taken as Cancel.
  const Case cases[] = {
      {"OXV.mdb", refused("OXV.mdb", "OXV.mdb is the project's database"), dialogs::vbOK, nullptr},
      {"oxv.MDB", refused("oxv.MDB", "oxv.MDB is the project's database"), dialogs::vbOK, nullptr},
      {"oxv_project.lock",
       refused("oxv_project.lock",
               "oxv_project.lock is the project's lock, which tells another workbench who holds the project"),
       dialogs::vbOK, nullptr},
      {"reef_4.txt", refused("reef_4.txt", "reef_4.txt is the project's list of reef codes"), dialogs::vbOK,
       nullptr},
      {"dmjournal.txt",
       refused("dmjournal.txt", "dmjournal.txt is the journal of the commands sent to Datamine"),
       dialogs::vbOK, nullptr},
      {"..\\Stats.rtf", refused("..\\Stats.rtf", ""), dialogs::vbOK, nullptr},
      {"C:Stats.rtf", refused("C:Stats.rtf", ""), dialogs::vbOK, nullptr},
      {"", refused("", ""), dialogs::vbOK, nullptr},
      {"_tmp.rtf",
       refused(
           "_tmp.rtf",
           "\"_tmp.rtf\" begins \"_t\" as the steps' work files do, which Delete Temporary Files removes"),
       dialogs::vbOK, nullptr},
      {"Stats.csv",
       refused("Stats.csv",
               "\"Stats.csv\" has another extension than \".rtf\", the only one the file is written with"),
       dialogs::vbOK, nullptr},
      {"x.rtf.", refused("x.rtf.", "\"x.rtf.\" ends in a dot, which a file's name cannot end in"),
       dialogs::vbOK, nullptr},
      {"Stats.rtf", overwrite, dialogs::vbNo, nullptr},
      {"Stats.rtf", overwrite, dialogs::vbYes, "Stats.rtf"},
      {"Report", "", 0, "Report.rtf"},  // the report's extension added
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The recorder and the driver keep adding up over the cases, so the counts from before the run
    // are what this case is measured against.
    const std::size_t saves = package.calls_of("SaveAs").size();
    const std::size_t shown = driver.shown().size();
    // Queued in the order the boxes come: the typed name, the refusal or question, then for an
    // unsaved case the Cancel and the notice that nothing was saved.
    driver.answer_input(c.typed);
    if (!c.told.empty()) driver.expect_message(c.told, c.said);
    if (!c.saved_as) {
      driver.answer_input(std::nullopt);  // the box came back with the name to mend: Cancel
      driver.expect_message(unsaved);
    }
    m_correlation_p004();
    // A leftover answer would mean that the name was not asked for again after the refusal.
    EXPECT_TRUE(driver.unused_answers().empty());
    if (c.told == overwrite) {
      // The box at index shown is the input box and the one after it is the question. The
      // assertion stops the test before the index could run past the end.
      ASSERT_GT(driver.shown().size(), shown + 1);
      // The mask 0x300 keeps just the default-button bits of the box's style, so its buttons and
      // icon do not affect the comparison.
      EXPECT_EQ(driver.shown()[shown + 1].style & 0x300, dialogs::vbDefaultButton2) << "No is the default";
      if (c.said == dialogs::vbNo) {
        EXPECT_EQ(read("Stats.rtf"), "kept");
      }
    }
    EXPECT_EQ(read("OXV.mdb"), "the project's tables");
    if (c.saved_as) {
      EXPECT_EQ(values_of(package, "SaveAs").back(), std::string("C:\\proj\\") + c.saved_as);
    } else {
      EXPECT_EQ(package.calls_of("SaveAs").size(), saves);
    }
  }
}

TEST_F(CorrelationAndTrend, AReportThatCannotBeSavedIsTold) {
  // A report is saved even without samples, so the failing SaveAs is reached without any analysis.
  samples("_tmp1", 0);
  package.raise_on("SaveAs", "Disk full", 75);
  driver.answer_input("new.rtf");
  // The box must carry the name as typed and the description of the raised error, but not its
  // number 75.
  driver.expect_message("The report could not be saved as new.rtf: Disk full", dialogs::vbOK);
  m_correlation_p004();
}

class TrendImport : public helpers_testing::HelpersTest {};

TEST_F(TrendImport, ColumnsAreFoundByName) {
  // The extract holds the variables and the coordinates in another order than the list.
  statistics_testing::write_project_file("_tcomp.csv",
                                         "BHID,CW,AU,Y,X\r\nH1,1.5,2.25,2000,1000\r\nH2,.8,-1,2010.5,-3\r\n");
  // The list sets the order of the variables: AU comes before CW although the extract has them the
  // other way round. X and Y always lead, BHID is dropped and a dummy of -1 closes each row. The
  // value .8 keeps its spelling.
  write_trend_import("_tcomp.csv", "_tcomp2.csv", {"AU", "CW"});
  // X and Y printed: a blank (or the minus sign) before, a blank after.
  EXPECT_EQ(project.read_text("_tcomp2.csv"),
            "X,Y,AU,CW,dummy\r\n 1000 , 2000 ,2.25,1.5,-1\r\n-3 , 2010.5 ,-1,.8,-1\r\n");
  try {
    write_trend_import("_tcomp.csv", "_tcomp2.csv", {"AU", "CMGT"});
    // Reached only when nothing was thrown; without it the test would pass although the missing
    // field went unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const base::RuntimeError& error) {
    EXPECT_EQ(error.description(), "The field CMGT is not in _tcomp.csv");
  }
}

TEST_F(CorrelationAndTrend, TrendPerDomainForEachDomainType) {
  // Selects by domain, so the names below carry DOM4 where the other trend tests have DOM0.
  form().Option2.set_value(true);
  choose_variables({"AU"});
  samples("_tmp1", 11);
  struct Case {
    std::int16_t domain_type;
    Lines selection;
  };
  // Type 1 selects by perimeter on DOM and type 3 on COLOUR, each with the reef in its own filter.
  // Type 2 selects by wireframe: seltri has no filter here, so the colour and the reef are cut out
  // into work files beforehand.
  const Case cases[] = {
      {1,
       {"selexy  &IN=compALL1 &PERIM=A1dom_per &OUT=A1compALL1DOM4 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 "
        "{DOM=4,REEF='A1'}"}},
      {2,
       {"copy  &IN=A1dom_tr &OUT=_tmp_tr {COLOUR=4}", "copy  &IN=A1dom_pt &OUT=_tmp_pt",
        "copy  &IN=compALL1 &OUT=_tmpcomp {REEF='A1'}",
        "seltri  &IN=_tmpcomp &OUT=A1compALL1DOM4 &WIRETR=_tmp_tr &WIREPT=_tmp_pt *X=X *Y=Y *Z=Z @SELECT=3 "
        "@TOLERANC=0.001"}},
      {3,
       {"selper  &IN=compALL1 &PERIMIN=A1dom_per &OUT=A1compALL1DOM4 *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 "
        "@DPLUS=10 @DMINUS=0 @PRINT=0 {REEF='A1',COLOUR=4}"}},
  };
  // Domains are listed under DOM or COLOUR depending on the type. Both lists answer 4, so every
  // case ends in the same DOM4 names and can share the closing commands.
  on_output("*KEY1=DOM", "_TMP.TXT", "4\r\n");
  on_output("*KEY1=COLOUR", "_TMP.TXT", "4\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.domain_type);
    g_domain_type = c.domain_type;
    tick_reef(1);
    // Drops the commands of the previous domain type, so that they cannot be matched in this pass.
    driver.transcript.clear();
    driver.answer_input("t" + std::to_string(c.domain_type));
    driver.expect_message("Complete", dialogs::vbOK);
    m_trend_surface_p008();
    Lines expected = c.selection;
    for (const char* line :
         {"copy  &IN=A1compALL1DOM4 &OUT=_tmp1 {REEF='A1'}",
          "output  &IN=_tmp1 @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "copy  &IN=_tmp1 &OUT=_tmpo",
          "sortx  &IN=_tmp1 &OUT=A1compALL1DOM4 *KEY1=X *KEY2=Y @BINS=5 @ORDER=1",
          "output  &IN=A1compALL1DOM4 @CSV=1 @NODD=0 @ECHO=0 {REEF='A1'} '_tcomp.csv' ''",
          "copy  &IN=A1compALL1DOM4 &OUT = _tmpo"})
      expected.push_back(line);
    const Lines sent = commands();
    // Guards the subtraction below, which would step before the beginning of a shorter list.
    ASSERT_GE(sent.size(), expected.size());
    // Only the tail is compared; whatever was sent before the selection is left open.
    EXPECT_EQ(Lines(sent.end() - static_cast<long>(expected.size()), sent.end()), expected);
  }
  EXPECT_EQ(values_of(package, "title").back(), "Trend Surface - AU. Reef: A1 Domain: DOM4 Filetype: ALL1");
  EXPECT_EQ(values_of(package, "SaveAs").back(), "C:\\proj\\stats_trend_t3.rtf");
}

TEST_F(CorrelationAndTrend, TrendGraphsNeedMoreThanTenSamples) {
  choose_variables({"AU", "CW"});
  // Replaces the fixture's extract, which has no CW. Its columns run CW, AU while the choice is
  // AU, CW, so the names expected below show that the import follows the choice: AU is 3 and CW is
  // 4.
  on_output("'_tcomp.csv'", "_tcomp.csv", "X,Y,CW,AU\r\n1,1,1,2\r\n2,5,2,3\r\n4,2,1,1\r\n");
  for (int count : {10, 11}) {
    SCOPED_TRACE(count);
    samples("_tmp1", count);
    // Ten samples draw no trend surface: the report is not saved, so no name is asked for it.
    if (count == 10) {
      driver.expect_message(
          "Trend Surface did not finish:\nno trend surface was drawn: no estimation variable is chosen, or "
          "no "
          "ticked reef and domain holds more than 10 composites. No report was saved",
          dialogs::vbOK);
    } else {
      driver.answer_input(std::to_string(count));
      driver.expect_message("Complete", dialogs::vbOK);
    }
    m_trend_surface_p008();
  }
  // 10 samples: imported and named, no graph; 11: two graphs per variable, plane then quadratic.
  EXPECT_EQ(values_of(package, "VariableName"),
            (Lines{"3|DOM0_ALL1_A1_AU", "4|DOM0_ALL1_A1_CW", "3|DOM0_ALL1_A1_AU", "4|DOM0_ALL1_A1_CW"}));
  // X and Y are variables 1 and 2, and the third is the one charted. The lists cover both runs:
  // four routed graphs are two variables times two fits, so one of the five FitType settings leads
  // to no graph.
  EXPECT_EQ(values_of(package, "Variables"), (Lines{"1 | 2 | 3", "1 | 2 | 3", "1 | 2 | 4"}));
  EXPECT_EQ(values_of(package, "FitType"), (Lines{"0", "0", "1", "0", "1"}));
  EXPECT_EQ(values_of(package, "RouteOutput"), (Lines{"Graphs", "Graphs", "Graphs", "Graphs"}));
  EXPECT_EQ(values_of(package, "title"), (Lines{"Trend Surface - AU. Reef: A1 Domain: DOM0 Filetype: ALL1",
                                                "Trend Surface - CW. Reef: A1 Domain: DOM0 Filetype: ALL1"}));
}

TEST_F(CorrelationAndTrend, TrendStopsOnAMissingVariableAndReleasesThePackage) {
  // The fixture's _tcomp.csv holds only BHID, X, Y and AU, so the import fails on CMGT.
  choose_variables({"CMGT"});
  samples("_tmp1", 11);
  driver.expect_message(
      "The trend surfaces stopped: The field CMGT is not in the working file _tcomp.csv. No report was "
      "saved.",
      dialogs::vbOK);
  m_trend_surface_p008();
  EXPECT_EQ(logged_numbers(), std::vector<int>{315});
  EXPECT_EQ(package.calls_of("Quit").size(), 1u);

  // No reef ticked: said, and the package released too.
  forms::instance<frm_reefs>().rcb[1].set_value(0);
  driver.expect_message("No reefs were selected", dialogs::vbOK);
  m_trend_surface_p008();
  // The count includes the first run: one release after the error and one after the early stop.
  EXPECT_EQ(package.calls_of("Quit").size(), 2u);
}

}  // namespace
