// The resource table by mining block on the demo project, carried out by the Datamine stand-in: a
// small proportional model of five cells and a perimeter file of two blocks (COLOUR 1 and 2), the
// first with a point repeated, which the check drops from its copy while the user's file keeps it.
// The demo's own mining blocks and model, tabled by block and by the Krig Model table of their cells.
#include <gtest/gtest.h>

#include "platform/companions/recording_error_log.h"
#include "platform/datamine/engine.h"
#include "reporting/frm_blk_est.h"
#include "reporting/frm_cutoff.h"
#include "reporting/m_cal_res_aublk.h"
#include "reporting/mining_block_resources.h"
#include "shared/frm_sel_var.h"
#include "shared/frm_zbl_data.h"
#include "shared/shared_state.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/numeric_table.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

class MiningBlocksDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    testing_support::import_demo_project(driver);
    drives.write("C:\\proj\\OXV.mdb", "");
    drives.write("C:\\proj\\cur_cutoff.txt", " 2 \r\n0.5\r\n2.0\r\n");
    // Block 1: X 1000-1100, Y 2000-2100, its corner 1100, 2000 given twice; block 2: X 1200-1300.
    testing_support::write_numeric_table("mb_per", {"PVALUE", "PTN", "XP", "YP", "ZP", "COLOUR"},
                                         {{1, 1, 1000, 2000, 0, 1},
                                          {1, 2, 1100, 2000, 0, 1},
                                          {1, 3, 1100, 2000, 0, 1},
                                          {1, 4, 1100, 2100, 0, 1},
                                          {1, 5, 1000, 2100, 0, 1},
                                          {2, 1, 1200, 2000, 0, 2},
                                          {2, 2, 1300, 2000, 0, 2},
                                          {2, 3, 1300, 2100, 0, 2},
                                          {2, 4, 1200, 2100, 0, 2}});
    // Cells of 10 x 10 x 2 m, SG 2.5: 500 t of rock each.
    testing_support::write_numeric_table(
        "mb_prop", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "CW", "AUOK", "AUSK", "AUI", "PROPG", "SG"},
        {{1050, 2050, 1100, 10, 10, 2, .5, .5, .25, .25, 1, 2.5},
         {1070, 2030, 1100, 10, 10, 2, 1.5, .25, .25, 0, .5, 2.5},
         {1090, 2090, 1100, 10, 10, 2, 1, 1, 1, 1, 0, 2.5},  // no PROPG: not tabled
         {1250, 2050, 1100, 10, 10, 2, 1, .75, .25, .5, 1, 2.5},
         {1400, 2050, 1100, 10, 10, 2, 1, 1, 1, 1, 1, 2.5}});  // in no block
    forms::instance<frm_sel_var>().List2.add_item("AUOK");
  }
  void TearDown() override {
    base::reset_clock();
    FormsTest::TearDown();
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

TEST_F(MiningBlocksDemo, TwoBlocksOfAProportionalModel) {
  driver.answer_open_file("C:\\proj\\mb_per.dm");
  driver.answer_open_file("C:\\proj\\mb_prop.dm");
  driver.expect_message(
      "Complete: the tables of 2 mining blocks of mb_per (mb_prop graded by AUOK) are appended to "
      "log_res_mblk.csv, their rows at cut-off 0 to log_res_zero.csv.");
  m_cal_res_per_p031();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // Each cell's reef tonnage 10 x 10 x 2 x PROPG x 2.5, at its AUOK, above the cut-offs AUOK reaches:
  // Block 1: cell 1 PROPG 1 -> 500 t at .5, CW .5; cell 2 PROPG .5 -> 250 t at .25, CW 1.5
  //   row 0: 750 t, 250 + 62.5 = 312.5, .4166667; row 0.5: cell 1, 500 t, 250, .5; row 2.0: nothing
  //   cw (.5 x 500 + 1.5 x 250) / 750 = .8333333.
  // Block 2: cell 4 PROPG 1 -> 500 t at .75, CW 1: rows 0 and 0.5: 500 t, 375, .75; row 2.0: nothing.
  // Moz = metal / 31.10348 / 1000000.
  const std::string header = "File,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw";
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\log_res_mblk.csv"),
            (std::vector<std::string>{
                "", "mb_per block 1", header,
                "mb_per,03-14-2026,0, 750 , .4166667 , 312.5 , 1.00471072690258E-05 , .8333333 ",
                "mb_per,03-14-2026,0.5, 500 , .5 , 250 , 8.03768581522068E-06 , .8333333 ",
                "mb_per,03-14-2026,2.0, 0 , 0 , 0 , 0 ,", "", "mb_per block 2", header,
                "mb_per,03-14-2026,0, 500 , .75 , 375 , 1.2056528722831E-05 , 1 ",
                "mb_per,03-14-2026,0.5, 500 , .75 , 375 , 1.2056528722831E-05 , 1 ",
                "mb_per,03-14-2026,2.0, 0 , 0 , 0 , 0 ,"}));
  // The header once, then each block's row at cut-off 0, named by its block.
  EXPECT_EQ(
      testing_support::file_lines(drives, "C:\\proj\\log_res_zero.csv"),
      (std::vector<std::string>{
          header, "mb_per block 1,03-14-2026,0, 750 , .4166667 , 312.5 , 1.00471072690258E-05 , .8333333 ",
          "mb_per block 2,03-14-2026,0, 500 , .75 , 375 , 1.2056528722831E-05 , 1 "}));
  // The user's perimeter file keeps its repeated point; the checked copy dropped it.
  EXPECT_EQ(testing_support::demo_table("mb_per").rows(), 9u);
  EXPECT_EQ(testing_support::demo_table("_tmp").rows(), 8u);
  EXPECT_FALSE(forms::instance<frm_cutoff>().loaded());
}

}  // namespace

