// The final model of a reef: the check of each model's proportions and grades (through the stand-in on
// one cell per case), the exact command texts, finalmodel_log.txt, and the refusals, stops and endings.
#include "combination/m_frm_whittle_p.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "base/clock.h"
#include "combination/final_model_statistics.h"
#include "combination/frm_whittle.h"
#include "shared/frm_sel_var.h"
#include "shared/helpers_fixture.h"
#include "shared/step_windows.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

bool main_window_shown() {
  const forms::Form* main = forms::find_form("frmMain");
  return main && main->visible();
}

void touch(const std::string& windows_path, const std::string& content = "") {
  std::ofstream(base::resolve(windows_path), std::ios::binary) << content;
}

// What both kinds of run share: the form with the model files listed, AU chosen, six cut-offs.
template <class Base>
class FinalModelsTest : public Base {
 protected:
  FinalModelsTest() {
    testing_support::register_shell_windows();
    touch("C:\\proj\\OXV.mdb");  // the variable form wants the project database
    base::set_clock([] { return base::DateTime{2026, 12, 31, 9, 5, 3}; });
    cutoffs(6);
    form().Text1.set_text("A1_final");
    forms::instance<frm_sel_var>().List2.add_item("AU");
  }
  ~FinalModelsTest() override { base::reset_clock(); }

  static frm_whittle& form() { return forms::instance<frm_whittle>(); }
  static void cutoffs(int n) {
    std::string text = " " + std::to_string(n) + " \r\n";
    for (int i = 1; i <= n; ++i) text += " " + std::to_string(i) + " \r\n";
    touch("C:\\proj\\cur_cutoff.txt", text);
  }
  // Lists model files that exist (empty ones: the recorder does not read them).
  static void list_models(int count) {
    for (int i = 1; i <= count; ++i) {
      const std::string path = "C:\\proj\\area" + std::to_string(i) + ".dm";
      if (!base::file_exists(path)) touch(path);
      form().List1.add_item(path);
    }
  }
};

// ---- The flags, numerically, through the stand-in ----

class FinalModelFlags : public FinalModelsTest<helpers_testing::HelpersTest> {
 protected:
  FinalModelFlags() {
    host->running = true;
    g_time_delay = 1;
    // One cell per case; classes 2 to 7 empty. CW is there for Finalise to rename, the last five
    // fields for the check to drop.
    Lines fields = {"XC", "PROPG", "AU", "CW", "FILLVOL", "VOIDVOL", "VT", "DIP", "ZONE"};
    for (const char* f : {"TP", "GP"})
      for (int j = 1; j <= 7; ++j) fields.push_back(f + std::to_string(j));
    std::vector<Lines> cells;
    for (const auto& c : kCells) {
      Lines row = {c.xc, c.propg, c.au, "1.5", "0", "0", "0", "0", "1", c.tp1};
      for (int j = 2; j <= 7; ++j) row.push_back("0");
      row.push_back(c.gp1);
      for (int j = 2; j <= 7; ++j) row.push_back("0");
      cells.push_back(row);
    }
    project.write_table("A1_area", fields, cells);
    form().List1.add_item("C:\\proj\\A1_area.dm");
  }

  struct Cell {
    const char* xc;
    const char* propg;
    const char* tp1;
    const char* gp1;
    const char* au;
    const char* flags;  // FLAG1, FLAG2, FLAG3
  };
  // TOTTP = TP1 and AUCHK = TP1 * GP1 / TP1 = GP1 here.
  static constexpr Cell kCells[] = {
      // PROPG .50, TOTTP .52: .52 - .026 = .494 < .50 < .546: not flagged.
      {"1", ".5", ".52", "1", "1", "000"},
      // TOTTP .53: .53 - .0265 = .5035 > .50.
      {"2", ".5", ".53", "1", "1", "100"},
      // TOTTP .47: .47 + .0235 = .4935 < .50.
      {"3", ".5", ".47", "1", "1", "100"},
      // AUCHK 1: 1.04 lies within .95 .. 1.05.
      {"4", ".5", ".5", "1", "1.04", "000"},
      // 1.06 > 1.05.
      {"5", ".5", ".5", "1", "1.06", "010"},
      // .94 < .95.
      {"6", ".5", ".5", "1", ".94", "010"},
      // PROPG .2 with TP1 .2 and every grade 0: AUCHK 0, a proportion without a grade.
      {"7", ".2", ".2", "0", "0", "001"},
  };
};

