// The resource tables per perimeter of the ZBL mining-block evaluation: the cell table, the commands
// of a run, the res_log.csv blocks and the side files they give, and the ways a run stops.
#include "reporting/per_perimeter_resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/clock.h"
#include "base/errors.h"
#include "reporting/reporting_steps.h"
#include "shared/frm_message.h"
#include "shared/frm_sel_var.h"
#include "shared/helpers_fixture.h"
#include "shell/step_registry.h"

namespace {

using Lines = std::vector<std::string>;

// ---- The cell table ------------------------------------------------------------------------------

struct CellCase {
  const char* name;
  const char* extract;
  std::vector<double> tonnage;             // classes: all cells, AU >= .5, AU >= 1.0
  std::vector<std::vector<double>> grade;  // per class: AU, U3O8
};

// Cut-off list .5 and 1.0; variables AU (the cut-off variable) and U3O8.
const std::vector<CellCase> kCellCases = {
    // a: 10 x 10 x 2 x SG 2.5 = 500 t, AU 2,   U 1
    // b: 10 x 10 x 2 x SG 2   = 400 t, AU .75, U 3   (its PROPG .5 is not weighed)
    // c:  5 x  5 x 2 x SG 2   = 100 t, AU -1,  U 5   (negative: class 1 only)
    // all:  1000 t; AU (1000 + 300 - 100) / 1000 = 1.2;  U (500 + 1200 + 500) / 1000 = 2.2
    // >=.5:  900 t; AU (1000 + 300) / 900 = 13/9;        U (500 + 1200) / 900 = 17/9
    // >=1:   500 t; AU 2; U 1
    {"negative first variable in class 1 only, proportion not weighed",
     "XC,YC,ZC,XINC,YINC,ZINC,PROPG,SG,AU,U3O8\r\n"
     "5,5,0,10,10,2,1,2.5,2,1\r\n"
     "15,5,0,10,10,2,.5,2,.75,3\r\n"
     "25,5,0,5,5,2,1,2,-1,5\r\n",
     {1000, 900, 500},
     {{1.2, 2.2}, {13.0 / 9, 17.0 / 9}, {2, 1}}},
    // One cell of AU .75 (400 t): the class of cut-off 1.0 holds nothing, tonnage and grades 0.
    {"empty class",
     "XC,YC,ZC,XINC,YINC,ZINC,SG,AU,U3O8\r\n"
     "5,5,0,10,10,2,2,.75,3\r\n",
     {400, 400, 0},
     {{.75, 3}, {.75, 3}, {0, 0}}},
    // No SG field: every cell weighs 0 (there is no default density), so every grade is 0 too.
    {"model without SG",
     "XC,YC,ZC,XINC,YINC,ZINC,AU,U3O8\r\n"
     "5,5,0,10,10,2,2,1\r\n",
     {0, 0, 0},
     {{0, 0}, {0, 0}, {0, 0}}},
};

TEST(PerimeterCellTable, ClassesOfTheCells) {
  PerimeterTableInputs inputs;
  inputs.variables = {"AU", "U3O8"};
  inputs.grade_texts = {"0.5", "1.0"};
  for (const CellCase& c : kCellCases) {
    SCOPED_TRACE(c.name);
    std::istringstream extract(c.extract);
    const ResourceClasses classes = table_extract(extract, perimeter_query(inputs));
    ASSERT_EQ(classes.tonnage.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(classes.tonnage[k], c.tonnage[k]) << "class " << k + 1;
      for (std::size_t v = 0; v < 2; ++v) {
        ASSERT_TRUE(classes.grade[k][v]) << "class " << k + 1;
        EXPECT_NEAR(*classes.grade[k][v], c.grade[k][v], 1e-12);
      }
    }
  }
}

TEST(PerimeterCellTable, AGradeThatIsNoNumberIsRefused) {
  PerimeterTableInputs inputs;
  inputs.variables = {"AU"};
  inputs.grade_texts = {"0.5", "high"};
  EXPECT_THROW(perimeter_query(inputs), base::RuntimeError);
}

// ---- A run through the recorder ------------------------------------------------------------------

// Stands for the mining-block evaluation form, whose model box the ZBL runs read.
class ZblForm : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_zbl_evalmb";
  ZblForm() : Form(form_name) { Text2.set_text("gc_blr_mod"); }
  forms::TextBox Text2{*this, "Text2"};
};

