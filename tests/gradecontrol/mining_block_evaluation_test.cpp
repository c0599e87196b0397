// The ZBL mining-block evaluation: the result files read back from res_log.csv, the evaluate and plot
// runs of the form's "Apply", the stope evaluation's hand-over to the per-perimeter tables, and the
// chip-sample merge.
#include "gradecontrol/mining_block_evaluation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/errors.h"
#include "gradecontrol/frm_gc.h"
#include "gradecontrol/frm_zbl_evalmb.h"
#include "gradecontrol/mining_block_results.h"
#include "shared/frm_sel_var.h"
#include "shared/frm_zbl_data.h"
#include "shared/helpers_fixture.h"
#include "shell/step_registry.h"
#include "support/numeric_table.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

// ---- The result files ----------------------------------------------------------------------------

const std::string kHeader = "Reef,BLK_ID,BLOCKNO,OREBLOCK,File,Date,Cut_Off,AREA,Tonnage,AU,U3O8,";

// A block as the per-perimeter tables write it: cut-off 0 and .5.
std::string block(const std::string& title, const std::string& reef, int perimeter, const std::string& tonnes,
                  const std::string& au) {
  const std::string start = reef + ", " + std::to_string(perimeter) + ", 12 ,ORE,gc_blr_mod,03-14-2026,";
  return "\r\n" + title + "\r\n" + kHeader + "\r\n" + start + ", 2500 , 999 , 9 , 9 ,\r\n" + start +
         "0.5, 2500 , " + tonnes + " , " + au + " , 1.5 ,\r\n";
}

// A first run's two empty lines; perimeter 2 has no block; the planned block of perimeter 1 comes
// again at the end with other figures; a block of the kriged-model table stands in between.
const std::string kLog = "\r\n" + block("Planned", "BLR", 1, "900", "1.4") +
                         block("Planned", "BUR", 1, "800", "2") + block("Actual", "BLR", 1, "700", "1.1") +
                         block("Planned", "BLR", 3, "600", "3") +
                         "\r\nkrig_a\r\nModel,File,Date,comment,Cut-Off parameter,Cut-Off,Tonnage,AU\r\n"
                         "krig_a,krig_b,03-14-2026,,AU, 0 , 400 , 2.5 \r\n" +
                         block("Planned", "BLR", 1, "950", "1.6");

struct ResultCase {
  const char* name;
  std::string log;
  std::string reef;
  std::string kind;
  Lines perimeters;
  Lines expected;
};

// A row: reef, the block's number, BLOCKNO, OREBLOCK, then File (gc_blr_mod -> 0), Date (03-14-2026
// -> 3), Cut_Off, AREA, Tonnage, AU, U3O8 as numbers, all from the block's .5 row.
const std::vector<ResultCase> kResultCases = {
    {"planned BLR: the later block of 1 wins, 2 has none",
     kLog,
     "BLR",
     "Planned",
     {"1", "2", "3"},
     {kHeader, "BLR, 1 ,12,ORE, 0 , 3 , .5 , 2500 , 950 , 1.6 , 1.5 ", "BLR, 0 ,,,,,,,,,",
      "BLR, 3 ,12,ORE, 0 , 3 , .5 , 2500 , 600 , 3 , 1.5 "}},
    {"actual BLR",
     kLog,
     "BLR",
     "Actual",
     {"1"},
     {kHeader, "BLR, 1 ,12,ORE, 0 , 3 , .5 , 2500 , 700 , 1.1 , 1.5 "}},
    {"planned BUR, perimeters numbered 1 and 3",
     kLog,
     "BUR",
     "Planned",
     {"3", "1"},
     {kHeader, "BUR, 0 ,,,,,,,,,", "BUR, 1 ,12,ORE, 0 , 3 , .5 , 2500 , 800 , 2 , 1.5 "}},
    // No block of the reef: the header of the file's last block, once.
    {"reef in no block",
     "\r\n\r\nkrig_a\r\nModel,File,Date\r\nkrig_a,krig_b,03-14-2026\r\n",
     "blr",
     "Planned",
     {"1", "2"},
     {"Model,File,Date", "blr, 0 ,", "blr, 0 ,"}},
};

TEST(MiningBlockResults, RowsPerPerimeter) {
  for (const ResultCase& c : kResultCases) {
    SCOPED_TRACE(c.name);
    std::istringstream log(c.log);
    std::string expected;
    for (const auto& line : c.expected) expected += line + "\r\n";
    EXPECT_EQ(mining_block_result_file(log, c.reef, c.kind, c.perimeters), expected);
  }
}