TEST_F(FinalModelFlags, EachCellIsFlaggedAsItsProportionsAndGradeDisagree) {
  // The screen counts what the cells below flag: cells 2 and 3 (Tp's), 5 and 6 (Gp's), 7 (no grade).
  driver.expect_message(
      "Complete\n\nT1 A1_area: 7 blocks; 2 with incorrect Tp's, 2 with incorrect Gp's, 1 with Tp's but no "
      "grade");
  m_frm_whittle_p();
  EXPECT_TRUE(log->entries().empty()) << log->entries()[0].description;
  const auto xc = project.column("A1_final", "XC");
  const auto f1 = project.column("A1_final", "FLAG1");
  const auto f2 = project.column("A1_final", "FLAG2");
  const auto f3 = project.column("A1_final", "FLAG3");
  ASSERT_EQ(xc.size(), std::size(kCells));
  for (std::size_t i = 0; i < xc.size(); ++i) {
    const std::string flags = f1[i] + f2[i] + f3[i];
    EXPECT_EQ(flags, kCells[i].flags) << "cell " << xc[i];
  }
  // AUCHK = WAU / TOTTP = .52 * 1 / .52.
  EXPECT_DOUBLE_EQ(std::stod(project.column("A1_final", "AUCHK")[0]), 1.0);
  EXPECT_DOUBLE_EQ(std::stod(project.column("A1_final", "TOTTP")[1]), 0.53);
}

TEST_F(FinalModelFlags, FinaliseKeepsTheCellsThatPassWithoutTheCheckFields) {
  driver.expect_message("Models should first be checked without this option.");
  form().Check2.set_value(forms::vbChecked);  // ticking the box warns
  driver.expect_message("Complete\n\nT1 A1_area: 3 blocks kept");
  m_frm_whittle_p();
  EXPECT_TRUE(log->entries().empty()) << log->entries()[0].description;
  // Kept: TOTTP > 0 with FLAG1 and FLAG2 0 - cells 1, 4 and 7 (7 has no grade, FLAG3 is not asked).
  EXPECT_EQ(project.column("A1_final", "XC"), (Lines{"1", "4", "7"}));
  EXPECT_EQ(project.column("A1_final", "TT"), (Lines{"1.5", "1.5", "1.5"}));
  const auto fields = project.read_table("A1_final").fields();
  for (const char* gone : {"WAU", "FLAG1", "FLAG2", "FLAG3", "CW"})
    EXPECT_TRUE(std::none_of(fields.begin(), fields.end(), [&](const auto& f) { return f.name == gone; }))
        << gone;
}

// ---- The command texts and the log, against the recorder ----

class FinalModels : public FinalModelsTest<helpers_testing::RecordedProject> {
 protected:
  // The joined model, as the package leaves it: what the run reads its outcome from.
  FinalModels() { recorder.write_outputs("A1_final"); }
  Lines commands() const {
    Lines out;
    for (const auto& c : driver.transcript)
      if (c.rfind("wait", 0) != 0) out.push_back(c);
    return out;
  }
  // Scripts the statistics extracts of every model.
  void script_statistics(const std::string& classes, const std::string& checks) {
    recorder.write_file_on("'_tmpstats1.csv'", "_tmpstats1.csv", classes);
    recorder.write_file_on("'_tmpstats2.csv'", "_tmpstats2.csv", checks);
  }
};

