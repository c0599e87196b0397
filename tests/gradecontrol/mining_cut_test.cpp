// The minimum mining cut: the widening, the seven lines per hole, FLAG.csv of a run with two reefs,
// the dilution skin's command chains, and the refused inputs of "Minimum Mining Cut".
#include "gradecontrol/mining_cut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/drives.h"
#include "gradecontrol/FRM_FLAGMIN.h"
#include "gradecontrol/dilution_skin.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/recorder.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

// The contact named by WidenFrom stays where it is and the other one moves until the cut is 0.8 m
// wide. A cut that already has that width, or more, comes back with both contacts as they were.
TEST(MiningCut, WideningKeepsTheChosenContact) {
  struct Case {
    const char* name;
    MiningCut cut;
    WidenFrom from;
    MiningCut expected;
  };
  // Both directions run on the same thin cut, so a swapped direction fails. The 10 to 10.8 row
  // sits on the limit, where the width is enough and nothing may move.
  const std::vector<Case> cases{
      // 101.9 - 101.3 = 0.6 < 0.8: Bottom Up T = 101.9 - 0.8 = 101.1; Top Down Bt = 101.3 + 0.8 = 102.1.
      {"thin, bottom up", {101.3, 101.9}, WidenFrom::BottomUp, {101.1, 101.9}},
      {"thin, top down", {101.3, 101.9}, WidenFrom::TopDown, {101.3, 102.1}},
      {"exactly W", {10, 10.8}, WidenFrom::BottomUp, {10, 10.8}},
      {"wider than W", {100, 101.5}, WidenFrom::TopDown, {100, 101.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MiningCut got = widen(c.cut, 0.8, c.from);
    // The contacts come from sums such as 101.9 - 0.8, which binary floating point does not hold
    // exactly, hence a tolerance instead of equality.
    EXPECT_NEAR(got.top, c.expected.top, 1e-9);
    EXPECT_NEAR(got.bottom, c.expected.bottom, 1e-9);
  }
}

// The two A1 rows have to be joined into one cut of 0.6 m before the widening: widened row by row,
// each 0.3 m piece would give a cut of its own. H2 holds no A1 and so gets no lines at all, rather
// than empty ones.
TEST(MiningCut, SevenLinesPerHoleThatHoldsTheReef) {
  // H1: reef A1 in two rows 101.3-101.9 with a B2 row between x rows; H2 without A1.
  const std::vector<InsituRow> rows{{"H1", 100, 101.3, "x"},
                                    {"H1", 101.3, 101.6, "A1"},
                                    {"H1", 101.6, 101.9, "A1"},
                                    {"H1", 101.9, 103, "B2"},
                                    {"H2", 10, 10.5, "B2"}};
  // Top Down: T 101.3, Bt 101.3 + 0.8 = 102.1; units 0.2 m outside.
  EXPECT_EQ(
      mining_cut_lines(rows, "A1", 0.8, WidenFrom::TopDown),
      (std::vector<std::string>{"H1, 100.7 , 100.9 ,HW3", "H1, 100.9 , 101.1 ,HW2", "H1, 101.1 , 101.3 ,HW1",
                                "H1, 101.3 , 102.1 ,A1", "H1, 102.1 , 102.3 ,FW1", "H1, 102.3 , 102.5 ,FW2",
                                "H1, 102.5 , 102.7 ,FW3"}));
  // The row has the column order of the exported bha_insitu.csv: hole, from, to, grade, reef. The
  // reef is therefore the fifth field, and the grade 4.2 before it must be stepped over.
  const InsituRow row = insitu_row_of("\"KD1\",12.5,13,4.2,\"A1\"");
  // The quotes that the export puts round text must be gone, or the reef would never equal a plain
  // name such as A1.
  EXPECT_EQ(row.bhid + "|" + row.reef, "KD1|A1");
  EXPECT_EQ(row.to, 13);
}

// A project ready to run, with reefs A1 and B2 ticked and a borehole file chosen. The tests drive
// it through the Apply button or by calling m_flagmin_p073 directly; both work on the same form
// instance, so choices set on form() reach the routine either way.
class MinimumMiningCut : public testing_support::FormsTest {
 protected:
  MinimumMiningCut() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    g_site_profile = 2;
    // The reef list must be there for the two ticks below to mean something: the first tick stands
    // for A1 and the second for B2, the order in which the reefs appear in FLAG.csv.
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB2\r\n");
    auto& reefs = forms::instance<frm_reefs>();
    reefs.rcb[1].set_value(forms::vbChecked);
    reefs.rcb[2].set_value(forms::vbChecked);
    // The box holds the bare name, which goes into the commands as &IN=bh; the file on the drive
    // is bh.dm.
    form().Text4.set_text("bh");
    drives.write("C:\\proj\\bh.dm", "");  // the borehole file; the recorder plays the package
    form().show();
  }
  // Fetches the instance at every call instead of keeping a reference, since Apply may unload the
  // form while a test is still asking about it.
  FRM_FLAGMIN& form() { return forms::instance<FRM_FLAGMIN>(); }

  // Members are built before the constructor body runs, in this order, so the drive, the
  // companions and the recorder are all in place when the body opens the project and shows the
  // form.
  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  // Keeps each command line sent to the package. Through write_file_on it also puts a file on the
  // drive when a command with the given text arrives, which is how a test supplies the result of
  // an export.
  platform::DatamineRecorder recorder;
};

// The recorder hands over the same export for both reefs, so the rows must be picked by reef name
// in the routine itself. Lines go out reef by reef and may overlap: FW1 of A1, 101.9 to 102.1,
// lies inside the B2 cut of the same hole.
TEST_F(MinimumMiningCut, FlagFileHoldsEveryTickedReef) {
  // A1 in H1 101.3-101.9 (Bottom Up: T = 101.9 - 0.8 = 101.1); B2 in H1 101.9-103 (1.1 m, kept) and in
  // H2 10-10.5 (T = 10.5 - 0.8 = 9.7).
  recorder.write_file_on(
      "'bha_insitu.csv'", "bha_insitu.csv",
      "BHID,FROM,TO,4E,REEF\r\n\"H1\",100,101.3,.1,\"x\"\r\n\"H1\",101.3,101.6,5,\"A1\"\r\n"
      "\"H1\",101.6,101.9,3,\"A1\"\r\n\"H1\",101.9,103,.2,\"B2\"\r\n\"H2\",10,10.5,2,\"B2\"\r\n");
  form().Check2.set_value(forms::vbChecked);
  // Queued before the click because the boxes open while the click is still running. The answer
  // comes back as *F4=4E in the output commands, so a field name may begin with a digit.
  driver.answer_input("4E");
  driver.expect_message("Complete");
  driver.click(form().Command2);
  EXPECT_EQ(
      drives.read("C:\\proj\\FLAG.csv"),
      "H1, 100.5 , 100.7 ,HW3\r\nH1, 100.7 , 100.9 ,HW2\r\nH1, 100.9 , 101.1 ,HW1\r\nH1, 101.1 , 101.9 "
      ",A1\r\n"
      "H1, 101.9 , 102.1 ,FW1\r\nH1, 102.1 , 102.3 ,FW2\r\nH1, 102.3 , 102.5 ,FW3\r\n"
      "H1, 101.3 , 101.5 ,HW3\r\nH1, 101.5 , 101.7 ,HW2\r\nH1, 101.7 , 101.9 ,HW1\r\nH1, 101.9 , 103 ,B2\r\n"
      "H1, 103 , 103.2 ,FW1\r\nH1, 103.2 , 103.4 ,FW2\r\nH1, 103.4 , 103.6 ,FW3\r\n"
      "H2, 9.1 , 9.3 ,HW3\r\nH2, 9.3 , 9.5 ,HW2\r\nH2, 9.5 , 9.7 ,HW1\r\nH2, 9.7 , 10.5 ,B2\r\n"
      "H2, 10.5 , 10.7 ,FW1\r\nH2, 10.7 , 10.9 ,FW2\r\nH2, 10.9 , 11.1 ,FW3\r\n");
  // With no skin chosen, the first command fills REEF_D from REEF_I so that the test on both
  // fields works either way. Then each reef has one extra and one output; both reefs reuse _tbha3
  // and bha_insitu.csv, so an export has to be read before the next reef's commands replace it.
  EXPECT_EQ(
      recorder.commands(),
      (std::vector<std::string>{
          "extra  &IN=bh &OUT=_tbha2 @ECHO=0 'REEF_D;A8=REEF_I' '' 'GO'",
          "extra  &IN=_tbha2 &OUT=_tbha3 @ECHO=0 'REEF;A8=\"x\"' 'IF (REEF_D==\"A1\" or REEF_I==\"A1\")' "
          "'REEF=\"A1\"' 'END' '' 'GO'",
          "output  &IN=_tbha3 *F1=BHID *F2=FROM *F3=TO *F4=4E *F5=REEF @CSV=1 @NODD=0 @ECHO=0 "
          "'bha_insitu.csv' ''",
          "extra  &IN=_tbha2 &OUT=_tbha3 @ECHO=0 'REEF;A8=\"x\"' 'IF (REEF_D==\"B2\" or REEF_I==\"B2\")' "
          "'REEF=\"B2\"' 'END' '' 'GO'",
          "output  &IN=_tbha3 *F1=BHID *F2=FROM *F3=TO *F4=4E *F5=REEF @CSV=1 @NODD=0 @ECHO=0 "
          "'bha_insitu.csv' ''"}));
  EXPECT_FALSE(form().loaded()) << "Apply closes the tool";
  EXPECT_TRUE(testing_support::main_window().visible());
}

// The answer is pasted into a command line after *F4=, so "AU *F6=X" would add a field of its own
// to the export. Cancel ends the run without a message, while a bad answer is explained and asked
// again.
TEST_F(MinimumMiningCut, RefusedInputsSendNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> answer;
    const char* dilution;
    bool message;
  };
  const std::vector<Case> cases{{"cancelled", std::nullopt, "10", false},
                                {"empty", "", "10", true},
                                {"two words", "AU *F6=X", "10", true}};
  // Gives the run something to do; with neither option ticked it would stop for that reason and
  // the refused answers would prove nothing.
  form().Check1.set_value(forms::vbChecked);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form().Text1.set_text(c.dilution);
    // A missing value stands for Cancel, which differs from an empty string: that is an answer,
    // and a refused one.
    driver.answer_input(c.answer);
    // A grade field that is no field name is asked again; here the box is then cancelled.
    if (c.message) {
      driver.expect_message(
          "\"" + *c.answer +
          "\" is no answer to \"estimation parameter\": it must be the grade field, one word of "
          "letters, digits and underscores, for example AU. Type it again, or press Cancel.");
      // The second box needs an answer too, as the question is repeated until it gets a valid name
      // or Cancel.
      driver.answer_input(std::nullopt);
    }
    m_flagmin_p073();
    EXPECT_TRUE(recorder.commands().empty());
  }
}

