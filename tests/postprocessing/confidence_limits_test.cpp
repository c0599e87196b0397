// The confidence limits of the kriged blocks: the commands sent per domain type and kriging type
// (golden transcript), the rows and the log written from three scripted blocks, and the domains that
// are skipped or stop the run.
#include "postprocessing/confidence_limits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "base/drives.h"
#include "post_fixture.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/postprocessing_steps.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shell/step_registry.h"
#include "support/shell_windows.h"

namespace {

using namespace post_testing;
using Lines = std::vector<std::string>;

// Three blocks: an ordinary one, one below the minimum estimate, one with a negative variance.
const char* kBlocks = "1075,2000,300,2,.5,1\r\n1125,2000,300,.004,.5,.5\r\n1175,2000,300,2,-.1,1\r\n";
// BV 1 (item 6), dispersion .2 (item 8), m 1 (item 9), AU, SK, flag 0.
const char* kInformationEffect = " .2 , 1 , .4 , .7 , .6 , 1 , .1 , .2 , 1 , 1.5 ,AU,SK, 0 \r\n";

class ConfidenceLimits : public post_testing::PostStepTest {
 protected:
  ConfidenceLimits() {
    write("ie_A1d1_ALL1.txt", kInformationEffect);
    // The kriged models the blocks are selected from, in either space.
    write("A1_krig_ALL1.dm", "");
    write("rt_A1_krig_ALL1.dm", "");
    // Domains 1 and 2; the block count of _tmpblk is three lines.
    recorder.on_command("count  &IN=", [this](const std::string&) { next_count = domains; });
    recorder.on_command("output  &IN=_tmpblk @CSV=1",
                        [this](const std::string&) { next_count = "a\r\nb\r\nc\r\n"; });
    recorder.on_command("'_TMP.TXT'", [this](const std::string&) { write("_TMP.TXT", next_count); });
    recorder.on_command("'_tkrigmod.csv'", [this](const std::string&) {
      if (blocks_written) write("_tkrigmod.csv", blocks);
    });
    forms::instance<frm_sel_var>().List2.add_item("AU");
    forms::instance<frm_post>().show();
  }
  // The transcript from the first selection of a domain's blocks on.
  Lines from_selection() const {
    for (std::size_t i = 0; i < driver.transcript.size(); ++i)
      if (driver.transcript[i].starts_with("sel"))
        return Lines(driver.transcript.begin() + i, driver.transcript.end());
    return {};
  }