const std::string kTotals7 =
    "extra  &IN=_tmp &OUT=_tmpcheck @ECHO=0 'TOTTP=TP1+TP2+TP3+TP4+TP5+TP6+TP7' "
    "'IF (TP1==0)' 'GP1=0' 'END' 'IF (TP2==0)' 'GP2=0' 'END' 'IF (TP3==0)' 'GP3=0' 'END' "
    "'IF (TP4==0)' 'GP4=0' 'END' 'IF (TP5==0)' 'GP5=0' 'END' 'IF (TP6==0)' 'GP6=0' 'END' "
    "'IF (TP7==0)' 'GP7=0' 'END' 'AUCHK=0' '' 'GO'";
const std::string kWeighted7 =
    "extra  &IN=_tmpcheck &OUT=_tmpcheck1 @ECHO=0 "
    "'WAU=(TP1*GP1)+(TP2*GP2)+(TP3*GP3)+(TP4*GP4)+(TP5*GP5)+(TP6*GP6)+(TP7*GP7)' 'AUCHK=WAU/TOTTP' '' 'GO'";
const std::string kFlags =
    "extra  &IN=_tmpcheck1 &OUT=_tmpcheck2 @ECHO=0 "
    "'FLAG1=0' 'IF (PROPG>TOTTP+(TOTTP*0.05))' 'FLAG1=1' 'END' "
    "'IF (PROPG<TOTTP-(TOTTP*0.05))' 'FLAG1=1' 'END' "
    "'FLAG3=0' 'IF (PROPG>0 AND AUCHK==0)' 'FLAG3=1' 'END' "
    "'FLAG2=0' 'IF (AU>AUCHK+(AUCHK*0.05))' 'FLAG2=1' 'END' "
    "'IF (AU<AUCHK-(AUCHK*0.05))' 'FLAG2=1' 'END' '' 'GO'";
const Lines kStatistics = {
    "del  &IN=_tstats",
    "stats  &IN=_t1 &OUT=_tstats *F1=PCODE *F2=SG *F3=DISSOL *F4=CW *F5=PROPG *F6=TOTTP *F7=TP1 *F8=TP2 "
    "*F9=TP3 *F10=TP4 *F11=TP5 *F12=TP6 *F13=TP7 *F14=GP1 *F15=GP2 *F16=GP3 *F17=GP4 *F18=GP5 *F19=GP6 "
    "*F20=GP7",
    "output  &IN=_tstats *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM "
    "*F7=MEAN "
    "*F8=FIELD @CSV=1 @NODD=1 @ECHO=0 '_tmpstats1.csv'",
    "wait 40",
    "stats  &IN=_t1 &OUT=_tstats2 *F1=AUBLK *F2=AUCHK *F3=FLAG1 *F4=FLAG2 *F5=FLAG3 *F6=TT",
    "output  &IN=_tstats2 *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM "
    "*F7=MEAN "
    "*F8=FIELD @CSV=1 @NODD=1 @ECHO=0 '_tmpstats2.csv'",
    "wait 40",
    "clear-design-window",
    "wait 40"};