// A borehole file that is not there is named before anything is sent; a run that finds no ticked reef
// in any hole, or has nothing to make, says so rather than "Complete" and leaves no FLAG.csv (or the
// earlier one as it was).
TEST_F(MinimumMiningCut, NoBoreholeFileNoCutOrNothingChosenIsToldNotComplete) {
  base::kill("C:\\proj\\bh.dm");
  // The grade field is asked for before the borehole file is looked up, so an answer must be
  // waiting even though the run then stops.
  driver.answer_input("4E");
  driver.expect_message(
      "Flag min cw stopped: bh.dm is missing. Choose the borehole file with \"...\": a Datamine sample file "
      "with BHID, FROM, TO, REEF and SAMPID.");
  m_flagmin_p073();
  EXPECT_TRUE(recorder.commands().empty());

  drives.write("C:\\proj\\bh.dm", "");
  // The single row carries "x", which is neither ticked reef, so the export succeeds and yet gives
  // no cut.
  recorder.write_file_on("'bha_insitu.csv'", "bha_insitu.csv",
                         "BHID,FROM,TO,4E,REEF\r\n\"H1\",100,101.3,.1,\"x\"\r\n");
  struct Case {
    const char* name;
    bool cut;
    bool reefs;
    const char* earlier_flag_file;  // nullptr: none
    const char* told;
  };
  const std::string no_cut =
      "Flag min cw did not finish:\nNo hole of bh holds a ticked reef in REEF_I or REEF_D: FLAG.csv holds no "
      "mining cut. Without \"Add Dilution to lithological reef unit\" the borehole file must carry the "
      "in-situ reef code REEF_I.\nFLAG.csv holds no records\n";
  const std::string nothing_chosen =
      "Flag min cw did not finish:\nnothing was chosen to work on: tick the reefs, and \"Add Dilution to "
      "lithological reef unit\" or \"Minimum Mining Width\"";
  const std::vector<Case> cases{
      {"no cut, no earlier file", true, true, nullptr, "FLAG.csv: the run's file was removed"},
      {"no cut, an earlier file", true, true, "H0, 1 , 2 ,A1\r\n", "FLAG.csv: the earlier one is kept"},
      {"neither skin nor cut ticked", false, true, "H0, 1 , 2 ,A1\r\n", nullptr},
      {"no reef ticked", true, false, "H0, 1 , 2 ,A1\r\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The drive keeps its files from case to case, so a FLAG.csv of the case before must go first;
    // removing one that is not there does no harm.
    std::filesystem::remove(base::resolve("C:\\proj\\FLAG.csv"));
    if (c.earlier_flag_file) drives.write("C:\\proj\\FLAG.csv", c.earlier_flag_file);
    form().Check2.set_value(c.cut ? forms::vbChecked : forms::vbUnchecked);
    for (int reef : {1, 2})
      forms::instance<frm_reefs>().rcb[reef].set_value(c.reefs ? forms::vbChecked : forms::vbUnchecked);
    recorder.clear();
    driver.answer_input("4E");
    driver.expect_message(c.told ? no_cut + c.told : nothing_chosen);
    EXPECT_FALSE(m_flagmin_p073());
    // The runs without a cut did send their commands and found nothing in the result; the ones
    // with nothing chosen must stop before the first command.
    if (!c.told) {
      EXPECT_TRUE(recorder.commands().empty());
    }
    if (c.earlier_flag_file)
      EXPECT_EQ(drives.read("C:\\proj\\FLAG.csv"), c.earlier_flag_file);
    else
      EXPECT_FALSE(base::file_exists("C:\\proj\\FLAG.csv"));
  }
  // These outcomes are told to the user in a message and are not raised as errors.
  EXPECT_TRUE(error_log->entries().empty());
}

// A run that stops leaves the tool open with every choice as it was, to be mended and applied again.
// The borehole box starts empty; Apply with it empty asks for the file before anything else.
TEST_F(MinimumMiningCut, AStoppedRunKeepsTheToolOpenWithItsChoices) {
  struct Case {
    const char* name;
    const char* borehole_box;
    std::vector<const char*> messages;
  };
  const std::vector<Case> cases{
      {"no borehole file chosen",
       "",
       {"Choose the borehole file with \"...\": a Datamine sample file with BHID, FROM, TO, REEF and "
        "SAMPID."}},
      {"the borehole file missing",
       "gone",
       {"Flag min cw stopped: gone.dm is missing. Choose the borehole file with \"...\": a Datamine sample "
        "file with BHID, FROM, TO, REEF and SAMPID."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form().Text4.set_text(c.borehole_box);
    form().Check2.set_value(forms::vbChecked);
    form().Option4.set_value(true);
    form().Text2.set_text("95");
    // Tests the first character: with an empty box the run stops before the grade question, so an
    // answer is queued just for the case that gets that far.
    if (*c.borehole_box) driver.answer_input("AU");
    for (const char* m : c.messages) driver.expect_message(m);
    driver.click(form().Command2);
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(form().Text4.text(), c.borehole_box);
    EXPECT_EQ(form().Check2.value(), forms::vbChecked);
    EXPECT_TRUE(form().Option4.value());
    EXPECT_EQ(form().Text2.text(), "95");
    EXPECT_TRUE(forms::instance<frm_reefs>().rcb[2].value() == forms::vbChecked);
    EXPECT_TRUE(recorder.commands().empty());
  }
}

// Apply names a box that holds no value before anything is asked or sent; the tool stays open.
TEST_F(MinimumMiningCut, ApplyRefusesABoxThatHoldsNoValue) {
  struct Case {
    forms::TextBox* box;
    const char* typed;
    const char* message;
  } const cases[] = {
      {&form().Text1, "ten",
       "The box \"Dilution (cm)\" of the Minimum Mining Cut form must hold a number from 0 to 1000"},
      {&form().Text2, "0",
       "The box \"Minimum Width\" of the Minimum Mining Cut form must hold a number above 0 and at most "
       "1000"},
      {&form().Text4, "bh &OUT=bha",
       "The box \"Borehole File\" of the Minimum Mining Cut form must hold a file name of letters, digits "
       "and underscores, at most 64 of them"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Put back at the end of each case, so that one box at a time is bad and the message can be
    // tied to it.
    const std::string before = c.box->text();
    c.box->set_text(c.typed);
    driver.expect_message(std::string(c.message) + " (it holds \"" + c.typed + "\"). Nothing was run.");
    driver.click(form().Command2);
    EXPECT_TRUE(form().visible());
    EXPECT_TRUE(recorder.commands().empty());
    c.box->set_text(before);
  }
}

TEST_F(MinimumMiningCut, CancelledFilePickerKeepsTheBoreholeFile) {
  driver.answer_open_file(std::nullopt);
  driver.click(form().Command3);
  EXPECT_EQ(form().Text4.text(), "bh");
  // The picker returns a full path, and the box must keep "bhcut" alone, without folder or
  // extension, because commands take the bare name.
  driver.answer_open_file("C:\\proj\\bhcut.dm");
  driver.click(form().Command3);
  EXPECT_EQ(form().Text4.text(), "bhcut");
}

// The skin chains for reef A1 and a dilution of .1 m, as the package receives them.
TEST(DilutionSkin, TopAndBottomChains) {
  // Both sides begin with these four commands, which reduce the borehole file to the intervals of
  // reef A1 in _tmp1.
  const std::vector<std::string> units{
      "extra  &IN=bh &OUT=_tmpbh @ECHO=0 'REEF_I;A8=SUBSTR(REEF,1,8)' '' 'GO'",
      "compdh  &IN=_tmpbh &OUT=_tmp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF_I @INTERVAL=100 @MAXGAP=0 "
      "@MINCOMP=0.01 "
      "@START=0 @MODE=0 @PRINT=0 @ECHO=0",
      "selcop  &IN=_tmp &OUT=_tmp1a *F1=BHID *F2=FROM *F3=TO *F4=REEF_I @KEEPALL=0",
      "copy  &IN=_tmp1a &OUT=_tmp1 {REEF_I='A1'}"};
  const std::string skin_copy = "selcop  &IN=_tmp2 &OUT=_tmp3 *F1=BHID *F2=FROM *F3=TO *F4=REEF_D @KEEPALL=0";
  const std::string holes_tail =
      " *BHID=BHID *XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT *BRG=BRG "
      "*DIP=DIP "
      "@ENDPOINT=0 @SURVSMTH=0 @PRINT=0 @ECHO=0";
  std::vector<std::string> top = units;
  // The skin lies above the reef: TO takes the old FROM through TMP before FROM is lowered, so a
  // reef from 101.3 gives a skin from 101.2 to 101.3. The two marking passes read the holes in
  // different @ORDER, so PREV meets a different neighbour in each.
  top.insert(
      top.end(),
      {"extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'IF (REEF_I==\"A1\")' 'TMP=FROM' 'TO=TMP' 'FROM=FROM-.1' "
       "'REEF_D;A8=\"A1\"' 'END' '' 'GO'",
       skin_copy, "copy  &IN=_tmp3 &OUT=_tmp4 {REEF_D='A1'}",
       "sortx  &IN=_tmp1 &OUT=_tmp1s *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1",
       "sortx  &IN=_tmp4 &OUT=_tmp4s *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1",
       "holes3d   &COLLAR=collars &SURVEY=surveys &SAMPLE1=assays &SAMPLE2=geologys &SAMPLE3=_tmp1s "
       "&SAMPLE4=_tmp4s &OUT=_tmp5" +
           holes_tail,
       "sortx  &IN=_tmp5 &OUT=_tbha *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=2",
       "extra  &IN=_tbha &OUT=_tbha2 @ECHO=0 'SAMP;A12=\"X\"' 'IF (BHID==PREV(BHID))' 'IF (REEF_D==\"A1\" "
       "and "
       "PREV(REEF_I)==\"A1\")' 'IF (SAMPID==PREV(SAMPID))' 'SAMP=SAMPID' 'END' 'END' 'IF (SAMPID==PREV(SAMP) "
       "and "
       "SAMPID==PREV(SAMPID) and PREV(REEF_D)==\"A1\")' 'REEF_D=\"A1\"' 'SAMP=SAMPID' 'END' 'END' '' 'GO'",
       "sortx  &IN=_tbha2 &OUT=_tbhas *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1",
       "extra  &IN=_tbhas &OUT=_tbha2 @ECHO=0 'LS=LEN(SAMPID)' 'SAMP;A12=\"X\"' 'IF (BHID==PREV(BHID))' 'IF "
       "(REEF_I==\"A1\")' 'SAMP=SAMPID' 'END' 'IF (SAMPID==PREV(SAMP) and SAMPID==PREV(SAMPID) AND LS>1)' "
       "'REEF_D=\"A1\"' 'SAMP=SAMPID' 'END' 'END' '' 'GO'"});
  EXPECT_EQ(dilution_skin_commands("bh", "A1", ".1", SkinSide::Top), top);

  std::vector<std::string> bottom = units;
  // Here the skin lies below: FROM takes the old TO before TO grows, so a reef down to 101.9 gives
  // a skin from 101.9 to 102.0.
  bottom.insert(
      bottom.end(),
      {"extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'IF (REEF_I==\"A1\")' 'TMP=TO' 'FROM=TMP' 'TO=TO+.1' "
       "'REEF_D;A8=\"A1\"' 'END' '' 'GO'",
       skin_copy, "copy  &IN=_tmp3 &OUT=_tmp4 {REEF_D='A1'}",
       "holes3d   &COLLAR=collars &SURVEY=survey &SAMPLE1=assay &SAMPLE2=geology &SAMPLE3=_tmp1 "
       "&SAMPLE4=_tmp4 "
       "&OUT=_tbha" +
           holes_tail,
       "extra  &IN=_tbha &OUT=_tbhas @ECHO=0 'SAMP;A12=\"X\"' 'IF (BHID==PREV(BHID))' 'IF (REEF_D==\"A1\" "
       "and "
       "PREV(REEF_I)==\"A1\")' 'IF (SAMPID==PREV(SAMPID))' 'SAMP=SAMPID' 'END' 'END' 'IF (SAMPID==PREV(SAMP) "
       "and "
       "SAMPID==PREV(SAMPID) and PREV(REEF_D)==\"A1\" and LEN(SAMPID)>1)' 'REEF_D=\"A1\"' 'SAMP=SAMPID' "
       "'END' 'END' "
       "'' 'GO'",
       "sortx  &IN=_tbhas &OUT=_tbhass *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=2",
       "extra  &IN=_tbhass &OUT=_tbhas1 @ECHO=0 'LS=LEN(SAMPID)' 'SAMP=\"X\"' 'IF (BHID==PREV(BHID))' 'IF "
       "(REEF_I==\"A1\")' 'SAMP=SAMPID' 'END' 'IF (SAMPID==PREV(SAMP) and SAMPID==PREV(SAMPID) AND LS>1)' "
       "'REEF_D=\"A1\"' 'SAMP=SAMPID' 'END' 'END' '' 'GO'",
       "sortx  &IN=_tbhas1 &OUT=_tbha2 *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1"});
  // Like the top chain, this one ends in _tbha2, the table from which the flag run makes its
  // export for each reef.
  EXPECT_EQ(dilution_skin_commands("bh", "A1", ".1", SkinSide::Bottom), bottom);
}

}  // namespace
