// Compositing: the Apply checks of "Composite BH Data", the command scripts of full-reef, interval,
// overlap and deflection compositing through the recorder, and the entry of log_comp.txt.
#include "dataprep/compositing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dataprep/dataprep_fixture.h"
#include "dataprep/dataprep_steps.h"
#include "dataprep/frm_comp.h"
#include "dataprep/frm_compspec.h"
#include "gradecontrol/frm_gc.h"
#include "platform/dialogs.h"
#include "shared/frm_message.h"
#include "shell/step_registry.h"

namespace {

using dataprep_testing::concat;
using dataprep_testing::kDateLine;
using dataprep_testing::kRule;

const std::string kBhaddFullReef =
    "compdh  &IN=BHADD &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=100 @MAXGAP=1 "
    "@MINCOMP=0.01 "
    "@START=0 @MODE=0 @PRINT=0 @ECHO=0 {ASS_USE='Y'}";
const std::string kBhaFullReef =
    "compdh  &IN=BHA &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=100 @MAXGAP=1 @MINCOMP=0.01 "
    "@START=0 @MODE=0 @PRINT=0 @ECHO=0 {ASS_USE='Y'}";
const std::string kSlen = "extra  &IN=comp &OUT=_tcomp @ECHO=0 'SLEN=LENGTH' 'GO'";
const std::string kDipThickness =
    "extra  &IN=_tcomp &OUT=comp @ECHO=0 'THETA=DIPDIRN-A0' 'THETA=abs(THETA)' 'IF (THETA>180)' "
    "'THETA=360-THETA' "
    "'END' 'TRDIP=tan(DIP)' 'CTHETA=cos(THETA)' 'TALPHA=TRDIP*CTHETA' 'ALPHA=atan(TALPHA)' 'CBDIP=cos(B0)' "
    "'SBDIP=sin(B0)' 'TACBDIP=TALPHA*CBDIP' 'FAC=TACBDIP-SBDIP' 'FAC=abs(FAC)' 'VT=LENGTH*FAC' "
    "'CALPHA=cos(ALPHA)' "
    "'CW=(abs(VT*CALPHA))*100' 'SLEN=LENGTH' '' 'GO'";

// The eight commands that give the samples the DIP of one reef's start model.
std::vector<std::string> dip_from_start_model(const std::string& reef) {
  return {"modtra  &MODEL=" + reef +
              "stm &OUT=_tmpbh &GRID=_tbha *F1=DIP *XG=X *YG=Y *ZG=Z @PLANE=1 @MISS=0 @PRINT=0 @ECHO=0",
          "extra  &IN=_tmpbh &OUT=_TMPBH1 @ECHO=0 'ZONE=2' 'OLDBHID=BHID' 'ERASE(BHID)' '' '' 'GO'",
          "extra  &IN=_tmpbh1 &OUT=_TMPBH2 @ECHO=0 'BHID;A8=string(OLDBHID)' '' 'GO'",
          "append  &IN1=bha &IN2=_tmpbh2 &OUT=_TMP @SEQUENCE=0 @PROTODD=0 @PRINT=0",
          "sortx  &IN=_tmp &OUT=_TMPS *KEY1=X *KEY2=Y *KEY3=Z @BINS=5 @ORDER=1",
          "extra  &IN=_tmps &OUT=_TMP2 @ECHO=0 'IF (ABS(NEXT(X)-X)<=25)' 'IF (ABS(NEXT(Y)-Y)<=25)' "
          "'IF (ABS(NEXT(Z)-Z)<=5)' 'IF (DIP==ABSENT())' 'DIP=NEXT(DIP)' 'DIPDIRN=NEXT(DIPDIRN)' 'END' 'END "
          "' 'END ' "
          "'END' 'IF (ABS(PREV(X)-X)<=25)' 'IF (ABS(PREV(Y)-Y)<=25)' 'IF (ABS(PREV(Z)-Z)<=5)' 'IF "
          "(DIP==ABSENT())' "
          "'DIP=PREV(DIP)' 'DIPDIRN=PREV(DIPDIRN)' 'END' 'END ' 'END ' 'END' '' 'GO'",
          "copy  &IN=_tmp2 &OUT=_TMP3 {ZONE<1.5}",
          "sortx  &IN=_tmp3 &OUT=_tbha *KEY1=BHID *KEY2=FROM @BINS=5 @ORDER=1"};
}

std::vector<std::string> log_header() {
  return {kRule, kDateLine, "The field [REEF] will be used to composite all numeric fields.",
          "Datamine process - COMPDH", ""};
}

class CompositingTest : public dataprep_testing::DataprepTest {
 protected:
  CompositingTest() { recorder.write_outputs("comp"); }  // the composite files, as the package leaves them
  frm_comp& form() const { return forms::instance<frm_comp>(); }
  frm_compspec& spec() const { return forms::instance<frm_compspec>(); }
  void apply() { driver.click(form().Command2); }
  // Apply, with the end box "Complete" answered.
  void apply_to_the_end() {
    driver.expect_message("Complete");
    apply();
  }
};

// Apply's checks: the message shown, and whether the compositing ran (it then says "Complete").
TEST_F(CompositingTest, ApplyRefusesIncompleteChoicesAndMissingOverlapPerimeters) {
  struct Case {
    const char* name;
    std::function<void(frm_comp&, frm_compspec&)> choose;
    std::vector<int> reefs;  // ticked reef boxes (site profile 1: 13 A1, 25 C, 39 A)
    std::vector<std::string> perimeters;
    std::vector<std::string> messages;
    bool runs;
  };
  const std::string no_options = "No options selected. Please select at least 1 option";
  const std::vector<Case> cases{
      {"nothing ticked", [](frm_comp&, frm_compspec&) {}, {}, {}, {no_options}, false},
      {"full reef without a type",
       [](frm_comp& f, frm_compspec&) { tick({&f.Check2}); },
       {},
       {},
       {no_options},
       false},
      {"deflections without a type",
       [](frm_comp& f, frm_compspec&) {
         tick({&f.Check2, &f.Check16});
       },
       {},
       {},
       {no_options},
       false},
      {"full reef DD",
       [](frm_comp& f, frm_compspec&) {
         tick({&f.Check2, &f.Check5});
       },
       {},
       {},
       {"Complete"},
       true},
      {"interval without a type",
       [](frm_comp& f, frm_compspec&) { tick({&f.Check3}); },
       {},
       {},
       {no_options},
       false},
      {"interval ALL1",
       [](frm_comp& f, frm_compspec&) {
         tick({&f.Check3, &f.Check10});
       },
       {},
       {},
       {"Complete"},
       true},
      {"inside pass with only the other group's kind",
       [](frm_comp& f, frm_compspec&) {
         tick({&f.Check4, &f.Check13});
       },
       {13},
       {"A1_ddrc_per.dm"},
       {no_options},
       false},
      {"inside pass, full kind",
       [](frm_comp& f, frm_compspec&) {
         tick({&f.Check4, &f.Check11});
       },
       {13},
       {"A1_ddrc_per.dm"},
       {"Complete"},
       true},
      {"outside pass, no reef ticked",
       [](frm_comp& f, frm_compspec&) {
         tick({&f.Check15, &f.Check14});
       },
       {},
       {},
       {"No reefs selected"},
       false},
      {"one reef of two without its perimeter",
       [](frm_comp& f, frm_compspec&) {
         tick({&f.Check4, &f.Check11});
       },
       {13, 25},
       {"A1_ddrc_per.dm"},
       {missing_overlap_perimeter_message("C")},
       false},
      {"reefs 13 and 39 without perimeters, each named",
       [](frm_comp& f, frm_compspec&) {
         tick({&f.Check15, &f.Check13});
       },
       {13, 39},
       {},
       {missing_overlap_perimeter_message("A1"), missing_overlap_perimeter_message("A")},
       false},
      {"interval box not a number",
       [](frm_comp& f, frm_compspec& s) {
         tick({&f.Check3, &f.Check7});
         s.Text2.set_text("half");
       },
       {},
       {},
       {"The box \"Max Gap Length (m)\" of the Interval Parameters form must hold a number from 0 to 1000 "
        "(it "
        "holds \"half\"). The compositing did not run."},
       false},
      {"an interval of 0, which the engine refuses",
       [](frm_comp& f, frm_compspec& s) {
         tick({&f.Check3, &f.Check7});
         s.Text1.set_text("0");
       },
       {},
       {},
       {"The box \"Composite Interval (m)\" of the Interval Parameters form must hold a number above 0 and "
        "at "
        "most 1000 (it holds \"0\"). The compositing did not run."},
       false},
      {"2D base elevation not a number",
       [](frm_comp& f, frm_compspec&) {
         tick({&f.Check2, &f.Check5});
         f.Option2.set_value(true);
         f.Text1.set_text("1250'x");
       },
       {},
       {},
       {"The box \"Base Elevation\" of the Composite BH Data form must hold a number from -10000 to "
        "10000 (it holds \"1250'x\"). The compositing did not run."},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    recorder.clear();
    for (const auto& file : c.perimeters) write_files({file});
    form().show();
    c.choose(form(), spec());
    tick_reefs(c.reefs);
    for (const auto& message : c.messages) driver.expect_message(message);
    const auto shown_before = driver.message_texts().size();
    apply();
    const auto texts = driver.message_texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(shown_before), texts.end()),
              c.messages);
    EXPECT_EQ(!recorder.commands().empty(), c.runs);
    for (const auto& file : c.perimeters) std::filesystem::remove(base::resolve("C:\\proj\\" + file));
  }
}