TEST_F(FinalModels, OneModelWithSevenClassesIsCheckedAndCopiedOut) {
  list_models(1);
  script_statistics("4,4,0,0,1,1,1,PCODE\r\n", "4,4,0,0,1,3,2,AUCHK\r\n");
  driver.expect_message(
      "Complete\n\nT1 area1: 4 blocks; 0 with incorrect Tp's, 0 with incorrect Gp's, 0 with Tp's but no "
      "grade");
  // The package writes the checked model back as _t1.
  recorder.write_file_on("copy  &IN=_tmpcheck2 &OUT=_t1", "_t1.dm", "");
  m_frm_whittle_p();
  Lines expected = {"unload-all-data",
                    "seldel  &IN=_t1 &OUT=_tmp *F1=FILLVOL *F2=VOIDVOL *F3=VT *F4=DIP *F5=ZONE @KEEPALL=0",
                    kTotals7,
                    kWeighted7,
                    kFlags,
                    "wait 40",
                    "copy  &IN=_tmpcheck2 &OUT=_t1"};
  expected.insert(expected.end(), kStatistics.begin(), kStatistics.end());
  expected.insert(expected.end(), {"copy  &IN=_t1 &OUT=_tmp", "copy  &IN=_tmp &OUT=A1_final"});
  EXPECT_EQ(driver.transcript, expected);
  EXPECT_TRUE(base::file_exists("C:\\proj\\_t1.dm")) << "the model is copied in as _t1";
  EXPECT_TRUE(main_window_shown());
  EXPECT_TRUE(form().visible());
  EXPECT_TRUE(log->entries().empty());
}

// The output name goes into the last command as typed: a name with a blank or a sign never reaches it.
TEST_F(FinalModels, AnOutputNameTheCommandsCouldNotTakeIsRefusedBeforeAnythingIsSent) {
  list_models(1);
  form().show();
  for (const char* name : {"A1_final &OUT=bha", "", "A1 final"}) {
    SCOPED_TRACE(name);
    form().Text1.set_text(name);
    driver.expect_message(
        std::string("The box \"Output  Filename\" of the ") + form().caption() +
        " form must hold a file name of letters, digits and underscores, at most 64 of them, not beginning "
        "\"_t\" as the steps' work files do, not the name of a file the step reads (it holds \"" +
        name + "\"). Nothing was run.");
    form().Command2.click();
    EXPECT_TRUE(driver.transcript.empty());
  }
}

TEST_F(FinalModels, FourCutOffsCheckFiveClasses) {
  cutoffs(4);
  list_models(1);
  script_statistics("", "");
  driver.expect_message("Complete");
  m_frm_whittle_p();
  const Lines sent = commands();
  EXPECT_EQ(sent.at(2),
            "extra  &IN=_tmp &OUT=_tmpcheck @ECHO=0 'TOTTP=TP1+TP2+TP3+TP4+TP5' "
            "'IF (TP1==0)' 'GP1=0' 'END' 'IF (TP2==0)' 'GP2=0' 'END' 'IF (TP3==0)' 'GP3=0' 'END' "
            "'IF (TP4==0)' 'GP4=0' 'END' 'IF (TP5==0)' 'GP5=0' 'END' 'AUCHK=0' '' 'GO'");
  EXPECT_EQ(sent.at(3),
            "extra  &IN=_tmpcheck &OUT=_tmpcheck1 @ECHO=0 "
            "'WAU=(TP1*GP1)+(TP2*GP2)+(TP3*GP3)+(TP4*GP4)+(TP5*GP5)' 'AUCHK=WAU/TOTTP' '' 'GO'");
  // The statistics still ask for seven classes.
  EXPECT_NE(sent.at(7).find("*F13=TP7"), std::string::npos);
}

TEST_F(FinalModels, GradeControlModelsPutTheirProportionAndGradeInClassOne) {
  form().Option2.set_value(true);
  list_models(1);
  script_statistics("", "");
  driver.expect_message("Complete");
  m_frm_whittle_p();
  const Lines sent = commands();
  EXPECT_EQ(
      Lines(sent.begin() + 1, sent.begin() + 4),
      (Lines{"seldel  &IN=_t1 &OUT=_tmp *F1=FILLVOL *F2=VOIDVOL *F3=VT *F4=DIP *F5=ZONE @KEEPALL=0",
             "extra  &IN=_tmp &OUT=_tmp2 @ECHO=0 'TP1=PROPG' 'GP1=AUBLK' 'TP2=0' 'TP3=0' 'TP4=0' 'TP5=0' "
             "'TP6=0' 'TP7=0' 'GP2=0' 'GP3=0' 'GP4=0' 'GP5=0' 'GP6=0' 'GP7=0' '' 'GO'",
             "copy  &IN=_tmp2 &OUT=_tmp"}));
  EXPECT_EQ(sent.at(4), kTotals7);
}

