// The grade-tonnage table of proportion models: its commands, the whittle_log.csv block and the
// whittle_log.txt entry byte for byte, the workbook with its charts, and the stops.
#include "reporting/m_cal_res_gp_tp_p030.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "platform/datamine.h"
#include "platform/desktop.h"
#include "platform/office/xlsx_writer.h"
#include "reporting/frm_blk_est.h"
#include "reporting/reporting_steps.h"
#include "shared/frm_message.h"
#include "shared/frm_zbl_data.h"
#include "shared/helpers_fixture.h"
#include "shell/step_registry.h"
#include "support/numeric_table.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

// Model gt_a, two cells:
//   10 x 10 x 1 at SG 2.5 = 250 t: TP .25/.5/.25 -> 62.5, 125, 62.5 t at GP .5, 1, 4 -> 31.25, 125, 250 g; CW
//   2 10 x 10 x 2 at SG 2 = 400 t: TP .5/.25/.25 -> 200, 100, 100 t at GP .25, 2, 3
//     -> 50, 200, 300 g; CW 1
const char* kModelA =
    "XC,YC,ZC,SG,CW,XINC,YINC,ZINC,TP1,TP2,TP3,GP1,GP2,GP3\r\n"
    "5,5,0,2.5,2,10,10,1,.25,.5,.25,.5,1,4\r\n"
    "15,5,0,2,1,10,10,2,.5,.25,.25,.25,2,3\r\n";
// Cut-offs 0, .5, 2 (N = 2):
//   0:  650 t, 956.25 g, 956.25 / 650 = 1.471154 g/t, 956.25 / 31.10348 / 10^6 = 3.074415E-05 Moz
//   .5: 387.5 t, 875 g, 875 / 387.5 = 2.258065 g/t, 2.81319E-05 Moz
//   2:  162.5 t, 550 g, 550 / 162.5 = 3.384615 g/t, 1.768291E-05 Moz
//   CW (250 x 2 + 400 x 1) / 650 = 1.384615 (seven digits: single precision)
const Lines kRowsA = {
    "gt_a,03-14-2026,0, 650 , 1.471154 , 956.25 , 3.074415E-05 , 1.384615 ",
    "gt_a,03-14-2026,0.5, 387.5 , 2.258065 , 875 , 2.81319E-05 , 1.384615 ",
    "gt_a,03-14-2026,2, 162.5 , 3.384615 , 550 , 1.768291E-05 , 1.384615 ",
};
// Model gt_b, one cell 10 x 10 x 1 at SG 2 = 200 t: TP .5/.5/0 at GP 1, 2 -> 100 t 100 g, 100 t 200 g; CW 3.
//   0: 200 t, 300 g, 1.5 g/t; .5: 100 t, 200 g, 2 g/t; 2: nothing. 300 / 31.10348 / 10^6 = 9.645222E-06.
const char* kModelB =
    "XC,YC,ZC,SG,CW,XINC,YINC,ZINC,TP1,TP2,TP3,GP1,GP2,GP3\r\n"
    "5,5,0,2,3,10,10,1,.5,.5,0,1,2,0\r\n";

const std::string kRule(83, '_');
const std::string kRunHeader = kRule + "\r\n03-14-2026    09:30:00\r\n" + kRule + "\r\n";
const std::string kHeaderA = "File,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,Av CW";

std::string zeros(const char* in, const char* out, const char* field, int classes) {
  std::string text = std::string("extra  &IN=") + in + " &OUT=" + out + " @ECHO=0 ";
  for (int j = 1; j <= classes; ++j) {
    const std::string f = field + std::to_string(j);
    text += "'IF (" + f + "==absent())' '" + f + "=0' 'END' ";
  }
  return text + "'' 'GO'";
}

Lines model_commands(const std::string& model, int classes) {
  return {"selexy  &IN=" + model + " &PERIM=res_per &OUT=_resmod *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
          zeros("_resmod", "_tmpw", "TP", classes),
          "wait 40",
          "output  &IN=_tmpw  @CSV=1 @NODD=0 @ECHO=0 '_tmpres.csv'",
          "copy  &IN=_tmpw &OUT=_tmo",
          "wait 40"};
}