TEST_F(CompositingTest, AMissingPerimeterUnticksBothOverlapBoxesAndKeepsTheOtherChoices) {
  form().show();
  tick({&form().Check4, &form().Check15, &form().Check11, &form().Check2, &form().Check5});
  tick_reefs({25});
  driver.expect_message(missing_overlap_perimeter_message("C"));
  apply();
  EXPECT_EQ(form().Check4.value(), forms::vbUnchecked);
  EXPECT_EQ(form().Check15.value(), forms::vbUnchecked);
  EXPECT_EQ(form().Check11.value(), forms::vbChecked);
  EXPECT_EQ(form().Check2.value(), forms::vbChecked);
  EXPECT_TRUE(recorder.commands().empty());
}

// Full-reef DD and ALL with the dip of the start models of A1 (box 13) and C (box 25); the other
// reefs have no start model and are passed over.
TEST_F(CompositingTest, FullReefWithDipTransferScriptAndLog) {
  write_files({"A1stm.dm", "Cstm.dm"});
  form().show();
  tick({&form().Check2, &form().Check5, &form().Check9});
  form().Option6.set_value(true);
  g_op_code = 0;
  apply_to_the_end();

  EXPECT_EQ(recorder.commands(),
            concat({{"copy  &IN=bha &OUT=bha_old", "copy  &IN=bha &OUT=_tbha"},
                    dip_from_start_model("A1"),
                    dip_from_start_model("C"),
                    {"copy  &IN=_tbha &OUT=bha {ZONE<1.5}"},
                    {kBhaddFullReef, kSlen, kDipThickness, "copy  &IN=comp &OUT=compdd"},
                    {kBhaFullReef, kSlen, kDipThickness, "copy  &IN=comp &OUT=compall"}}));
  EXPECT_EQ(lines_of("log_comp.txt"),
            concat({log_header(),
                    {"Full reef composite. ", "Only samples with valid codes (ASS_USE=Y) will be used.", "",
                     "Selected option to composite DD (BHADD will be used) ",
                     "Selected option to composite All (BHA will be used) ", "",
                     "DD composites written to file compdd.dm",
                     "Composites for all borehole types written to file compall.dm", ""}}));
  EXPECT_EQ(g_current_reef, "A");  // the last of the 39 codes visited
  for (auto* box : {&form().Check2, &form().Check5, &form().Check9})
    EXPECT_EQ(box->value(), forms::vbUnchecked);
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
}