TEST_F(FinalModels, ThreeModelsFinalisedAreJoinedAndCleaned) {
  driver.expect_message("Models should first be checked without this option.");
  form().Check2.set_value(forms::vbChecked);
  list_models(3);
  script_statistics("", "");
  driver.expect_message("Complete");
  m_frm_whittle_p();
  Lines heads;  // every command but the checks and the statistics
  for (const auto& c : commands())
    if (c.rfind("copy", 0) == 0 || c.rfind("addmod", 0) == 0 || c.rfind("seldel  &IN=_tmp ", 0) == 0 ||
        c.rfind("dmedit", 0) == 0)
      heads.push_back(c);
  const Lines checked = {"copy  &IN=_tmpcheck2 &OUT=_tmp1 {TOTTP>0,FLAG1=0,FLAG2=0}",
                         "copy  &IN=_tmp1 &OUT=_tmpcheck2"};
  Lines expected;
  for (int i = 1; i <= 3; ++i) {
    expected.insert(expected.end(), checked.begin(), checked.end());
    expected.push_back("copy  &IN=_tmpcheck2 &OUT=_t" + std::to_string(i));
  }
  expected.insert(expected.end(),
                  {"copy  &IN=_t1 &OUT=_tmp", "addmod  &IN1=_t1 &IN2=_t2 &OUT=_tmp @TOLERNCE=0.001",
                   "addmod  &IN1=_tmp &IN2=_t3 &OUT=_tmp1 @TOLERNCE=0.0001", "copy  &IN=_tmp1 &OUT=_tmp",
                   "seldel  &IN=_tmp &OUT=_tmp1 *F1=WAU *F2=FLAG1 *F3=FLAG2 *F4=FLAG3 @KEEPALL=0",
                   "copy  &IN=_tmp1 &OUT=_tmp", "dmedit  &IN=_tmp @ECHO=0 @PRINT=0 'C' 'CW' 'TT' 'E'",
                   "copy  &IN=_tmp &OUT=A1_final"});
  EXPECT_EQ(heads, expected);
}

// Figures of one model as the package's extracts give them: NRECORDS, NSAMPLES, NMISVALS, NUMTRACE,
// MINIMUM, MAXIMUM, MEAN, FIELD.
const std::string kClasses =
    "4,4,0,0,1,1,1,PCODE\r\n"
    "4,4,0,1,0,1,.75,PROPG\r\n"
    "4,3,1,2,0,1,.5,TP1\r\n"
    "4,4,0,0,1,3,2,GP1\r\n";
const std::string kChecks =
    "4,4,0,0,1,3,2,AUCHK\r\n"
    "4,4,0,3,0,1,.25,FLAG1\r\n"
    "4,4,0,4,0,0,0,FLAG2\r\n"
    "4,4,0,2,0,1,.5,FLAG3\r\n";