  std::string next_count;
  std::string domains = "1\r\n2\r\n";
  std::string blocks = kBlocks;
  bool blocks_written = true;
};

// The step as the person knows it, and how it ends when a domain is left without limits.
const std::string kUnfinished =
    "Post Processing > Log - Confidence Limits(90%) and Efficiency did not finish:\n";
const std::string kDomain2Unfinished =
    kUnfinished +
    "reef A1 domain 2: ie_A1d2_ALL1.txt is missing. Post Processing > "
    "Information Effect Calculation makes it.\nA1d2_mp1_ALL1.txt was not written";

// Domain 2 has no information effect: its limits are not written, and the run does not finish.
TEST_F(ConfidenceLimits, GoldenTranscriptRowsAndLog) {
  driver.expect_message(kDomain2Unfinished);
  shell::call_step(post_steps::kConfidenceLimits);
  EXPECT_EQ(
      driver.transcript,
      (Lines{"unload-all-data", "wait 40", "del  &IN=_tmp",
             "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
             "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "wait 40",
             "selexy  &IN=A1_krig_ALL1 &PERIM=A1dom_per &OUT=_tmpblk *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {DOM=1}",
             "wait 40", "wait 40", "wait 40", "output  &IN=_tmpblk @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
             "wait 4", "copy  &IN=_tmpblk &OUT=_tmpo", "wait 40",
             "output  &IN=_tmpblk *F1=XC *F2=YC *F3=ZC *F4=AUSK *F5=SAU *F6=PROPGR @CSV=1 @NODD=1 @ECHO=0 "
             "'_tkrigmod.csv'",
             "wait 40"}));
  // z 2, KV .5, m 1, BV 1: r .5, s2 ln 1.5, L .722788, P 63.860624, E 100 (1 - .5) = 50. The second
  // block is raised to .01 (P does not depend on z), the third has r < 0: P 0, E 100 (1 + .1) = 110.
  EXPECT_EQ(read("A1d1_mp1_ALL1.txt"),
            " 1075 , 2000 , 300 , 2 , .5 , 1 , .2 , 1 ,63.860624,50.000000,AU,SK, 0 \r\n"
            " 1125 , 2000 , 300 , .01 , .5 , .5 , .2 , 1 ,63.860624,50.000000,AU,SK, 0 \r\n"
            " 1175 , 2000 , 300 , 2 ,-.1 , 1 , .2 , 1 ,0.000000,110.000000,AU,SK, 0 \r\n");
  EXPECT_FALSE(exists("A1d2_mp1_ALL1.txt"));
  const std::string rule84(84, '_'), rule28(28, '_');
  EXPECT_EQ(
      read("logconflim_log.txt"),
      rule84 + "\r\nDate : 03/14/26    Time : 09:30:00\r\n" + rule84 +
          "\r\n\r\nFile type selected : ALL1\r\n" + rule28 + "\r\nREEF :A1\r\n" + rule28 +
          "\r\n\r\nInput file :ie_A1d1_ALL1.txt\r\n\r\nNumber of blocks in file A1d 1 m : 3 \r\n\r\n\r\n"
          "Output file A1d1_mp1_ALL1.txt\r\n\r\nzok< zokmin ( .004  <  .01 )\r\n"
          "Error! negative kriging variance at 1175 , 2000 , 300 \r\n"
          "Input file :ie_A1d2_ALL1.txt\r\n\r\n"
          // A run that did not finish says so before its footer.
          "The run did not finish:\r\n"
          "  reef A1 domain 2: ie_A1d2_ALL1.txt is missing. Post Processing > Information Effect Calculation "
          "makes it.\r\n"
          "  A1d2_mp1_ALL1.txt was not written\r\n"
          "Date :03/14/26   Time :09:30:00\r\n" +
          std::string(38, '-') + "end of current run" + std::string(27, '-') + "\r\n");
  EXPECT_EQ(g_current_file, "ie_A1d2_ALL1.txt");
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
}

// Blocks the kriging left without an estimate or a variance carry the package's absent value, which
// is no grade and no variance: such a block has no limits (nor SMU grades after them). It is left out,
// counted, and the run does not finish; the estimated block is worked as ever.
TEST_F(ConfidenceLimits, ABlockWithoutAnEstimateHasNoLimits) {
  domains = "1\r\n";
  blocks = "1075,2000,300,2,.5,1\r\n1125,2000,300,2,-1E+30,1\r\n1175,2000,300,-1E+30,-1E+30,1\r\n";
  driver.expect_message(
      kUnfinished +
      "reef A1 domain 1: 2 of the 3 blocks of A1_krig_ALL1 carry no AUSK or SAU (no estimate): "
      "they have no limits and are left out of A1d1_mp1_ALL1.txt");
  shell::call_step(post_steps::kConfidenceLimits);
  EXPECT_EQ(read("A1d1_mp1_ALL1.txt"),
            " 1075 , 2000 , 300 , 2 , .5 , 1 , .2 , 1 ,63.860624,50.000000,AU,SK, 0 \r\n");
  EXPECT_EQ(read("logconflim_log.txt").find("negative kriging variance"), std::string::npos);
}

TEST_F(ConfidenceLimits, SelectionAndOutputFollowDomainTypeAndKrigingType) {
  struct Case {
    std::int16_t domain_type;
    bool ordinary;
    bool rotated;
    std::string selection;
    std::string output;
  };
  const std::string sk =
      "output  &IN=_tmpblk *F1=XC *F2=YC *F3=ZC *F4=AUSK *F5=SAU *F6=PROPGR @CSV=1 @NODD=1 @ECHO=0 "
      "'_tkrigmod.csv'";
  const std::string ok =
      "output  &IN=_tmpblk *F1=XC *F2=YC *F3=ZC *F4=AUOK *F5=OAU *F6=PROPGR @CSV=1 @NODD=1 @ECHO=0 "
      "'_tkrigmod.csv'";
  const Case cases[] = {
      {1, true, false,
       "selexy  &IN=A1_krig_ALL1 &PERIM=A1dom_per &OUT=_tmpblk *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {DOM=1}", ok},
      {1, false, true,
       "selexy  &IN=rt_A1_krig_ALL1 &PERIM=rt_A1dom_per &OUT=_tmpblk *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {DOM=1}",
       sk},
      {2, false, false,
       "seltri  &IN=A1_krig_ALL1 &OUT=_tmpblk &WIRETR=A1dom_tr &WIREPT=A1dom_pt *X=XC *Y=YC *Z=ZC @SELECT=3 "
       "@TOLERANC=0.001 {COLOUR=1}",
       sk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    driver.transcript.clear();
    domains = "1\r\n";
    g_domain_type = c.domain_type;
    g_rotated = c.rotated ? kTrue : kFalse;
    forms::instance<frm_post>().Option5.set_value(c.ordinary);
    forms::instance<frm_post>().Option4.set_value(!c.ordinary);
    driver.expect_message("Complete");
    shell::call_step(post_steps::kConfidenceLimits);
    const Lines tail = from_selection();
    ASSERT_EQ(tail.size(), 10u);
    EXPECT_EQ(tail[0], c.selection);
    EXPECT_EQ(tail[8], c.output);
    // The files of the hand-over carry no prefix.
    EXPECT_TRUE(exists("A1d1_mp1_ALL1.txt"));
  }
}

TEST_F(ConfidenceLimits, SkippedDomainsAndStops) {
  // No kriged model of the reef: the reef is named with the model it lacks and the step that makes it,
  // before any of its blocks is selected (the package's refusal of the selection named neither).
  std::filesystem::remove(base::resolve("C:\\proj\\A1_krig_ALL1.dm"));
  std::filesystem::remove(base::resolve("C:\\proj\\rt_A1_krig_ALL1.dm"));
  domains = "1\r\n";
  driver.expect_message(kUnfinished +
                        "reef A1 domain 1: A1_krig_ALL1.dm is missing. Grade Estimation makes it.\n"
                        "A1d1_mp1_ALL1.txt was not written");
  shell::call_step(post_steps::kConfidenceLimits);
  EXPECT_TRUE(from_selection().empty());
  EXPECT_TRUE(log->entries().empty());
  EXPECT_NE(read("logconflim_log.txt").find("reef A1 domain 1: A1_krig_ALL1.dm is missing."),
            std::string::npos);
  write("A1_krig_ALL1.dm", "");
  write("rt_A1_krig_ALL1.dm", "");

  // Domain type 3: told, nothing selected, no output, and the run does not finish.
  domains = "1\r\n";
  g_domain_type = 3;
  driver.expect_message("option not set.????");
  driver.expect_message(kUnfinished +
                        "reef A1 domain 1: stacked domain perimeters (domain type 3) are not handled\n"
                        "A1d1_mp1_ALL1.txt was not written");
  shell::call_step(post_steps::kConfidenceLimits);
  EXPECT_TRUE(from_selection().empty());
  EXPECT_FALSE(exists("A1d1_mp1_ALL1.txt"));
  EXPECT_NE(read("logconflim_log.txt")
                .find("Domain 1 of reef A1 skipped: domain type 3 is not handled by this step"),
            std::string::npos);

  // _tkrigmod.csv not written: an old one is removed first, the domain is skipped and named.
  g_domain_type = 1;
  write("_tkrigmod.csv", kBlocks);
  blocks_written = false;
  driver.expect_message("_tkrigmod.csv was not written for reef A1 domain 1: the domain is skipped.");
  driver.expect_message(
      kUnfinished +
      "reef A1 domain 1: the kriged blocks could not be read\nA1d1_mp1_ALL1.txt was not written");
  shell::call_step(post_steps::kConfidenceLimits);
  EXPECT_FALSE(exists("A1d1_mp1_ALL1.txt"));
  EXPECT_FALSE(exists("_tkrigmod.csv"));

  // An average grade of 0 stops the run, naming reef and domain; the panel comes back.
  blocks_written = true;
  write("ie_A1d1_ALL1.txt", " .2 , 1 , .4 , .7 , .6 , 1 , .1 , .2 , 0 , 1.5 ,AU,SK, 0 \r\n");
  driver.expect_message("The confidence limits stopped at reef A1 domain 1: blocks of _tkrigmod.csv.");
  shell::call_step(post_steps::kConfidenceLimits);
  EXPECT_EQ(logged_numbers(), (std::vector<int>{424}));
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());

  // "Delete Log File" starts the log afresh.
  write("ie_A1d1_ALL1.txt", kInformationEffect);
  forms::instance<frm_post>().Check2.set_value(forms::vbChecked);
  driver.expect_message("Complete");
  shell::call_step(post_steps::kConfidenceLimits);
  EXPECT_TRUE(read("logconflim_log.txt").starts_with(std::string(84, '_') + "\r\nDate : "));
  EXPECT_EQ(read("logconflim_log.txt").find("Date : ", 100), std::string::npos);
}

}  // namespace
