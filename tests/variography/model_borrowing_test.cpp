// Borrowing and restoring variogram models through the recorder: the exact command texts.
#include "variography/model_borrowing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/channels.h"
#include "panel_fixture.h"
#include "shared/frm_reefs.h"

namespace {

using Commands = std::vector<std::string>;

class ModelBorrowing : public variography_test::ModelProjectTest {
 protected:
  void SetUp() override {
    ModelProjectTest::SetUp();
    select_reef_and_variable();
  }
};

TEST_F(ModelBorrowing, DomainTwoDipDomainOneBorrowsTheModelOfEleven) {
  recorder.write_file_on("count  &IN=A1dom_per", "_TMP.TXT", "1\r\n2\r\n");
  recorder.write_file_on("count  &IN=A1dipdom_per", "_TMP.TXT", "1\r\n");
  recorder.write_file_on("*F1=VREFNUM  @CSV=1", "_tvpar.csv", "11\r\n21\r\n");
  drives.write("c:\\proj\\vparA1_AU_ALL1.dm", "x");
  recorder.write_outputs("_AU_ALL1", {"VREFNUM"});  // the model and variogram, as the package leaves them
  driver.answer_input("N");
  driver.answer_input("Y");
  driver.answer_input("11");
  driver.expect_message("Complete\n\nAnswered No: reef A1, AU, domain 1, dip domain 1");
  m_scalevar_p090();
  const Commands expected{
      "unload-all-data",
      "del  &IN=_tmp",
      "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
      "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
      "del  &IN=_tmp",
      "count  &IN=A1dipdom_per &OUT=_tmp *KEY1=COLOUR",
      "output  &IN=_tmp *F1=COLOUR @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
      "copy  &IN=vparA1_AU_ALL1 &OUT=vparA1_AU_ALL1_orig",
      "output  &IN=vparA1_AU_ALL1 *F1=VREFNUM  @CSV=1 @NODD=1 @ECHO=0 '_tvpar.csv'",
      "extra  &IN=vparA1_AU_ALL1 &OUT=_vtmp @ECHO=0 'IF (VREFNUM==21)' 'VREFNUM=219' 'END' '' 'GO'",
      "extra  &IN=_vtmp &OUT=_tmp @ECHO=0 'IF (VREFNUM==11)' 'VREFNUM=21' 'END' '' 'GO'",
      "copy  &IN=_tmp &OUT=_tmp2 {VREFNUM=21}",
      "append  &IN1=_tmp2 &IN2=_vtmp &OUT=_tmp1 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
      "copy  &IN=_tmp1 &OUT=vparA1_AU_ALL1",
      "copy  &IN=vA1d11_AU_ALL1 &OUT=vA1d21_AU_ALL1",
  };
  EXPECT_EQ(recorder.commands(), expected);
  ASSERT_EQ(driver.shown().size(), 4u);
  EXPECT_EQ(driver.shown()[1].text, "Reef A1 domain 2 dip domain  1");
  EXPECT_EQ(driver.shown()[2].text, "Reef :A1 domain 2 dip domain  1  Set equal to refnum=");
  EXPECT_EQ(g_step_done, kTrue);
}

// Domain 1's pair answered Y, its refnum cancelled: the pair keeps its own model, and the closing words
// name it beside "Complete" (domain 2 borrowed 11's), as for a pair answered N.
TEST_F(ModelBorrowing, ACancelledRefnumIsNamedWithTheClosingWords) {
  recorder.write_file_on("count  &IN=A1dom_per", "_TMP.TXT", "1\r\n2\r\n");
  recorder.write_file_on("count  &IN=A1dipdom_per", "_TMP.TXT", "1\r\n");
  recorder.write_file_on("*F1=VREFNUM  @CSV=1", "_tvpar.csv", "11\r\n21\r\n");
  drives.write("c:\\proj\\vparA1_AU_ALL1.dm", "x");
  recorder.write_outputs("_AU_ALL1", {"VREFNUM"});
  driver.answer_input("Y");
  driver.answer_input(std::nullopt);
  driver.answer_input("Y");
  driver.answer_input("11");
  driver.expect_message("Complete\n\nAnswered No: reef A1, AU, domain 1, dip domain 1 (no refnum given)");
  m_scalevar_p090();
  const auto& sent = recorder.commands();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "copy  &IN=vA1d11_AU_ALL1 &OUT=vA1d21_AU_ALL1"), 1);
  EXPECT_EQ(
      std::count_if(sent.begin(), sent.end(),
                    [](const std::string& c) { return c.find("&OUT=vA1d11_AU_ALL1") != std::string::npos; }),
      0);
}

