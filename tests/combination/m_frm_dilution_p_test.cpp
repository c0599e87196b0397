// The dilution of final models: which pieces of the chain each option set sends, the exact texts of
// the skin and percentage methods, the log, the arithmetic on one cell through the stand-in, and the
// refusals and stops.
#include "combination/m_frm_dilution_p.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/clock.h"
#include "combination/final_model_cells.h"
#include "combination/frm_dilution.h"
#include "gradecontrol/frm_flag.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "shared/step_windows.h"
#include "shell/workflow_buttons.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;
using Side = DilutionSettings::Side;

// "word &OUT": what a command is and what it writes.
std::string head(const std::string& command) {
  // A command without a blank, such as "unload-all-data", makes find return npos, and substr then
  // takes the whole text: the command is its own head.
  const std::string word = command.substr(0, command.find(' '));
  const auto out = command.find("&OUT=");
  if (out == std::string::npos) return word;
  // The 5 is the length of "&OUT=". "sortx  &IN=_tmp2 &OUT=_tmp3 *KEY1=XC" gives "sortx _tmp3".
  // Where the output name ends the command no blank follows it; the count is then far too large
  // and substr cuts it at the end, so "copy  &IN=_tmp2 &OUT=_tmpm" still gives "copy _tmpm".
  return word + " " + command.substr(out + 5, command.find(' ', out) - out - 5);
}

// Waits are dropped here, so the table of chains says nothing about where they stand. The tests
// that compare the whole transcript hold their places.
Lines heads(const Lines& commands) {
  Lines out;
  for (const auto& c : commands)
    if (c.rfind("wait", 0) != 0) out.push_back(head(c));
  return out;
}

// The heads of kZeros and kWhole below: absent values set to 0 in _tmp, then TOT and the scaling
// to at most a whole cell in _tmpm. Both methods start with this pair.
const Lines kPreparation = {"extra _tmp", "extra _tmpm"};
// One excluded side. The bottom sends the same three heads as the top, so a case with both sides
// excluded holds this list twice. It ends in _tmpm, the file the following piece reads.
const Lines kTopExclusion = {"extra _tmp", "addmod _tmp2", "copy _tmpm"};
// TF goes to _tmp4, the capped factors to _tmpx5 and the diluted proportions to _tmp5. Seven grade
// passes follow, one for each class, writing _tmp6 and _tmp7 in turn. Seven is odd, so the last
// one writes _tmp6, which is what the closing sort reads.
const Lines kSkinTail = {"extra _tmp4", "extra _tmpx5", "extra _tmp5", "extra _tmp6", "extra _tmp7",
                         "extra _tmp6", "extra _tmp7",  "extra _tmp6", "extra _tmp7", "extra _tmp6"};
// Loss and dilution factor are each written to _tmp2 and copied back to _tmpm; then come the loss
// applied, the new TOT and the capped factor in _tmp5. Of the eight heads left, seven are the
// grades, ending in _tmp6, and the eighth multiplies the proportions into _tmp7. Here the grades
// come before the proportions, in the skin method after them.
const Lines kPercentages = {"extra _tmp2", "copy _tmpm",  "extra _tmp2", "copy _tmpm",  "extra _tmp",
                            "extra _tmpm", "extra _tmp5", "extra _tmp6", "extra _tmp7", "extra _tmp6",
                            "extra _tmp7", "extra _tmp6", "extra _tmp7", "extra _tmp6", "extra _tmp7"};

// Puts the pieces one behind the other in the order given, which is the order the commands must
// have in the transcript. Nothing is sorted or merged, so a piece sent twice has to be listed
// twice.
Lines joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A project with two reefs, A1 and B, and A1 ticked. The final models are empty files: these tests
// compare the commands sent, the messages and the windows, for which a model only has to exist.
// Values are checked in DilutionArithmetic, which writes a real cell.
class Dilution : public helpers_testing::RecordedProject {
 protected:
  Dilution() {
    testing_support::register_shell_windows();
    write("OXV.mdb", "");
    write("reef_4.txt", "A1\r\nB\r\n");
    write("A1_finmod_p.dm", "");
    write("B_finmod_p.dm", "");
    // Index 1 is the first reef of reef_4.txt, A1; the tests that need B as well tick index 2.
    forms::instance<frm_reefs>().rcb[1].set_value(1);
    recorder.write_outputs("_dil_");  // the diluted models, as the package leaves them
  }
  // Binary mode keeps each "\r\n" as written, whatever the platform does with line ends in text
  // files. An existing file of that name is replaced.
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  frm_dilution& form() { return forms::instance<frm_dilution>(); }
  // A main window that is not found counts as not shown, so the null pointer is never followed.
  bool main_window_shown() const {
    const forms::Form* main = forms::find_form("frmMain");
    return main && main->visible();
  }
  // The full texts without the waits, for tests that look at the last command or at one by its
  // position. Position 0 is "unload-all-data".
  Lines commands() const {
    Lines out;
    for (const auto& c : driver.transcript)
      if (c.rfind("wait", 0) != 0) out.push_back(c);
    return out;
  }
};

