// The initial reef assignment: TREEF and REEF on the samples, the short-term composites coded
// through the stand-in engine with a composite inside two reefs, and no run without a reef.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gradecontrol/reef_codes.h"
#include "reef_codes_fixture.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"

namespace {

using reef_codes_testing::ReefCodesTest;

class InitialReefAssignment : public ReefCodesTest {};

TEST_F(InitialReefAssignment, CodesTheSamplesFileByOperationCode) {
  g_domain_type = 2;
  place_files({"bhabl", "reef_tr", "reef_pt", "col", "sur", "ass", "geo"});
  recorder.write_file_on("&OUT=_tmpf1", "_tmpf1.dm", "");
  // The package leaves the samples coded: the run's outcome is read from them.
  recorder.write_outputs("bhabl", {"TREEF", "REEF"});
  tick_reefs({2});  // A, wireframe value 2
  std::string status_while_running;
  recorder.on_command("seltri", [&](const std::string&) {
    status_while_running = forms::instance<frm_message>().Label1.caption();
  });
  // Code 2 first asks which of the flag steps' fields the samples carry, and keeps those.
  std::vector<std::string> field_tests;
  for (const char* field : {"NSRFLAG", "AUFLAG", "CUFLAG", "NSR"})
    field_tests.push_back(std::string("extra  &IN=bhabl &OUT=_tmpfield @ECHO=0 'A=") + field + "' '' 'GO'");
  struct Case {
    std::int16_t op_code;
    std::vector<std::string> tests;
    std::vector<std::string> coding;
    std::vector<std::string> carried;  // flag fields the samples carry
  };
  const Case cases[] = {
      {1,
       {},
       {"extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'TREEF;A8=\"A\"' '' 'GO'",
        "selcop  &IN=_tmp1 &OUT=_tmpf1 *F1=BHID *F2=FROM *F3=TO *F4=TREEF @KEEPALL=0"},
       {}},
      {2,
       field_tests,
       {"extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'REEF;A8=\"A\"' '' 'GO'",
        "selcop  &IN=_tmp1 &OUT=_tmpf1 *F1=BHID *F2=FROM *F3=TO *F4=REEF @KEEPALL=0"},
       {}},
      // After the flag step: its NSRFLAG and the NSR stay in the rebuilt samples. (A
      // field test's output found by the next test is deleted first.)
      {2,
       {field_tests[0], "delete  &IN=_tmpfield @CONFIRM=0", field_tests[1], field_tests[2], field_tests[3]},
       {"extra  &IN=_tmp &OUT=_tmp1 @ECHO=0 'REEF;A8=\"A\"' '' 'GO'",
        "selcop  &IN=_tmp1 &OUT=_tmpf1 *F1=BHID *F2=FROM *F3=TO *F4=REEF *F5=NSRFLAG *F6=NSR "
        "@KEEPALL=0"},
       {"NSRFLAG", "NSR"}}};
  recorder.on_command("delete  &IN=_tmpfield",
                      [](const std::string&) { std::filesystem::remove(base::resolve("_tmpfield.dm")); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op_code);
    for (const std::string& field : c.carried)
      recorder.write_file_on("'A=" + field + "'", "_tmpfield.dm", "");
    std::filesystem::remove(base::resolve("_tmpf1.dm"));
    recorder.clear();
    g_op_code = c.op_code;
    m_qy_initial_flag_p038();
    std::vector<std::string> expected = c.tests;
    for (const char* line : {"copy  &IN=reef_tr &OUT=_tmp_tr {WFVALUE=2}",
                             "seltri  &IN=bhabl &OUT=_tmp &WIRETR=_tmp_tr &WIREPT=reef_pt *X=X *Y=Y "
                             "*Z=Z @SELECT=3 @TOLERANC=0.0001"})
      expected.push_back(line);
    expected.insert(expected.end(), c.coding.begin(), c.coding.end());
    for (const std::string& line : std::vector<std::string>{
             "copy  &IN=_tmpf1 &OUT=_tmpf",
             "sortx  &IN=_tmpf &OUT=_tmpfb *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1",
             "copy  &IN=_tmpfb &OUT=_tmpfs {FROM>-0.1}",
             "holes3d   &COLLAR=col &SURVEY=sur &SAMPLE1=ass &SAMPLE2=_tmpfs &SAMPLE3=geo &OUT=_tmp1 "
             "&HOLESMRY=bhsum "
             "&ERRORS=bherror *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM "
             "*TO=TO "
             "@ENDPOINT=1 @PRINT=0 @ECHO=0",
             "delete  &IN=_tmpfield @CONFIRM=0",
             // The recorder writes no _tmpfield: the rebuilt samples have no ASS_USE and are all kept.
             "extra  &IN=_tmp1 &OUT=_tmpfield @ECHO=0 'A=ASS_USE' '' 'GO'", "copy  &IN=_tmp1 &OUT=bhabl"})
      expected.push_back(line);
    // The delete comes only when the last field test left its output.
    if (c.carried.empty() || c.carried.back() != "NSR")
      expected.erase(std::find(expected.begin(), expected.end(), "delete  &IN=_tmpfield @CONFIRM=0"));
    EXPECT_EQ(recorder.commands(), expected);
    EXPECT_EQ(status_while_running, "Initial assiging of REEF");
    EXPECT_FALSE(forms::instance<frm_message>().loaded());
    EXPECT_EQ(g_current_reef, "A");
  }
}

// Short-term composites (operation code 62) under stacked perimeters at Z 100: OX covers X 0 to 10,
// A covers X 5 to 15. C1 (X 7) lies in both, C2 (X 2) in OX only, C3 (X 12) in A only; C2's first
// composite starts at -0.5 m. Reefs ticked OX then A: C1's two composites are in both joined files
// and are kept once, as OX; C2's composite at -0.5 is dropped; the old REEF "ZZ" is replaced.
TEST_F(InitialReefAssignment, ShortTermCompositesAreCodedOnceForTheFirstReef) {
  run_through_engine();
  g_domain_type = 3;
  g_op_code = 62;
  tick_reefs({1, 2});
  std::vector<std::vector<std::string>> perimeters;
  int pvalue = 0;
  for (const auto& [x0, reef] : {std::pair{0, "OX"}, std::pair{5, "A"}}) {
    ++pvalue;
    int point = 0;
    for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{10, 0}, std::pair{10, 10}, std::pair{0, 10}})
      perimeters.push_back({std::to_string(pvalue), std::to_string(++point), std::to_string(x0 + dx),
                            std::to_string(dy), "100", reef});
  }
  project.write_table("reef_per", {"PVALUE", "PTN", "XP", "YP", "ZP", "REEF:A8"}, perimeters);
  project.write_table("compbl1", {"BHID:A8", "FROM", "TO", "X", "Y", "Z", "REEF:A8", "AU"},
                      {{"C1", "0", "1", "7", "5", "109.5", "ZZ", "1.5"},
                       {"C1", "1", "2", "7", "5", "108.5", "ZZ", "2.5"},
                       {"C2", "-0.5", "0.5", "2", "5", "110", "ZZ", "0.5"},
                       {"C2", "0.5", "1.5", "2", "5", "109", "ZZ", "0.7"},
                       {"C3", "0", "1", "12", "5", "109.5", "ZZ", "3"}});
  driver.expect_message(
      "2 samples lie in more than one of the ticked reefs: each is coded for the first of them in the list.");
  m_qy_initial_flag_p038();
  EXPECT_EQ(project.column("st_compbl1", "BHID"), (std::vector<std::string>{"C1", "C1", "C2", "C3"}));
  EXPECT_EQ(project.column("st_compbl1", "FROM"), (std::vector<std::string>{"0", "1", "0.5", "0"}));
  EXPECT_EQ(project.column("st_compbl1", "REEF"), (std::vector<std::string>{"OX", "OX", "OX", "A"}));
  EXPECT_EQ(project.column("st_compbl1", "AU"), (std::vector<std::string>{"1.5", "2.5", "0.7", "3"}));
  const auto commands = recorder.commands();
  EXPECT_EQ(commands.front(), "extra  &IN=compbl1 &OUT=_tmp1 @ECHO=0 'ERASE (REEF)' '' 'GO'");
  EXPECT_EQ(commands.back(), "copy  &IN=_tmpfs &OUT=st_compbl1 {FROM>-0.1}");
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
  EXPECT_EQ(g_step_done, kTrue);
}

// Reached without the reef form on the screen (site profile 6's Data Compilation), the step shows it
// with its message, so that the reefs can be ticked where the message says to.
TEST_F(InitialReefAssignment, NoReefTickedRunsNothingAndShowsWhereToTickThem) {
  place_files({"_tmpf1", "bhabl", "reef_per", "col", "sur", "ass", "geo"});  // an earlier run's file
  g_domain_type = 3;
  g_op_code = 2;
  forms::instance<frm_reefs>().hide();
  driver.expect_message("No reef selected");
  m_qy_initial_flag_p038();
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_TRUE(forms::instance<frm_reefs>().visible());
}

}  // namespace