// A borrowing that borrowed nothing, or whose files the package did not write, is not "Complete" and
// leaves the model as it was.
TEST_F(ModelBorrowing, ARunThatBorrowedNothingOrWroteNothingDoesNotPassForComplete) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;  // the pair of domain 1, then the number to borrow
    const char* refusal;               // told before the outcome, or nullptr
    bool package_writes;
    std::string told;  // the outcome's box, or its beginning
  };
  const Case cases[] = {
      // Listed first: from the next row on, the package writes the files it is given.
      {"the package wrote nothing",
       {"Y", "21"},
       nullptr,
       false,
       "Borrowing of variogram models did not finish:\nvparA1_AU_ALL1 was not written by this run (the one "
       "in "
       "the project is older)\nvA1d11_AU_ALL1 was not written\nvparA1_AU_ALL1: the earlier one is kept"},
      {"every pair passed over",
       {"N"},
       nullptr,
       true,
       "Borrowing of variogram models did not finish:\nnothing was made (answered No: reef A1, AU, domain 1, "
       "dip domain 1)"},
      // A wrong number is asked again (here cancelled), never the end of the pair by itself.
      {"a number not in the model",
       {"Y", "5"},
       "\"5\" is no answer to \"Reef :A1 domain 1 dip domain  1  Set equal to refnum=\": Refnum 5 not in "
       "variogram "
       "model. It must be the reference number of another record of vparA1_AU_ALL1 (21). Type it again, or "
       "press Cancel.",
       true,
       "Borrowing of variogram models did not finish:\nnothing was made (answered No: reef A1, AU, domain 1, "
       "dip domain 1 (no refnum given))"},
  };
  recorder.write_file_on("count  &IN=A1dom_per", "_TMP.TXT", "1\r\n");
  recorder.write_file_on("count  &IN=A1dipdom_per", "_TMP.TXT", "1\r\n");
  recorder.write_file_on("*F1=VREFNUM  @CSV=1", "_tvpar.csv", "11\r\n21\r\n");
  bool writing = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.package_writes && !writing) recorder.write_outputs("_AU_ALL1", {"VREFNUM"});
    writing = c.package_writes;
    drives.write("c:\\proj\\vparA1_AU_ALL1.dm", "x");
    const auto model = base::resolve("c:\\proj\\vparA1_AU_ALL1.dm");
    std::filesystem::last_write_time(model,
                                     std::filesystem::last_write_time(model) - std::chrono::minutes(1));
    g_step_done = kTrue;
    select_reef_and_variable();  // the step's end closes the windows they were chosen on
    for (const std::string& answer : c.answers) driver.answer_input(answer);
    if (c.refusal) {
      driver.expect_message(c.refusal);
      driver.answer_input(std::nullopt);
    }
    driver.answer(dialogs::vbOK);
    m_scalevar_p090();
    ASSERT_FALSE(driver.shown().empty());
    EXPECT_EQ(driver.shown().back().text, c.told);
    EXPECT_EQ(g_step_done, kFalse);
    EXPECT_EQ(drives.read("c:\\proj\\vparA1_AU_ALL1.dm"), "x");
    EXPECT_FALSE(base::file_exists("c:\\proj\\vA1d11_AU_ALL1.dm"));
  }
}

// The package refuses a copy of the borrowing: the stop box says why, in the person's words: a project
// file with the step that makes it, and a working file as one, by its name.
TEST_F(ModelBorrowing, ARefusedCopyStopsTheRunAndTheBoxSaysWhy) {
  struct Case {
    const char* refused;  // the command the package refuses
    const char* refusal;
    const char* why;  // as the box tells it, before what became of the earlier model
  };
  const Case cases[] = {
      {"copy  &IN=vA1d11_AU_ALL1", "Datamine command copy failed: file vA1d11_AU_ALL1 does not exist",
       "vA1d11_AU_ALL1 is missing. Variography makes it."},
      {"copy  &IN=_tmp1", "Datamine command copy failed: file _tmp1 does not exist",
       "the working file _tmp1 was not written before"},
  };
  recorder.write_file_on("count  &IN=A1dom_per", "_TMP.TXT", "1\r\n2\r\n");
  recorder.write_file_on("count  &IN=A1dipdom_per", "_TMP.TXT", "1\r\n");
  recorder.write_file_on("*F1=VREFNUM  @CSV=1", "_tvpar.csv", "11\r\n21\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    recorder.raise_on(c.refused, c.refusal);
    drives.write("c:\\proj\\vparA1_AU_ALL1.dm", "x");
    select_reef_and_variable();
    driver.answer_input("N");
    driver.answer_input("Y");
    driver.answer_input("11");
    // The earlier vparA1_AU_ALL1 the run was replacing is put back, and the box says so after the reason.
    driver.expect_message(
        std::string("The borrowing of variogram models stopped with an error at reef A1, "
                    "variable AU, domain 2, dip domain 1: ") +
        c.why + "; vparA1_AU_ALL1: the earlier one is kept. The error is recorded in the error log.");
    g_step_done = kTrue;
    m_scalevar_p090();
    EXPECT_EQ(g_step_done, kFalse);
    // A working file is told as one.
    const std::string told = driver.shown().back().text;
    const std::size_t named = told.find("_tmp");
    EXPECT_TRUE(named == std::string::npos || told.rfind("the working file ", named) == named - 17) << told;
  }
}

TEST_F(ModelBorrowing, WithoutAModelFileTheRunEndsWithTheMessage) {
  driver.expect_message("No current variogram model exists. Copy any other model file and edit manually");
  m_scalevar_p090();
  for (const auto& command : recorder.commands()) EXPECT_EQ(command.rfind("copy", 0), std::string::npos);
  EXPECT_FALSE(base::channel_open(1));  // the log is closed
  EXPECT_EQ(g_step_done, kFalse);
}

TEST_F(ModelBorrowing, RestoringSaysWhichReefHasNoBackupAndRestoresTheOthers) {
  forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
  drives.write("c:\\proj\\vparA1_AU_ALL1_orig.dm", "x");
  driver.expect_message("A backup file does not exist for vparB_AU_ALL1");
  m_restore_var_p089();
  EXPECT_EQ(recorder.commands(),
            (Commands{"unload-all-data", "copy  &IN=vparA1_AU_ALL1_orig &OUT=vparA1_AU_ALL1"}));
  EXPECT_EQ(g_step_done, kTrue);
}

}  // namespace
