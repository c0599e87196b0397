// The NSR calculation: the macro rewritten from the template, the commands for samples and models,
// the log entry with its error summary, and the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/drives.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/recorder.h"
#include "platform/datamine/table.h"
#include "shared/person_words.h"
#include "shared/procedure_failure.h"
#include "sitesuite/menu_import/m_nsr_p075.h"
#include "suite_fixture.h"
#include "support/numeric_table.h"

namespace {

std::vector<std::string> numbered_lines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

TEST(NsrMacro, ReplacesTheTenLinesOfTheTemplate) {
  const auto lines = nsr_macro_lines(numbered_lines(27), "bhabl", 27.550f, 19.774f);
  ASSERT_EQ(lines.size(), 27u);
  const std::vector<std::pair<int, std::string>> expected{{1, "L1"},
                                                          {2, "# Macro Name: NSR"},
                                                          {15, "L15"},
                                                          {16, "!let  $infile# = 'bhabl'"},
                                                          {17, "!let  $outfile# = 'bhabl'"},
                                                          {18, "L18"},
                                                          {19, "!let  $cudollar# =27.55"},
                                                          {20, "!let  $audollar# =19.774"},
                                                          {21, "L21"},
                                                          {22, "!let $supcod# = SS"},
                                                          {23, "!let $hypcod# = HY"},
                                                          {24, "!let $mixcod# = MX"},
                                                          {25, "!let $ccbcod# = CB"},
                                                          {26, "!let $oxcod#  = OX"},
                                                          {27, "L27"}};
  for (const auto& [number, text] : expected) EXPECT_EQ(lines[number - 1], text) << "line " << number;
}

TEST(NsrMacro, AShortTemplateHasFewerReplacementsAndNothingAppended) {
  const auto lines = nsr_macro_lines(numbered_lines(20), "_tdil", 1.5f, 2.0f);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[15], "!let  $infile# = '_tdil'");
  EXPECT_EQ(lines[18], "!let  $cudollar# =1.5");
  EXPECT_EQ(lines[19], "!let  $audollar# =2");
}

const std::string kRule(100, '_');
constexpr const char* kNoErrors = "5,5,0,0,0,0\r\n5,5,0,0,0,0\r\n5,5,0,0,0,0\r\n";

class Nsr : public site_testing::SuiteTest {
 protected:
  Nsr() {
    std::string macro;
    for (const auto& line : numbered_lines(26)) macro += line + "\r\n";
    drives.write("C:\\Program Files\\OXV\\nsr_macro.mac", macro);
  }
  void canned_statistics(const std::string& content) {
    recorder.write_file_on("'_tmpstats1.csv'", "_tmpstats1.csv", content);
  }
  std::vector<std::string> log() { return testing_support::file_lines(drives, "C:\\proj\\log_nsr.txt"); }
  // What the macro leaves in the file it works on: one record whose NSR is `nsr` (absent: a record
  // without the grades of a known zone).
  static void worked(const std::string& name, double nsr) {
    testing_support::write_numeric_table(name, {"XC", "NSR"}, {{5, nsr}});
  }
  // The samples worked with the NSR values given; the copy to BHABL_NSR writes it.
  void samples_worked(double nsr = 31.2) {
    worked("bhabl", nsr);
    recorder.write_outputs("bhabl_nsr", {"NSR"});
  }
  // The copy of `model` worked with the NSR values given; the copy back writes the model.
  void model_worked(const std::string& model, double nsr = 31.2) {
    recorder.on_command("&OUT=_tdil", [nsr](const std::string&) { worked("_tdil", nsr); });
    recorder.write_outputs(model, {"NSR"});
  }

  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
};

// The head and macro part of a log entry for the template L1..L26.
std::vector<std::string> entry_head(const std::string& about, const std::string& work_file) {
  std::vector<std::string> lines{kRule, "03-14-2026", kRule,
                                 "NSR_MACRO.MAC is used to cal the NSR value for " + about, kRule};
  const auto macro = nsr_macro_lines(numbered_lines(26), work_file, 27.55f, 19.774f);
  for (std::size_t i = 0; i < macro.size(); ++i)
    if (i != 1) lines.push_back(macro[i]);
  lines.push_back(kRule);
  lines.push_back("");
  lines.push_back(kRule);
  return lines;
}

std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const std::vector<std::string> kNoErrorsTail{
    "There were no errors flaged for Cu and Au recovery values greater than 100.",
    "Recovery and NSR values less than 0 were set to zero.", kRule};

