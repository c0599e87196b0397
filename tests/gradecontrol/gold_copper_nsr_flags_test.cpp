// The gold, copper and NSR flags on the blast-hole samples: each flag against its cut-off of the
// suite form, through the stand-in engine, and what the step refuses to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gradecontrol/reef_codes.h"
#include "reef_codes_fixture.h"

namespace {

using reef_codes_testing::ReefCodesTest;

constexpr const char* kFlagCommand =
    "extra  &IN=bhabl &OUT=_tmp @ECHO=0 'AUFLAG=0' 'CUFLAG=0' 'NSRFLAG=0' 'IF (AUTOT>=.3)' 'AUFLAG=1' 'END' "
    "'IF (CUTOT>=.3)' 'CUFLAG=1' 'END' 'IF (NSR>=3)' 'NSRFLAG=1' 'END' '' 'GO'";

class GoldCopperNsrFlags : public ReefCodesTest {
 protected:
  void write_samples() const {
    // B1: AUTOT 0.29 < 0.3, CUTOT 0.31 >= 0.3, NSR 3 >= 3        -> 0 1 1 (its old AUFLAG 1 is reset)
    // B2: every grade exactly at its cut-off (0.3, 0.3, 3)        -> 1 1 1
    // B3: AUTOT 1.2, CUTOT 0, NSR 2.99 just below 3               -> 1 0 0
    project.write_table("bhabl", {"BHID:A8", "FROM", "TO", "AUTOT", "CUTOT", "NSR", "AUFLAG"},
                        {{"B1", "0", "1", "0.29", "0.31", "3", "1"},
                         {"B2", "1", "2", "0.3", "0.3", "3", "0"},
                         {"B3", "2", "3", "1.2", "0", "2.99", "0"}});
  }
};

TEST_F(GoldCopperNsrFlags, FlagsEverySampleAgainstTheSuiteFormsCutoffs) {
  run_through_engine();
  write_samples();
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));  // a second run gives the same flags
    recorder.clear();
    g_step_done = kFalse;
    m_qy_flag_gc_p036();
    // The scratch _tmp the first run left is gone as the second begins: no run finds one to delete,
    // and only its own output counts.
    EXPECT_EQ(recorder.commands(),
              (std::vector<std::string>{"unload-all-data", kFlagCommand, "copy  &IN=_tmp &OUT=bhabl"}));
    EXPECT_EQ(project.column("bhabl", "AUFLAG"), (std::vector<std::string>{"0", "1", "1"}));
    EXPECT_EQ(project.column("bhabl", "CUFLAG"), (std::vector<std::string>{"1", "1", "0"}));
    EXPECT_EQ(project.column("bhabl", "NSRFLAG"), (std::vector<std::string>{"1", "1", "0"}));
    EXPECT_EQ(g_step_done, kTrue);
  }
}

TEST_F(GoldCopperNsrFlags, CutoffsAreWrittenInTheCommandsNumberForm) {
  struct Case {
    const char* au;
    const char* cu;
    const char* nsr;
    const char* tests;
  };
  for (const Case& c : {Case{"0.25", " 1.5 ", "12",
                             "'IF (AUTOT>=.25)' 'AUFLAG=1' 'END' 'IF (CUTOT>=1.5)' "
                             "'CUFLAG=1' 'END' 'IF (NSR>=12)'"},
                        // A cut-off lies above 0 and at most 1000, as its box's rule has it.
                        Case{"0.123456789", "0.05", "1000",
                             "'IF (AUTOT>=.1234568)' 'AUFLAG=1' 'END' 'IF (CUTOT>=.05)' "
                             "'CUFLAG=1' 'END' 'IF (NSR>=1000)'"}}) {
    SCOPED_TRACE(c.au);
    place_files({"bhabl"});
    recorder.clear();
    recorder.write_file_on("&OUT=_tmp ", "_tmp.dm", "");
    g_batch_flag = kTrue;  // run by the chain: the outcome (no flags written) goes to the chain
    suite().Text1.set_text(c.au);
    suite().Text3.set_text(c.cu);
    suite().Text11.set_text(c.nsr);
    m_qy_flag_gc_p036();
    const auto commands = recorder.commands();
    const auto flags = std::find_if(commands.begin(), commands.end(), [](const std::string& command) {
      return command.starts_with("extra  &IN=bhabl &OUT=_tmp @ECHO=0 'AUFLAG=0'");
    });
    ASSERT_NE(flags, commands.end());
    EXPECT_NE(flags->find(c.tests), std::string::npos) << *flags;
  }
  g_batch_flag = kFalse;
}

TEST_F(GoldCopperNsrFlags, RefusesWithAMessageAndLeavesBhablAsItWas) {
  run_through_engine();
  // A box that is not a number: nothing is sent.
  write_samples();
  suite().Text3.set_text("abc");
  driver.expect_message(
      "The box \"Cut-Off Grade For CUTOT\" of the Vantor Main Menu System form must hold a number above 0 "
      "and "
      "at most 1000 (it holds \"abc\"). The samples were not flagged.");
  g_step_done = kTrue;
  m_qy_flag_gc_p036();
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(g_step_done, kFalse);
  suite().Text3.set_text("0.3");

  // Samples without NSR (the NSR step has not run): the flags are not written over bhabl.
  project.write_table("bhabl", {"BHID:A8", "FROM", "TO", "AUTOT", "CUTOT"}, {{"B1", "0", "1", "0.5", "0.5"}});
  driver.expect_message(
      "Grade Control Process, step 6) Create Grade Envelope Flag for BHABL did not finish:\nThe gold, copper "
      "and "
      "NSR flags were not added: bhabl has no field NSR (calculate the NSR value first). bhabl is left as it "
      "was.");
  g_step_done = kTrue;
  m_qy_flag_gc_p036();
  EXPECT_EQ(project.column("bhabl", "AUFLAG"), (std::vector<std::string>{"<no field AUFLAG>"}));
  EXPECT_EQ(g_step_done, kFalse);

  // No samples file at all.
  std::filesystem::remove(base::resolve("C:\\proj\\bhabl.dm"));
  recorder.clear();
  driver.expect_message(
      "Grade Control Process, step 6) Create Grade Envelope Flag for BHABL did not finish:\nThe gold, copper "
      "and "
      "NSR flags were not added: bhabl.dm is missing. Grade Control Process, step 1) Create Desurveyed BHABL "
      "file makes it. bhabl is left as it was.");
  m_qy_flag_gc_p036();
  EXPECT_EQ(recorder.commands(), (std::vector<std::string>{"unload-all-data"}));
  EXPECT_EQ(g_step_done, kFalse);
}

}  // namespace
