// "Final Models" carried out by the Datamine stand-in: two block models of reef A1 for two resource
// areas, on one prototype, are checked, joined by addmod and written out with finalmodel_log.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "combination/frm_whittle.h"
#include "combination/m_frm_whittle_p.h"
#include "shared/frm_sel_var.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

void write_text(const std::string& windows_path, const std::string& content) {
  std::ofstream(base::resolve(windows_path), std::ios::binary) << content;
}

class FinalModelsInThePackage : public helpers_testing::HelpersTest {
 protected:
  FinalModelsInThePackage() {
    testing_support::register_shell_windows();
    host->running = true;
    g_time_delay = 1;
    write_text("C:\\proj\\OXV.mdb", "");
    write_text("C:\\proj\\cur_cutoff.txt", " 6 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n");
    // Three 10 m cells in a row along X; the west area holds the first two, the east area the third.
    project.run("protom  &OUT=proto @ROTMOD=0 'N' 'N' '0' '0' '0' '10' '10' '10' '3' '1' '1'");
    // XC, PROPG, TP1, GP1, AU (classes 2 to 7 empty; CW 1.5 for Finalise to rename).
    // The west area's model carries the geological fields the check drops; the east area's is a final
    // model as the combination writes it, which has none of them.
    area("A1_west", {{"5", ".5", ".5", "2", "2"}, {"15", ".6", ".4", "1", "1"}}, true);
    area("A1_east", {{"25", ".3", ".3", "0", "0"}}, false);
    auto& form = forms::instance<frm_whittle>();
    form.Text1.set_text("A1_final");
    form.List1.add_item("C:\\proj\\A1_west.dm");
    form.List1.add_item("C:\\proj\\A1_east.dm");
    forms::instance<frm_sel_var>().List2.add_item("AU");
  }

  void area(const std::string& name, const std::vector<Lines>& cells, bool geological_fields) {
    Lines fields{"XC", "YC", "ZC", "PROPG", "AU", "CW"};
    const Lines dropped{"FILLVOL", "VOIDVOL", "VT", "DIP", "ZONE"};
    if (geological_fields) fields.insert(fields.end(), dropped.begin(), dropped.end());
    for (const char* prefix : {"TP", "GP"})
      for (int j = 1; j <= 7; ++j) fields.push_back(prefix + std::to_string(j));
    std::vector<Lines> rows;
    for (const Lines& c : cells) {
      Lines row{c[0], "5", "5", c[1], c[4], "1.5"};
      if (geological_fields) row.insert(row.end(), {"1000", "0", "0", "0", "1"});
      row.push_back(c[2]);
      for (int j = 2; j <= 7; ++j) row.push_back("0");
      row.push_back(c[3]);
      for (int j = 2; j <= 7; ++j) row.push_back("0");
      rows.push_back(row);
    }
    project.write_table("_cells", fields, rows);
    project.run("ijkgen  &PROTO=proto &IN=_cells &OUT=_placed *X=XC *Y=YC *Z=ZC");
    project.run("sort  &IN=_placed &OUT=" + name + " *KEY1=IJK");
  }
};