class GradeTonnageTableRun : public helpers_testing::RecordedProject {
 protected:
  GradeTonnageTableRun() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    write("OXV.mdb", "");
    write("reef_4.txt", "A1\r\n");
    write("cur_cutoff.txt", " 2 \r\n0.5\r\n2.0\r\n");
    options().Text1.set_text("2");
    recorder.on_command("selexy", [this](const std::string& text) {
      extract_ = text.find("&IN=gt_b") != std::string::npos ? kModelB : kModelA;
    });
    recorder.on_command("output  &IN=_tmpw", [this](const std::string&) { write("_tmpres.csv", extract_); });
    desktop::set_document_opener([this](const std::string& path) {
      handed_over.push_back(path);
      return true;
    });
  }
  ~GradeTonnageTableRun() override {
    desktop::set_document_opener(nullptr);
    base::reset_clock();
  }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) {
    std::ifstream in(base::resolve("C:\\proj\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void pick(const Lines& models) {
    for (const auto& model : models)
      forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\" + model + ".dm");
  }
  frm_blk_est& options() { return forms::instance<frm_blk_est>(); }

  std::vector<std::string> handed_over;
  std::string extract_;
};

std::string block(const std::string& header, const Lines& rows) {
  std::string text = "\r\n\r\n" + header + "\r\n";
  for (const auto& row : rows) text += row + "\r\n";
  return text;
}

TEST_F(GradeTonnageTableRun, TwoModelsIntoTheLogs) {
  pick({"gt_a", "gt_a"});
  write("whittle_log.csv", "earlier\r\n");
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.expect_message("Complete");
  m_cal_res_gp_tp_p030();
  Lines want = {"unload-all-data"};
  for (int i = 0; i < 2; ++i)
    for (const auto& line : model_commands("gt_a", 3)) want.push_back(line);
  EXPECT_EQ(driver.transcript, want);
  EXPECT_EQ(read("whittle_log.csv"), "earlier\r\n" + block(kHeaderA, kRowsA) + block(kHeaderA, kRowsA));
  EXPECT_EQ(read("whittle_log.txt"), kRunHeader + "\r\n\r\n");
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
  EXPECT_TRUE(handed_over.empty()) << "no workbook without GTC in Excel";
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(GradeTonnageTableRun, NoGradesGiveOneClassWithItsAbsentToZeroLines) {
  // One class: only TP1 and GP1 are read. 62.5 t at .5 g/t and 200 t at .25 g/t: 262.5 t, 81.25 g,
  // 81.25 / 262.5 = .3095238 g/t, 81.25 / 31.10348 / 10^6 = 2.612248E-06 Moz, CW (62.5 x 2 + 200 x 1) / 262.5
  // = 1.238095. The expression still covers TP1; an absent grade stays absent.
  write("cur_cutoff.txt", " 0 \r\n");
  pick({"gt_a"});
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.expect_message("Complete");
  m_cal_res_gp_tp_p030();
  EXPECT_EQ(driver.transcript[2],
            "extra  &IN=_resmod &OUT=_tmpw @ECHO=0 'IF (TP1==absent())' 'TP1=0' 'END' '' 'GO'");
  EXPECT_EQ(read("whittle_log.csv"),
            block(kHeaderA, {"gt_a,03-14-2026,0, 262.5 , .3095238 , 81.25 , 2.612248E-06 , 1.238095 "}));
}

// A model made with another cut-off list than cur_cutoff.txt (two grades, .5 and 2.0: three classes),
// picked before gt_a (three classes). A refused model is told naming the list and the form that saves
// it, before any command is sent for it; gt_a is tabled either way.
struct ClassesCase {
  const char* title;
  const char* model;
  std::vector<std::string> fields;
  std::vector<std::vector<double>> cells;
  const char* refusal;      // nullptr: the model is tabled
  bool list_advice = true;  // the refusal goes on to where the list is saved
};

const std::string kSavedWhere =
    ". The list is saved with \"Save\" on the form \"Above Cut-Off Values\", which \"Calculate Resources for "
    "mining blocks\" and \"Post Processing\" show: this table, the mining-block table and \"Add Geo and "
    "Grade Models\", which makes a model's classes, all read that one list. Save there the list ";

class ModelClassesAgainstTheList : public GradeTonnageTableRun,
                                   public ::testing::WithParamInterface<ClassesCase> {};

TEST_P(ModelClassesAgainstTheList, AModelOfOtherClassesIsRefusedNamingTheList) {
  const ClassesCase& c = GetParam();
  testing_support::write_numeric_table(c.model, c.fields, c.cells);
  pick({c.model, "gt_a"});
  driver.answer_open_file("C:\\proj\\res_per.dm");
  const std::string advice = c.list_advice ? kSavedWhere + c.model +
                                                 " was made with, or make its classes again with \"Add Geo "
                                                 "and Grade Models\"."
                                           : "";
  driver.expect_message(c.refusal
                            ? std::string("The grade-tonnage table did not finish:\n") + c.refusal + advice
                            : std::string("Complete"));
  m_cal_res_gp_tp_p030();
  Lines want = {"unload-all-data"};
  if (!c.refusal)
    for (const auto& line : model_commands(c.model, 3)) want.push_back(line);
  for (const auto& line : model_commands("gt_a", 3)) want.push_back(line);
  EXPECT_EQ(driver.transcript, want);
  std::string log_text;
  if (!c.refusal) {
    // The extract served for it is gt_a's two cells (the recorder's selexy): the same rows, under its name.
    Lines rows;
    for (const auto& row : kRowsA) rows.push_back(c.model + row.substr(4));
    log_text = block(kHeaderA, rows);
  }
  EXPECT_EQ(read("whittle_log.csv"), log_text + block(kHeaderA, kRowsA));
}

const std::vector<std::string> kFourClassFields = {"XC",  "YC",  "ZC",  "SG",  "CW",  "XINC", "YINC", "ZINC",
                                                   "TP1", "TP2", "TP3", "TP4", "GP1", "GP2",  "GP3",  "GP4"};

const ClassesCase kClassesCases[] = {
    // Made with one grade (TP1, TP2, GP1, GP2): not the package's "field TP3 is not in the file".
    {"fewer classes",
     "gt_short",
     {"XC", "YC", "ZC", "SG", "CW", "XINC", "YINC", "ZINC", "TP1", "TP2", "GP1", "GP2"},
     {{5, 5, 0, 2, 1, 10, 10, 1, .5, .5, 1, 3}},
     "gt_short is not tabled: it holds 2 cut-off classes (TP1 to TP2, GP1 to GP2), and the cut-off list "
     "cur_cutoff.txt names 2 grades (0.5, 2), which make 3"},
    // Made with three grades: the second cell holds a quarter of its 200 t (50 t) in class 4, which three
    // rows would leave out of every figure, the total at cut-off 0 too.
    {"more classes, the upper one holding tonnage",
     "gt_long",
     kFourClassFields,
     {{5, 5, 0, 2, 1, 10, 10, 1, .5, .5, 0, 0, 1, 3, 0, 0},
      {15, 5, 0, 2, 1, 10, 10, 1, .25, .25, .25, .25, 1, 3, 5, 8}},
     "gt_long is not tabled: it holds 4 cut-off classes (TP1 to TP4, GP1 to GP4) and has tonnage in class 4, "
     "and the cut-off list cur_cutoff.txt names 2 grades (0.5, 2), which make 3: its tonnage above class 3 "
     "would be left out of every row"},
    // A kriged model put into classes carries its classes whatever the list, the upper ones 0 (absent in a
    // cell here): nothing is left out, and it is tabled.
    {"more classes, the upper one empty",
     "gt_kriged",
     kFourClassFields,
     {{5, 5, 0, 2.5, 2, 10, 10, 1, .25, .5, .25, 0, .5, 1, 4, 0},
      {15, 5, 0, 2, 1, 10, 10, 2, .5, .25, .25, platform::dm::kAbsent, .25, 2, 3, platform::dm::kAbsent}},
     nullptr},
    // A kriged model holds no class at all: it is no proportional model, and no other list would help.
    {"no classes",
     "gt_grades",
     {"XC", "YC", "ZC", "SG", "CW", "XINC", "YINC", "ZINC", "AU"},
     {{5, 5, 0, 2, 1, 10, 10, 1, 1.5}},
     "gt_grades is not tabled: it holds no cut-off class (no TP1 and GP1 fields), so it is no proportional "
     "model. This table reads the tonnage proportions and grades of the cut-off classes, which \"Add Geo and "
     "Grade Models\" gives a reef's final model (<reef>_finmod_p); a kriged model is tabled by \"Calculate "
     "Resource (Krig Model)\".",
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ModelClassesAgainstTheList, ::testing::ValuesIn(kClassesCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// No model picked (Model Output's "Whittle Output (Above Cut-Off Tonnes)" with the picker empty): a
// table of nothing would end "Complete". The person is told, before anything is asked or sent.
TEST_F(GradeTonnageTableRun, AnEmptyPickerIsToldNotComplete) {
  driver.expect_message(
      "The grade-tonnage table was not made: no model is picked. Add the models to the list of the file "
      "picker "
      "that \"Calculate Resource (GP's and TP's)\" or \"Calculate Resource (Krig Model)\" (Resource "
      "Reporting) shows.");
  m_cal_res_gp_tp_p030();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\whittle_log.txt"));
  EXPECT_FALSE(base::file_exists("C:\\proj\\whittle_log.csv"));
  EXPECT_TRUE(log->entries().empty());
}

// Each stop in a fresh project: the case arranges it, the run stops with its message (or quietly) and
// leaves whittle_log.csv as given.
struct StopCase {
  const char* title;
  std::function<void(GradeTonnageTableRun&)> arrange;
  bool asks_perimeter;
  std::optional<std::string> perimeter;
  const char* message;  // nullptr: a quiet stop
  std::string csv_log;  // whittle_log.csv afterwards
  bool logged = true;   // whether the stop is an error the error log holds
};

class GradeTonnageStops : public GradeTonnageTableRun, public ::testing::WithParamInterface<StopCase> {
 public:
  using GradeTonnageTableRun::pick;
  using GradeTonnageTableRun::recorder;
  using GradeTonnageTableRun::write;
};

TEST_P(GradeTonnageStops, NothingFurtherIsWritten) {
  const StopCase& c = GetParam();
  pick({"gt_a"});
  c.arrange(*this);
  if (c.asks_perimeter) driver.answer_open_file(c.perimeter);
  if (c.message) driver.expect_message(c.message);
  m_cal_res_gp_tp_p030();
  EXPECT_EQ(read("whittle_log.csv"), c.csv_log);
  EXPECT_EQ(log->entries().size(), c.message && c.logged ? 1u : 0u);
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
}

const StopCase kStops[] = {
    // The person is told that nothing was tabled, not left with a silent end.
    {"perimeter dialog cancelled", [](GradeTonnageTableRun&) {}, true, std::nullopt,
     "The grade-tonnage table did not finish:\nno perimeter file was chosen, so no model was tabled", "",
     false},
    {"20 grades",
     [](GradeTonnageTableRun& t) {
       std::string file = " 20 \r\n";
       for (int i = 1; i <= 20; ++i) file += std::to_string(i) + "\r\n";
       static_cast<GradeTonnageStops&>(t).write("cur_cutoff.txt", file);
     },
     false,
     {},
     "The grade-tonnage table stopped: The cut-off file cur_cutoff.txt holds 20 cut-off grades; at most 19 "
     "can "
     "be tabled.",
     ""},
    {"201 models",
     [](GradeTonnageTableRun& t) { static_cast<GradeTonnageStops&>(t).pick(Lines(200, "gt_a")); },
     false,
     {},
     "The grade-tonnage table stopped: 201 models chosen; at most 200 can be tabled at once.",
     ""},
    // The package rejects the second model's selection: the first model's block stays, and the
    // extract it left is not tabled again as gt_b's.
    {"second model without extract",
     [](GradeTonnageTableRun& t) {
       auto& run = static_cast<GradeTonnageStops&>(t);
       run.pick({"gt_b"});
       run.recorder.raise_on("&IN=gt_b", "File gt_b not found");
     },
     true, "C:\\proj\\res_per.dm", "The grade-tonnage table of gt_b stopped: File gt_b not found.",
     block(kHeaderA, kRowsA)},
    {"model without CW",
     [](GradeTonnageTableRun& t) {
       auto& run = static_cast<GradeTonnageStops&>(t);
       run.recorder.on_command("output  &IN=_tmpw", [&run](const std::string&) {
         run.write("_tmpres.csv", "SG,XINC,YINC,ZINC,TP1,TP2,TP3,GP1,GP2,GP3\r\n");
       });
     },
     true, "C:\\proj\\res_per.dm",
     "The grade-tonnage table of gt_a stopped: the model has no field CW (nor TT, as Final Models calls it).",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, GradeTonnageStops, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(GradeTonnageTableRun, StartedByTheOptionsFormForCodeOne) {
  register_reporting_steps();
  g_op_code = 1;
  pick({"gt_a"});
  options().show();
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.expect_message("Complete");
  driver.click(options().Command1);
  EXPECT_EQ(read("whittle_log.csv"), block(kHeaderA, kRowsA));
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

}  // namespace

namespace {

TEST_F(GradeTonnageTableRun, TwoModelsIntoAWorkbookWithTheirCharts) {
  options().Check3.set_value(forms::vbChecked);
  pick({"gt_a", "gt_b"});
  driver.answer_open_file("C:\\proj\\res_per.dm");
  const std::string wanted =
      "It must be a file name of letters, digits, underscores and dots, without a folder and not a Datamine "
      "file's \".dm\", at most 64 of them, with no extension or \".xlsm\" (the file is written as one), not "
      "beginning \"_t\" as the steps' work files do, not the name of a file the step reads. Type it again, "
      "or press Cancel.";
  driver.expect_message("Make changes to excel spreadsheet and then close this message box");
  // The workbook is macro-enabled: another extension would name a workbook as a text; the project's
  // database is told as what it is.
  const std::pair<const char*, const char*> others[] = {
      {"gtc1.csv",
       "\"gtc1.csv\" has another extension than \".xlsm\", the only one the file is written with"},
      {"OXV.mdb", "OXV.mdb is the project's database"}};
  for (const auto& [other, reason] : others) {
    driver.answer_input(other);
    driver.expect_message("\"" + std::string(other) +
                          "\" is no answer to \"Enter filename for excel spreadsheet to be saved.\": " +
                          reason + ". " + wanted);
  }
  driver.answer_input("gtc1");
  driver.expect_message("Make changes to excel spreadsheet and then close this message box");
  driver.answer_input("gtc2.xlsm");
  driver.expect_message("Complete");
  m_cal_res_gp_tp_p030();
  // The working copy the spreadsheet was handed over as goes once the workbook is saved.
  EXPECT_TRUE(base::matching_files("C:\\proj\\Book*.xlsx").empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\gtc1.csv"));
  // The workbook was handed to the user before each message, filled.
  EXPECT_EQ(handed_over.size(), 2u);
  const auto& save_box = driver.shown()[2];
  EXPECT_EQ(save_box.text, "Enter filename for excel spreadsheet to be saved.");
  EXPECT_EQ(save_box.title, "Save file");
  EXPECT_TRUE(base::file_exists("C:\\proj\\gtc1.xlsm")) << "a name without extension takes .xlsm";
  const std::string command = std::string(OXV_PYTHON) + " " + OXV_GTC_CHECK + " '" +
                              base::resolve("C:\\proj\\gtc2.xlsm").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(GradeTonnageTableRun, ACancelledWorkbookNameStopsAndClosesTheSpreadsheet) {
  options().Check3.set_value(forms::vbChecked);
  pick({"gt_a", "gt_b"});
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.expect_message("Make changes to excel spreadsheet and then close this message box");
  // A blank name is refused and asked again; Cancel then stops the run.
  driver.answer_input("  ");
  driver.expect_message(
      "\"  \" is no answer to \"Enter filename for excel spreadsheet to be saved.\": it must be a file name "
      "of letters, digits, underscores and dots, "
      "without a folder and not a Datamine file's \".dm\", at most 64 "
      "of them, with no extension or \".xlsm\" (the file is written as one), not beginning \"_t\" as the "
      "steps' work files do, not the name of a file the step reads. Type it again, or press Cancel.");
  driver.answer_input(std::nullopt);
  driver.expect_message(
      "The grade-tonnage table of gt_a stopped: no file name was given for the workbook, which is not "
      "saved.");
  m_cal_res_gp_tp_p030();
  // Closed unseen: nothing more is handed over or saved, and gt_b is not tabled.
  EXPECT_EQ(handed_over.size(), 1u);
  EXPECT_TRUE(base::matching_files("C:\\proj\\*.xlsm").empty());
  EXPECT_TRUE(base::matching_files("C:\\proj\\Book*.xlsx").empty()) << "no working copy stays";
  EXPECT_EQ(read("whittle_log.csv"), block(kHeaderA, kRowsA));
}

// A program whose workbook writer cannot be loaded (here: a module that is not there) cannot give the
// person the workbook "GTC in  Excell" asks for: that is told before anything is asked or tabled, naming
// the option, never the working copy the run would hand over (Book1.xlsx).
TEST_F(GradeTonnageTableRun, AWorkbookThatCannotBeWrittenIsToldBeforeTheTable) {
  const std::string module = base::resolve("C:\\proj\\no_module.so").string();
  office::xlsx::use_writer_module(module);
  options().Check3.set_value(forms::vbChecked);
  pick({"gt_a"});
  driver.expect_message(
      "The grade-tonnage table was not made: \"GTC in  Excell\" asks for its workbook, and no workbook can "
      "be written (" +
      module +
      " cannot be loaded: cannot open shared object file: No such file or directory). Untick \"GTC in  "
      "Excell\" to table the models into whittle_log.csv without it.");
  m_cal_res_gp_tp_p030();
  office::xlsx::use_writer_module("");
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_TRUE(handed_over.empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\whittle_log.csv"));
  EXPECT_TRUE(forms::find_form("frmMain")->visible());
}

}  // namespace

namespace {

// The grade-tonnage table carried out by the stand-in package: selection, expressions and output.
class GradeTonnageThroughThePackage : public helpers_testing::StandinProject {
 protected:
  GradeTonnageThroughThePackage() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    host->running = true;
    for (const auto& [name, content] : {std::pair<std::string, std::string>{"OXV.mdb", ""},
                                        {"reef_4.txt", "A1\r\n"},
                                        {"cur_cutoff.txt", " 2 \r\n0.5\r\n2.0\r\n"}})
      std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
    // The two cells of gt_a inside the square (tabled as worked out for kRowsA), one cell outside it.
    // The outside cell (no TP3 or GP3 value) is left out by the perimeter.
    project.write_table(
        "gtm",
        {"XC", "YC", "ZC", "SG", "CW", "XINC", "YINC", "ZINC", "TP1", "TP2", "TP3", "GP1", "GP2", "GP3"},
        {{"5", "5", "0", "2.5", "2", "10", "10", "1", ".25", ".5", ".25", ".5", "1", "4"},
         {"15", "5", "0", "0", "1", "10", "10", "2", ".5", ".25", ".25", ".25", "2", "3"},
         {"50", "50", "0", "2", "1", "10", "10", "1", "1", "0", "-", "9", "0", "-"}});
    project.write_table(
        "square", {"PVALUE", "XP", "YP"},
        {{"1", "0", "0"}, {"1", "20", "0"}, {"1", "20", "20"}, {"1", "0", "20"}, {"1", "0", "0"}});
    forms::instance<frm_blk_est>().Text1.set_text("2");
    forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\gtm.dm");
  }
  ~GradeTonnageThroughThePackage() override { base::reset_clock(); }
  std::string read(const std::string& name) {
    std::ifstream in(base::resolve("C:\\proj\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(GradeTonnageThroughThePackage, InsideThePerimeter) {
  driver.answer_open_file("C:\\proj\\square.dm");
  // The cell at (15, 5) has SG 0: it is weighed at the default SG 2, and told so.
  const std::string note = "1 cell without SG is weighed at the default SG 2";
  driver.expect_message("Complete\n\ngtm: " + note);
  m_cal_res_gp_tp_p030();
  std::string want = "\r\n\r\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,Av CW\r\n";
  for (const auto& row : kRowsA) want += "gtm" + row.substr(4) + "\r\n";
  EXPECT_EQ(read("whittle_log.csv"), want + "\"Note: " + note + "\"\r\n");
  EXPECT_TRUE(log->entries().empty());
  // The cells the table read inside the perimeter are the run's own: none stays after it.
  EXPECT_FALSE(base::file_exists("C:\\proj\\_resmod.dm"));
}

}  // namespace

namespace {

// The demo project's proportion model gtA1 tabled inside its project perimeter by the stand-in, with
// the six default cut-off grades.
class GradeTonnageOnTheDemo : public GradeTonnageThroughThePackage {
 protected:
  GradeTonnageOnTheDemo() {
    const auto demo = std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    for (const std::string name : {"gtA1", "resbdyst"}) {
      std::filesystem::copy_file(demo / (name + ".asc"), base::resolve("C:\\proj\\" + name + ".asc"));
      dm->ParseCommand("inpddf  &OUT=" + name + " @PRINT=0 '" + name + ".asc'");
    }
    std::ofstream(base::resolve("C:\\proj\\cur_cutoff.txt"), std::ios::binary)
        << " 6 \r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n";
    forms::instance<frm_zbl_data>().List1.clear();
    forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\gtA1.dm");
  }
};

TEST_F(GradeTonnageOnTheDemo, InsideTheProjectPerimeter) {
  driver.answer_open_file("C:\\proj\\resbdyst.dm");
  driver.expect_message("Complete\n\ngtA1: 1 cell without SG is weighed at the default SG 2");
  m_cal_res_gp_tp_p030();
  // Cells of 20 x 20 x 2 = 800 m3 inside (the one at X 1700 is east of the perimeter):
  //   SG 2.5 -> 2000 t: TP1 .5 at .2 (1000 t, 200 g), TP4 .5 at 1 (1000 t, 1000 g); CW 2
  //   SG 0 -> default 2 -> 1600 t: TP2 .75 at .6 (1200 t, 720 g), TP7 .25 at 4 (400 t, 1600 g); CW 1
  // Above class 1: 3600 t, 3520 g, .9777778 g/t; 2: 2600 t, 3320 g, 1.276923; 3 and 4: 1400 t, 2600 g,
  // 1.857143; 5 to 7: 400 t, 1600 g, 4. Moz = g / 31.10348 / 10^6: .0001131706, .0001067405 (no exponent
  // down to 1E-04, as the shared number rule writes them),
  // 8.359193E-05, 5.144119E-05. CW (2000 x 2 + 1600 x 1) / 3600 = 1.555556.
  const Lines rows = {"0, 3600 , .9777778 , 3520 , .0001131706 ",
                      "0.5, 2600 , 1.276923 , 3320 , .0001067405 ",
                      "0.7, 1400 , 1.857143 , 2600 , 8.359193E-05 ",
                      "0.9, 1400 , 1.857143 , 2600 , 8.359193E-05 ",
                      "1.1, 400 , 4 , 1600 , 5.144119E-05 ",
                      "1.5, 400 , 4 , 1600 , 5.144119E-05 ",
                      "2, 400 , 4 , 1600 , 5.144119E-05 "};
  std::string want = "\r\n\r\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,Av CW\r\n";
  for (const auto& row : rows) want += "gtA1,03-14-2026," + row + ", 1.555556 \r\n";
  EXPECT_EQ(read("whittle_log.csv"), want + "\"Note: 1 cell without SG is weighed at the default SG 2\"\r\n");
  EXPECT_TRUE(log->entries().empty());
}

}  // namespace