namespace {

// A model with a record whose reef cannot be told is tabled in no block: the whole model is checked
// before the first block is written (the table used to write block 1 and refuse at block 2). mb_parts is
// a block model of 10 x 10 x 2 m cells (its XINC, YINC and ZINC default to them): cell 1 whole in block 1
// (PROPG 1), and in block 2 one part of 10 x 10 x 1 m of cell 2 with PROPG .3, whose 100 m3 neither fills
// the cell nor is its .3 x 200 = 60 m3 of reef.
TEST_F(MiningBlocksDemo, AModelWhoseReefCannotBeToldIsCheckedWholeBeforeAnyBlockIsWritten) {
  const std::vector<std::string> names{"XC", "YC",   "ZC",   "XINC", "YINC",  "ZINC", "IJK",
                                       "CW", "AUOK", "AUSK", "AUI",  "PROPG", "SG"};
  std::vector<platform::dm::Field> fields;
  for (const std::string& name : names) {
    fields.emplace_back(name);
    if (name == "XINC" || name == "YINC") fields.back().default_number = 10;
    if (name == "ZINC") fields.back().default_number = 2;
  }
  platform::dm::Table model(fields);
  for (const std::vector<double>& cell :
       std::vector<std::vector<double>>{{1050, 2050, 1100, 10, 10, 2, 1, 1, .5, .5, .5, 1, 2.5},
                                        {1250, 2050, 1099.5, 10, 10, 1, 2, 1, .75, .75, .75, .3, 2.5}}) {
    const std::size_t r = model.add_row();
    for (std::size_t c = 0; c < cell.size(); ++c) model.set_number(c, r, cell[c]);
  }
  platform::dm::write_table_file(base::resolve("C:\\proj\\mb_parts.dm"), model);
  driver.answer_open_file("C:\\proj\\mb_per.dm");
  driver.answer_open_file("C:\\proj\\mb_parts.dm");
  driver.expect_message(
      "The mining-block table did not finish:\nmb_parts is not tabled: 1 of its records are parts of cells "
      "whose reef cannot be told from their proportions (a model cut to its proportion from a model of parts "
      "of cells, or one whose cells lost some of their parts). Table the model whose cells they were cut "
      "from "
      "instead.");
  m_cal_res_per_p031();
  EXPECT_FALSE(base::file_exists("C:\\proj\\log_res_mblk.csv"));
  EXPECT_FALSE(base::file_exists("C:\\proj\\log_res_zero.csv"));
}

// A model without the kriged gold: the table stops at the first block, naming the field and the step
// that adds it.
TEST_F(MiningBlocksDemo, AModelWithoutAFieldOfAStepBeforeNamesTheStep) {
  platform::dm::run_standin_command("extra  &IN=mb_prop &OUT=mb_part @ECHO=0 'ERASE (AUSK)' '' 'GO'");
  driver.answer_open_file("C:\\proj\\mb_per.dm");
  driver.answer_open_file("C:\\proj\\mb_part.dm");
  driver.expect_message(
      "The mining-block resource table of mb_per block 1 stopped: The model mb_part has no AUSK field, which "
      "\"Grade Estimation\" adds: mb_per block 1: field AUSK is not in the file.");
  m_cal_res_per_p031();
}

}  // namespace