// The block those figures make. Columns 10, 23, 36, 49, 62, 77 and 92; a one-digit number takes three
// places (" 4 "), so a name of five letters is followed by 4 blanks and each number by 10 or 12. The
// Trace column is NRECORDS - NUMTRACE; a flag's count is NRECORDS - NUMTRACE too, its values above 0
// (FLAG1: 4 - 3 = 1, mean .25; FLAG2: 0; FLAG3: 2, mean .5).
std::string row(const std::string& name, int pad, const std::string& trace, const std::string& min,
                const std::string& max, const std::string& mean, const std::string& samples = " 4 ",
                const std::string& missing = " 0 ") {
  return name + blanks(pad) + " 4 " + blanks(10) + samples + blanks(10) + missing + blanks(10) + trace +
         blanks(10) + min + blanks(12) + max + blanks(12) + mean + "\r\n";
}
const std::string kBlock =
    "----------------------------------------------------- \r\n"
    "ParameterRecords      Samples      Missing      Trace        Minimum        Maximum        Average\r\n" +
    row("PCODE", 4, " 4 ", " 1 ", " 1 ", " 1 ") + "\r\n" + row("PROPG", 4, " 3 ", " 0 ", " 1 ", " .75 ") +
    "\r\n" + row("TP1", 6, " 2 ", " 0 ", " 1 ", " .5 ", " 3 ", " 1 ") + "\r\n" +
    row("GP1", 6, " 4 ", " 1 ", " 3 ", " 2 ") + row("AUCHK", 4, " 4 ", " 1 ", " 3 ", " 2 ") +
    "\r\n"
    "Number of blocks with incorrect Tp's :  1 \r\n"
    "Number of blocks with incorrect Gp's :  0 \r\n"
    "Number of blocks with Tp's but no grade :  2 \r\n"
    "#-----------------------------------------------------\r\n"
    "\r\n";

TEST(FinalModelStatistics, TheBlockPlacesEachFigureAtItsColumn) {
  const auto lines = [](const std::string& text) {
    std::vector<StatisticsLine> out;
    std::size_t start = 0;
    while (start < text.size()) {
      const auto end = text.find("\r\n", start);
      StatisticsLine items;
      std::size_t from = start;
      for (std::size_t comma; (comma = text.find(',', from)) < end; from = comma + 1)
        items.push_back(text.substr(from, comma - from));
      items.push_back(text.substr(from, end - from));
      out.push_back(items);
      start = end + 2;
    }
    return out;
  };
  EXPECT_EQ(final_model_statistics_block(lines(kClasses), lines(kChecks)), kBlock);
}

TEST_F(FinalModels, TheLogListsTheModelsAndEachOnesStatistics) {
  list_models(3);
  script_statistics(kClasses, kChecks);
  // The screen gives each model's counts, as its block in the log does.
  const std::string counts =
      ": 4 blocks; 1 with incorrect Tp's, 0 with incorrect Gp's, 2 with Tp's but no grade";
  driver.expect_message("Complete\n\nT1 area1" + counts + "\nT2 area2" + counts + "\nT3 area3" + counts);
  m_frm_whittle_p();
  EXPECT_EQ(driver.shown().back().style, dialogs::vbExclamation);
  const std::string rule(84, '_');
  const std::string expected = rule + "\r\n \r\n Date : 12/31/26         Time :09:05:03\r\n \r\n" + rule +
                               "\r\n\r\n"
                               "Number of model files :  3 \r\n"
                               "\r\n"
                               "The following model files were selected:\r\n"
                               "\r\nT1  C:\\proj\\area1.dm\r\n\r\n"
                               "\r\nT2  C:\\proj\\area2.dm\r\n\r\n"
                               "\r\nT3  C:\\proj\\area3.dm\r\n\r\n"
                               "--------------------------------------------\r\n"
                               "\r\nT1\r\n" +
                               kBlock + "\r\nT2\r\n" + kBlock + "T3\r\n" + kBlock;
  EXPECT_EQ(project.read_text("finalmodel_log.txt"), expected);
}

TEST_F(FinalModels, DeleteLogFileStartsTheLogAfresh) {
  touch("C:\\proj\\finalmodel_log.txt", "an earlier run\r\n");
  form().Check1.set_value(forms::vbChecked);
  list_models(1);
  script_statistics("", "");
  driver.expect_message("Complete");
  m_frm_whittle_p();
  EXPECT_EQ(project.read_text("finalmodel_log.txt").rfind(std::string(84, '_'), 0), 0u);
}