TEST_F(Nsr, SamplesRunTheMacroOnBhablAndLogTheNoErrorsBranch) {
  canned_statistics(kNoErrors);
  samples_worked();
  g_op_code = 1;
  driver.expect_message("Completed NSR Cal");
  m_nsr_p075();
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{
                "xrun 'nsr.mac';'NSR'", "copy  &IN=BHABL &OUT=BHABL_NSR",
                "stats  &IN=bhabl &OUT=_tmpnsr *F1=ERRFLAG *F2=ERRCU *F3=ERRAU",
                "output  &IN=_tmpnsr *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM *F4=MAXIMUM *F5=MEAN "
                "*F6=VARIANCE @CSV=1 @NODD=1 @ECHO=0 '_tmpstats1.csv'"}));
  EXPECT_EQ(log(), with(entry_head("BHABL.DM file", "bhabl"), kNoErrorsTail));
  const auto macro = testing_support::file_lines(drives, "C:\\proj\\nsr.mac");
  ASSERT_EQ(macro.size(), 26u);
  EXPECT_EQ(macro[1], "# Macro Name: NSR");
  EXPECT_EQ(g_step_done, -1);
}

TEST_F(Nsr, ModelsAreCopiedWorkedAndCopiedBackAndTwoRunsMakeTwoEntries) {
  canned_statistics(kNoErrors);
  model_worked("st_combined");
  g_op_code = 2;
  g_current_file = "st_combined";
  for (int run = 0; run < 2; ++run) {
    driver.expect_message("Completed NSR Cal");
    m_nsr_p075();
  }
  const std::vector<std::string> one_run{"copy  &IN=st_combined &OUT=_tdil", "xrun 'nsr.mac';'NSR'",
                                         "copy  &IN=_tdil &OUT=st_combined",
                                         "stats  &IN=_tdil &OUT=_tmpnsr *F1=ERRFLAG *F2=ERRCU *F3=ERRAU",
                                         "output  &IN=_tmpnsr *F1=NRECORDS *F2=NSAMPLES *F3=MINIMUM "
                                         "*F4=MAXIMUM *F5=MEAN *F6=VARIANCE @CSV=1 @NODD=1 "
                                         "@ECHO=0 '_tmpstats1.csv'"};
  EXPECT_EQ(recorder.commands(), with(one_run, one_run));
  // The log names the model the run worked on.
  const auto entry = with(entry_head("st_combined.dm file", "_tdil"), kNoErrorsTail);
  EXPECT_EQ(log(), with(entry, entry));
}

TEST_F(Nsr, FlaggedErrorsAreSummarisedFieldByField) {
  canned_statistics("40,40,0,100,0.1,0.2\r\n40,40,0,1,0.05,0.1\r\n40,40,0,2,0.25,0.3\r\n");
  samples_worked();
  g_op_code = 1;
  driver.expect_message("Completed NSR Cal");
  m_nsr_p075();
  const std::vector<std::string> tail{
      "The following is statistics for a field ERRFLAG, ERRCU and ERRAU.",
      "ERRFLAG=10 CUREC<0;  ERRFLAG=20 AUREC<0; ERRFLAG=100 CUREC>100; ERRFLAG=200 AUREC>100",
      "If the mean is greater than zero then there were CUREC or AUREC values greater than 100%",
      "Check fields CUERR and AUERR for specific values.",
      "Values greater than 100 were set to 99",
      "Recovery and NSR values less than zero were set to zero",
      "",
      "ERRFLAG Stats",
      "Number of records:  40 ",
      "Number of samples:  40 ",
      "Minimum:  0 ",
      "Maximum:  100 ",
      "Average:  .1 ",
      "",
      "ERRCU Stats",
      "Number of records:  40 ",
      "Number of samples:  40 ",
      "Minimum:  0 ",
      "Maximum:  1 ",
      "Average:  .05 ",
      "",
      "ERRAU Stats",
      "Number of records:  40 ",
      "Number of samples:  40 ",
      "Minimum:  0 ",
      "Maximum:  2 ",
      "Average:  .25 ",
      ""};
  EXPECT_EQ(log(), with(entry_head("BHABL.DM file", "bhabl"), tail));
}