// The expression of each thickness option, and the 2D base elevation (entered as typed) before it.
TEST_F(CompositingTest, ThicknessOptionsWriteTheirExpressions) {
  struct Case {
    forms::OptionButton frm_comp::*option;
    std::string expression;
  };
  const std::vector<Case> cases{
      {&frm_comp::Option3,
       "extra  &IN=_tcomp &OUT=comp @ECHO=0 'VT=LENGTH*100' 'CMGT=AU*(VT)' 'CW=VT*sin(B0)' 'GO'"},
      {&frm_comp::Option4,
       "extra  &IN=_tcomp &OUT=comp @ECHO=0 'VT=LENGTH*100' 'CMGT=AU*(VT)' 'CW=VT*cos(B0)' 'GO'"},
      {&frm_comp::Option5, kDipThickness},
      {&frm_comp::Option7, "extra  &IN=_tcomp &OUT=comp @ECHO=0 'VT=LENGTH' 'CMGT=AU*(VT)' 'CW=VT*100' 'GO'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    recorder.clear();
    form().show();
    tick({&form().Check2, &form().Check6});
    (form().*c.option).set_value(true);
    form().Option2.set_value(true);
    form().Text1.set_text("1250");
    apply_to_the_end();
    EXPECT_EQ(
        recorder.commands(),
        (std::vector<std::string>{
            "compdh  &IN=BHARC &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=100 @MAXGAP=1 "
            "@MINCOMP=0.01 @START=0 @MODE=0 @PRINT=0 @ECHO=0 {ASS_USE='Y'}",
            "extra  &IN=comp &OUT=_tmp @ECHO=0 'Z=1250+0.5' 'GO'", "copy  &IN=_tmp &OUT=comp", kSlen,
            c.expression, "copy  &IN=comp &OUT=comprc"}));
  }
}

// Interval DD1 and ALL1 in a grade-control run (operation code 1): with "Update Composite file"
// ticked on the loaded frm_gc the new composites are merged into compall1; either way CW and AUCM are
// added, and frm_gc is hidden after the ALL1 run.
TEST_F(CompositingTest, IntervalRunScriptsMergeAndLog) {
  const std::string dd1 =
      "compdh  &IN=BHADD &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=1 @MAXGAP=.5 "
      "@MINCOMP=.2 "
      "@START=0 @MODE=1 @PRINT=0";
  const std::string all1 =
      "compdh  &IN=BHA &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=1 @MAXGAP=.5 @MINCOMP=.2 "
      "@START=0 @MODE=1 @PRINT=0";
  const std::vector<std::string> merge{
      "copy  &IN=compall1 &OUT=compall1_orig",
      "append  &IN1=compall1 &IN2=comp &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0",
      "sortx &IN=_tmp &OUT=_tmp1 *KEY1=X @BINS=5 @ORDER=1",
      "filtpo &IN1=_tmp1 &OUT=compall1 *X=X *Y=Y *Z=Z @RADIUS=0.01"};
  const std::vector<std::string> replace{"copy  &IN=comp &OUT=compall1"};
  const std::vector<std::string> width_and_metal{
      "extra  &IN=compall1 &OUT=_tmp @ECHO=0 'CW=LENGTH/100' 'AUCM=CW*AU' '' 'GO'",
      "copy  &IN=_tmp &OUT=compall1"};
  struct Case {
    std::int16_t op_code;
    bool gc_loaded;
    bool update_ticked;
    std::vector<std::string> tail;
  };
  const std::vector<Case> cases{
      {1, true, true, concat({merge, width_and_metal})},
      {1, true, false, concat({replace, width_and_metal})},
      {1, false, false, concat({replace, width_and_metal})},
      {0, true, true, replace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.op_code << " frm_gc loaded " << c.gc_loaded << " update "
                                    << c.update_ticked);
    forms::reset_runtime();
    recorder.clear();
    std::filesystem::remove(base::resolve("C:\\proj\\log_comp.txt"));
    if (c.gc_loaded) {
      forms::instance<frm_gc>().show();
      forms::instance<frm_gc>().Check14.set_value(c.update_ticked ? forms::vbChecked : forms::vbUnchecked);
    }
    form().show();
    tick({&form().Check3, &form().Check7, &form().Check10});
    EXPECT_TRUE(spec().visible());
    g_op_code = c.op_code;
    apply_to_the_end();
    EXPECT_EQ(recorder.commands(), concat({{dd1, "COPY  &IN=comp &OUT=compdd1", all1}, c.tail}));
    EXPECT_EQ(
        lines_of("log_comp.txt"),
        concat(
            {log_header(),
             {"Composite over a specific interval.", "All samples will be used.",
              "Samples will be equally diveded as close as possible to the composite length to include the "
              "full reef width",
              "Composite length  1", "Maximum gap length that will still be used to composite:  .5",
              "Minimum composite length (if one sample and less than the minimum then the sample will be "
              "ignored):  .2",
              "Selected to composite DD over  1m interval",
              "Selected to composite all borehole types over  1m interval",
              "DD composites over specific interval written to file compdd1.dm",
              "composites for all borehole types over specific interval written to file compall1.dm"}}));
    EXPECT_EQ(forms::instance<frm_gc>().loaded(), c.gc_loaded);  // never loaded by the run
    EXPECT_FALSE(forms::instance<frm_gc>().visible());
    EXPECT_EQ(form().Check3.value(), forms::vbUnchecked);
    EXPECT_FALSE(spec().visible());
    EXPECT_EQ(form().Check7.value(), forms::vbChecked);  // interval type boxes keep their ticks
  }
}

// The interval boxes as numbers in the command and in the log: single precision, shortest form,
// no leading blank in the command, a leading blank in the log.
TEST_F(CompositingTest, IntervalValuesInCommandAndLog) {
  struct Case {
    std::int16_t profile;
    std::vector<std::string> boxes;  // empty: the design values
    std::string command_values;
    std::string log_length;
  };
  const std::vector<Case> cases{
      {1, {}, "@INTERVAL=1 @MAXGAP=.5 @MINCOMP=.2", "Composite length  1"},
      {6, {}, "@INTERVAL=10 @MAXGAP=.5 @MINCOMP=.2", "Composite length  10"},
      // 2.50 -> 2.5; 0 stays 0; 0.05 loses its leading zero
      {1, {"2.50", "0", "0.05"}, "@INTERVAL=2.5 @MAXGAP=0 @MINCOMP=.05", "Composite length  2.5"},
      // single precision keeps 7 significant digits: 1.23456789 -> 1.234568
      {1,
       {" 1.23456789 ", "1", "0.1"},
       "@INTERVAL=1.234568 @MAXGAP=1 @MINCOMP=.1",
       "Composite length  1.234568"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command_values);
    forms::reset_runtime();
    recorder.clear();
    std::filesystem::remove(base::resolve("C:\\proj\\log_comp.txt"));
    g_site_profile = c.profile;
    form().show();
    tick({&form().Check3, &form().Check8});
    if (!c.boxes.empty()) {
      spec().Text1.set_text(c.boxes[0]);
      spec().Text2.set_text(c.boxes[1]);
      spec().Text3.set_text(c.boxes[2]);
    }
    apply_to_the_end();
    EXPECT_EQ(
        recorder.commands(),
        (std::vector<std::string>{"compdh  &IN=BHARC &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF " +
                                      c.command_values + " @START=0 @MODE=1 @PRINT=0",
                                  "COPY  &IN=comp &OUT=comprc1"}));
    EXPECT_EQ(lines_of("log_comp.txt").at(8), c.log_length);
  }
}

// Both overlap passes, full and interval kinds, for reefs C (box 25) and A (box 39, the last box).
// "Display Results" ticked: the window keeps what the user loaded, and the four files written are
// loaded into it at the end.
TEST_F(CompositingTest, OverlapPassesForTwoReefs) {
  write_files({"C_ddrc_per.dm", "A_ddrc_per.dm", "compddc.dm", "compddc1.dm", "compddl.dm", "compddl1.dm"});
  form().show();
  tick({&form().Check4, &form().Check15, &form().Check11, &form().Check14, &form().Check1});
  tick_reefs({25, 39});
  apply_to_the_end();
  auto pass = [](const std::string& in, const std::string& outside, const std::string& out) {
    return std::vector<std::string>{
        "selexy  &IN=" + in + " &PERIM=C_ddrc_per &OUT=_tmpf1 *X=X *Y=Y @OUTSIDE=" + outside +
            " @PRINT=0 {REEF='C'}",
        "selexy  &IN=" + in + " &PERIM=A_ddrc_per &OUT=_tmpf2 *X=X *Y=Y @OUTSIDE=" + outside +
            " @PRINT=0 {REEF='A'}",
        "copy  &IN=_tmpf1 &OUT=_tcomp",
        "append  &IN1=_tcomp &IN2=_tmpf2 &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0",
        "copy  &IN=_tmp &OUT=_tcomp",
        "copy  &IN=_tcomp &OUT=" + out};
  };
  EXPECT_EQ(recorder.commands(), concat({pass("compdd", "0", "compddc"),
                                         pass("compdd1", "0", "compddc1"),
                                         pass("compdd", "1", "compddl"),
                                         pass("compdd1", "1", "compddl1"),
                                         {"zoom-all-graphics"}}));
  std::vector<std::string> loaded;
  for (const auto& call : recorder.calls())
    if (call.method == "LoadFromProject") loaded.push_back(call.text);
  EXPECT_EQ(loaded, (std::vector<std::string>{"compddc", "compddc1", "compddl", "compddl1"}));
  EXPECT_EQ(lines_of("log_comp.txt"), log_header());  // the overlap selection writes nothing to the log
  EXPECT_EQ(g_step_done, kTrue);
}

// The captions of the overlap boxes name the files each pass writes.
TEST_F(CompositingTest, OverlapCaptionsNameTheFilesWritten) {
  EXPECT_EQ(form().Check11.caption(), "Full Composite (COMPDD - output file COMPDDC)");
  EXPECT_EQ(form().Check12.caption(), "Interval (COMPDD1 - output file COMPDDC1)");
  EXPECT_EQ(form().Check13.caption(), "Full Composite (COMPDD - output file COMPDDL)");
  EXPECT_EQ(form().Check14.caption(), "Interval (COMPDD1 - output file COMPDDL1)");
}

// Original holes and deflections together: the fields are checked first, then compdd is written
// from bha; the log says that every sample is used.
TEST_F(CompositingTest, DeflectionChainScriptAndLog) {
  recorder.write_file_on("'A=BHORIG'", "_tmpfield.dm", "x");
  recorder.on_command("delete  &IN=_tmpfield", [](const std::string&) {
    std::filesystem::remove(base::resolve("C:\\proj\\_tmpfield.dm"));
  });
  recorder.write_file_on("'A=DEFL'", "_tmpfield.dm", "x");
  form().show();
  tick({&form().Check2, &form().Check16, &form().Check5});
  form().Option6.set_value(true);  // not used by the deflection chain
  apply_to_the_end();
  EXPECT_EQ(
      recorder.commands(),
      (std::vector<std::string>{
          "extra  &IN=bha &OUT=_tmpfield @ECHO=0 'A=BHORIG' '' 'GO'",
          "delete  &IN=_tmpfield @CONFIRM=0",
          "extra  &IN=bha &OUT=_tmpfield @ECHO=0 'A=DEFL' '' 'GO'",
          "extra  &IN=bha &OUT=_TMP1 @ECHO=0 'MGT=LENGTH*AU' 'NUMSAMP=1' 'ALEN=LENGTH' 'IF (AU==absent())' "
          "'ALEN=0' 'END' '' 'GO'",
          "accmlt  &IN=_tmp1 &OUT=_TMP2 *KEY1=BHORIG *KEY2=BHID *KEY3=REEF @ALLRECS=1 @UNSORTED=1",
          "extra  &IN=_tmp2 &OUT=_TMP3 @ECHO=0 'NUMDEFL=1' '' 'GO'",
          "accmlt  &IN=_tmp3 &OUT=_TMP4 *KEY1=BHORIG *KEY2=REEF @ALLRECS=1 @UNSORTED=1",
          "extra  &IN=_tmp4 &OUT=_TMP5 @ECHO=0 'AU=MGT/ALEN' 'VT=VT/NUMDEFL' 'SLEN=LENGTH/NUMDEFL' "
          "'CW=CW/NUMDEFL' 'CMGT=AU*CW*100' '' 'GO'",
          "selcop  &IN=_tmp5 &OUT=_TMP5A *F1=BHORIG *F2=REEF *F3=CW *F4=AU *F5=CMGT *F6=VT *F7=SLEN "
          "@KEEPALL=0",
          "sortx  &IN=_tmp5a &OUT=_TMP5B *KEY1=BHORIG *KEY2=REEF @BINS=5 @ORDER=1",
          "extra  &IN=bha &OUT=_tmp @ECHO=0 'NDEFL=LEN(DEFL)' '' 'GO'",
          "copy  &IN=_tmp &OUT=BHA",
          "compdh  &IN=bha &OUT=_TMP6 *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=100 @MAXGAP=0 "
          "@MINCOMP=0.01 @START=0 @MODE=0 @PRINT=0 @ECHO=0",
          "extra  &IN=_tmp6 &OUT=_TMP7 @ECHO=0 'BHORIG;A8=substr(BHID,1,(LEN(BHID)-NDEFL))' '' 'GO'",
          "selcop  &IN=_tmp7 &OUT=_TMP7A *F1=BHORIG *F2=REEF *F3=X *F4=Y *F5=Z @KEEPALL=0",
          "sortx  &IN=_tmp7a &OUT=_TMP7B *KEY1=BHORIG *KEY2=REEF @BINS=5 @ORDER=1",
          "extra  &IN=_tmp7b &OUT=_TMP7C @ECHO=0 'FLAG=0' 'NREEF;A8=PREV(REEF)' 'IF (BHORIG<>PREV(BHORIG))' "
          "'FLAG=1' 'END' 'IF (REEF<>NREEF)' 'FLAG=1' 'END' '' 'GO'",
          "copy  &IN=_tmp7c &OUT=_TMP7D {FLAG=1}",
          "join  &IN1=_tmp7d &IN2=_tmp5b &OUT=_tmp8 *KEY1=BHORIG *KEY2=REEF @SUBSETR=0 @SUBSETF=0 "
          "@CARTJOIN=0 "
          "@PRINT=0",
          "extra &IN=_tmp8 &OUT=compdd @ECHO=0 'LENGTH=CW' 'BHID;A12=BHORIG' 'CMGT=AU*CW*100' 'GO'"}));
  EXPECT_EQ(lines_of("log_comp.txt"),
            concat({log_header(), {"Full reef composite. ", "All samples will be used.", ""}}));
  EXPECT_EQ(form().Check5.value(), forms::vbChecked);  // type boxes are not used, and keep their ticks
  EXPECT_EQ(form().Check2.value(), forms::vbUnchecked);
  EXPECT_EQ(g_step_done, kTrue);
}

// A bha without DEFL (or BHORIG) is left alone: the user is told, nothing after the field test is sent,
// and the step is not reported done.
TEST_F(CompositingTest, DeflectionsWithoutTheirFieldsLeaveBhaAlone) {
  struct Case {
    const char* present;  // the field bha carries, or none
    std::string missing;
    std::size_t commands_sent;
  };
  const std::vector<Case> cases{{"'A=BHORIG'", "DEFL", 3}, {nullptr, "BHORIG", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    forms::reset_runtime();
    platform::DatamineRecorder rec;
    if (c.present) rec.write_file_on(c.present, "_tmpfield.dm", "x");
    rec.on_command("delete  &IN=_tmpfield", [](const std::string&) {
      std::filesystem::remove(base::resolve("C:\\proj\\_tmpfield.dm"));
    });
    form().show();
    tick({&form().Check2, &form().Check16, &form().Check5});
    driver.expect_message(
        "The sample file bha has no field " + c.missing +
        ". Original holes and deflections cannot be composited together; bha is left as it was.");
    apply();
    EXPECT_EQ(rec.commands().size(), c.commands_sent);
    EXPECT_EQ(g_step_done, kFalse);
    std::filesystem::remove(base::resolve("C:\\proj\\_tmpfield.dm"));
  }
}

// A command the package rejects ends the step through its handler: reported as 260, the status
// window gone, no "Complete", the step not done, the main window shown.
TEST_F(CompositingTest, ARejectedCommandIsReportedAndTheStepIsNotDone) {
  recorder.raise_on("COPY  &IN=comp &OUT=compdd1");
  form().show();
  tick({&form().Check3, &form().Check7});
  apply();
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 260);
  EXPECT_EQ(error_log->entries()[0].unit_name, "m_compdh_p001");
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_TRUE(dataprep_testing::main_window().visible());
  EXPECT_FALSE(base::channel_open(5));
}

// Exit gives every site profile its main window back.
TEST_F(CompositingTest, ExitShowsTheMainWindowForEveryProfile) {
  for (std::int16_t profile = 1; profile <= 6; ++profile) {
    SCOPED_TRACE(profile);
    forms::reset_runtime();
    g_site_profile = profile;
    form().show();
    driver.click(form().Command1);
    EXPECT_FALSE(form().loaded());
    EXPECT_TRUE(dataprep_testing::main_window().visible());
  }
}

// The form's events: the interval parameters beside the form, the reef form for the overlap boxes,
// the base elevation only for 2D.
TEST_F(CompositingTest, FormEvents) {
  form().show();
  EXPECT_EQ(form().left(), 10);
  EXPECT_EQ(form().top(), 0);
  EXPECT_FALSE(form().Text1.enabled());
  form().Option2.set_value(true);
  EXPECT_TRUE(form().Text1.enabled());
  form().Option1.set_value(true);
  EXPECT_FALSE(form().Text1.enabled());

  form().Check3.set_value(forms::vbChecked);  // a program's tick fires the click too
  EXPECT_EQ(g_next_left, 8000);
  EXPECT_EQ(g_next_top, 0);
  EXPECT_TRUE(spec().visible());
  EXPECT_EQ(spec().left(), 8000);

  form().Check4.set_value(forms::vbChecked);
  EXPECT_TRUE(forms::instance<frm_reefs>().visible());
  forms::instance<frm_reefs>().hide();
  form().Check4.set_value(forms::vbUnchecked);  // unticking shows the reefs again
  EXPECT_TRUE(forms::instance<frm_reefs>().visible());
  EXPECT_EQ(g_next_left, 10000);
}

}  // namespace