TEST_F(Dilution, ChainPiecesFollowTheOptions) {
  struct Case {
    const char* title;
    // Pointers to members name a button without being tied to one form object, so the table can be
    // built once while the loop unloads the form and takes it anew for each case.
    forms::OptionButton frm_dilution::*method;
    forms::OptionButton frm_dilution::*top;     // nullptr: neither
    forms::OptionButton frm_dilution::*bottom;  // nullptr: neither
    bool batch;
    Lines heads;  // after "unload-all-data"
  };
  // The skins: the column heights summed and joined to the cells, then one factor for each side.
  const Lines columns = {"extra _tmp2",   "sortx _tmp3",   "selcop _tmpcs",
                         "accmlt _tmpca", "extra _tmpcol", "join _tmpm"};
  // Each factor is computed into _tmp2 and copied back to _tmpm, so the second side reads a file
  // that already has the first one's field. Both pairs are sent even for a side that is excluded
  // or has no skin, as the cases below show.
  const Lines sides = {"extra _tmp2", "copy _tmpm", "extra _tmp2", "copy _tmpm"};
  const Case cases[] = {
      {"skins, top and bottom dilute", &frm_dilution::Option1, &frm_dilution::Option3, &frm_dilution::Option5,
       false, joined({kPreparation, columns, sides, kSkinTail, {"sortx A1_dil_1510"}})},
      {"skins, top excluded, no bottom", &frm_dilution::Option1, &frm_dilution::Option4, nullptr, false,
       joined({kPreparation, kTopExclusion, columns, sides, kSkinTail, {"sortx A1_dil_1510"}})},
      {"skins, both excluded", &frm_dilution::Option1, &frm_dilution::Option4, &frm_dilution::Option6, false,
       joined(
           {kPreparation, kTopExclusion, kTopExclusion, columns, sides, kSkinTail, {"sortx A1_dil_1510"}})},
      {"skins in batch: no DAU", &frm_dilution::Option1, nullptr, nullptr, true,
       joined({kPreparation, columns, sides, kSkinTail, {"sortx A1_dil_mod"}})},
      {"percentages, bottom excluded, batch", &frm_dilution::Option2, nullptr, &frm_dilution::Option6, true,
       joined({kPreparation, kTopExclusion, kPercentages, {"extra A1_dil_mod"}})},
      {"percentages, skins set but unused", &frm_dilution::Option2, &frm_dilution::Option3,
       &frm_dilution::Option5, false, joined({kPreparation, kPercentages, {"copy A1_dil_1510"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Unloading drops the choices of the case before. The cases with nullptr need this: they stand
    // for a side on which neither button is chosen.
    form().unload();
    (form().*c.method).set_value(true);
    if (c.top) (form().*c.top).set_value(true);
    if (c.bottom) (form().*c.bottom).set_value(true);
    // The flag is set for each case, in both directions, since it is a global that would otherwise
    // carry over from the case before.
    g_batch_flag = c.batch ? kTrue : kFalse;
    // Only an interactive run asks for the suffix. A batch run takes the fixed name A1_dil_mod, so
    // no answer is prepared for it.
    if (!c.batch) driver.answer_input("1510");
    // A chain run (the batch flag) lists the steps it ran: its step's words name no file.
    driver.expect_message(c.batch ? "Complete" : "Complete\n\nWritten: A1_dil_1510.");
    // The driver serves all the cases of the loop; without clearing, the heads of the earlier
    // chains would stand before those of this one.
    driver.transcript.clear();
    m_frm_dilution_p();
    EXPECT_EQ(heads(driver.transcript), joined({{"unload-all-data"}, c.heads}));
    forms::instance<frm_reefs>().rcb[1].set_value(1);  // a batch end unloads the reef form
  }
}

// Must come before kWhole: the sum of the seven proportions and the later products of grade and
// proportion then find a 0 where a class was absent.
const std::string kZeros =
    "extra  &IN=A1_finmod_p &OUT=_tmp @ECHO=0 'IF (TP1==absent())' 'TP1=0' 'END' 'IF (TP2==absent())' "
    "'TP2=0' "
    "'END' 'IF (TP3==absent())' 'TP3=0' 'END' 'IF (TP4==absent())' 'TP4=0' 'END' 'IF (TP5==absent())' "
    "'TP5=0' "
    "'END' 'IF (TP6==absent())' 'TP6=0' 'END' 'IF (TP7==absent())' 'TP7=0' 'END' 'IF (GP1==absent())' "
    "'GP1=0' "
    "'END' 'IF (GP2==absent())' 'GP2=0' 'END' 'IF (GP3==absent())' 'GP3=0' 'END' 'IF (GP4==absent())' "
    "'GP4=0' "
    "'END' 'IF (GP5==absent())' 'GP5=0' 'END' 'IF (GP6==absent())' 'GP6=0' 'END' 'IF (GP7==absent())' "
    "'GP7=0' "
    "'END' 'GO'";
// Proportions that add up to more than 1.001 are divided by their sum: with a sum of 1.25, a TP1
// of .25 becomes .2. TOT is then summed again, because the later commands use it as the filled
// part of the cell. A smaller sum is left alone, since what it lacks to 1 is the room for
// dilution.
const std::string kWhole =
    "extra  &IN=_tmp &OUT=_tmpm @ECHO=0 'TOT=TP1+TP2+TP3+TP4+TP5+TP6+TP7' 'IF (TOT>1.001)' 'TP1=TP1/TOT' "
    "'TP2=TP2/TOT' 'TP3=TP3/TOT' 'TP4=TP4/TOT' 'TP5=TP5/TOT' 'TP6=TP6/TOT' 'TP7=TP7/TOT' 'END' "
    "'TOT=TP1+TP2+TP3+TP4+TP5+TP6+TP7' '' '' 'GO'";

TEST_F(Dilution, SkinsWithTheDefaultsTopAndBottomDilute) {
  form().Option1.set_value(true);
  form().Option3.set_value(true);
  form().Option5.set_value(true);
  driver.answer_input("1510");
  driver.expect_message("Complete\n\nWritten: A1_dil_1510.");
  m_frm_dilution_p();
  // Default boxes: top .3 m @ .1 g/t, bottom .2 m @ .1 g/t, as pasted.
  Lines grades;
  // Input and output file of each grade pass. Each pass reads what the one before wrote, so the
  // grades already diluted are carried along, and no pass writes the file it reads.
  const char* io[][2] = {{"_tmp5", "_tmp6"}, {"_tmp6", "_tmp7"}, {"_tmp7", "_tmp6"}, {"_tmp6", "_tmp7"},
                         {"_tmp7", "_tmp6"}, {"_tmp6", "_tmp7"}, {"_tmp7", "_tmp6"}};
  // The grade is metal over mass: the class's own metal plus the skin parts TFT-1 and TFB-1 at .1
  // g/t, divided by the class times TF. This needs TF-1 to equal the two skin parts together,
  // which is why the cap takes half of DIFF from each side. With TOT .9 and TF 1.25, C is 1.125,
  // TF becomes 1.1111 and each side loses .0694.
  for (int n = 1; n <= 7; ++n) {
    const std::string gp = "GP" + std::to_string(n), tp = "TP" + std::to_string(n);
    grades.push_back(std::string("extra &IN=") + io[n - 1][0] + " &OUT=" + io[n - 1][1] + " @ECHO=0 '" + gp +
                     "=((" + gp + "*" + tp + ")+((TFT-1)*" + tp + "*.1)+((TFB-1)*" + tp + "*.1))/(" + tp +
                     "*TF)' '' '' 'GO'");
  }
  grades.push_back("wait 40");
  EXPECT_EQ(driver.transcript[0], "unload-all-data");
  // MAX(COLROOM,.5) shares the skins over a column. Two cells with 1 m of room each give COLROOM
  // 2, so each takes 1 x .3 / 2 = .15 m of the top skin, together the full .3 m. With less than .5
  // m of room the divisor stays .5, and the skins together take just the room there is.
  EXPECT_EQ(
      Lines(driver.transcript.begin() + 1, driver.transcript.end()),
      joined(
          {{"wait 40", kZeros, kWhole,
            // The reef's height and the room in each cell, summed over each column of cells.
            "extra &IN=_tmpm &OUT=_tmp2 @ECHO=0 'REEFH=TOT*ZINC' 'ROOMH=0' 'IF (TOT>0 AND TOT<1)' "
            "'ROOMH=ZINC-REEFH' 'END' '' '' 'GO'",
            "sortx  &IN=_tmp2 &OUT=_tmp3 *KEY1=XC *KEY2=YC @BINS=5 @ORDER=1",
            "selcop  &IN=_tmp3 &OUT=_tmpcs *F1=XC *F2=YC *F3=REEFH *F4=ROOMH @KEEPALL=1",
            "accmlt  &IN=_tmpcs &OUT=_tmpca *KEY1=XC *KEY2=YC",
            "extra &IN=_tmpca &OUT=_tmpcol @ECHO=0 'COLREEF=REEFH' 'COLROOM=ROOMH' 'ERASE (REEFH,ROOMH)' '' "
            "'' 'GO'",
            "join  &IN1=_tmp3 &IN2=_tmpcol &OUT=_tmpm *KEY1=XC *KEY2=YC", "wait 40",
            // Each side's share of the column's .5 m of skins.
            "extra &IN=_tmpm &OUT=_tmp2 @ECHO=0 'TFT=1' 'IF (REEFH>0)' "
            "'TFT=1+ROOMH*.3/(REEFH*MAX(COLROOM,.5))' "
            "'END' '' '' 'GO'",
            "copy  &IN=_tmp2 &OUT=_tmpm", "wait 40",
            "extra &IN=_tmpm &OUT=_tmp2 @ECHO=0 'TFB=1' 'IF (REEFH>0)' "
            "'TFB=1+ROOMH*.2/(REEFH*MAX(COLROOM,.5))' "
            "'END' '' '' 'GO'",
            "copy  &IN=_tmp2 &OUT=_tmpm", "wait 40",
            "extra &IN=_tmpm &OUT=_tmp4 @ECHO=0 'TF=1+(TFT-1)+(TFB-1)' '' '' 'GO'", "wait 40",
            "extra &IN=_tmp4 &OUT=_tmpx5 @ECHO=0 'NTF=TF' 'C=TOT*TF' 'IF (C>1.001)' 'NTF=1/TOT' 'END' "
            "'DIFF=TF-NTF' 'TF=NTF' 'TFT=TFT-(0.5*DIFF)' 'TFB=TFB-(0.5*DIFF)' '' '' 'GO'",
            "extra &IN=_tmpx5 &OUT=_tmp5 @ECHO=0 'TP1=TP1*TF' 'TP2=TP2*TF' 'TP3=TP3*TF' 'TP4=TP4*TF' "
            "'TP5=TP5*TF' 'TP6=TP6*TF' 'TP7=TP7*TF' 'TOT=TP1+TP2+TP3+TP4+TP5+TP6+TP7' '' '' 'GO'"},
           grades,
           {"sortx  &IN=_tmp6 &OUT=A1_dil_1510 *KEY1=IJK @BINS=5 @ORDER=1", "wait 40"}}));
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_TRUE(main_window_shown());
}

// TOT is summed again after the ore loss, so the cap works on what is left. A full cell keeps .9;
// .9 x 1.15 = 1.035 is above 1.001, so TFD becomes 1 / .9 = 1.1111 and the cell is full again. The
// batch run also adds DAU and PROPG, copies of GP1 and TP1, in its last command.
TEST_F(Dilution, PercentagesInBatch) {
  g_batch_flag = kTrue;
  form().Option2.set_value(true);
  // This file is what brings "delete  &IN=_tmp6" into the expected transcript. The percentage
  // cases of the chain test have no such file and send no delete.
  write("_tmp6.dm", "");  // left by an earlier run
  driver.expect_message("Complete");
  m_frm_dilution_p();
  Lines grades;
  const char* io[][2] = {{"_tmp5", "_tmp6"}, {"_tmp6", "_tmp7"}, {"_tmp7", "_tmp6"}, {"_tmp6", "_tmp7"},
                         {"_tmp7", "_tmp6"}, {"_tmp6", "_tmp7"}, {"_tmp7", "_tmp6"}};
  for (int n = 1; n <= 7; ++n) {
    const std::string gp = "GP" + std::to_string(n), tp = "TP" + std::to_string(n);
    // The same balance as for the skins, with a single part TFD-1 at .29 g/t. The proportion
    // stands above and below the line, so it does not matter for the grade that the proportions
    // are multiplied by TFD only afterwards.
    grades.push_back(std::string("extra &IN=") + io[n - 1][0] + " &OUT=" + io[n - 1][1] + " @ECHO=0 '" + gp +
                     "=((" + gp + "*" + tp + ")+((TFD-1)*" + tp + "*.29))/(" + tp + "*TFD)' '' '' 'GO'");
  }
  // 15 % dilution, 10 % ore loss, .29 g/t: pasted as .15, .1 and .29.
  EXPECT_EQ(
      driver.transcript,
      joined(
          {{"unload-all-data", "wait 40", kZeros, kWhole,
            "extra &IN=_tmpm &OUT=_tmp2 @ECHO=0 'TFL=1-.1' '' '' 'GO'", "copy  &IN=_tmp2 &OUT=_tmpm",
            "extra &IN=_tmpm &OUT=_tmp2 @ECHO=0 'TFD=1+.15' '' '' 'GO'", "copy  &IN=_tmp2 &OUT=_tmpm",
            "extra &IN=_tmpm &OUT=_tmp @ECHO=0 'TP1=TP1*TFL' 'TP2=TP2*TFL' 'TP3=TP3*TFL' 'TP4=TP4*TFL' "
            "'TP5=TP5*TFL' 'TP6=TP6*TFL' 'TP7=TP7*TFL' '' '' 'GO'",
            "extra  &IN=_tmp &OUT=_tmpm @ECHO=0 'TOT=TP1+TP2+TP3+TP4+TP5+TP6+TP7' '' '' 'GO'",
            "extra &IN=_tmpm &OUT=_tmp5 @ECHO=0 'C=TOT*TFD' 'IF (C>1.001)' 'TFD=1/TOT' 'END' '' '' 'GO'",
            "delete  &IN=_tmp6 @CONFIRM=0"},
           grades,
           {"extra &IN=_tmp6 &OUT=_tmp7 @ECHO=0 'TP1=TP1*TFD' 'TP2=TP2*TFD' 'TP3=TP3*TFD' 'TP4=TP4*TFD' "
            "'TP5=TP5*TFD' 'TP6=TP6*TFD' 'TP7=TP7*TFD' '' '' 'GO'",
            "wait 40", "extra &IN=_tmp7 &OUT=A1_dil_mod @ECHO=0 'DAU=GP1' 'PROPG=TP1' '' 'GO'", "wait 40"}}));
  EXPECT_TRUE(forms::find_form("MDIForm1")->visible()) << "a batch run ends on the background window";
  EXPECT_FALSE(form().loaded());
}

// The log keeps what each run did: when, the method and the figures of the boxes it used (the design
// values: skins .3 m @ .1 g/t on top, .2 m @ .1 g/t below, .3 m excluded; 15 %, 10 % and .29 g/t), and
// for each reef the final model read and the diluted model written, or why the reef was not diluted.
TEST_F(Dilution, LogKeepsWhatEachRunDid) {
  // A fixed clock, so that the log's date and time line can be compared as text. It is given back
  // at the end of the test, or later tests in the same process would read this time too.
  base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
  const std::string rule = "_____________________________";
  const Lines head = {"Dilution Options", "Date : 03-14-2026    Time : 09:30:00"};
  // What the log holds for a reef that was diluted. A refused reef has the same first two lines,
  // but then the reason in place of the two model names, as in the third case.
  const auto reef_lines = [&](const std::string& reef, const std::string& diluted) {
    return Lines{"Reef :" + reef, rule, "Final model : " + reef + "_finmod_p", "Diluted model : " + diluted};
  };
  struct Case {
    const char* title;
    // The setup is a function because it has to run inside the loop, after the forms are unloaded
    // and B's model is written again. Done earlier, its choices and the removal of that model
    // would be undone.
    std::function<void()> choose;
    Lines logged;
    bool finished = true;  // both reefs diluted: "Complete", naming their models
  };
  // The log writes the figures with a leading zero, 0.29, while the commands hold .29. The third
  // case ticks only A1; B appears there just as the mined neighbour.
  const Case cases[] = {
      {"percentages, two reefs",
       [&] {
         forms::instance<frm_reefs>().rcb[2].set_value(1);
         form().Option2.set_value(true);
       },
       joined({head,
               {"Method : Percentage to all blocks", "Percentage dilution (%) : 15",
                "Percentage ore loss (%) : 10", "Dilution Grade (g/t) : 0.29"},
               reef_lines("A1", "A1_dil_1510"),
               reef_lines("B", "B_dil_1510")})},
      {"skins, top diluted, bottom next to a mined reef",
       [&] {
         forms::instance<frm_reefs>().rcb[2].set_value(1);
         form().Option1.set_value(true);
         form().Option3.set_value(true);
         form().Option6.set_value(true);
         form().Text9.set_text("B");
       },
       joined({head,
               {"Method : Top and Bottom Skin (m)", "Top : dilute 0.3 m @ 0.1 g/t",
                "Bottom : exclude 0.3 m next to reef B, already mined"},
               reef_lines("A1", "A1_dil_1510"),
               reef_lines("B", "B_dil_1510")})},
      {"skins, the mined reef without a final model",
       [&] {
         base::kill("C:\\proj\\B_finmod_p.dm");
         form().Option1.set_value(true);
         form().Option4.set_value(true);
         form().Text7.set_text("B");
         driver.expect_message(
             "File B_finmod_p.dm does not exists, nor B_finmod.dm: the already mined reef B cannot be "
             "excluded, reef A1 is not diluted.");
       },
       joined({head,
               {"Method : Top and Bottom Skin (m)", "Top : exclude 0.3 m next to reef B, already mined",
                "Bottom : no skin", "Reef :A1", rule,
                "Not diluted : the already mined reef B has no final model"}}),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    form().unload();
    // Drops the tick on B that the first two cases set; the third must run with A1 alone.
    forms::instance<frm_reefs>().unload();
    forms::instance<frm_reefs>().rcb[1].set_value(1);
    // Restores the model for each case, so that only the third case, whose setup removes it, runs
    // without it.
    write("B_finmod_p.dm", "");
    // The whole file is compared, so lines of the case before must not be in it. The existence is
    // asked first because the first case has no log yet.
    if (base::file_exists("C:\\proj\\Log_dilution.txt")) base::kill("C:\\proj\\Log_dilution.txt");
    c.choose();
    driver.answer_input("1510");
    // The case that does not finish has prepared its own message in its setup and gets no
    // "Complete".
    if (c.finished) driver.expect_message("Complete\n\nWritten: A1_dil_1510, B_dil_1510.");
    m_frm_dilution_p();
    std::string expected;
    // Each line ends in "\r\n", the last one included.
    for (const std::string& line : c.logged) expected += line + "\r\n";
    EXPECT_EQ(project.read_text("Log_dilution.txt"), expected);
  }
  base::reset_clock();
}

TEST_F(Dilution, AMissingFinalModelStopsTheStepAndNamesBothNames) {
  base::kill("C:\\proj\\B_finmod_p.dm");
  for (const bool batch : {false, true}) {
    SCOPED_TRACE(batch);
    // Ticks and method are set in both passes, because the stopped run of the first pass unloads
    // both forms.
    forms::instance<frm_reefs>().rcb[1].set_value(1);
    forms::instance<frm_reefs>().rcb[2].set_value(1);
    form().Option2.set_value(true);
    g_batch_flag = batch ? kTrue : kFalse;
    driver.transcript.clear();
    // Hidden first, so that a main window seen after the run was shown by the step itself. That
    // must happen in the interactive run only; the batch run shows the background window.
    hide_main_window();
    if (!batch) driver.answer_input("1510");
    driver.expect_message(
        "File B_finmod_p.dm does not exists, nor B_finmod.dm. Add Geo and Grade Models with \"Krig Models\" "
        "chosen makes B_finmod_p.dm.",
        dialogs::vbOK);
    m_frm_dilution_p();
    const Lines sent = commands();
    EXPECT_EQ(sent.back(), batch ? "extra &IN=_tmp7 &OUT=A1_dil_mod @ECHO=0 'DAU=GP1' 'PROPG=TP1' '' 'GO'"
                                 : "copy  &IN=_tmp7 &OUT=A1_dil_1510")
        << "the first reef is diluted, nothing is sent for the second";
    EXPECT_EQ(g_step_done, kFalse);
    EXPECT_EQ(main_window_shown(), !batch);
    if (batch) {
      EXPECT_TRUE(forms::find_form("MDIForm1")->visible());
    }
    // The stopped step's forms go as at the step's end: left loaded behind the main window, they came
    // back beside the forms of the next step shown in the background window.
    EXPECT_FALSE(form().loaded());
    EXPECT_FALSE(forms::instance<frm_reefs>().loaded());
  }
}

TEST_F(Dilution, AProjectsOwnFinalModelIsReadWhenTheCombinationsIsMissing) {
  base::kill("C:\\proj\\A1_finmod_p.dm");
  // The name without "_p" is the second choice. It is used when A1_finmod_p is not there, and
  // without a message about it.
  write("A1_finmod.dm", "");
  form().Option2.set_value(true);
  driver.answer_input("1510");
  driver.expect_message("Complete\n\nWritten: A1_dil_1510.");
  m_frm_dilution_p();
  // Position 0 is "unload-all-data", so 1 is the first command that reads the model. The 39
  // characters reach to the blank after "@ECHO=0", which is enough to show the input name.
  EXPECT_EQ(commands()[1].substr(0, 39), "extra  &IN=A1_finmod &OUT=_tmp @ECHO=0 ");
}

TEST_F(Dilution, TheMinedReefsModelIsLookedForFirst) {
  // B is ticked as a reef to dilute and also named as the mined reef above A1, so its missing
  // model is met twice. For A1 it only means that A1 is skipped and the run goes on; for B itself
  // it stops the step. Hence two messages, in this order.
  forms::instance<frm_reefs>().rcb[2].set_value(1);
  form().Option1.set_value(true);
  form().Option4.set_value(true);
  form().Text7.set_text("B");
  base::kill("C:\\proj\\B_finmod_p.dm");
  driver.answer_input("1510");
  driver.expect_message(
      "File B_finmod_p.dm does not exists, nor B_finmod.dm: the already mined reef B cannot be excluded, "
      "reef A1 is "
      "not diluted.");
  driver.expect_message(
      "File B_finmod_p.dm does not exists, nor B_finmod.dm. Add Geo and Grade Models with \"Krig Models\" "
      "chosen makes B_finmod_p.dm.",
      dialogs::vbOK);
  m_frm_dilution_p();
  EXPECT_EQ(commands(), Lines{"unload-all-data"}) << "nothing is sent for A1, and B stops the step";
}

TEST_F(Dilution, BoxesAreCheckedBeforeAnythingIsSent) {
  struct Case {
    forms::TextBox frm_dilution::*box;
    const char* text;
    const char* message;
  };
  // The text must be a number to its end, so "0.1x" is refused despite its good start, and 1e308
  // is a number but out of range. A reef code must match as a whole: "A1' 'X" begins with a code
  // of the project and is still refused.
  const Case cases[] = {
      {&frm_dilution::Text2, "abc",
       "The box \"Top skin (m)\" must hold a number from 0 to 100 (it holds \"abc\")."},
      {&frm_dilution::Text2, "-1",
       "The box \"Top skin (m)\" must hold a number from 0 to 100 (it holds \"-1\")."},
      {&frm_dilution::Text5, "0.1x",
       "The box \"Bottom skin grade (g/t)\" must hold a number from 0 to 1000 (it holds \"0.1x\")."},
      {&frm_dilution::Text3, "1e308",
       "The box \"Bottom skin (m)\" must hold a number from 0 to 100 (it holds \"1e308\")."},
      {&frm_dilution::Text7, "A1' 'X",
       "The box \"Top reef already mined\" must hold a reef code of this project "
       "(it holds \"A1' 'X\")."},
      {&frm_dilution::Text7, "ZZ",
       "The box \"Top reef already mined\" must hold a reef code of this project (it "
       "holds \"ZZ\")."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    form().unload();
    form().Option1.set_value(true);
    form().Option3.set_value(true);
    form().Option5.set_value(true);
    // The mined reef's box belongs to the choice of excluding the top, so that choice is made
    // before its text is tested.
    if (c.box == &frm_dilution::Text7) form().Option4.set_value(true);
    (form().*c.box).set_text(c.text);
    driver.expect_message(c.message);
    m_frm_dilution_p();
    // No suffix answer is prepared in any case: the boxes are checked before the question is
    // asked. The transcript is not cleared between the cases, so it must stay empty through all of
    // them.
    EXPECT_TRUE(driver.transcript.empty());
  }
}

TEST_F(Dilution, CancelOfTheSuffixSendsNothingAnEmptyAnswerIsASuffix) {
  form().Option2.set_value(true);
  // No value stands for Cancel, which differs from the empty text further down: Cancel ends the
  // run without commands or a log, the empty text is accepted.
  driver.answer_input(std::nullopt);
  m_frm_dilution_p();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\Log_dilution.txt"));
  EXPECT_EQ(g_step_done, kFalse);

  // The text becomes part of each model's name, A1_dil_<text>: one that is no plain name is asked
  // again, as is one that makes the name longer than 64 characters (7 of them are "A1_dil_", so 57
  // are left: 58 x's would make 65).
  for (const std::string& typed :
       {std::string("a/b"), std::string("a b"), std::string("x' &OUT=bha"), std::string(58, 'x')}) {
    SCOPED_TRACE(typed);
    driver.answer_input(typed);
    driver.expect_message(
        "\"" + typed +
        "\" is no answer to \"String to add to filename\": it must be letters, digits and "
        "underscores, at most 57 of them (with \"A1_dil_\" a file name holds at most 64). Type "
        "it again, or press Cancel.");
    // The refused answer leads to the same question again, so a second answer is needed; Cancel
    // ends it with nothing sent.
    driver.answer_input(std::nullopt);
    m_frm_dilution_p();
    EXPECT_TRUE(driver.transcript.empty());
  }

  driver.answer_input("");
  driver.expect_message("Complete\n\nWritten: A1_dil_.");
  m_frm_dilution_p();
  EXPECT_EQ(commands().back(), "copy  &IN=_tmp7 &OUT=A1_dil_");
}

TEST_F(Dilution, ApplyAsksForAMethodFirst) {
  form().show();
  driver.expect_message(
      "Choose a dilution method first: \"Top and Bottom Skin (m)\" or \"Percentage to all blocks\".");
  // The check is reached through the form's own button here; the chain test reaches the same
  // message by calling the step directly.
  driver.click(form().Command2);
  EXPECT_TRUE(driver.transcript.empty());
}

TEST_F(Dilution, TheBatchEndClearsDiluteWithoutItsClick) {
  g_batch_flag = kTrue;
  auto& flag = forms::instance<frm_flag>();
  flag.Check14.set_value(forms::vbChecked);
  int clicks = 0;
  // Counts the clicks, because clearing the box must not run whatever hangs on its Click event.
  // The value alone would not show the difference.
  flag.Check14.on(forms::Event::Click, [&] { ++clicks; });
  form().Option2.set_value(true);
  driver.expect_message("Complete");
  m_frm_dilution_p();
  EXPECT_EQ(flag.Check14.value(), forms::vbUnchecked);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(form().loaded());
  EXPECT_FALSE(forms::instance<frm_reefs>().loaded());
}

// Run by the profile-2 chain the step leaves the windows alone: the chain's later steps read the reef
// ticks, and the chain itself marks "Dilute" and gives its windows back. Without a method the chain's
// run is refused as the form's is.
TEST_F(Dilution, AChainRunKeepsTheReefTicksAndWindows) {
  g_batch_flag = kTrue;
  auto& flag = forms::instance<frm_flag>();
  flag.Check14.set_value(forms::vbChecked);
  form().show();
  driver.expect_message(
      "Choose a dilution method first: \"Top and Bottom Skin (m)\" or \"Percentage to all blocks\".");
  // The refused run leaves the form loaded, with its step not done. The same form then gets its
  // method and runs again below.
  m_frm_dilution_p(CombinationRun::Chain);
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_EQ(g_step_done, kFalse);

  form().Option2.set_value(true);
  driver.expect_message("Complete");
  m_frm_dilution_p(CombinationRun::Chain);
  EXPECT_EQ(commands().back(), "extra &IN=_tmp7 &OUT=A1_dil_mod @ECHO=0 'DAU=GP1' 'PROPG=TP1' '' 'GO'");
  EXPECT_EQ(g_step_done, kTrue);
  // An ASSERT, so that the tick is read only from a reef form that is still loaded. A normal batch
  // run unloads both forms at its end.
  ASSERT_TRUE(forms::instance<frm_reefs>().loaded());
  EXPECT_EQ(forms::instance<frm_reefs>().rcb[1].value(), forms::vbChecked);
  EXPECT_TRUE(form().loaded());
  EXPECT_EQ(flag.Check14.value(), forms::vbChecked) << "the chain marks it";
}

// One cell of both methods through the stand-in (the package's arithmetic; this checks the expressions).
class DilutionArithmetic : public combination_testing::FinalModelCells {
 protected:
  // One cell of 10 x 10 x 2 m.
  DilutionArithmetic() : FinalModelCells("'0' '0' '0' '10' '10' '2' '1' '1' '1'") {
    // TP .2 .2 .2 .1 .1 .1 .05 (TOT .95), GP .3 .6 .8 1 1.3 1.8 2.5, CW 2.
    write_final_model("A1_finmod_p",
                      {"CW", "TP1", "TP2", "TP3", "TP4", "TP5", "TP6", "TP7", "GP1", "GP2", "GP3", "GP4",
                       "GP5", "GP6", "GP7"},
                      {{"5", "5", "1", "2", ".2", ".2", ".2", ".1", ".1", ".1", ".05", ".3", ".6", ".8", "1",
                        "1.3", "1.8", "2.5"}});
    forms::instance<frm_reefs>().rcb[1].set_value(1);
  }
  // The tolerance goes with each value: 1e-7 where the expected number is itself rounded to seven
  // decimals, 1e-9 where it is exact, as .855 or .207.
  struct Expected {
    const char* field;
    double value;
    double tolerance;
  };
  // Runs the step with the chosen method and compares the one cell of <reef>_dil_<suffix>.
  void expect_cell(const std::string& suffix, const std::vector<Expected>& expected,
                   const std::string& message) {
    driver.answer_input(suffix);
    driver.expect_message(message);
    m_frm_dilution_p();
    // The model has one cell, so row 0 is the whole column. A column without rows makes at()
    // throw, which fails the test instead of comparing nothing.
    for (const auto& e : expected)
      EXPECT_NEAR(std::stod(project.column("A1_dil_" + suffix, e.field).at(0)), e.value, e.tolerance)
          << e.field;
    // The run unloads the reef list at its end: tick the reef again for the next run.
    forms::instance<frm_reefs>().rcb[1].set_value(1);
  }
};

TEST_F(DilutionArithmetic, SkinsAndPercentagesOnOneCell) {
  auto& form = forms::instance<frm_dilution>();
  form.Option1.set_value(true);
  form.Option3.set_value(true);
  form.Option5.set_value(true);
  expect_cell(
      "skin",
      {
          // The cell holds 1.9 m of reef and leaves .1 m of room, less than the .5 m of
          // skins: it takes all of it, .3 / .5 of it from the top skin. TFT = 1 + .1 x .3 /
          // (1.9 x .5) = 1.0315789, TFB = 1 + .1 x .2 / .95 = 1.0210526, TF = 1.0526316
          // (= 1 / .95: the cell is full); C = .95 x TF = 1, no cap.
          {"TF", 1.0526316, 1e-7},
          {"TFT", 1.0315789, 1e-7},
          {"TFB", 1.0210526, 1e-7},
          // TP1 = .2 * 1.0526316 = .2105263; the proportions sum to 1.
          {"TP1", 0.2105263, 1e-7},
          {"TOT", 1.0, 1e-9},
          // GP1 = (.3 + .0315789 * .1 + .0210526 * .1) / 1.0526316 = .3052632 / 1.0526316
          // = .29; GP7 = (2.5 + .0052632) / 1.0526316 = 2.38.
          {"GP1", 0.29, 1e-7},
          {"GP7", 2.38, 1e-7},
      },
      "Complete\n\nWritten: A1_dil_skin.\nA1: the skins, 0.5 m, were added once to each column of cells of "
      "A1_finmod_p (1 "
      "column), to the reef height its cells hold there (TOT x ZINC; 1.9 m on average), not to CW. In 1 "
      "column the reef's cells leave less room than 0.5 m (0.1 m on average): it took only the room there "
      "is.");
  // The second method starts again from A1_finmod_p, not from the skins' result, so its values
  // follow from TOT .95. Each run writes its own table, named by the suffix.
  form.Option2.set_value(true);
  expect_cell("pct",
              {
                  // TFL = .9, TFD = 1.15; TP' = .18 .. .045, TOT' = .855; C = .98325, no cap.
                  {"TOT", 0.855, 1e-9},
                  {"C", 0.98325, 1e-9},
                  // TP1 = .18 * 1.15 = .207; GP1 = (.3 + .15 * .29) / 1.15 = .3435 / 1.15 = .2986957;
                  // GP7 = (2.5 + .0435) / 1.15 = 2.2117391.
                  {"TP1", 0.207, 1e-9},
                  {"GP1", 0.2986957, 1e-7},
                  {"GP7", 2.2117391, 1e-7},
              },
              "Complete\n\nWritten: A1_dil_pct.");
}

// From the main window: "Diluted Models" shows the form, Apply dilutes every ticked reef of the demo project.
TEST_F(DilutionArithmetic, DilutedModelsOnTheDemoProject) {
  const auto demo = std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
  std::filesystem::copy_file(demo / "reef_4.txt", base::resolve("C:\\proj\\reef_4.txt"),
                             std::filesystem::copy_options::overwrite_existing);
  // B gets a copy of A1's one-cell model, since each ticked reef needs a final model or the step
  // stops.
  std::filesystem::copy_file(base::resolve("C:\\proj\\A1_finmod_p.dm"),
                             base::resolve("C:\\proj\\B_finmod_p.dm"));
  ASSERT_TRUE(shell::run_workflow_button("Command23"));
  auto& form = forms::instance<frm_dilution>();
  ASSERT_TRUE(form.visible());
  // The ticks are set after the window is opened, and one suffix answer then serves both reefs.
  forms::instance<frm_reefs>().rcb[1].set_value(1);
  forms::instance<frm_reefs>().rcb[2].set_value(1);
  form.Option2.set_value(true);
  driver.answer_input("1510");
  driver.expect_message("Complete\n\nWritten: A1_dil_1510, B_dil_1510.");
  driver.click(form.Command2);
  // The main window's return leaves another folder current: name the project's files in full.
  EXPECT_TRUE(project.has_table("C:\\proj\\A1_dil_1510"));
  EXPECT_TRUE(project.has_table("C:\\proj\\B_dil_1510"));
  // Nothing may have been logged on the way from the main window through both reefs; the message
  // and the tables alone would not show it.
  EXPECT_TRUE(log->entries().empty());
}

}  // namespace
