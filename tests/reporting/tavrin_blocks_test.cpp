// The mining-block tools of the PGE, copper and nickel models: the dilution to a channel width of 1,
// the table block of whittle_log.csv from a two-cell model worked out by hand, the selections of the
// blocks, and the tables with a model that cannot be tabled.
#include "reporting/tavrin_blocks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/clock.h"
#include "reporting/mining_block_classes.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

TEST(MiningBlockDilution, ToAChannelWidthOfOne) {
  struct Case {
    const char* title;
    float cw;
    ClassValues tp, gp;
    ClassValues tp_after, gp_after;
    bool diluted;
  };
  const Case cases[] = {
      // CW .5: TP1 .2 -> .4; the metal .2 x 3 = .6 kept: GP1 .6 / .4 = 1.5.
      {"half width", .5f, {.2f, .1f}, {3, 4}, {.4f, .2f}, {1.5f, 2}, true},
      // CW .5: .3 + .2 + .3 = .8 -> 1.6, scaled back to 1: x 1 / 1.6; the grades then x .8.
      {"sum above 1", .5f, {.3f, .2f, .3f}, {1, 2, 4}, {.375f, .25f, .375f}, {.8f, 1.6f, 3.2f}, true},
      {"width 1 or more", 1.2f, {.3f}, {2}, {.3f}, {2}, true},
      {"no width", 0, {.3f}, {2}, {.3f}, {2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ClassValues tp = c.tp, gp = c.gp;
    EXPECT_EQ(dilute_to_unit_width(c.cw, tp, gp), c.diluted);
    for (std::size_t k = 0; k < kMiningBlockClasses; ++k) {
      EXPECT_NEAR(tp[k], c.tp_after[k], 1e-6) << k;
      EXPECT_NEAR(gp[k], c.gp_after[k], 1e-5) << k;
    }
  }
}

// Cell 1: 10 x 10 x 1 m, SG 2: TP1 .5 at GP1 1 -> 100 t, 100 g; TP2 .5 at GP2 3 -> 100 t, 300 g.
// Cell 2: 10 x 10 x 2 m, SG 1.5: TP1 .2 at 3 -> 60 t, 180 g; TP3 .1 at 4 -> 30 t, 120 g.
// Row 1 (classes 1-7): 290 t, 700 g, 700 / 290 = 2.413793; row 2 (2-7): 130 t, 420 g, 3.230769;
// row 3 (3-7): 30 t, 120 g, 4; rows 4-7 nothing.
MiningBlockTable two_cells() {
  MiningBlockTable table;
  table.add_cell(100, 2, {.5f, .5f}, {1, 3});
  table.add_cell(200, 1.5f, {.2f, 0, .1f}, {3, 0, 4});
  return table;
}

// Metal in million troy ounces, grams / 31.10348 / 1000000, to fifteen digits:
// 700 g -> 2.25055202826179E-05, 420 g -> 1.35033121695707E-05, 120 g -> 3.85808919130592E-06.
std::string moz(int grams) {
  switch (grams) {
    case 700:
      return " 2.25055202826179E-05 ";
    case 420:
      return " 1.35033121695707E-05 ";
    case 120:
      return " 3.85808919130592E-06 ";
  }
  return "?";
}

TEST(MiningBlockTable, WhittleLogBlockOfTwoCells) {
  const std::string text =
      mining_block_table_text("mb1_B_pge", "03-14-2026", {"0", "0.5", "2.0"}, two_cells());
  EXPECT_EQ(text,
            "\r\nmb1_B_pge\r\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz\r\n"
            "mb1_B_pge,03-14-2026,0, 290 , 2.413793 , 700 ," +
                moz(700) + "\r\n" + "mb1_B_pge,03-14-2026,0.5, 130 , 3.230769 , 420 ," + moz(420) + "\r\n" +
                "mb1_B_pge,03-14-2026,2.0, 30 , 4 , 120 ," + moz(120) + "\r\n" +
                "mb1_B_pge,03-14-2026,, 0 , 0 , 0 , 0 \r\n" + "mb1_B_pge,03-14-2026,, 0 , 0 , 0 , 0 \r\n" +
                "mb1_B_pge,03-14-2026,, 0 , 0 , 0 , 0 \r\n" + "mb1_B_pge,03-14-2026,, 0 , 0 , 0 , 0 \r\n");
}

class TavrinTools : public helpers_testing::RecordedProject {
 public:
  TavrinTools() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    write("cur_cutoff.txt", " 2 \r\n0.5\r\n2.0\r\n");
    write("OXV.mdb", "");
    // The two cells above, as the package writes them; cell 2 has a channel width of .5.
    recorder.write_file_on("'header.CSV'", "header.CSV",
                           "XC,YC,ZC,IJK,XINC,YINC,ZINC\r\n5,5,0,0,10,10,1\r\n15,5,0,1,10,10,2\r\n");
    recorder.write_file_on(
        "'_tmpres.csv'", "_tmpres.csv",
        "PCODE,DISSOL,SG,WSG,CW,TP1,TP2,TP3,TP4,TP5,TP6,TP7,GP1,GP2,GP3,GP4,GP5,GP6,GP7\r\n"
        "0,0,2,0,2,.5,.5,0,0,0,0,0,1,3,0,0,0,0,0\r\n"
        "0,0,1.5,0,.5,.2,0,.1,0,0,0,0,3,0,4,0,0,0,0\r\n");
  }
  ~TavrinTools() override { base::reset_clock(); }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  platform::DatamineRecorder& dm() { return recorder; }
};

TEST_F(TavrinTools, BlockSelectionSendsThreeSelectionsPerBlock) {
  dm().write_outputs("mb");  // the block models, as the package leaves them
  driver.answer_input("2");
  driver.answer_input("B");
  driver.answer_input("b_block");
  driver.expect_message("Complete");
  m_tavrin_p076();
  EXPECT_EQ(
      driver.transcript,
      (Lines{
          "selexy  &IN=rr1_Bmod_dd &PERIM=b_block &OUT=mb1_B_pge *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=1}",
          "selexy  &IN=rr1_Bmod_ddc &PERIM=b_block &OUT=mb1_B_cu *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=1}",
          "selexy  &IN=rr1_Bmod_dd1 &PERIM=b_block &OUT=mb1_B_ni *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=1}",
          "wait 40",
          "selexy  &IN=rr1_Bmod_dd &PERIM=b_block &OUT=mb2_B_pge *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=2}",
          "selexy  &IN=rr1_Bmod_ddc &PERIM=b_block &OUT=mb2_B_cu *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=2}",
          "selexy  &IN=rr1_Bmod_dd1 &PERIM=b_block &OUT=mb2_B_ni *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=2}",
          "wait 40"}));
  EXPECT_EQ(g_current_reef, "B");
}

TEST_F(TavrinTools, AReefCodeThatWouldChangeTheCommandIsRefused) {
  driver.answer_input("1");
  driver.answer_input("B} {COLOUR>0");
  driver.expect_message(
      "\"B} {COLOUR>0\" is no answer to \"Reef\": it must be a file name of letters, digits and underscores, "
      "at "
      "most 64 of them. Type it again, or press Cancel.");
  driver.answer_input(std::nullopt);
  m_tavrin_p076();
  EXPECT_TRUE(driver.transcript.empty());
}

// The package's absent value (-1E+30) is never a number: beside the two cells above (290 t, 700 g
// undiluted), a cell with TP2 .5 whose GP2 is absent (its grade is not known, never 0 g/t) and a cell
// without SG are left out, and the closing words say so for every model tabled.
TEST_F(TavrinTools, CellsLackingAGradeOrSgAreLeftOutAndTold) {
  recorder.write_file_on("'header.CSV'", "header.CSV",
                         "XC,YC,ZC,IJK,XINC,YINC,ZINC\r\n5,5,0,0,10,10,1\r\n15,5,0,1,10,10,2\r\n"
                         "25,5,0,2,10,10,1\r\n35,5,0,3,10,10,1\r\n");
  recorder.write_file_on("'_tmpres.csv'", "_tmpres.csv",
                         "PCODE,DISSOL,SG,WSG,CW,TP1,TP2,TP3,TP4,TP5,TP6,TP7,GP1,GP2,GP3,GP4,GP5,GP6,GP7\r\n"
                         "0,0,2,0,2,.5,.5,0,0,0,0,0,1,3,0,0,0,0,0\r\n"
                         "0,0,1.5,0,.5,.2,0,.1,0,0,0,0,3,0,4,0,0,0,0\r\n"
                         "0,0,2,0,1,.5,.5,0,0,0,0,0,1,-1E+30,0,0,0,0,0\r\n"
                         "0,0,-1E+30,0,1,1,0,0,0,0,0,0,5,0,0,0,0,0,0\r\n");
  for (const char* model : {"mb1_B_pge", "mb1_B_cu", "mb1_B_ni"})
    dm().on_command(std::string("extra  &IN=") + model,
                    [this](const std::string&) { write("_tmpw.dm", ""); });
  driver.answer_input("N");
  driver.answer_input("1");
  driver.answer_input("B");
  const std::string left_out =
      ": 1 cell without GP2 (its TP2 above 0) is not counted; 1 cell without SG is not counted";
  driver.expect_message("Complete\n\nmb1_B_pge" + left_out + "\nmb1_B_cu" + left_out + "\nmb1_B_ni" +
                        left_out);
  m_tavrinres_p077();
  const std::string text = project.read_text("whittle_log.csv");
  EXPECT_NE(text.find("mb1_B_pge,03-14-2026,0, 290 , 2.413793 , 700 ,"), std::string::npos) << text;
}

TEST_F(TavrinTools, TablesDilutedWithAModelThatCannotBeTabled) {
  // mb1_B_pge and mb1_B_ni exist; the package writes no _tmpw for mb1_B_cu.
  dm().on_command("extra  &IN=mb1_B_pge", [this](const std::string&) { write("_tmpw.dm", ""); });
  dm().on_command("extra  &IN=mb1_B_ni", [this](const std::string&) { write("_tmpw.dm", ""); });
  driver.answer_input("Y");
  driver.answer_input("1");
  driver.answer_input("B");
  driver.expect_message(
      "The mining-block tables did not finish:\nmb1_B_cu was not tabled: no model file mb1_B_cu");
  m_tavrinres_p077();
  // Diluted, cell 2 (CW .5) has TP1 .4 at 1.5 and TP3 .2 at 2: 120 t and 60 t with the same metal.
  // Row 1: 100 + 100 + 120 + 60 = 380 t, 700 g, 1.842105; row 2: 160 t, 420 g, 2.625; row 3: 60 t, 120 g, 2.
  std::string block;
  for (const char* model : {"mb1_B_pge", "mb1_B_ni"}) {
    const std::string m = model;
    block += "\r\n" + m + "\r\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz\r\n" + m +
             ",03-14-2026,0, 380 , 1.842105 , 700 ," + moz(700) + "\r\n" + m +
             ",03-14-2026,0.5, 160 , 2.625 , 420 ," + moz(420) + "\r\n" + m +
             ",03-14-2026,2.0, 60 , 2 , 120 ," + moz(120) + "\r\n";
    for (int k = 0; k < 4; ++k) block += m + ",03-14-2026,, 0 , 0 , 0 , 0 \r\n";
  }
  EXPECT_EQ(project.read_text("whittle_log.csv"), block);
  EXPECT_EQ(g_current_file, "mb1_B_ni");
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
  EXPECT_FALSE(forms::find_form("frm_message") && forms::find_form("frm_message")->loaded());
  for (int channel : {1, 2, 6}) EXPECT_FALSE(base::channel_open(channel));
  // The commands of the first model.
  const Lines first(driver.transcript.begin(), driver.transcript.begin() + 13);
  // Absent class proportions hold nothing; an absent grade stays absent.
  std::string absent;
  for (int k = 1; k <= 7; ++k) {
    const std::string f = "TP" + std::to_string(k);
    absent += "'IF (" + f + "==absent())' '" + f + "=0' 'END' ";
  }
  EXPECT_EQ(
      first,
      (Lines{"unload-all-data", "wait 40", "extra  &IN=mb1_B_pge &OUT=_tmpw @ECHO=0 " + absent + "'' 'GO'",
             "unload-all-data", "unload-all-data", "wait 40",
             "output  &IN=_tmpw *F1=XC *F2=YC *F3=ZC *F4=IJK *F5=XINC *F6=YINC *F7=ZINC @CSV=1 @NODD=0 "
             "@ECHO=0 'header.CSV'",
             "unload-all-data", "unload-all-data", "wait 40",
             "output  &IN=_tmpw *F1=PCODE *F2=DISSOL *F3=SG *F4=WSG *F5=CW *F6=TP1 *F7=TP2 *F8=TP3 "
             "*F9=TP4 *F10=TP5 *F11=TP6 *F12=TP7 *F13=GP1 *F14=GP2 *F15=GP3 *F16=GP4 *F17=GP5 *F18=GP6 "
             "*F19=GP7 @CSV=1 @NODD=0 @ECHO=0 '_tmpres.csv'",
             "unload-all-data", "unload-all-data"}));
}

// The diluted question takes Y or N: a small y, or any other text, is asked again rather than taken
// for a No; here the person then answers N.
TEST_F(TavrinTools, ASmallYIsAskedAgainAndNLeavesTheTablesUndiluted) {
  dm().on_command("extra  &IN=", [this](const std::string&) { write("_tmpw.dm", ""); });
  driver.answer_input("y");
  driver.expect_message(
      "\"y\" is no answer to \"diluted Y\": it must be Y or N. Type it again, or press Cancel.");
  driver.answer_input("N");
  // The number of blocks is whole: a fraction is asked again.
  driver.answer_input("1.5");
  driver.expect_message(
      "\"1.5\" is no answer to \"Number of blocks\": it must be a whole number from 0 to 1000. Type it "
      "again, "
      "or press Cancel.");
  driver.answer_input("2");
  driver.answer_input("B");
  driver.expect_message("Complete");
  m_tavrinres_p077();
  const std::string log = project.read_text("whittle_log.csv");
  // Undiluted: row 1 of the two cells is 290 t (see above), for each of the six models.
  for (const char* model : {"mb1_B_pge", "mb1_B_cu", "mb1_B_ni", "mb2_B_pge", "mb2_B_cu", "mb2_B_ni"})
    EXPECT_NE(log.find(std::string(model) + ",03-14-2026,0, 290 , 2.413793 , 700 ,"), std::string::npos)
        << model;
}

TEST_F(TavrinTools, CellsWithoutAChannelWidthAreLeftUndilutedAndCounted) {
  dm().on_command("extra  &IN=", [this](const std::string&) { write("_tmpw.dm", ""); });
  // Cell 1 now has no channel width (0): it cannot be diluted and stays as it is; cell 2 (CW .5) is
  // diluted as above, so row 1 is again 100 + 100 + 120 + 60 = 380 t with 700 g.
  recorder.write_file_on("'_tmpres.csv'", "_tmpres.csv",
                         "PCODE,DISSOL,SG,WSG,CW,TP1,TP2,TP3,TP4,TP5,TP6,TP7,GP1,GP2,GP3,GP4,GP5,GP6,GP7\r\n"
                         "0,0,2,0,0,.5,.5,0,0,0,0,0,1,3,0,0,0,0,0\r\n"
                         "0,0,1.5,0,.5,.2,0,.1,0,0,0,0,3,0,4,0,0,0,0\r\n");
  driver.answer_input("Y");
  driver.answer_input("1");
  driver.answer_input("B");
  // One such cell in each of the block's three models.
  driver.expect_message("Complete\n3 cells without a channel width were left undiluted.");
  m_tavrinres_p077();
  const std::string log = project.read_text("whittle_log.csv");
  for (const char* model : {"mb1_B_pge", "mb1_B_cu", "mb1_B_ni"})
    EXPECT_NE(log.find(std::string(model) + ",03-14-2026,0, 380 , 1.842105 , 700 ,"), std::string::npos)
        << model;
}

// No block asked for: nothing is sent, and neither tool says "Complete" for what it did not do.
TEST_F(TavrinTools, NoBlocksSendNothing) {
  driver.answer_input("0");
  driver.answer_input("B");
  driver.answer_input("b_block");
  driver.expect_message(
      "The mining-block models did not finish:\nno block was asked for: the number of mining blocks is 0");
  m_tavrin_p076();
  driver.answer_input("N");
  driver.answer_input("0");
  driver.answer_input("B");
  driver.expect_message(
      "The mining-block tables did not finish:\nno block was asked for: the number of blocks is 0");
  m_tavrinres_p077();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

}  // namespace
