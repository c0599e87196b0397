// The resource table by mining block: the log blocks of small extracts for cut-off lists of six,
// three, eight and no grades worked out by hand, and the run: blocks found by their COLOUR values
// (1, 2 and 5 all tabled), the user's perimeter file left as it is, a missing extract, the grade field
// chosen.
#include "reporting/mining_block_resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/clock.h"
#include "base/errors.h"
#include "reporting/frm_cutoff.h"
#include "shared/failure_reason.h"
#include "shared/frm_sel_var.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

const char* kHeader = "XC,YC,ZC,XINC,YINC,ZINC\r\n5,5,0,10,10,1\r\n15,5,0,10,10,2\r\n";
const char* kValues =
    "CW,AUOK,AUSK,AUI,PROPG,SG\r\n"
    "2,.5,.25,.25,.25,2\r\n"
    ".5,.25,.5,0,.25,1.5\r\n";

// Block 1 of the demo's mblk_per over A1_mbmod: 25 cells of 20 x 20 x 2 m, PROPG .8, SG 2.7, CW 1.6,
// five cells each at AUOK 1, 1.25, 1.5, 1.75 and 2 (AUSK and AUI 0).
std::pair<std::string, std::string> block_one() {
  std::string header = "XC,YC,ZC,XINC,YINC,ZINC\r\n", values = "CW,AUOK,AUSK,AUI,PROPG,SG\r\n";
  for (int i = 0; i < 25; ++i) {
    header +=
        std::to_string(10 + 20 * (i % 5)) + "," + std::to_string(10 + 20 * (i / 5)) + ",1101,20,20,2\r\n";
    values += "1.6," + std::to_string(1 + .25 * (i % 5)) + ",0,0,.8,2.7\r\n";
  }
  return {header, values};
}

std::vector<double> class_cutoffs(const std::vector<std::string>& grades) {
  std::vector<double> cutoffs{0};
  for (const std::string& grade : grades) cutoffs.push_back(std::stod(grade));
  return cutoffs;
}

std::string block_text(const std::string& header_csv, const std::string& values_csv,
                       const std::vector<std::string>& grades, const std::string& grade) {
  std::istringstream header(header_csv), values(values_csv);
  const MiningBlockResource resource = table_mining_block(header, values, grade, class_cutoffs(grades));
  const ResLogBlock block = mining_block_log_block("mb_per", "1", "03-14-2026", grades, resource);
  std::string text = block.title + "\n" + block.header + "\n";
  for (const std::string& row : block.rows) text += row + "\n";
  for (const std::string& note : block.notes) text += note + "\n";
  return text;
}

const std::string kTitle = "mb_per block 1\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw\n";

