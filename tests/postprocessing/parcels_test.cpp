// The parcels step: the parcels lines written from an SMU file (every block from the first line on,
// X of 0 included), the log, the import called after it, and the refusals and skips.
#include "postprocessing/parcels.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/clock.h"
#include "base/drives.h"
#include "post_fixture.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/postprocessing_steps.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"
#include "support/numeric_table.h"
#include "support/shell_windows.h"

namespace {

using namespace post_testing;
using Lines = std::vector<std::string>;

const char* kCutoffs = "6\r\n.5\r\n.7\r\n.9\r\n1.1\r\n1.5\r\n2\r\n";
// z 1.1, T 1 without spread: P 1 up to 1.1, G 1.1 there. The same block at X 0.
const char* kSmu =
    " 1175 , 2000 , 300 , 1.1 , 0 , 1 , 0 , 1 , 0 , 100 ,AU,SK, 0 , 0 , 1 , 1.1 , 1 , 1.1 , 1 , 1.1 , 1 , "
    "1.1 , "
    "0 , 0 , 0 , 0 \r\n"
    " 0 , 2000 , 300 , 1.1 , 0 , .5 , 0 , 1 , 12.345 , 99.995 ,AU,SK, 0 , 0 , 1 , 1.1 , 1 , 1.1 , 1 , 1.1 , "
    "1 , "
    "1.1 , 0 , 0 , 0 , 0 \r\n";

class Parcels : public post_testing::PostStepTest {
 protected:
  Parcels() {
    // The import leaves the reef's proportion model, which the run reads its outcome from; one that
    // does not finish leaves none, whatever it reports.
    shell::register_step_routine(kProportionImport, [this] {
      ++imports;
      g_step_done = kTrue;
      if (import_finishes) testing_support::write_numeric_table("A1_tpgp_ALL1", {"TP1"}, {{1}});
    });
    write("cur_cutoff.txt", kCutoffs);
    write("A1d1_smu_gtc_ALL1.csv", kSmu);
    recorder.on_command("count  &IN=", [this](const std::string& command) {
      domains = command.find("&IN=Bdom_per") == std::string::npos ? "1\r\n2\r\n" : "";
    });
    recorder.on_command("'_TMP.TXT'", [this](const std::string&) { write("_TMP.TXT", domains); });
    forms::instance<frm_post>().show();
  }
  ~Parcels() override { shell::clear_step_registry(); }
  std::string domains;
  int imports = 0;
  bool import_finishes = true;
};

TEST_F(Parcels, ParcelLinesLogAndImport) {
  write("A1d2_smu_gtc_ALL1.csv", kSmu);
  driver.expect_message("Complete");
  shell::call_step(post_steps::kParcels);
  // X 1 = T; X1..X4 = 1, X5 = X6 = 0: all of the block in class 5 (1.1 to 1.5) at G4 = 1.1; the empty
  // classes at their midpoints .6 .8 1 1.75, class 1 at 0 (inside [0, .5]), class 7 at G6 = 0.
  // The second block (X 0) is written too: T .5, percentages to 2 decimals half to even
  // (12.345 -> 12.34, 99.995 -> 100).
  EXPECT_EQ(read("wA1d1_ALL1.csv"),
            " 1175 , 2000 , 300 , 1 , 1.1 , 0 , 100 ,AU,SK, 0 , 0 , 0 , .6 , 0 , .8 , 0 , 1 , 1 , 1.1 , 0 , "
            "1.75 , 0 , "
            "0 \r\n"
            " 0 , 2000 , 300 , .5 , 1.1 , 12.34 , 100 ,AU,SK, 0 , 0 , 0 , .6 , 0 , .8 , 0 , 1 , .5 , 1.1 , 0 "
            ", 1.75 , 0 , "
            "0 \r\n");
  const std::string rule84(84, '_'), rule27(27, '_');
  EXPECT_EQ(read("log_parcel.txt"),
            rule84 + "\r\nDate :03/14/26   Time :09:30:00\r\n" + rule84 +
                "\r\n\r\nFile type used : ALL1\r\n\r\n" + rule27 + "\r\nReef : A1\r\n" + rule27 +
                "\r\n\r\n Number of domains : 2 \r\n\r\n" +
                "Input file  :A1d1_smu_gtc_ALL1.csv\r\nOutput file :wA1d1_ALL1.csv\r\n"
                "Input file  :A1d2_smu_gtc_ALL1.csv\r\nOutput file :wA1d2_ALL1.csv\r\n"
                "Date :03/14/26   Time :09:30:00\r\n"
                "------------------------------------end of current run-----------------------------\r\n");
  EXPECT_EQ(imports, 1);
  EXPECT_FALSE(forms::find_form("frm_message")->loaded());
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
}

// The parcels files are written, but the proportion model made from them is not: the parcels step
// does not say "complete" after the import, even one that reported it finished, and names the model
// it lacks.
TEST_F(Parcels, AnImportThatDidNotFinishIsNotComplete) {
  write("A1d2_smu_gtc_ALL1.csv", kSmu);
  import_finishes = false;
  driver.expect_message(
      "Post Processing > Grade and Tonnage Parcels did not finish:\nA1_tpgp_ALL1 was not written");
  shell::call_step(post_steps::kParcels);
  EXPECT_EQ(imports, 1);
  EXPECT_FALSE(forms::find_form("frm_message")->loaded());
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
}

TEST_F(Parcels, RefusalsAndSkips) {
  // Fifteen cut-offs: refused before anything is written; no import.
  write("cur_cutoff.txt",
        "15\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n");
  driver.expect_message(
      "The cut-off list cannot be used for the parcels: The cut-off file cur_cutoff.txt holds 15 cut-off "
      "grades; at "
      "most 14 can be tabled.");
  shell::call_step(post_steps::kParcels);
  EXPECT_FALSE(base::file_exists("C:\\proj\\log_parcel.txt"));
  EXPECT_EQ(imports, 0);

  // A line written for another cut-off count stops its domain, named; reef B without domains is
  // named and skipped; domain 2 has no SMU file. The run does not finish: it names each domain with
  // what to run first, and the proportion model is not built from the files that are not there.
  write("cur_cutoff.txt", kCutoffs);
  write("A1d1_smu_gtc_ALL1.csv",
        " 1175 , 2000 , 300 , 1.1 , 0 , 1 , 0 , 1 , 0 , 100 ,AU,SK, 0 , 0 , 1 , 1.1 \r\n");
  forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
  driver.expect_message(
      "A1d1_smu_gtc_ALL1.csv line 1 does not hold 26 values: the parcels of reef A1 domain 1 stopped there.");
  driver.expect_message("No domains were found for reef B: it is skipped.");
  driver.expect_message(
      "Post Processing > Grade and Tonnage Parcels did not finish:\n"
      "A1d1_smu_gtc_ALL1.csv line 1 cannot be read: reef A1 domain 1 stopped there\n"
      "reef A1 domain 2: A1d2_smu_gtc_ALL1.csv is missing. Post Processing > Indirect Log Normal Change of "
      "Support makes it.\n"
      "wA1d1_ALL1.csv holds no records\n"
      "wA1d2_ALL1.csv was not written");
  shell::call_step(post_steps::kParcels);
  EXPECT_EQ(read("wA1d1_ALL1.csv"), "");
  EXPECT_EQ(imports, 0);
}

TEST(ParcelLine, ReadsExactlyTheValuesOfTheCutoffCount) {
  const std::string line = " 1 , 2 , 3 , 1.5 , .3 , .8 , .2 , 1 , 40 , 75 ,AU,OK, .3 , .2 , .9 , 1.2 ";
  const auto block = read_smu_line(line, 1);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->estimate, 1.5);
  EXPECT_EQ(block->propgr, .8);
  EXPECT_EQ(block->krig_type, "OK");
  EXPECT_EQ(block->p, (std::vector<float>{.9f}));
  EXPECT_EQ(block->g, (std::vector<float>{1.2f}));
  EXPECT_FALSE(read_smu_line(line, 2));               // too few values
  EXPECT_FALSE(read_smu_line(line + ", 1 , 2 ", 1));  // too many
  EXPECT_FALSE(read_smu_line(" x , 2 , 3 , 1.5 , .3 , .8 , .2 , 1 , 40 , 75 ,AU,OK, .3 , .2 , .9 , 1.2 ", 1));
}

}  // namespace