TEST(MiningBlockResults, MoreThanTenValuesAreRefused) {
  std::string wide = "\r\n\r\nPlanned\r\nh\r\nBLR, 1, 12 ,ORE,m,d,";
  for (int i = 0; i < 9; ++i) wide += " 1 ,";
  wide += "\r\n";
  std::istringstream log(wide);
  EXPECT_THROW(mining_block_result_file(log, "BLR", "Planned", {"1"}), base::RuntimeError);
}

// ---- The runs ------------------------------------------------------------------------------------

class MiningBlockEvaluation : public helpers_testing::RecordedProject {
 protected:
  MiningBlockEvaluation() {
    testing_support::register_shell_windows();
    write("OXV.mdb", "");
    write("reef_4.txt", "BLR\r\nBUR\r\n");
    write("BLR_stope_per.dm", "");
    // The per-perimeter tables, reached by name, note what each run was handed.
    shell::register_step_routine("m_cal_res_gc_p029", [this] {
      tables.push_back(std::to_string(g_op_code) + " " + g_current_file + " " + form().Text2.text() + " " +
                       forms::instance<frm_sel_var>().List2.list(0));
    });
    driver.on_modal<frm_sel_var>([](frm_sel_var& f) {
      f.List2.add_item("AU");
      f.close_by_user();
    });
  }
  ~MiningBlockEvaluation() override { shell::clear_step_registry(); }
  frm_zbl_evalmb& form() { return forms::instance<frm_zbl_evalmb>(); }
  void write(const std::string& name, const std::string& content) {
    const auto path = base::resolve("C:\\proj\\" + name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  bool installed(const std::string& name) {
    return std::filesystem::exists(base::resolve("C:\\Program Files\\OXV\\" + name));
  }
  void choose(bool planned, bool actual) {
    form().Combo1.set_text("BLR");
    form().Combo2.set_text("jan");
    form().Text2.set_text("gc_blr_mod");
    form().Check1.set_value(planned ? forms::vbChecked : forms::vbUnchecked);
    form().Check2.set_value(actual ? forms::vbChecked : forms::vbUnchecked);
  }
  Lines tables;
};

const Lines kStopeSelection = {
    "selexy  &IN=gc_blr_mod &PERIM=BLR_stope_per &OUT=_tmpm *X=XC *Y=YC @OUTSIDE=1 @PRINT=0",
    "copy  &IN=_tmpm &OUT=gc_blr_mod_xstope", "wait 40"};

TEST_F(MiningBlockEvaluation, FormLoadsTheReefsAndMonths) {
  g_op_code = 2;
  form().load();
  EXPECT_EQ(form().caption(), "Mining Block Evalaution");
  EXPECT_EQ(form().Combo1.list_count(), 2);
  EXPECT_EQ(form().Combo1.list(1), "BUR");
  EXPECT_EQ(form().Combo2.list(2), "mrt");
  EXPECT_EQ(form().Text1.text(), "06");
  EXPECT_FALSE(form().Text2.enabled());
  EXPECT_TRUE(form().topmost());
  // The grade-control window keeps both of its entries to the evaluation hidden.
  EXPECT_FALSE(forms::instance<frm_gc>().Command11.visible());
  EXPECT_FALSE(forms::instance<frm_gc>().Command3.visible());
  for (const char* step : {"m_frm_zbl_evalmb_p", "m_zbl_eval_p058", "m_zbl_get_sampdata_p059"})
    EXPECT_TRUE(shell::step_registered(step)) << step;
}

// Evaluate: each ticked file is checked in place, then the stope evaluation runs the tables on the
// cells outside the stopes; the box gets the user's model back and the main window returns.
TEST_F(MiningBlockEvaluation, EvaluateRunsBothTablesOnTheModelOutsideTheStopes) {
  struct Case {
    bool planned, actual;
    Lines checks, tables;
  };
  const std::vector<Case> cases = {
      {true,
       true,
       {"checkit   &IN=P_BLR_jan_06 &OUT=_tmp", "copy  &IN=_tmp &OUT=P_BLR_jan_06", "wait 40",
        "checkit   &IN=A_BLR_jan_06 &OUT=_tmp", "copy  &IN=_tmp &OUT=A_BLR_jan_06", "wait 40"},
       {"1 P_BLR_jan_06 gc_blr_mod_xstope AU", "2 A_BLR_jan_06 gc_blr_mod_xstope AU"}},
      {false,
       true,
       {"checkit   &IN=A_BLR_jan_06 &OUT=_tmp", "copy  &IN=_tmp &OUT=A_BLR_jan_06", "wait 40"},
       {"2 A_BLR_jan_06 gc_blr_mod_xstope AU"}},
      // Neither: no check and no table, yet the stopes are cut out and the variables chosen.
      {false, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.planned) + std::to_string(c.actual));
    g_op_code = 1;
    driver.transcript.clear();
    tables.clear();
    choose(c.planned, c.actual);
    form().show();
    m_frm_zbl_evalmb_p();
    Lines expected = c.checks;
    expected.insert(expected.end(), kStopeSelection.begin(), kStopeSelection.end());
    EXPECT_EQ(driver.transcript, expected);
    EXPECT_EQ(tables, c.tables);
    EXPECT_EQ(g_op_code, 2);
    EXPECT_EQ(g_current_reef, "BLR");
    EXPECT_FALSE(form().loaded());
    EXPECT_FALSE(forms::instance<frm_sel_var>().loaded());
    EXPECT_TRUE(forms::find_form("frmMain") && forms::find_form("frmMain")->visible());
  }
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(MiningBlockEvaluation, MissingStopesStopTheEvaluation) {
  std::filesystem::remove(base::resolve("C:\\proj\\BLR_stope_per.dm"));
  g_op_code = 1;
  choose(true, false);
  driver.expect_message(
      "The file BLR_stope_per.dm dpes not exist. Make sure file exists in current project directory");
  m_zbl_eval_p058();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_TRUE(tables.empty());
  EXPECT_EQ(g_op_code, 1);
}

// A string file picked as the block model (its points carry XP, YP and ZP) is named as what it is, and
// nothing is sent.
TEST_F(MiningBlockEvaluation, AStringFilePickedAsTheBlockModelIsNamed) {
  testing_support::write_numeric_table("blr_strings", {"XP", "YP", "ZP", "PTN", "PVALUE"}, {{1, 2, 3, 1, 1}});
  g_op_code = 1;
  choose(true, false);
  form().Text2.set_text("blr_strings");
  driver.expect_message(
      "blr_strings is no block model: it has no field XC (the cells of a block model carry XC, YC, ZC and "
      "IJK; a string or perimeter file carries XP, YP and ZP). Pick the reef's grade block model at \"Grade "
      "Block Model\". Nothing was run.");
  m_zbl_eval_p058();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_TRUE(tables.empty());
  EXPECT_TRUE(log->entries().empty());
}

// Plots for BLR with both boxes: the result files, the pauses for the user's import, the rename and
// join, and the copies for the installation's plots.
TEST_F(MiningBlockEvaluation, PlotsForBothKinds) {
  write("res_log.csv", kLog);
  for (const char* file : {"P_BLR_PER.dm", "A_BLR_PER.dm", "gc_blr_mod.dm", "compall.dm"}) write(file, file);
  std::filesystem::create_directories(base::resolve("C:\\Program Files\\OXV"));
  recorder.write_file_on("&IN=_tmp *F1=PVALUE", "_TMP.TXT", "1\r\n2\r\n");
  g_op_code = 2;
  choose(true, true);
  form().set_caption("PLOTS");
  form().show();
  driver.expect_message("STOP.  First import fileBLR_planres.csv into datamine and then click OK");
  driver.expect_message("STOP.  First import fileBLR_actualres.csv into datamine and then click OK");
  driver.expect_message("The file mine_bnd.dm is missing. The mine boundary will not show or be updated!");
  m_frm_zbl_evalmb_p();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const auto count = [](const std::string& file) {
    return Lines{"del  &IN=_tmp", "count  &IN=" + file + " &OUT=_tmp *KEY1=PVALUE",
                 "output  &IN=_tmp *F1=PVALUE @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'", "wait 40"};
  };
  Lines expected = {"checkit   &IN=P_BLR_jan_06 &OUT=_tmp", "copy  &IN=_tmp &OUT=P_BLR_jan_06", "wait 40",
                    "checkit   &IN=A_BLR_jan_06 &OUT=_tmp", "copy  &IN=_tmp &OUT=A_BLR_jan_06", "wait 40"};
  for (const auto& line : count("P_BLR_jan_06")) expected.push_back(line);
  expected.push_back("dmedit  &IN=BLR_planres @ECHO=0 @PRINT=0 'C' 'BLK_ID' 'PVALUE' 'E'");
  expected.push_back(
      "join  &IN1=P_BLR_jan_06 &IN2=BLR_planres &OUT=P_BLR_PER *KEY1=PVALUE @SUBSETR=0 @SUBSETF=0 "
      "@CARTJOIN=0 "
      "@PRINT=0");
  expected.push_back("wait 40");
  for (const auto& line : count("A_BLR_jan_06")) expected.push_back(line);
  expected.push_back("dmedit  &IN=BLR_actualres @ECHO=0 @PRINT=0 'C' 'BLK_ID' 'PVALUE' 'E'");
  expected.push_back(
      "join  &IN1=A_BLR_jan_06 &IN2=BLR_actualres &OUT=A_BLR_PER *KEY1=PVALUE @SUBSETR=0 @SUBSETF=0 "
      "@CARTJOIN=0 "
      "@PRINT=0");
  expected.push_back("wait 40");
  EXPECT_EQ(driver.transcript, expected);
  for (const auto& shown : driver.shown()) EXPECT_EQ(shown.style, dialogs::vbCritical);

  std::ifstream planned(base::resolve("C:\\proj\\BLR_planres.csv"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(planned), {}),
            kHeader + "\r\nBLR, 1 ,12,ORE, 0 , 3 , .5 , 2500 , 950 , 1.6 , 1.5 \r\nBLR, 0 ,,,,,,,,,\r\n");
  std::ifstream actual(base::resolve("C:\\proj\\BLR_actualres.csv"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(actual), {}),
            kHeader + "\r\nBLR, 1 ,12,ORE, 0 , 3 , .5 , 2500 , 700 , 1.1 , 1.5 \r\nBLR, 0 ,,,,,,,,,\r\n");
  for (const char* file : {"p_blr_per.dm", "a_blr_per.dm", "gc_blr_mod.dm", "compall.dm"})
    EXPECT_TRUE(installed(file)) << file;
  EXPECT_FALSE(installed("mine_bnd.dm"));
  // Back on the screen as it was, and the next "Apply" evaluates.
  EXPECT_TRUE(form().visible());
  EXPECT_EQ(form().caption(), "PLOTS");
  EXPECT_EQ(g_op_code, 1);
}

TEST_F(MiningBlockEvaluation, PlotsWithoutTheLogStopAndShowTheFormAgain) {
  recorder.write_file_on("&IN=_tmp *F1=PVALUE", "_TMP.TXT", "1\r\n");
  g_op_code = 2;
  choose(true, false);
  form().show();
  driver.expect_message("The mining-block evaluation stopped: res_log.csv is not in the project directory.");
  m_frm_zbl_evalmb_p();
  EXPECT_EQ(logged_numbers(), (std::vector<int>{328}));
  EXPECT_TRUE(form().visible());
  EXPECT_EQ(driver.transcript.back(), "wait 40");
}

// ---- The chip samples ----------------------------------------------------------------------------

TEST_F(MiningBlockEvaluation, ChipSamplesMergeIntoCompSam) {
  for (const char* file : {"C:\\chips\\jan.dm", "C:\\chips\\feb.dm"}) {
    const auto path = base::resolve(file);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << file;
    forms::instance<frm_zbl_data>().List1.add_item(file);
  }
  m_zbl_get_sampdata_p059();
  EXPECT_EQ(
      driver.transcript,
      (Lines{"unload-all-data", "wait 40", "copy  &IN=_tf1 &OUT=_tmp", "wait 40",
             "append  &IN1=_tmp &IN2=_tf2 &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0", "wait 40",
             "copy  &IN=_tmp2 &OUT=_tmp", "wait 40",
             "extra  &IN=_tmp &OUT=_tmpsam1 @ECHO=0 'ERASE (REEF)' 'IF (UCMKG==0)' 'UCMKG=ABSENT()' 'END' "
             "'IF (SW==0)' 'SW=ABSENT()' 'END' 'IF (ACMG==0)' 'ACMG=ABSENT()' 'END' 'IF (CW==0)' "
             "'CW=ABSENT()' 'END' '' 'GO'",
             "extra  &IN=_tmpsam1 &OUT=_tmpsam @ECHO=0 'X=YP*-1' 'Y=XP*-1' 'Z=0.5' 'LENGTH=CW/100' "
             "'VT=CW/100' 'SLEN=CW/100' 'U3O8=UCMKG/CW' 'AU=ACMG/CW' 'IF (REEFTYPE==1)' 'REEF;A8=\"BLR\"' "
             "'END' 'IF (REEFTYPE==2)' 'REEF;A8=\"BUR\"' 'END' '' 'GO'",
             "copy  &IN=_tmpsam &OUT=comp_sam {X<0}", "wait 40"}));
  std::ifstream second(base::resolve("C:\\proj\\_tf2.dm"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), "C:\\chips\\feb.dm");
}

TEST_F(MiningBlockEvaluation, ChipMergeRefusesAnEmptyListAndStopsAtAMissingFile) {
  write("_tf1.dm", "an earlier run's copy");
  driver.expect_message("Choose the chip-sample files first.");
  m_zbl_get_sampdata_p059();
  EXPECT_TRUE(driver.transcript.empty());

  forms::instance<frm_zbl_data>().List1.add_item("C:\\chips\\gone.dm");
  driver.expect_message("The chip-sample merge stopped: File not found.");
  m_zbl_get_sampdata_p059();
  EXPECT_EQ(driver.transcript, (Lines{"unload-all-data", "wait 40"}));
  EXPECT_EQ(logged_numbers(), (std::vector<int>{333}));
}

}  // namespace