// Each cell's reef tonnage XINC x YINC x ZINC x PROPG x SG counts in every class whose cut-off its
// chosen grade reaches, at that grade. Moz = metal / 31.10348 / 1000000, to fifteen digits.
TEST(MiningBlockLog, EachCellsReefTonnageCountsInTheClassesItsGradeReaches) {
  struct Case {
    const char* title;
    std::string header, values;
    std::vector<std::string> grades;
    std::string grade;
    std::string rows;
  };
  const auto [block_header, block_values] = block_one();
  const std::vector<std::string> six{"0.5", "0.7", "0.9", "1.1", "1.5", "2.0"};
  const Case cases[] = {
      // Every cell: 800 m3 x .8 x 2.7 = 1728 t; five cells a grade: 8640 t at each of 1 .. 2.
      //   0 to 0.9: all 25 cells, 43200 t; metal 8640 x (1 + 1.25 + 1.5 + 1.75 + 2) = 64800; 1.5 g/t
      //   1.1: 1.25 .. 2, 34560 t; 8640 x 6.5 = 56160; 1.625
      //   1.5: 1.5 .. 2, 25920 t; 8640 x 5.25 = 45360; 1.75
      //   2.0: 8640 t; 17280; 2
      // cw: 1.6 in every cell.
      {"block 1 of the demo, six grades", block_header, block_values, six, "AUOK",
       "mb_per,03-14-2026,0, 43200 , 1.5 , 64800 , .0020833681633052 , 1.6 \n"
       "mb_per,03-14-2026,0.5, 43200 , 1.5 , 64800 , .0020833681633052 , 1.6 \n"
       "mb_per,03-14-2026,0.7, 43200 , 1.5 , 64800 , .0020833681633052 , 1.6 \n"
       "mb_per,03-14-2026,0.9, 43200 , 1.5 , 64800 , .0020833681633052 , 1.6 \n"
       "mb_per,03-14-2026,1.1, 34560 , 1.625 , 56160 , .00180558574153117 , 1.6 \n"
       "mb_per,03-14-2026,1.5, 25920 , 1.75 , 45360 , .00145835771431364 , 1.6 \n"
       "mb_per,03-14-2026,2.0, 8640 , 2 , 17280 , .000555564843548053 , 1.6 \n"},
      // Graded by AUSK: cell 1 100 m3 x .25 x 2 = 50 t at .25, CW 2; cell 2 200 m3 x .25 x 1.5 = 75 t
      // at .5, CW .5.
      //   0: 125 t, 12.5 + 37.5 = 50, .4; 0.5: cell 2, 75 t, 37.5, .5; 1.0 and 2.0: nothing.
      //   cw (2 x 50 + .5 x 75) / 125 = 1.1, shown on the rows with tonnage. Four classes, four rows.
      {"three grades",
       kHeader,
       kValues,
       {"0.5", "1.0", "2.0"},
       "AUSK",
       "mb_per,03-14-2026,0, 125 , .4 , 50 , 1.60753716304414E-06 , 1.1 \n"
       "mb_per,03-14-2026,0.5, 75 , .5 , 37.5 , 1.2056528722831E-06 , 1.1 \n"
       "mb_per,03-14-2026,1.0, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,2.0, 0 , 0 , 0 , 0 ,\n"},
      // Nine classes, nine rows; AUOK .5 and .25: 125 t, 25 + 18.75 = 43.75, .35 above 0;
      // cell 1 above .5: 50 t, 25, .5.
      {"eight grades",
       kHeader,
       kValues,
       {"0.5", "0.7", "0.9", "1.1", "1.5", "2.0", "3.0", "4.0"},
       "AUOK",
       "mb_per,03-14-2026,0, 125 , .35 , 43.75 , 1.40659501766362E-06 , 1.1 \n"
       "mb_per,03-14-2026,0.5, 50 , .5 , 25 , 8.03768581522068E-07 , 1.1 \n"
       "mb_per,03-14-2026,0.7, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,0.9, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,1.1, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,1.5, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,2.0, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,3.0, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,4.0, 0 , 0 , 0 , 0 ,\n"},
      // One class: AUSK as above, 125 t at .4.
      {"no grades",
       kHeader,
       kValues,
       {},
       "AUSK",
       "mb_per,03-14-2026,0, 125 , .4 , 50 , 1.60753716304414E-06 , 1.1 \n"},
      // Fourteen grades, the most the list holds: fifteen rows. AUOK .5 and .25 as above: 125 t at .35
      // above 0, .1 and .2 (.25 reaches both), cell 1 (50 t, 25, .5) above .3 to .5, nothing above .6 to 1.4.
      {"fourteen grades",
       kHeader,
       kValues,
       {".1", ".2", ".3", ".4", ".5", ".6", ".7", ".8", ".9", "1.0", "1.1", "1.2", "1.3", "1.4"},
       "AUOK",
       "mb_per,03-14-2026,0, 125 , .35 , 43.75 , 1.40659501766362E-06 , 1.1 \n"
       "mb_per,03-14-2026,.1, 125 , .35 , 43.75 , 1.40659501766362E-06 , 1.1 \n"
       "mb_per,03-14-2026,.2, 125 , .35 , 43.75 , 1.40659501766362E-06 , 1.1 \n"
       "mb_per,03-14-2026,.3, 50 , .5 , 25 , 8.03768581522068E-07 , 1.1 \n"
       "mb_per,03-14-2026,.4, 50 , .5 , 25 , 8.03768581522068E-07 , 1.1 \n"
       "mb_per,03-14-2026,.5, 50 , .5 , 25 , 8.03768581522068E-07 , 1.1 \n"
       "mb_per,03-14-2026,.6, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,.7, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,.8, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,.9, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,1.0, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,1.1, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,1.2, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,1.3, 0 , 0 , 0 , 0 ,\n"
       "mb_per,03-14-2026,1.4, 0 , 0 , 0 , 0 ,\n"},
      // Absent values (-1E+30) are never numbers: cell 1 as above (50 t at AUOK .5, CW 2); a cell
      // without CW, 100 m3 x .5 x 2 = 100 t at AUOK 1, left out of the cw mean; a cell without PROPG
      // and one without SG, not counted.
      //   0: 150 t, 25 + 100 = 125, .8333333; 1.0: 100 t at 1, 100; cw 2 (cell 1 alone) on both rows.
      {"absent values",
       "XC,YC,ZC,XINC,YINC,ZINC\r\n5,5,0,10,10,1\r\n15,5,0,10,10,1\r\n25,5,0,10,10,1\r\n35,5,0,10,10,1\r\n",
       "CW,AUOK,AUSK,AUI,PROPG,SG\r\n2,.5,0,0,.25,2\r\n-1E+30,1,0,0,.5,2\r\n1,3,0,0,-1E+30,2\r\n1,3,0,0,.5,"
       "-1E+30\r\n",
       {"1.0"},
       "AUOK",
       "mb_per,03-14-2026,0, 150 , .8333333 , 125 , 4.01884290761034E-06 , 2 \n"
       "mb_per,03-14-2026,1.0, 100 , 1 , 100 , 3.21507432608827E-06 , 2 \n"
       "\"Note: 1 cell without PROPG is not counted; 1 cell without SG is not counted; 1 cell without CW is "
       "left out of the mean of CW (its tonnage counts)\"\n"},
      // A block none of whose cells carries CW shows no cw (it showed 0, a width nothing measured): one
      // cell of 100 m3 x .5 x 2 = 100 t at AUOK 1, above 0 and 1.0, 100 / 31.10348 / 10^6 Moz.
      {"no cell carries CW",
       "XC,YC,ZC,XINC,YINC,ZINC\r\n5,5,0,10,10,1\r\n",
       "CW,AUOK,AUSK,AUI,PROPG,SG\r\n-1E+30,1,0,0,.5,2\r\n",
       {"1.0"},
       "AUOK",
       "mb_per,03-14-2026,0, 100 , 1 , 100 , 3.21507432608827E-06 ,\n"
       "mb_per,03-14-2026,1.0, 100 , 1 , 100 , 3.21507432608827E-06 ,\n"
       "\"Note: 1 cell without CW is left out of the mean of CW (its tonnage counts)\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(block_text(c.header, c.values, c.grades, c.grade), kTitle + c.rows);
  }
}

// The block's cells are told apart by the whole model's records, as the kriged-model table tells them
// (resource_classes_test): a model of 10 x 10 x 2 m cells. A record cut to its reef, 10 x 10 x 1 m of
// its cell with PROPG .5, is its reef: 100 m3 x SG 2 = 200 t (counted times PROPG again it was 100 t). A
// part of 10 x 10 x 1 m with PROPG .3 (100 m3 against 60) cannot be told: the block reports it.
TEST(MiningBlockLog, RecordsAreToldApartByTheWholeModel) {
  const model_cells::ReefShares shares(model_cells::CellSize{10, 10, 2});
  std::istringstream header("XC,YC,ZC,XINC,YINC,ZINC,IJK\r\n5,5,.5,10,10,1,7\r\n"),
      values("CW,AUOK,AUSK,AUI,PROPG,SG\r\n1,2,0,0,.5,2\r\n");
  const MiningBlockResource cut = table_mining_block(header, values, "AUOK", {0, 1}, shares);
  EXPECT_FLOAT_EQ(cut.tonnage[0], 200);
  EXPECT_DOUBLE_EQ(cut.metal[0], 400);
  EXPECT_EQ(cut.unknown_records, 0u);
  std::istringstream part_header("XC,YC,ZC,XINC,YINC,ZINC,IJK\r\n5,5,.5,10,10,1,9\r\n"),
      part_values("CW,AUOK,AUSK,AUI,PROPG,SG\r\n1,2,0,0,.3,2\r\n");
  EXPECT_EQ(table_mining_block(part_header, part_values, "AUOK", {0}, shares).unknown_records, 1u);
}

TEST(MiningBlockLog, ShortValuesExtractIsAnError) {
  std::istringstream header(kHeader), values("CW,AUOK,AUSK,AUI,PROPG,SG\r\n2,.5,.25,.25,.25,2\r\n");
  EXPECT_THROW(table_mining_block(header, values, "AUOK", {0, .5}), base::RuntimeError);
}

class MiningBlockRun : public helpers_testing::RecordedProject {
 protected:
  MiningBlockRun() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    write("OXV.mdb", "");
    write("cur_cutoff.txt", " 3 \r\n0.5\r\n1.0\r\n2.0\r\n");
    forms::instance<frm_sel_var>().List2.add_item("AUOK");
    recorder.on_command("checkit", [this](const std::string&) { write("_tmp.dm", ""); });
    recorder.write_file_on("'_tmpcol.csv'", "_tmpcol.csv", "1\r\n2\r\n5\r\n");
    recorder.write_file_on("'header.CSV'", "header.CSV", kHeader);
    recorder.write_file_on("'_tmpres.csv'", "_tmpres.csv", kValues);
  }
  ~MiningBlockRun() override { base::reset_clock(); }
  bool missing = false;
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
};