// The check, cell by cell (TOTTP = TP1, AUCHK = TP1 x GP1 / TOTTP = GP1, 5 % either side):
//   X 5:  PROPG .5 within .5 +- .025; AU 2 within 2 +- .1: no flag.
//   X 15: PROPG .6 above .4 + .02 = .42: FLAG1; AU 1 equals AUCHK 1: no FLAG2.
//   X 25: PROPG .3 with AUCHK 0: FLAG3 (a proportion without a grade).
TEST_F(FinalModelsInThePackage, BothAreasAreCheckedAndJoinedIntoOneModel) {
  struct Case {
    const char* what;
    bool finalise;
    Lines xc, flag1, flag3;
    const char* told;  // the counts on screen, as the log has them
  };
  const Case cases[] = {
      {"checked",
       false,
       {"5", "15", "25"},
       {"0", "1", "0"},
       {"0", "0", "1"},
       "Complete\n\nT1 A1_west: 2 blocks; 1 with incorrect Tp's, 0 with incorrect Gp's, 0 with Tp's but no "
       "grade\n"
       "T2 A1_east: 1 block; 0 with incorrect Tp's, 0 with incorrect Gp's, 1 with Tp's but no grade"},
      // Finalise keeps the cells with a proportion whose FLAG1 and FLAG2 are 0, without the flags.
      {"finalised",
       true,
       {"5", "25"},
       {},
       {},
       "Complete\n\nT1 A1_west: 1 block kept\nT2 A1_east: 1 block kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& form = forms::instance<frm_whittle>();
    if (c.finalise) {
      driver.expect_message("Models should first be checked without this option.");
      form.Check2.set_value(forms::vbChecked);
    }
    driver.expect_message(c.told);
    m_frm_whittle_p();
    ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
    EXPECT_EQ(project.column("A1_final", "XC"), c.xc);
    if (c.finalise) {
      EXPECT_EQ(project.column("A1_final", "TT"), (Lines{"1.5", "1.5"}));
      EXPECT_LT(project.read_table("A1_final").find("FLAG1"), 0);
      continue;
    }
    for (const char* gone : {"FILLVOL", "VOIDVOL", "VT", "DIP", "ZONE"})
      EXPECT_LT(project.read_table("A1_final").find(gone), 0) << gone;
    EXPECT_EQ(project.column("A1_final", "FLAG1"), c.flag1);
    EXPECT_EQ(project.column("A1_final", "FLAG2"), (Lines{"0", "0", "0"}));
    EXPECT_EQ(project.column("A1_final", "FLAG3"), c.flag3);
    // The log counts the flagged blocks of each area: the west area one with wrong proportions,
    // the east area one with proportions but no grade.
    const std::string log_text = project.read_text("finalmodel_log.txt");
    const auto east = log_text.find("\r\nT2\r\n");
    ASSERT_NE(east, std::string::npos);
    const std::string west_block = log_text.substr(0, east), east_block = log_text.substr(east);
    EXPECT_NE(west_block.find("Number of blocks with incorrect Tp's :  1 "), std::string::npos) << west_block;
    EXPECT_NE(west_block.find("Number of blocks with Tp's but no grade :  0 "), std::string::npos);
    EXPECT_NE(east_block.find("Number of blocks with incorrect Tp's :  0 "), std::string::npos) << east_block;
    EXPECT_NE(east_block.find("Number of blocks with Tp's but no grade :  1 "), std::string::npos);
  }
}

// A second run given a file that is no model (a perimeter, without TP1) cannot make its check file
// _tmpcheck ("field TP1 is not in the file"); the first run's _tmpcheck must not stand in for it. The
// run stops naming the file it was given, and writes no output from the model the first run checked.
TEST_F(FinalModelsInThePackage, ASecondRunNeverReadsTheFirstRunsCheckFiles) {
  driver.expect_message(
      "Complete\n\nT1 A1_west: 2 blocks; 1 with incorrect Tp's, 0 with incorrect Gp's, 0 with Tp's but no "
      "grade\n"
      "T2 A1_east: 1 block; 0 with incorrect Tp's, 0 with incorrect Gp's, 1 with Tp's but no grade");
  m_frm_whittle_p();
  ASSERT_EQ(project.column("A1_final", "XC"), (Lines{"5", "15", "25"}));

  project.write_table("A1dom_per", {"XP", "YP", "ZP", "PTN", "PVALUE"},
                      {{"0", "0", "0", "1", "1"}, {"30", "0", "0", "2", "1"}, {"30", "10", "0", "3", "1"}});
  auto& form = forms::instance<frm_whittle>();
  form.List1.clear();
  form.List1.add_item("C:\\proj\\A1dom_per.dm");
  form.Text1.set_text("out_per");
  driver.expect_message(
      "The final-model check of T1 (C:\\proj\\A1dom_per.dm) stopped: field TP1 is not in the file.");
  m_frm_whittle_p();
  EXPECT_FALSE(base::file_exists("C:\\proj\\out_per.dm"));
}

}  // namespace