namespace {

// The general grade-control form's "Create Composite File": code 1 and the batch flag stored, the
// interval ALL1 boxes ticked, frm_comp hidden, the compositing called by its name.
TEST_F(CompositingTest, ChainCallsTheCompositingByName) {
  shell::clear_step_registry();
  register_dataprep_steps();
  g_op_code = 1;
  g_batch_flag = kTrue;
  tick({&form().Check3, &form().Check10});
  form().hide();
  driver.expect_message("Complete");
  EXPECT_TRUE(shell::call_step("m_compdh_p001"));
  EXPECT_EQ(
      recorder.commands().front(),
      "compdh  &IN=BHA &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=1 @MAXGAP=.5 @MINCOMP=.2 "
      "@START=0 @MODE=1 @PRINT=0");
  EXPECT_EQ(recorder.commands().back(), "copy  &IN=_tmp &OUT=compall1");
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_TRUE(shell::step_registered("m_orig_defl_p003"));
}

// A chain runs the compositing without the form's button: the boxes the run reads are checked by their
// rules before anything is written or sent (a box the rule refuses once ended the run with "Type
// mismatch" after its log was begun, and an interval of 0 went to the engine).
TEST_F(CompositingTest, AChainRunChecksTheBoxesItReads) {
  struct Case {
    const char* name;
    std::function<void(frm_comp&, frm_compspec&)> choose;
    const char* message;
  };
  const Case cases[] = {
      {"interval of 0",
       [](frm_comp& f, frm_compspec& s) {
         tick({&f.Check3, &f.Check10});
         s.Text1.set_text("0");
       },
       "The box \"Composite Interval (m)\" of the Interval Parameters form must hold a number above 0 and at "
       "most 1000 (it holds \"0\"). The compositing did not run."},
      {"2D base elevation not a number",
       [](frm_comp& f, frm_compspec&) {
         tick({&f.Check2, &f.Check5});
         f.Option2.set_value(true);
         f.Text1.set_text("1250'x");
       },
       "The box \"Base Elevation\" of the Composite BH Data form must hold a number from -10000 to 10000 (it "
       "holds \"1250'x\"). The compositing did not run."},
  };
  shell::clear_step_registry();
  register_dataprep_steps();
  g_op_code = 1;
  g_batch_flag = kTrue;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::reset_runtime();
    recorder.clear();
    c.choose(form(), spec());
    form().hide();
    g_step_done = kTrue;  // an earlier step's
    driver.expect_message(c.message);
    EXPECT_TRUE(shell::call_step("m_compdh_p001"));
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_EQ(g_step_done, kFalse);
    EXPECT_FALSE(base::file_exists("C:\\proj\\log_comp.txt"));
  }
}

}  // namespace