TEST_F(MiningBlockRun, EveryColourIsABlockAndThePerimeterFileStaysAsItIs) {
  driver.answer_open_file("C:\\proj\\mb_per.dm");
  driver.answer_open_file("C:\\proj\\prop_mod.dm");
  driver.expect_message(
      "Complete: the tables of 3 mining blocks of mb_per (prop_mod graded by AUOK) are appended to "
      "log_res_mblk.csv, their rows at cut-off 0 to log_res_zero.csv.");
  m_cal_res_per_p031();
  const auto select = [](const char* colour) {
    return std::string(
               "selexy  &IN=prop_mod &PERIM=_tmp &OUT=_tmb *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=") +
           colour + "}";
  };
  const std::string header =
      "output  &IN=_tmb *F1=XC *F2=YC *F3=ZC *F4=XINC *F5=YINC *F6=ZINC @CSV=1 @NODD=0 @ECHO=0 "
      "'header.CSV'";
  const std::string values =
      "output  &IN=_tmb *F1=CW *F2=AUOK *F3=AUSK *F4=AUI *F5=PROPG *F6=SG @CSV=1 @NODD=0 @ECHO=0 "
      "'_tmpres.csv'";
  Lines expected = {"checkit   &IN=mb_per &OUT=_tmp", "wait 40", "count  &IN=_tmp &OUT=_tmpcol *KEY1=COLOUR",
                    "output  &IN=_tmpcol *F1=COLOUR @CSV=1 @NODD=1 @ECHO=0 '_tmpcol.csv'", "wait 40"};
  // No work file is deleted by a command: the work files of earlier runs are gone as a run begins.
  for (const char* colour : {"1", "2", "5"})
    for (const std::string& line :
         Lines{select(colour), "wait 40", "wait 40", header, "wait 40", values, "wait 40"})
      expected.push_back(line);
  EXPECT_EQ(driver.transcript, expected);
  EXPECT_TRUE(driver.shown().back().style & dialogs::vbSystemModal);
  EXPECT_EQ(g_current_file, "mb_per");

  // Three blocks of the two cells graded by AUOK (as in the table above): 125 t at .35 above 0, cell 1
  // (50 t at .5) above .5, nothing above 1.0 and 2.0.
  const std::string rows =
      "mb_per,03-14-2026,0, 125 , .35 , 43.75 , 1.40659501766362E-06 , 1.1 \r\n"
      "mb_per,03-14-2026,0.5, 50 , .5 , 25 , 8.03768581522068E-07 , 1.1 \r\n"
      "mb_per,03-14-2026,1.0, 0 , 0 , 0 , 0 ,\r\n"
      "mb_per,03-14-2026,2.0, 0 , 0 , 0 , 0 ,\r\n";
  const std::string header_line = "File,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw\r\n";
  const auto block = [&](const char* colour) {
    return std::string("\r\nmb_per block ") + colour + "\r\n" + header_line + rows;
  };
  EXPECT_EQ(project.read_text("log_res_mblk.csv"), block("1") + block("2") + block("5"));
  // The header once a run, then each block's row at cut-off 0, named by its block.
  const std::string zero_row = ",03-14-2026,0, 125 , .35 , 43.75 , 1.40659501766362E-06 , 1.1 \r\n";
  EXPECT_EQ(
      project.read_text("log_res_zero.csv"),
      header_line + "mb_per block 1" + zero_row + "mb_per block 2" + zero_row + "mb_per block 5" + zero_row);
  EXPECT_FALSE(forms::instance<frm_cutoff>().loaded());
}