// Samples or a model without the grades an NSR value is worked from: the run is not told finished, the
// result is not replaced by a file without NSR values, and the box (or, in a chain, the reason the
// chain gives) says why and which step makes the file.
TEST_F(Nsr, AFileWithoutGradesGivesNoNsrValuesAndIsNotTakenForAResult) {
  struct Case {
    const char* name;
    int op_code;
    const char* model;
    const char* result_copy;  // the command that would have put the worked file under the result's name
    const char* cause;
  };
  const Case cases[] = {
      {"samples", 1, "", "&OUT=BHABL_NSR",
       "bhabl was left as it was: none of its records carries the CUTOT and AUTOT grades of a known zone "
       "(LITH) "
       "that an NSR value is worked out from. Grade Control Process, step 1) Create Desurveyed BHABL file "
       "makes "
       "it."},
      {"the short-term model", 2, "st_combined", "&OUT=st_combined",
       "st_combined was left as it was: none of its records carries the CUTOT and AUTOT grades of a known "
       "zone "
       "(LITH) that an NSR value is worked out from. Short Term Model Options, step 9) Combine ST and Res "
       "models makes it."},
  };
  for (const Case& c : cases)
    for (const bool chain : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (chain ? " in a chain" : ""));
      recorder.clear();
      driver.take_failures();
      canned_statistics(kNoErrors);
      if (c.op_code == 1)
        samples_worked(platform::dm::kAbsent);
      else
        model_worked(c.model, platform::dm::kAbsent);
      g_op_code = c.op_code;
      g_current_file = c.model;
      g_batch_flag = chain ? -1 : 0;
      clear_last_failure_reason();
      const std::size_t shown = driver.message_texts().size();
      if (!chain) driver.answer(dialogs::vbOK);
      m_nsr_p075();
      EXPECT_EQ(g_step_done, 0);
      for (const std::string& command : recorder.commands())
        EXPECT_EQ(command.find(c.result_copy), std::string::npos) << command;
      const auto& texts = driver.message_texts();
      if (chain) {
        EXPECT_EQ(texts.size(), shown);
        EXPECT_EQ(last_failure_reason(), c.cause);
      } else {
        ASSERT_EQ(texts.size(), shown + 1);
        EXPECT_EQ(texts.back(), std::string("The NSR calculation did not finish:\n") + c.cause);
      }
      EXPECT_TRUE(error_log->entries().empty());
    }
}

TEST_F(Nsr, MissingStatisticsEndTheRunThroughItsHandler) {
  g_op_code = 1;
  driver.answer(dialogs::vbOK);
  m_nsr_p075();
  EXPECT_EQ(g_step_done, 0);
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 295);
  EXPECT_EQ(error_log->entries()[0].context, "Problem running nsr.mac in Datamine");
  // The box says why: the error the log holds, in the person's words (a working file named as one).
  EXPECT_EQ(driver.message_texts().at(0),
            "The NSR calculation did not finish: " + in_person_words(error_log->entries()[0].description) +
                ". log_nsr.txt holds the run up to the failure.");
  const std::string told = driver.message_texts().at(0);
  EXPECT_EQ(told.find("_tmp"), told.find("the working file _tmp") + std::string("the working file ").size())
      << told;
  for (int channel = 1; channel <= 5; ++channel) EXPECT_FALSE(base::channel_open(channel)) << channel;
}

TEST_F(Nsr, AChainRunFailsWithoutAMessage) {
  g_op_code = 1;
  g_batch_flag = -1;
  m_nsr_p075();
  EXPECT_EQ(g_step_done, 0);
  EXPECT_TRUE(driver.message_texts().empty());
}

TEST_F(Nsr, AModelThatCouldNotBeCopiedIsNotWorkedOn) {
  drives.write("C:\\proj\\_tdil.dm", "stale");
  g_op_code = 2;
  g_current_file = "gc_combined";
  driver.answer(dialogs::vbOK);
  m_nsr_p075();
  EXPECT_EQ(recorder.commands(), std::vector<std::string>{"copy  &IN=gc_combined &OUT=_tdil"});
  EXPECT_EQ(g_step_done, 0);
  EXPECT_FALSE(std::filesystem::exists(base::resolve("C:\\proj\\_tdil.dm")))
      << "the stale copy was removed first";
}

TEST_F(Nsr, GradeModelButtonAsksForTheModelAndACancelRunsNothing) {
  suite().show();
  g_current_file = "log_import.txt";
  driver.answer_open_file(std::nullopt);
  driver.click(suite().Command8);
  EXPECT_TRUE(recorder.commands().empty());

  canned_statistics(kNoErrors);
  model_worked("gcbm_month10");
  driver.answer_open_file("C:\\proj\\gcbm_month10.dm");
  driver.expect_message("Completed NSR Cal");
  driver.click(suite().Command8);
  ASSERT_FALSE(recorder.commands().empty());
  EXPECT_EQ(recorder.commands()[0], "copy  &IN=gcbm_month10 &OUT=_tdil");
  EXPECT_EQ(g_op_code, 2);
}

}  // namespace
