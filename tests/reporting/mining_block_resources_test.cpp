// The resource table by mining block: the log block of a two-cell extract for cut-off lists of six,
// three, eight and no grades worked out by hand, and the run: blocks found by their COLOUR values
// (1, 2 and 5 all tabled), the user's perimeter file left as it is, a missing extract.
#include "reporting/mining_block_resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/clock.h"
#include "base/errors.h"
#include "reporting/frm_cutoff.h"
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

std::string block_text(const std::vector<std::string>& grades, const std::vector<std::string>& variables) {
  std::istringstream header(kHeader), values(kValues);
  const MiningBlockResource resource =
      table_mining_block(header, values, variables, static_cast<int>(grades.size()) + 1);
  const ResLogBlock block = mining_block_log_block("mb_per", "03-14-2026", grades, resource);
  std::string text = block.title + "\n" + block.header + "\n";
  for (const std::string& row : block.rows) text += row + "\n";
  return text;
}

const std::string kTitle = "mb_per\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw\n";
const std::string kEmptyRow = "mb_per,03-14-2026,, 0 , 0 , 0 , 0 , 0 \n";

// Cell 1: 10 x 10 x 1 m x SG 2 = 200; cell 2: 10 x 10 x 2 m x SG 1.5 = 300. A class's tonnage is its
// weight x that, its metal the tonnage x the weight again:
//   AUOK (class 1): cell 1 .5 -> 100 t, 50; cell 2 .25 -> 75 t, 18.75
//   AUSK (class 2): cell 1 .25 -> 50 t, 12.5; cell 2 .5 -> 150 t, 75
//   AUI (class 3): cell 1 .25 -> 50 t, 12.5; cell 2 0
// Moz = metal / 31.10348 / 1000000, to fifteen digits.
TEST(MiningBlockLog, BlocksForCutOffListsOfSixThreeEightAndNoGrades) {
  struct Case {
    const char* title;
    std::vector<std::string> grades, variables;
    std::string rows;
  };
  const Case cases[] = {
      // Row 1: 425 t, 168.75, 168.75 / 425 = .3970588; row 2: 250 t, 100, .4; row 3: 50 t, 12.5, .25.
      // cw: cell tonnages 200 and 225: (2 x 200 + .5 x 225) / 425 = 512.5 / 425 = 1.205882.
      {"six grades",
       {"0.5", "0.7", "0.9", "1.1", "1.5", "2.0"},
       {"AUOK", "AUSK", "AUI"},
       "mb_per,03-14-2026,0, 425 , .3970588 , 168.75 , 5.42543792527396E-06 , 1.205882 \n"
       "mb_per,03-14-2026,0.5, 250 , .4 , 100 , 3.21507432608827E-06 , 1.205882 \n"
       "mb_per,03-14-2026,0.7, 50 , .25 , 12.5 , 4.01884290761034E-07 , 1.205882 \n"
       "mb_per,03-14-2026,0.9, 0 , 0 , 0 , 0 , 1.205882 \n"
       "mb_per,03-14-2026,1.1, 0 , 0 , 0 , 0 , 1.205882 \n"
       "mb_per,03-14-2026,1.5, 0 , 0 , 0 , 0 , 1.205882 \n"
       "mb_per,03-14-2026,2.0, 0 , 0 , 0 , 0 , 1.205882 \n"},
      // Four classes: rows 5 to 7 have no label and zeros.
      {"three grades",
       {"0.5", "1.0", "2.0"},
       {"AUOK", "AUSK", "AUI"},
       "mb_per,03-14-2026,0, 425 , .3970588 , 168.75 , 5.42543792527396E-06 , 1.205882 \n"
       "mb_per,03-14-2026,0.5, 250 , .4 , 100 , 3.21507432608827E-06 , 1.205882 \n"
       "mb_per,03-14-2026,1.0, 50 , .25 , 12.5 , 4.01884290761034E-07 , 1.205882 \n"
       "mb_per,03-14-2026,2.0, 0 , 0 , 0 , 0 , 1.205882 \n" +
           kEmptyRow + kEmptyRow + kEmptyRow},
      // Nine classes; X4..X8 are not in the extract (0); class 9 is PROPG .25: cell 1 50 t, 12.5;
      // cell 2 75 t, 18.75, so every row gains 125 t and 31.25.
      // Row 1: 550 t, 200, .3636364; row 2: 375 t, 131.25, .35; row 3: 175 t, 43.75, .25;
      // rows 4-7: 125 t, 31.25, .25. cw: cell tonnages 250 and 300: (500 + 150) / 550 = 1.181818.
      {"eight grades",
       {"0.5", "0.7", "0.9", "1.1", "1.5", "2.0", "3.0", "4.0"},
       {"AUOK", "AUSK", "AUI", "X4", "X5", "X6", "X7", "X8", "PROPG"},
       "mb_per,03-14-2026,0, 550 , .3636364 , 200 , 6.43014865217654E-06 , 1.181818 \n"
       "mb_per,03-14-2026,0.5, 375 , .35 , 131.25 , 4.21978505299086E-06 , 1.181818 \n"
       "mb_per,03-14-2026,0.7, 175 , .25 , 43.75 , 1.40659501766362E-06 , 1.181818 \n"
       "mb_per,03-14-2026,0.9, 125 , .25 , 31.25 , 1.00471072690258E-06 , 1.181818 \n"
       "mb_per,03-14-2026,1.1, 125 , .25 , 31.25 , 1.00471072690258E-06 , 1.181818 \n"
       "mb_per,03-14-2026,1.5, 125 , .25 , 31.25 , 1.00471072690258E-06 , 1.181818 \n"
       "mb_per,03-14-2026,2.0, 125 , .25 , 31.25 , 1.00471072690258E-06 , 1.181818 \n"},
      // One class, AUOK: 175 t, 68.75, .3928571; cw (2 x 100 + .5 x 75) / 175 = 1.357143.
      {"no grades",
       {},
       {"AUOK", "AUSK", "AUI"},
       "mb_per,03-14-2026,0, 175 , .3928571 , 68.75 , 2.21036359918569E-06 , 1.357143 \n" + kEmptyRow +
           kEmptyRow + kEmptyRow + kEmptyRow + kEmptyRow + kEmptyRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(block_text(c.grades, c.variables), kTitle + c.rows);
  }
}

TEST(MiningBlockLog, ShortValuesExtractIsAnError) {
  std::istringstream header(kHeader), values("CW,AUOK,AUSK,AUI,PROPG,SG\r\n2,.5,.25,.25,.25,2\r\n");
  EXPECT_THROW(table_mining_block(header, values, {"AUOK"}, 2), base::RuntimeError);
}

class MiningBlockRun : public helpers_testing::RecordedProject {
 protected:
  MiningBlockRun() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    write("OXV.mdb", "");
    write("cur_cutoff.txt", " 3 \r\n0.5\r\n1.0\r\n2.0\r\n");
    forms::instance<frm_sel_var>().List2.add_item("AUOK");
    forms::instance<frm_sel_var>().List2.add_item("AUSK");
    forms::instance<frm_sel_var>().List2.add_item("AUI");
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
  write("_tmb.dm", "");  // an earlier run's block
  driver.answer_open_file("C:\\proj\\mb_per.dm");
  driver.answer_open_file("C:\\proj\\prop_mod.dm");
  driver.expect_message("Complete");
  m_cal_res_per_p031();
  const auto select = [](const char* colour) {
    return std::string(
               "selexy  &IN=prop_mod &PERIM=_tmp &OUT=_tmb *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=") +
           colour + "}";
  };
  const std::string header =
      "output  &IN=_tmb *F1=XC *F2=YC *F3=ZC *F4=XINC *F5=YINC *F6=ZINC @CSV=1 @NODD=0 @ECHO=0 {PROPG>0} "
      "'header.CSV'";
  const std::string values =
      "output  &IN=_tmb *F1=CW *F2=AUOK *F3=AUSK *F4=AUI *F5=PROPG *F6=SG @CSV=1 @NODD=0 @ECHO=0 {PROPG>0} "
      "'_tmpres.csv'";
  Lines expected = {"checkit   &IN=mb_per &OUT=_tmp", "wait 40", "count  &IN=_tmp &OUT=_tmpcol *KEY1=COLOUR",
                    "output  &IN=_tmpcol *F1=COLOUR @CSV=1 @NODD=1 @ECHO=0 '_tmpcol.csv'", "wait 40"};
  // The earlier run's _tmb is there before every block (the recorder deletes nothing).
  for (const char* colour : {"1", "2", "5"})
    for (const std::string& line : Lines{"delete  &IN=_tmb @CONFIRM=0", select(colour), "wait 40", "wait 40",
                                         header, "wait 40", values, "wait 40"})
      expected.push_back(line);
  EXPECT_EQ(driver.transcript, expected);
  EXPECT_TRUE(driver.shown().back().style & dialogs::vbSystemModal);
  EXPECT_EQ(g_current_file, "mb_per");

  // Three blocks of the two cells (rows as in the table above, three grades).
  const std::string rows =
      "mb_per,03-14-2026,0, 425 , .3970588 , 168.75 , 5.42543792527396E-06 , 1.205882 \r\n"
      "mb_per,03-14-2026,0.5, 250 , .4 , 100 , 3.21507432608827E-06 , 1.205882 \r\n"
      "mb_per,03-14-2026,1.0, 50 , .25 , 12.5 , 4.01884290761034E-07 , 1.205882 \r\n"
      "mb_per,03-14-2026,2.0, 0 , 0 , 0 , 0 , 1.205882 \r\n"
      "mb_per,03-14-2026,, 0 , 0 , 0 , 0 , 0 \r\n"
      "mb_per,03-14-2026,, 0 , 0 , 0 , 0 , 0 \r\n"
      "mb_per,03-14-2026,, 0 , 0 , 0 , 0 , 0 \r\n";
  const std::string header_line = "File,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw\r\n";
  const std::string block = "\r\nmb_per\r\n" + header_line + rows;
  EXPECT_EQ(project.read_text("log_res_mblk.csv"), block + block + block);
  EXPECT_EQ(project.read_text("log_res_zero.csv"), header_line + header_line + header_line);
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
  EXPECT_EQ(project.read_text("log_res_mblk.csv").find("\r\nmb_per\r\n", 2), std::string::npos);
  EXPECT_EQ(logged_numbers(), std::vector<int>{350});
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

// Class variables the model's extract does not carry (the project's Grade table offers AU and CMGT)
// would weigh 0 in every cell: the run names them and the model's own grade fields, and tables nothing.
TEST_F(MiningBlockRun, ClassVariablesTheModelLacksAreNamedBeforeAnythingIsTabled) {
  auto& variables = forms::instance<frm_sel_var>().List2;
  variables.clear();
  variables.add_item("AU");
  variables.add_item("AUOK");
  variables.add_item("CMGT");
  driver.expect_message(
      "The mining-block table weighs each class by a field of the model: AU, CMGT is not one it reads. "
      "Choose the model's grade fields AUOK, AUSK or AUI under \"Estimation Variables\".");
  m_cal_res_per_p031();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\log_res_mblk.csv"));
}

// Blocks with no cell of PROPG above 0 inside: every figure is 0, and the run says why rather than
// "Complete".
TEST_F(MiningBlockRun, AnAllZeroTableIsToldAsSuch) {
  recorder.write_file_on("'header.CSV'", "header.CSV", "XC,YC,ZC,XINC,YINC,ZINC\r\n");
  recorder.write_file_on("'_tmpres.csv'", "_tmpres.csv", "CW,AUOK,AUSK,AUI,PROPG,SG\r\n");
  driver.answer_open_file("C:\\proj\\mb_per.dm");
  driver.answer_open_file("C:\\proj\\prop_mod.dm");
  driver.expect_message(
      "The mining-block table of log_res_mblk.csv: every figure is 0. No cell of prop_mod with PROPG above 0 "
      "lies inside a block of mb_per, or the class variables weigh nothing there.");
  m_cal_res_per_p031();
  EXPECT_EQ(driver.shown().back().style, dialogs::vbExclamation);
  EXPECT_TRUE(logged_numbers().empty());
}

}  // namespace
