// The Vek project's mining-block table: a two-cell model worked out by hand, undiluted and diluted,
// with the means of its cells, the commands of one model, and a model that cannot be tabled.
#include "reporting/vek_res_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

class VekTable : public helpers_testing::RecordedProject {
 public:
  VekTable() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    write("cur_cutoff.txt", " 2 \r\n0.5\r\n2.0\r\n");
    write("OXV.mdb", "");
    recorder.on_command("extra  &IN=", [this](const std::string&) { write("_tmpw.dm", ""); });
    // Cell 1: 10 x 10 x 1 m, SG 2, CW 2, DIP 10, UCMKGT 5: TP1 .5 at 1, TP2 .5 at 3.
    // Cell 2: 10 x 10 x 2 m, SG 1.5, CW .5, DIP 20, UCMKGT 8: TP1 .2 at 3, TP3 .1 at 4.
    recorder.write_file_on("'header.CSV'", "header.CSV",
                           "XC,YC,ZC,IJK,XINC,YINC,ZINC\r\n5,5,0,0,10,10,1\r\n15,5,0,1,10,10,2\r\n");
    recorder.write_file_on(
        "'_tmpres.csv'", "_tmpres.csv",
        "UCMKGT,DISSOL,SG,DIP,CW,TP1,TP2,TP3,TP4,TP5,TP6,TP7,GP1,GP2,GP3,GP4,GP5,GP6,GP7\r\n"
        "5,0,2,10,2,.5,.5,0,0,0,0,0,1,3,0,0,0,0,0\r\n"
        "8,0,1.5,20,.5,.2,0,.1,0,0,0,0,3,0,4,0,0,0,0\r\n");
  }
  ~VekTable() override { base::reset_clock(); }
  bool skip_tmpres = false;
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  // The block of one model; every row ends with the means CW (2 + .5) / 2 = 1.25, DIP 15, UCMKGT 6.5.
  static std::string block(const std::string& m, const Lines& rows) {
    std::string text =
        "\r\n" + m + "\r\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw,dip,ucmkgt\r\n";
    for (const std::string& row : rows) text += m + ",03-14-2026," + row + ", 1.25 , 15 , 6.5 \r\n";
    return text;
  }
};

