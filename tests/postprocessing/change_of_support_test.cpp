// The change of support: the SMU lines written from a confidence-limit file (a block without spread
// byte for byte, lognormal blocks by value), the log, and the refusals and skips.
#include "postprocessing/change_of_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "post_fixture.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/postprocessing_steps.h"
#include "shared/Frm_lm_ft.h"
#include "shared/frm_reefs.h"
#include "shell/step_registry.h"
#include "support/shell_windows.h"

namespace {

using namespace post_testing;
using Lines = std::vector<std::string>;

const char* kCutoffs = "6\r\n.5\r\n.7\r\n.9\r\n1.1\r\n1.5\r\n2\r\n";
// z 1, Vk .3, Vd .2, m 1; the same relative to m 2 (flag 1); z 1.1 without any variance.
const char* kLimits =
    " 1075 , 2000 , 300 , 1 , .3 , 1 , .2 , 1 ,63.860624,50.000000,AU,SK, 0 \r\n"
    " 1125 , 2000 , 300 , 1 , .3 , .5 , .2 , 2 ,63.860624,50.000000,AU,SK, 1 \r\n"
    " 1175 , 2000 , 300 , 1.1 , 0 , 1 , 0 , 1 ,0.000000,100.000000,AU,SK, 0 \r\n";

class ChangeOfSupport : public post_testing::PostStepTest {
 protected:
  ChangeOfSupport() {
    write("cur_cutoff.txt", kCutoffs);
    write("A1d1_mp1_ALL1.txt", kLimits);
    recorder.on_command("'_TMP.TXT'", [this](const std::string& command) {
      write("_TMP.TXT",
            command.find("A1dom_per") != std::string::npos || next_reef_has_domains ? domains : "");
    });
    recorder.on_command("count  &IN=", [this](const std::string& command) {
      next_reef_has_domains = command.find("&IN=Bdom_per") == std::string::npos;
    });
    forms::instance<frm_post>().show();
  }
  static Lines lines(const std::string& text) {
    Lines out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      out.push_back(text.substr(start, end - start));
    return out;
  }
  void run(const std::string& end = "Complete") {
    driver.expect_message(end);
    shell::call_step(post_steps::kChangeOfSupport);
  }
  bool next_reef_has_domains = true;
  std::string domains = "1\r\n2\r\n";  // the domains of a reef that has them
};

// Domain 2 has no confidence limits: its critical error in the log, and the run does not finish.
constexpr const char* kDomain2Unfinished =
    "Post Processing > Indirect Log Normal Change of Support did not finish:\nreef A1 domain 2: "
    "A1d2_mp1_ALL1.txt is missing. Post Processing > Log - Confidence Limits(90%) and Efficiency makes "
    "it.\nA1d2_smu_gtc_ALL1.csv was not written";

TEST_F(ChangeOfSupport, SmuLinesAndLog) {
  run(kDomain2Unfinished);
  const Lines rows = lines(read("A1d1_smu_gtc_ALL1.csv"));
  ASSERT_EQ(rows.size(), 3u);
  // s = 0: every SMU carries z 1.1, at or above the cut-offs .5 .7 .9 1.1, below 1.5 and 2.
  EXPECT_EQ(rows[2],
            " 1175 , 2000 , 300 , 1.1 , 0 , 1 , 0 , 1 , 0 , 100 ,AU,SK, 0 , 0 , 1 , 1.1 , 1 , 1.1 , 1 , 1.1 "
            ", 1 , 1.1 , "
            "0 , 0 , 0 , 0 ");
  // s = sqrt(ln 1.5); P = 1 - Phi(ln(c)/s + s/2), G = (1 - Phi(ln(c)/s - s/2)) / P (values of the
  // lognormal table); the relative block scales to Vk 1.2, Vd .8 with the same relative variance.
  const std::vector<double> p = {.7794004, .5955163, .4392317, .3198706, .169753, .0797237};
  const std::vector<double> g = {1.1807491, 1.360448, 1.5612528, 1.7725418, 2.2096691, 2.7670513};
  struct Expected {
    const char* vk;
    const char* vd;
    const char* vk_read;
    const char* vd_read;
  };
  const Expected expected[] = {{".3", ".2", ".3", ".2"}, {"1.2", ".8", ".3", ".2"}};
  for (std::size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    const auto items = base::read_items(rows[r]);
    ASSERT_EQ(items.size(), 14u + 12u);
    EXPECT_EQ(items[4], expected[r].vk);
    EXPECT_EQ(items[6], expected[r].vd);
    EXPECT_EQ(items[10], "AU");
    EXPECT_EQ(items[11], "SK");
    EXPECT_EQ(items[12], expected[r].vk_read);
    EXPECT_EQ(items[13], expected[r].vd_read);
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_NEAR(std::stod(items[14 + 2 * i]), p[i], 6e-8);
      EXPECT_NEAR(std::stod(items[15 + 2 * i]), g[i], 6e-8);
    }
  }
  EXPECT_FALSE(exists("A1d2_smu_gtc_ALL1.csv"));
  EXPECT_EQ(read("smu_gtc_log.txt"),
            std::string(81, '_') + "\r\nDate :03/14/26  Time :09:30:00\r\n\r\n" + std::string(21, '_') +
                "\r\nReef A1\r\n" + std::string(21, '_') + "\r\n\r\n" + std::string(43, '-') +
                "\r\nCritical error - check!!\r\nNo data for reef A1 domain  2 \r\n" + std::string(43, '-') +
                "\r\n\r\nDate :03/14/26   Time 09:30:00\r\n"
                "---------------------------------end of current run------------------------------\r\n");
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
}