namespace {

// The demo's two mining blocks of reef A1 (mblk_per, COLOUR 1 and 2) over its proportional model
// A1_mbmod, graded by AUOK with the six default cut-offs: 25 cells of 20 x 20 x 2 m a block, PROPG .8,
// SG 2.7, CW 1.6, each 800 m3 x .8 x 2.7 = 1728 t; five cells of 8640 t at each AUOK.
//   Block 1, AUOK 1, 1.25, 1.5, 1.75, 2: above 0 to .9 all 43200 t, 8640 x 7.5 = 64800, 1.5 g/t; above
//   1.1 34560 t, 8640 x 6.5 = 56160, 1.625; above 1.5 25920 t, 45360, 1.75; above 2.0 8640 t, 17280, 2.
//   Block 2, AUOK 2.25 .. 3.25: 43200 t, 8640 x 13.75 = 118800, 2.75 above every cut-off.
// The Krig Model table of the cells within both blocks is their sum: 86400 t at (64800 + 118800) /
// 86400 = 2.125 above 0 to .9; 77760 t at 174960 / 77760 = 2.25 above 1.1; 69120 t at 164160 / 69120 =
// 2.375 above 1.5; 51840 t at 136080 / 51840 = 2.625 above 2.0.
TEST_F(MiningBlocksDemo, TheDemosBlocksSumToTheKrigModelTableOfTheirCells) {
  for (const std::string name : {"A1_mbmod", "mblk_per"})
    platform::dm::run_standin_command("inpddf  &OUT=" + name + " @PRINT=0 '" + name + ".asc'");
  drives.write("C:\\proj\\cur_cutoff.txt", " 6 \r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n");
  driver.answer_open_file("C:\\proj\\mblk_per.dm");
  driver.answer_open_file("C:\\proj\\A1_mbmod.dm");
  driver.expect_message(
      "Complete: the tables of 2 mining blocks of mblk_per (A1_mbmod graded by AUOK) are appended to "
      "log_res_mblk.csv, their rows at cut-off 0 to log_res_zero.csv.");
  m_cal_res_per_p031();
  const std::string header = "File,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw";
  const auto row = [](const char* cutoff, const char* figures) {
    return std::string("mblk_per,03-14-2026,") + cutoff + figures + " , 1.6 ";
  };
  const char* block_two = ", 43200 , 2.75 , 118800 , .00381950829939287";
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\log_res_mblk.csv"),
            (std::vector<std::string>{"",
                                      "mblk_per block 1",
                                      header,
                                      row("0", ", 43200 , 1.5 , 64800 , .0020833681633052"),
                                      row("0.5", ", 43200 , 1.5 , 64800 , .0020833681633052"),
                                      row("0.7", ", 43200 , 1.5 , 64800 , .0020833681633052"),
                                      row("0.9", ", 43200 , 1.5 , 64800 , .0020833681633052"),
                                      row("1.1", ", 34560 , 1.625 , 56160 , .00180558574153117"),
                                      row("1.5", ", 25920 , 1.75 , 45360 , .00145835771431364"),
                                      row("2.0", ", 8640 , 2 , 17280 , .000555564843548053"),
                                      "",
                                      "mblk_per block 2",
                                      header,
                                      row("0", block_two),
                                      row("0.5", block_two),
                                      row("0.7", block_two),
                                      row("0.9", block_two),
                                      row("1.1", block_two),
                                      row("1.5", block_two),
                                      row("2.0", block_two)}));

  forms::instance<frm_blk_est>().Text2.set_text("AUOK");
  forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\A1_mbmod.dm");
  forms::instance<frm_sel_var>().List2.clear();
  forms::instance<frm_sel_var>().List2.add_item("AUOK");
  driver.answer_open_file("C:\\proj\\mblk_per.dm");
  driver.expect_message("Complete");
  m_cal_res_aublk();
  const auto kriged = [](const char* cutoff, const char* figures) {
    return std::string(",A1_mbmod,03-14-2026,,AUOK, ") + cutoff + " , " + figures + " ";
  };
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\res_log.csv"),
            (std::vector<std::string>{
                "", "", "Model,File,Date,comment,Cut-Off parameter,Cut-Off,Tonnage,AUOK",
                kriged("0", "86400 , 2.125"), kriged(".5", "86400 , 2.125"), kriged(".7", "86400 , 2.125"),
                kriged(".9", "86400 , 2.125"), kriged("1.1", "77760 , 2.25"), kriged("1.5", "69120 , 2.375"),
                kriged("2", "51840 , 2.625")}));
}

}  // namespace