// Moz = grams / 31.10348 / 1000000: 700 g -> 2.25055202826179E-05, 420 g -> 1.35033121695707E-05,
// 120 g -> 3.85808919130592E-06.
TEST_F(VekTable, UndilutedAndDilutedBlocksOfTwoCells) {
  struct Case {
    const char* answer;
    Lines rows;
  };
  const Case cases[] = {
      // Undiluted. Cell 1: 100 m3 x 2 = 200 t: 100 t at 1, 100 t at 3. Cell 2: 200 m3 x 1.5 = 300 t:
      // 60 t at 3, 30 t at 4. Row 1: 290 t, 100 + 300 + 180 + 120 = 700 g, 700 / 290 = 2.413793;
      // row 2 (classes 2-7): 130 t, 420 g, 3.230769; row 3: 30 t, 120 g, 4.
      {"N",
       {"0, 290 , 2.413793 , 700 , 2.25055202826179E-05 ",
        "0.5, 130 , 3.230769 , 420 , 1.35033121695707E-05 ", "2.0, 30 , 4 , 120 , 3.85808919130592E-06 ",
        ", 0 , 0 , 0 , 0 ", ", 0 , 0 , 0 , 0 ", ", 0 , 0 , 0 , 0 ", ", 0 , 0 , 0 , 0 "}},
      // Diluted: only cell 2 (CW .5): TP1 .4 at .6 / .4 = 1.5 -> 120 t; TP3 .2 at .4 / .2 = 2 -> 60 t.
      // Row 1: 380 t, 700 g, 1.842105; row 2: 100 + 60 = 160 t, 420 g, 2.625; row 3: 60 t, 120 g, 2.
      // The means are those of the cells as read.
      {"Y",
       {"0, 380 , 1.842105 , 700 , 2.25055202826179E-05 ", "0.5, 160 , 2.625 , 420 , 1.35033121695707E-05 ",
        "2.0, 60 , 2 , 120 , 3.85808919130592E-06 ", ", 0 , 0 , 0 , 0 ", ", 0 , 0 , 0 , 0 ",
        ", 0 , 0 , 0 , 0 ", ", 0 , 0 , 0 , 0 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::remove(base::resolve("C:\\proj\\whittle_log.csv").c_str());
    driver.answer_input(c.answer);
    driver.answer_input("1");
    driver.expect_message("Complete");
    m_vek_res_p062();
    EXPECT_EQ(project.read_text("whittle_log.csv"),
              block("mb1_blr", c.rows) + block("mb1_bir", c.rows) + block("mb1_bur", c.rows));
    EXPECT_EQ(g_current_file, "mb1_bur");
    EXPECT_TRUE(forms::find_form("frmMain")->visible());
  }
}

TEST_F(VekTable, CommandsOfOneModel) {
  driver.answer_input("N");
  driver.answer_input("1");
  driver.expect_message("Complete");
  m_vek_res_p062();
  // Absent class proportions hold nothing; an absent grade stays absent.
  std::string absent;
  for (int k = 1; k <= 7; ++k) {
    const std::string f = "TP" + std::to_string(k);
    absent += "'IF (" + f + "==absent())' '" + f + "=0' 'END' ";
  }
  const Lines first(driver.transcript.begin(), driver.transcript.begin() + 14);
  EXPECT_EQ(
      first,
      (Lines{"unload-all-data", "wait 40", "extra  &IN=mb1_blr &OUT=_tmpw @ECHO=0 " + absent + "'' 'GO'",
             "unload-all-data", "unload-all-data", "wait 40",
             "output  &IN=_tmpw *F1=XC *F2=YC *F3=ZC *F4=IJK *F5=XINC *F6=YINC *F7=ZINC @CSV=1 @NODD=0 "
             "@ECHO=0 'header.CSV'",
             "wait 40", "unload-all-data", "unload-all-data", "wait 40",
             "output  &IN=_tmpw *F1=UCMKGT *F2=DISSOL *F3=SG *F4=DIP *F5=CW *F6=TP1 *F7=TP2 *F8=TP3 "
             "*F9=TP4 *F10=TP5 *F11=TP6 *F12=TP7 *F13=GP1 *F14=GP2 *F15=GP3 *F16=GP4 *F17=GP5 *F18=GP6 "
             "*F19=GP7 @CSV=1 @NODD=0 @ECHO=0 '_tmpres.csv'",
             "wait 40", "copy  &IN=_tmpw &OUT=_tmpo"}));
  EXPECT_EQ(driver.transcript.size(), 3u * 15u);
}

TEST_F(VekTable, AModelWithoutItsExtractIsNamedAndTheOthersTabled) {
  // The package writes no _tmpres.csv for mb1_bir; the one of the model before must not be read.
  recorder.on_command("extra  &IN=mb1_bir", [this](const std::string&) { skip_tmpres = true; });
  recorder.on_command("extra  &IN=mb1_bur", [this](const std::string&) { skip_tmpres = false; });
  recorder.on_command("'_tmpres.csv'", [this](const std::string&) {
    if (skip_tmpres) std::remove(base::resolve("C:\\proj\\_tmpres.csv").c_str());
  });
  driver.answer_input("N");
  driver.answer_input("1");
  driver.expect_message(
      "The Vek mining-block table did not finish:\nmb1_bir was not tabled: mb1_bir: the package wrote "
      "nothing "
      "back");
  m_vek_res_p062();
  const std::string log = project.read_text("whittle_log.csv");
  EXPECT_NE(log.find("\r\nmb1_blr\r\n"), std::string::npos);
  EXPECT_EQ(log.find("\r\nmb1_bir\r\n"), std::string::npos);
  EXPECT_NE(log.find("\r\nmb1_bur\r\n"), std::string::npos);
}

TEST_F(VekTable, ACutOffListThatCannotServeStopsTheRunAndTellsWhy) {
  write("cur_cutoff.txt", " 7 \r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n3.0\r\n");
  driver.answer_input("N");
  driver.answer_input("1");
  driver.answer(dialogs::vbOK);
  m_vek_res_p062();
  ASSERT_EQ(driver.message_texts().size(), 1u);
  EXPECT_EQ(driver.message_texts()[0].rfind("The Vek mining-block table stopped: ", 0), 0u)
      << driver.message_texts()[0];
  EXPECT_FALSE(std::filesystem::exists(base::resolve("C:\\proj\\whittle_log.csv")));
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

}  // namespace