TEST_F(ChangeOfSupport, BlCompositesAndNegativeVariance) {
  // BL (option 11) names its files with BL; a negative Vk counts as 0 and is logged. Reef A1 has one
  // domain, which finishes.
  forms::instance<Frm_lm_ft>().Option[11].set_value(true);
  domains = "1\r\n";
  write("A1d1_mp1_BL.txt", " 1075 , 2000 , 300 , 1.1 , -.1 , 1 , 0 , 1 , 0 , 100 ,AU,SK, 0 \r\n");
  run();
  EXPECT_EQ(read("A1d1_smu_gtc_BL.csv"),
            " 1075 , 2000 , 300 , 1.1 , 0 , 1 , 0 , 1 , 0 , 100 ,AU,SK,-.1 , 0 , 1 , 1.1 , 1 , 1.1 , 1 , "
            "1.1 , 1 , 1.1 , "
            "0 , 0 , 0 , 0 \r\n");
  EXPECT_NE(read("smu_gtc_log.txt").find("Negative kriging variance counted as 0 at 1075 , 2000 , 300 \r\n"),
            std::string::npos);
}

TEST_F(ChangeOfSupport, RefusalsAndSkips) {
  // Sixteen cut-offs: refused before anything is written.
  write("cur_cutoff.txt",
        "16\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n");
  driver.expect_message(
      "The cut-off list cannot be used for the change of support: The cut-off file cur_cutoff.txt holds 16 "
      "cut-off "
      "grades; at most 15 can be tabled.");
  shell::call_step(post_steps::kChangeOfSupport);
  EXPECT_FALSE(exists("smu_gtc_log.txt"));
  EXPECT_TRUE(driver.transcript.empty());

  // A short second line stops that domain, named, and the run does not finish: the table of the first
  // line is not put under the result's name, where an earlier run's table stays as it was. Reef B has
  // no domains: named and skipped.
  write("cur_cutoff.txt", kCutoffs);
  const std::string earlier = "an earlier run's table\r\n";
  write("A1d1_smu_gtc_ALL1.csv", earlier);
  std::filesystem::last_write_time(base::resolve("C:\\proj\\A1d1_smu_gtc_ALL1.csv"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  write("A1d1_mp1_ALL1.txt",
        std::string(" 1175 , 2000 , 300 , 1.1 , 0 , 1 , 0 , 1 , 0 , 100 ,AU,SK, 0 \r\n") +
            " 1175 , 2000 , 300 , 1.1 , 0 , 1 , 0 \r\n");
  forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
  driver.expect_message(
      "A1d1_mp1_ALL1.txt line 2 does not hold 13 items: the change of support of reef A1 domain 1 stopped "
      "there.");
  driver.expect_message("No domains were found for reef B: it is skipped.");
  domains = "1\r\n";
  run("Post Processing > Indirect Log Normal Change of Support did not finish:\nA1d1_mp1_ALL1.txt line 2 "
      "does "
      "not hold 13 items: reef A1 domain 1 stopped there\nA1d1_smu_gtc_ALL1.csv was not written by this run "
      "(the one in the project is older)");
  EXPECT_EQ(read("A1d1_smu_gtc_ALL1.csv"), earlier);

  // An average grade of 0 stops the run, naming reef and domain.
  write("A1d1_mp1_ALL1.txt", " 1075 , 2000 , 300 , 1 , .3 , 1 , .2 , 0 , 0 , 100 ,AU,SK, 0 \r\n");
  forms::instance<frm_reefs>().rcb[2].set_value(forms::vbUnchecked);
  driver.expect_message("The change of support stopped at reef A1 domain 1: A1d1_mp1_ALL1.txt.");
  shell::call_step(post_steps::kChangeOfSupport);
  EXPECT_EQ(logged_numbers(), (std::vector<int>{231}));
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
}

}  // namespace