// Perimeter 1 (BLOCKNO 12, AREA 2500, ORE): the cells a, b, c of the first cell case.
// Perimeter 3 (BLOCKNO 14, AREA 900.5, WASTE): no cell.
const char* kCellsOf1 =
    "XC,YC,ZC,XINC,YINC,ZINC,SG,AU,U3O8\r\n"
    "5,5,0,10,10,2,2.5,2,1\r\n"
    "15,5,0,10,10,2,2,.75,3\r\n"
    "25,5,0,5,5,2,2,-1,5\r\n";
const char* kCellsOf3 = "XC,YC,ZC,XINC,YINC,ZINC,SG,AU,U3O8\r\n";

class PerimeterTable : public helpers_testing::RecordedProject {
 protected:
  PerimeterTable() {
    shell::clear_step_registry();
    shell::register_step_form<ZblForm>();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    g_site_profile = 4;
    g_op_code = 1;
    g_current_file = "P_BLR_jan_06";
    write("OXV.mdb", "");
    write("cur_cutoff.txt", " 2 \r\n0.5\r\n1.0\r\n");
    forms::instance<frm_sel_var>().List2.add_item("AU");
    forms::instance<frm_sel_var>().List2.add_item("U3O8");
    // The perimeters are numbered 1 and 3: the file's own values are the ones selected.
    recorder.write_file_on("&IN=_tmp *F1=PVALUE", "_TMP.TXT", "1\r\n3\r\n");
    recorder.write_file_on("'_TMP.TXT' {PVALUE=1}", "_TMP.TXT",
                           "1,12,2500,ORE,1,100,200,0\r\n1,12,2500,ORE,2,150,200,0\r\n");
    recorder.write_file_on("'_TMP.TXT' {PVALUE=3}", "_TMP.TXT", "3,14,900.5,WASTE,1,300,200,0\r\n");
    recorder.on_command("{PVALUE=1}", [this](const std::string&) { cells_ = kCellsOf1; });
    recorder.on_command("{PVALUE=3}", [this](const std::string&) { cells_ = kCellsOf3; });
    recorder.on_command("'_tmpres.csv'", [this](const std::string&) { write("_tmpres.csv", cells_); });
  }
  ~PerimeterTable() override {
    base::reset_clock();
    shell::clear_step_registry();
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) {
    std::ifstream in(base::resolve("C:\\proj\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) { return std::filesystem::exists(base::resolve("C:\\proj\\" + name)); }
  void expect_reef_box(const std::string& prompt, const std::string& answer) {
    driver.answer_input(answer);
    prompts.push_back(prompt);
  }

  Lines prompts;

 private:
  std::string cells_;
};

const std::string kHeader = "Reef,BLK_ID,BLOCKNO,OREBLOCK,File,Date,Cut_Off,AREA,Tonnage,AU,U3O8,";

TEST_F(PerimeterTable, PlannedThenActualRun) {
  driver.answer_input("BLR");
  driver.expect_message("Resource calculation for the Planned perimeters Complete");
  m_cal_res_gc_p029();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  const auto per_perimeter = [](const std::string& v) {
    return Lines{
        "selexy  &IN=gc_blr_mod &PERIM=_tmpq &OUT=_tresmod *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {PVALUE=" + v +
            "}",
        "output  &IN=_tmpq *F1=PVALUE *F2=BLOCKNO *F3=AREA *F4=OREBLOCK *F5=PTN *F6=XP *F7=YP *F8=ZP "
        "@CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT' {PVALUE=" +
            v + "}",
        "wait 40",
        "wait 100",
        "unload-all-data",
        "wait 40",
        "unload-all-data",
        "unload-all-data",
        "wait 40",
        "output  &IN=_tresmod @CSV=1 @NODD=0 @ECHO=0 '_tmpres.csv'",
        "wait 100"};
  };
  // The user's perimeter file is read, never written: the checked copy _tmpq is tabled.
  Lines expected = {
      "proper  &PERIMIN=P_BLR_jan_06 &PERIMOUT=_tmpp @MODE=0 @AREA=1 @CLOSE=1 @CLOCKWSE=1 @VPLANE=1 @TOL=0 "
      "@REDUCE=0 @EXTEND=0 @CROSS=0 @ECHO=0",
      "checkit   &IN=_tmpp &OUT=_tmp",
      "copy  &IN=_tmp &OUT=_tmpq",
      "wait 40",
      "del  &IN=_tmp",
      "count  &IN=_tmpq &OUT=_tmp *KEY1=PVALUE",
      "output  &IN=_tmp *F1=PVALUE @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'",
      "wait 40"};
  for (const char* v : {"1", "3"})
    for (const auto& line : per_perimeter(v)) expected.push_back(line);
  expected.push_back(
      "inpfil  &OUT=P_BLR_jan_06val @PRINT=0 '' 'PVALUE' '' '' '' 'BLOCKNO' '' '' '' 'AREA' '' '' '' "
      "'OREBLOCK' "
      "'A' '8' '' '' 'PTN' '' '' '' 'XP' '' '' '' 'YP' '' '' '' 'ZP' '' '' '' 'COLOUR' '' '' '' 'SYMBOL' '' "
      "'' '' "
      "'LSTYLE' '' '' '' 'AU' '' '' '' 'U3O8' '' '' '' '_TMP' '' '' '' '!' 'Y' 'perimeter.csv'");
  expected.push_back("wait 40");
  EXPECT_EQ(driver.transcript, expected);
  EXPECT_EQ(driver.shown()[0].text, "Enter reef code for Planned Strings");
  EXPECT_EQ(driver.shown()[0].title, "REEF");
  ASSERT_EQ(driver.shown().size(), 2u) << "one box ends the run";
  EXPECT_EQ(driver.shown()[1].style, dialogs::vbInformation | dialogs::vbSystemModal);

  // Perimeter 1 (the cells of the first cell case): 1000 t at 1.2 / 2.2; >= .5: 900 t at 13/9 and
  // 17/9 (15 figures: 1.44444444444444, 1.88888888888889); >= 1.0: 500 t at 2 / 1.
  // Perimeter 3: no cell, every class 0. A first run puts one more empty line at the top.
  const std::string p1 = "BLR, 1, 12 ,ORE,gc_blr_mod,03-14-2026,";
  const std::string p3 = "BLR, 3, 14 ,WASTE,gc_blr_mod,03-14-2026,";
  const std::string zero_1 = p1 + ", 2500 , 1000 , 1.2 , 2.2 ,";
  const std::string zero_3 = p3 + ", 900.5 , 0 , 0 , 0 ,";
  const std::string planned = "\r\n\r\nPlanned\r\n" + kHeader + "\r\n" + zero_1 + "\r\n" + p1 +
                              "0.5, 2500 , 900 , 1.44444444444444 , 1.88888888888889 ,\r\n" + p1 +
                              "1.0, 2500 , 500 , 2 , 1 ,\r\n" + "\r\nPlanned\r\n" + kHeader + "\r\n" +
                              zero_3 + "\r\n" + p3 + "0.5, 900.5 , 0 , 0 , 0 ,\r\n" + p3 +
                              "1.0, 900.5 , 0 , 0 , 0 ,\r\n";
  EXPECT_EQ(read("res_log.csv"), planned);
  EXPECT_EQ(read("res_log_zero.csv"), kHeader + "\r\n" + zero_1 + "\r\n" + zero_3 + "\r\n");
  EXPECT_EQ(read("perimeter.csv"),
            "1,12,2500,ORE,1,100,200,0,1,201,1001, 1.2 , 2.2 ,\r\n"
            "1,12,2500,ORE,2,150,200,0,1,201,1001, 1.2 , 2.2 ,\r\n"
            "3,14,900.5,WASTE,1,300,200,0,1,201,1001, 0 , 0 ,\r\n");

  // A later run appends without the extra line; its title names the actual perimeters.
  g_op_code = 2;
  g_current_file = "A_BLR_jan_06";
  recorder.write_file_on("'_TMP.TXT' {PVALUE=1}", "_TMP.TXT", "1,12,2500,ORE,1,100,200,0\r\n");
  driver.answer_input("BLR");
  driver.expect_message("Resource calculation for the Actual perimeters Complete");
  m_cal_res_gc_p029();
  EXPECT_EQ(driver.shown()[2].text, "Enter reef code for Actual Strings");
  const std::string actual = read("res_log.csv").substr(planned.size());
  EXPECT_EQ(actual.substr(0, 10 + kHeader.size()), "\r\nActual\r\n" + kHeader);
  EXPECT_EQ(read("res_log_zero.csv"), kHeader + "\r\n" + zero_1 + "\r\n" + zero_3 + "\r\n" + kHeader +
                                          "\r\n" + zero_1 + "\r\n" + zero_3 + "\r\n");
  EXPECT_EQ(read("perimeter.csv"),
            "1,12,2500,ORE,1,100,200,0,1,201,1001, 1.2 , 2.2 ,\r\n"
            "3,14,900.5,WASTE,1,300,200,0,1,201,1001, 0 , 0 ,\r\n");
}

TEST_F(PerimeterTable, OtherProfilesAskForPerimetersAndModelAndTitleTheBlockNumber) {
  g_site_profile = 2;
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.answer_open_file("C:\\proj\\krig_a.dm");
  driver.answer_input("BLR");
  driver.expect_message("COMPLETE");
  m_cal_res_gc_p029();
  EXPECT_EQ(driver.shown()[0].text, "Get res perimeter(s) file");
  EXPECT_EQ(driver.shown()[1].text, "Select Block Model for resource reporting");
  EXPECT_EQ(driver.transcript[0].substr(0, 32), "proper  &PERIMIN=res_per &PERIMO");
  const std::string log_text = read("res_log.csv");
  EXPECT_EQ(log_text.substr(0, 9), "\r\n\r\n 12\r\n");
  EXPECT_NE(log_text.find("\r\n 14\r\n"), std::string::npos);
  EXPECT_NE(log_text.find("BLR, 1, 12 ,ORE,krig_a,"), std::string::npos);
}

// Runs that stop before anything is tabled: nothing written, nothing more sent, no error logged.
TEST_F(PerimeterTable, StopsBeforeTabling) {
  struct Case {
    const char* name;
    std::function<void(helpers_testing::WaitingDriver&)> arrange;
    Lines messages;
  };
  const auto refused = [](helpers_testing::WaitingDriver& d, const char* code) {
    d.answer_input(code);
    d.answer_input(std::nullopt);
  };
  // The box takes a reef code by the reef-code rule, in its words.
  const auto refusal = [](const std::string& code, const std::string& why) {
    return "\"" + code + "\" is no answer to \"Enter reef code for Planned Strings\": " + why +
           ". It must be a reef code of letters, digits and underscores, at most 8 of them, not beginning "
           "\"_t\". "
           "Type it again, or press Cancel.";
  };
  const auto unfit = [](const std::string& code, const std::string& held) {
    return "The reef code \"" + code + "\" holds " + held +
           ", which reef codes may not hold: a reef code is letters, digits and underscores, as it becomes "
           "part "
           "of file names and commands";
  };
  const std::vector<Case> cases = {
      {"no cut-off list",
       [](helpers_testing::WaitingDriver&) {
         std::filesystem::remove(base::resolve("C:\\proj\\cur_cutoff.txt"));
       },
       {"The file cur_cutoff.txt is not in the current project directory."}},
      {"reef box cancelled", [](helpers_testing::WaitingDriver& d) { d.answer_input(std::nullopt); }, {}},
      // A code that would break the rows apart is asked again; here the box is then cancelled.
      {"reef box emptied",
       [refused](helpers_testing::WaitingDriver& d) { refused(d, ""); },
       {refusal("", "A reef code cannot be empty")}},
      {"reef code with a blank",
       [refused](helpers_testing::WaitingDriver& d) { refused(d, "BL R"); },
       {refusal("BL R", unfit("BL R", "a blank"))}},
      {"reef code with a quote",
       [refused](helpers_testing::WaitingDriver& d) { refused(d, "B'LR"); },
       {refusal("B'LR", unfit("B'LR", "a quote"))}},
      {"reef code with a hyphen",
       [refused](helpers_testing::WaitingDriver& d) { refused(d, "A-1"); },
       {refusal("A-1", unfit("A-1", "\"-\""))}},
      // Nine characters: the samples' REEF and the models' MZONE hold eight.
      {"reef code of nine characters",
       [refused](helpers_testing::WaitingDriver& d) { refused(d, "ABCDEFGHI"); },
       {refusal(
           "ABCDEFGHI",
           "The reef code \"ABCDEFGHI\" is 9 characters long; at most 8 fit the reef field of the samples "
           "and models, which would cut it")}},
      {"reef code of a work file's name",
       [refused](helpers_testing::WaitingDriver& d) { refused(d, "_tmp"); },
       {refusal("_tmp",
                "The reef code \"_tmp\" begins \"_t\": the files made from it (\"_tmpstm\", \"_tmpdom_per\") "
                "would be "
                "taken for the steps' work files, hidden from every list and removed")}},
      {"perimeter dialog cancelled elsewhere",
       [](helpers_testing::WaitingDriver& d) {
         g_site_profile = 2;
         d.answer_open_file(std::nullopt);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_site_profile = 4;
    write("cur_cutoff.txt", " 2 \r\n0.5\r\n1.0\r\n");
    driver.transcript.clear();
    c.arrange(driver);
    for (const auto& m : c.messages) driver.expect_message(m);
    m_cal_res_gc_p029();
    EXPECT_TRUE(driver.transcript.empty()) << driver.transcript.front();
    EXPECT_FALSE(exists("res_log.csv"));
    EXPECT_FALSE(forms::instance<frm_message>().loaded());
  }
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(PerimeterTable, AFailureLogsKeepsTheBlocksDoneAndTellsTheUser) {
  // The points of the second perimeter are not written.
  recorder.raise_on("'_TMP.TXT' {PVALUE=3}", "File _tmpq not found");
  driver.answer_input("BLR");
  driver.expect_message(
      "The resource table per perimeter of P_BLR_jan_06 perimeter 3 stopped: P_BLR_jan_06 perimeter 3: the "
      "working file _tmpq was not written before.");
  m_cal_res_gc_p029();
  EXPECT_EQ(logged_numbers(), (std::vector<int>{317}));
  // The first perimeter's block and points stay; the string file is not made.
  EXPECT_EQ(read("res_log.csv").substr(0, 11), "\r\n\r\nPlanned");
  EXPECT_EQ(read("perimeter.csv").substr(0, 10), "1,12,2500,");
  EXPECT_EQ(read("perimeter.csv").find("3,14"), std::string::npos);
  for (const auto& command : driver.transcript) EXPECT_EQ(command.find("inpfil"), std::string::npos);
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
}

TEST(PerimeterSteps, RegisteredByName) {
  shell::clear_step_registry();
  register_reporting_steps();
  EXPECT_TRUE(shell::step_registered("m_cal_res_gc_p029"));
  shell::clear_step_registry();
}

}  // namespace