// An extract the package did not write this time is not read from an earlier run.
TEST_F(FinalModels, AStaleSecondExtractIsNotRead) {
  list_models(1);
  touch("C:\\proj\\_tmpstats2.csv", kChecks);
  recorder.write_file_on("'_tmpstats1.csv'", "_tmpstats1.csv", kClasses);
  driver.expect_message("Error: Wrong directory");
  driver.expect_message("Complete");
  m_frm_whittle_p();
  EXPECT_EQ(project.read_text("finalmodel_log.txt").find("Number of blocks"), std::string::npos);
}

struct Refusal {
  const char* name;
  int models;
  Lines variables;
  bool missing_model;
  const char* message;
};

class FinalModelRefusals : public FinalModels, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FinalModelRefusals, NothingIsSent) {
  const Refusal& r = GetParam();
  forms::instance<frm_sel_var>().List2.clear();
  for (const auto& v : r.variables) forms::instance<frm_sel_var>().List2.add_item(v);
  list_models(r.models);
  if (r.missing_model) form().List1.add_item("C:\\proj\\gone.dm");
  form().show();
  driver.expect_message(r.message);
  driver.click(form().Command2);
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_TRUE(form().visible());
}

INSTANTIATE_TEST_SUITE_P(
    BeforeAnythingIsSent, FinalModelRefusals,
    ::testing::Values(
        Refusal{"NoModel", 0, {"AU"}, false, "Add the model files to join first."},
        Refusal{"NoVariable", 1, {}, false, "Select the estimation variable to check the grades of first."},
        Refusal{"MissingModelFile",
                1,
                {"AU"},
                true,
                "The model file C:\\proj\\gone.dm does not exist: nothing was joined."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinalModels, TwoVariablesAreRefusedAndTheWindowsComeBack) {
  forms::instance<frm_sel_var>().List2.add_item("CMGT");
  list_models(1);
  form().show();
  driver.expect_message("Only one parameter should be selected!");
  driver.click(form().Command2);
  EXPECT_EQ(driver.transcript, Lines{"unload-all-data"});
  EXPECT_TRUE(form().visible());
  EXPECT_TRUE(main_window_shown());
}

// A run that stops tells the user where and why, gives the form back with the main window, and logs
// the error under the context of what it was doing.
struct Stop {
  const char* name;
  std::function<void(FinalModels&)> arrange;
  const char* message;
  const char* context;
};

class FinalModelStops : public FinalModels, public ::testing::WithParamInterface<Stop> {
 public:
  using FinalModels::recorder;
};

TEST_P(FinalModelStops, AreToldAndTheWindowsComeBack) {
  const Stop& c = GetParam();
  list_models(2);
  c.arrange(*this);
  form().show();
  driver.expect_message(c.message);
  driver.click(form().Command2);
  ASSERT_EQ(logged_numbers(), std::vector<int>{339});
  EXPECT_EQ(log->entries()[0].context, c.context);
  EXPECT_TRUE(form().visible());
  EXPECT_TRUE(main_window_shown());
  EXPECT_FALSE(base::file_exists("C:\\proj\\A1_final.dm"));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FinalModelStops,
    ::testing::Values(Stop{"MissingCutOffFile", [](FinalModels&) { base::kill("C:\\proj\\cur_cutoff.txt"); },
                           "The final-model check stopped: The cut-off file cur_cutoff.txt does not exist.",
                           "No cut-off file (cur_cutff.txtx)"},
                      // The package refuses the second model (a file that is no Datamine table): the message
                      // and the log name it, not the cut-off file read before.
                      Stop{"RejectedCommandOfTheSecondModel",
                           [](FinalModels& t) {
                             static_cast<FinalModelStops&>(t).recorder.raise_on("seldel  &IN=_t2",
                                                                                "_t2 is not a Datamine file");
                           },
                           "The final-model check of T2 (C:\\proj\\area2.dm) stopped: the working file _t2 "
                           "is not a Datamine file.",
                           "Checking and joining the model files: T2 (C:\\proj\\area2.dm)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