TEST_F(MiningBlockRun, AMissingExtractStopsTheRunAndTellsTheBlock) {
  // The model has every field the table reads: the package writes the field test's output.
  recorder.write_file_on("&OUT=_tmpfield", "_tmpfield.dm", "");
  recorder.on_command("{COLOUR=2}", [this](const std::string&) { missing = true; });
  recorder.on_command("'_tmpres.csv'", [this](const std::string&) {
    if (missing) std::remove(base::resolve("C:\\proj\\_tmpres.csv").c_str());
  });
  driver.answer_open_file("C:\\proj\\mb_per.dm");
  driver.answer_open_file("C:\\proj\\prop_mod.dm");
  driver.expect_message(
      "The mining-block resource table of mb_per block 2 stopped: mb_per block 2: the package wrote nothing "
      "back.");
  m_cal_res_per_p031();
  // Block 1 stays in the log.
  EXPECT_EQ(project.read_text("log_res_mblk.csv").find("\r\nmb_per block 2\r\n"), std::string::npos);
  EXPECT_EQ(logged_numbers(), std::vector<int>{350});
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

// The blocks are graded by one grade field of the model: fields it does not carry (the project's Grade
// table offers AU and CMGT), a field that is no grade, or several fields are named with the model's
// grade fields, and nothing is tabled.
TEST_F(MiningBlockRun, OneGradeFieldOfTheModelIsChosenBeforeAnythingIsTabled) {
  const std::string lead = "The mining-block table grades its blocks by one grade field of the model";
  const std::string choose =
      " Choose one of the model's grade fields AUOK, AUSK or AUI under \"Estimation Variables\".";
  struct Case {
    Lines chosen;
    std::string message;
  };
  const Case cases[] = {
      {{"AU"}, lead + ": AU is not one it reads." + choose},
      {{"PROPG"}, lead + ": PROPG is not one it reads." + choose},
      {{"AUOK", "AUSK"}, lead + ", and 2 are chosen (AUOK, AUSK)." + choose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto& variables = forms::instance<frm_sel_var>().List2;
    variables.clear();
    for (const std::string& field : c.chosen) variables.add_item(field);
    driver.expect_message(c.message);
    m_cal_res_per_p031();
    EXPECT_TRUE(driver.transcript.empty());
    EXPECT_FALSE(base::file_exists("C:\\proj\\log_res_mblk.csv"));
  }
}

// Blocks with no cell of PROPG above 0 inside: every figure is 0, and the run's outcome says why rather
// than "Complete" (and gives it as the reason a chain would name).
TEST_F(MiningBlockRun, AnAllZeroTableIsToldAsSuch) {
  recorder.write_file_on("'header.CSV'", "header.CSV", "XC,YC,ZC,XINC,YINC,ZINC\r\n");
  recorder.write_file_on("'_tmpres.csv'", "_tmpres.csv", "CW,AUOK,AUSK,AUI,PROPG,SG\r\n");
  driver.answer_open_file("C:\\proj\\mb_per.dm");
  driver.answer_open_file("C:\\proj\\prop_mod.dm");
  const std::string why =
      "log_res_mblk.csv: every figure is 0. No cell of prop_mod inside a block of mb_per holds reef tonnage "
      "(PROPG and SG above 0) with a value of AUOK.";
  driver.expect_message("The mining-block table did not finish:\n" + why);
  m_cal_res_per_p031();
  EXPECT_EQ(driver.shown().back().style, dialogs::vbExclamation);
  EXPECT_EQ(last_failure_reason(), why);
  EXPECT_TRUE(logged_numbers().empty());
}

}  // namespace
