// The Whittle exports: one file per layout and site-profile branch from two cells, worked out by
// hand; the commands of "Above Cut-Off Prop" and "Interval - proportion"; and the stops.
#include "reporting/whittle_exports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "platform/datamine/engine.h"
#include "shared/frm_message.h"
#include "shared/helpers_fixture.h"
#include "shared/step_outcome.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

// Two cells. Cell 1: 10 x 10 x 1, SG 2.5, WSG 2, CW .005, TP1..3 .25/.25/.5 at GP 1/2/4, AU 2.75,
// TOTTP 1. Cell 2: 10 x 10 x 2, SG 2, WSG 2.5, CW .01, all in class 7 at 8 g/t, AU 8, TOTTP .25.
const char* kHeaderCsv = "XC,YC,ZC,IJK,XINC,YINC,ZINC,RCLASS\r\n5,5,0,0,10,10,1,1\r\n15,5,0,1,10,10,2,2\r\n";
const char* kHeaderCsvNoClass = "XC,YC,ZC,IJK,XINC,YINC,ZINC\r\n5,5,0,0,10,10,1\r\n15,5,0,1,10,10,2\r\n";
std::string values_csv(const char* last) {
  return std::string("PCODE,DISSOL,SG,WSG,CW,TP1,TP2,TP3,TP4,TP5,TP6,TP7,GP1,GP2,GP3,GP4,GP5,GP6,GP7,") +
         last + "\r\n3,0,2.5,2,.005,.25,.25,.5,0,0,0,0,1,2,4,0,0,0,0," +
         (std::string(last) == "AU" ? "2.75" : "1") + "\r\n4,1,2,2.5,.01,0,0,0,0,0,0,1,0,0,0,0,0,0,8," +
         (std::string(last) == "AU" ? "8" : ".25") + "\r\n";
}

const std::string kTp = "TP1,TP2,TP3,TP4,TP5,TP6,TP7,GP1,GP2,GP3,GP4,GP5,GP6,GP7";

// Above Cut-Off Prop, cell 1: P(3) = .5, P(2) = .75, P(1) = 1; metal above 3: .5 x 4 = 2, above 2:
// 2 + .25 x 2 = 2.5, above 1: 2.5 + .25 x 1 = 2.75; G(3) = 4, G(2) = 2.5 / .75 = 3.333333, G(1) = 2.75;
// classes 4 to 7 hold nothing: 0. Cell 2: P(i) = 1 and G(i) = 8 for every class.
const std::string kP1 = " 1 , .75 , .5 , 0 , 0 , 0 , 0 , 2.75 , 3.333333 , 4 , 0 , 0 , 0 , 0 ";
const std::string kP2 = " 1 , 1 , 1 , 1 , 1 , 1 , 1 , 8 , 8 , 8 , 8 , 8 , 8 , 8 ";
// The model's own proportions and grades.
const std::string kOwn1 = " .25 , .25 , .5 , 0 , 0 , 0 , 0 , 1 , 2 , 4 , 0 , 0 , 0 , 0 ";
const std::string kOwn2 = " 0 , 0 , 0 , 0 , 0 , 0 , 1 , 0 , 0 , 0 , 0 , 0 , 0 , 8 ";

const std::string kRule(83, '_');
const std::string kRunHeader = kRule + "\r\n03-14-2026    09:30:00\r\n" + kRule + "\r\n";

class WhittleExport : public helpers_testing::RecordedProject {
 protected:
  WhittleExport() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    forms::find_form("frmMain")->show();
  }
  ~WhittleExport() override { base::reset_clock(); }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) {
    std::ifstream in(base::resolve("C:\\proj\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The package writes both hand-over files of the model.
  void package_writes(const char* header_csv, const char* last_value) {
    recorder.write_file_on("*F1=XC", "header.csv", header_csv);
    recorder.write_file_on("*F1=PCODE", "_tmpres.csv", values_csv(last_value));
  }
  void answer_dialogs(const char* output = "Whittle.csv") {
    driver.answer_open_file("C:\\proj\\wmodel.dm");
    driver.answer_input(output);
  }
  bool main_window_shown() const { return forms::find_form("frmMain")->visible(); }
};

std::string lines(const Lines& all) {
  std::string text;
  for (const auto& line : all) text += line + "\r\n";
  return text;
}

TEST_F(WhittleExport, OneFilePerLayoutAndProfile) {
  struct Case {
    const char* title;
    void (*routine)();
    int site_profile;
    bool interval_tonnes;
    std::string file;
  };
  const Case cases[] = {
      {"above prop, profile 1: IJK and CW, no PCODE or AU, no empty lines", m_whittle_above_prop_p099, 1,
       false,
       lines({"XC,YC,ZC,IJK,RCLASS,Reef Sg,Waste SG,True Thick," + kTp,
              " 5 , 5 , 0 , 0 , 1 , 2.5 , 2 , .005 ," + kP1, " 15 , 5 , 0 , 1 , 2 , 2 , 2.5 , .01 ," + kP2})},
      {"above prop, profile 2: PCODE and AU", m_whittle_above_prop_p099, 2, false,
       lines({"XC,YC,ZC,RCLASS,Wcode,Reef Sg,Waste SG," + kTp + ",AU",
              " 5 , 5 , 0 , 1 , 3 , 2.5 , 2 ," + kP1 + ", 2.75 ",
              " 15 , 5 , 0 , 2 , 4 , 2 , 2.5 ," + kP2 + ", 8 "})},
      // Cell 1: 10 x 10 x 1 x 2.5 = 250 t: T 62.5, 62.5, 125 at 1, 2, 4 g/t -> M 62.5, 125, 500; ore 250,
      //   waste (1 - 1) x 2 x 100 = 0, total 250.
      // Cell 2: 10 x 10 x 2 x 2 = 400 t in class 7 at 8 -> 3200 g; waste (1 - .25) x 2.5 x 200 = 375,
      //   total 775.
      {"interval tonnes", m_whittle_interval_p100, 3, true,
       lines({"XC,YC,ZC,IJK,XINC,YINC,ZINC,Pcode,Dissol,Reef Sg,Waste SG,True "
              "Thick,T1,T2,T3,T4,T5,T6,T7,M1,M2,M3,M4,"
              "M5,M6,M7,Total,Ore,Waste",
              " 5 , 5 , 0 , 0 , 10 , 10 , 1 , 3 , 0 , 2.5 , 2 , .005 , 62.5 , 62.5 , 125 , 0 , 0 , 0 , 0 , "
              "62.5 , "
              "125 , 500 , 0 , 0 , 0 , 0 , 250 , 250 , 0 ",
              " 15 , 5 , 0 , 1 , 10 , 10 , 2 , 4 , 1 , 2 , 2.5 , .01 , 0 , 0 , 0 , 0 , 0 , 0 , 400 , 0 , 0 , "
              "0 , 0 "
              ", 0 , 0 , 3200 , 775 , 400 , 375 "})},
      {"interval proportion, profile 2", m_whittle_proportion_p101, 2, false,
       lines({"XC,YC,ZC,RCLASS,Wcode,Reef Sg,Waste SG," + kTp + ",AU",
              " 5 , 5 , 0 , 1 , 3 , 2.5 , 2 ," + kOwn1 + ", 2.75 ",
              " 15 , 5 , 0 , 2 , 4 , 2 , 2.5 ," + kOwn2 + ", 8 "})},
      // A CW of .005 is written as 0, one of .01 as it is.
      {"interval proportion, profile 5", m_whittle_proportion_p101, 5, false,
       lines({"XC,YC,ZC,IJK,XINC,YINC,ZINC,RCLASS,Wcode,Dissol,Reef Sg,Waste SG,True Thick," + kTp,
              " 5 , 5 , 0 , 0 , 10 , 10 , 1 , 1 , 3 , 0 , 2.5 , 2 , 0 ," + kOwn1,
              " 15 , 5 , 0 , 1 , 10 , 10 , 2 , 2 , 4 , 1 , 2 , 2.5 , .01 ," + kOwn2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    g_site_profile = static_cast<std::int16_t>(c.site_profile);
    recorder.clear();
    platform::DatamineRecorder package;
    package.write_file_on("*F1=XC", "header.csv", c.interval_tonnes ? kHeaderCsvNoClass : kHeaderCsv);
    package.write_file_on("*F1=PCODE", "_tmpres.csv", values_csv(c.interval_tonnes ? "TOTTP" : "AU"));
    answer_dialogs();
    driver.expect_message("Complete");
    c.routine();
    EXPECT_EQ(read("Whittle.csv"), c.file);
    EXPECT_TRUE(main_window_shown());
    EXPECT_FALSE(forms::instance<frm_message>().loaded());
  }
  EXPECT_TRUE(log->entries().empty());
}

const std::string kValuesCommand =
    "output  &IN=wmodel *F1=PCODE *F2=DISSOL *F3=SG *F4=WSG *F5=CW *F6=TP1 *F7=TP2 *F8=TP3 *F9=TP4 *F10=TP5 "
    "*F11=TP6 *F12=TP7 *F13=GP1 *F14=GP2 *F15=GP3 *F16=GP4 *F17=GP5 *F18=GP6 *F19=GP7 *F20=AU @CSV=1 @NODD=0 "
    "@ECHO=0 '_tmpres.csv'";

TEST_F(WhittleExport, AboveCutoffPropCommands) {
  package_writes(kHeaderCsv, "AU");
  answer_dialogs();
  driver.expect_message("Complete");
  m_whittle_above_prop_p099();
  EXPECT_EQ(
      driver.transcript,
      (Lines{"unload-all-data", "wait 40",
             "output  &IN=wmodel *F1=XC *F2=YC *F3=ZC *F4=IJK *F5=XINC *F6=YINC *F7=ZINC *F8=RCLASS @CSV=1 "
             "@NODD=0 @ECHO=0 'header.CSV'",
             "wait 40", kValuesCommand, "wait 40", "copy  &IN=wmodel &OUT=_tmp", "wait 40"}));
  EXPECT_EQ(driver.shown()[0].text, "test");
  EXPECT_EQ(driver.shown()[1].text, "Whittle output filename ");
  EXPECT_EQ(driver.shown()[1].title, "Final Whittle Output File");
  EXPECT_EQ(read("whittle_log.txt"), kRunHeader);
}

TEST_F(WhittleExport, IntervalProportionCommandsWithStatistics) {
  package_writes(kHeaderCsv, "AU");
  answer_dialogs();
  driver.expect_message("Complete");
  m_whittle_proportion_p101();
  EXPECT_EQ(
      driver.transcript,
      (Lines{"unload-all-data", "stats  &IN=wmodel &OUT=whittle_stats ''",
             "output  &IN=whittle_stats @CSV=1 @NODD=0 @ECHO=0 'whittle_stats.csv'", "wait 40",
             "output  &IN=wmodel *F1=XC *F2=YC *F3=ZC *F4=IJK *F5=XINC *F6=YINC *F7=ZINC *F8=RCLASS @CSV=1 "
             "@NODD=0 @ECHO=0 'header.csv'",
             "wait 40", kValuesCommand, "wait 40", "copy  &IN=wmodel &OUT=_tmp", "wait 40"}));
  EXPECT_EQ(driver.shown()[0].text, "Select Final Combined_Waste Block Model");
  const auto& complete = driver.shown().back();
  EXPECT_EQ(complete.style & dialogs::vbSystemModal, dialogs::vbSystemModal);
  EXPECT_EQ(read("whittle_log.txt"), kRunHeader);
}

TEST_F(WhittleExport, Stops) {
  struct Case {
    const char* title;
    void (*routine)();
    std::optional<std::string> model;   // the model dialog's answer
    std::optional<std::string> output;  // the name box's answer (asked when a model was chosen)
    const char* header_csv;             // written by the package; nullptr: none
    std::string values_csv;             // "" : none
    const char* message;                // nullptr: a quiet stop
    int logged;                         // error number, 0 for none
  };
  const Case cases[] = {
      {"model dialog cancelled",
       m_whittle_above_prop_p099,
       std::nullopt,
       {},
       kHeaderCsv,
       values_csv("AU"),
       nullptr,
       0},
      {"name box cancelled", m_whittle_proportion_p101, "C:\\proj\\wmodel.dm", std::nullopt, kHeaderCsv,
       values_csv("AU"), "No name was given for the Whittle output file: nothing is written.", 0},
      {"empty name", m_whittle_interval_p100, "C:\\proj\\wmodel.dm", "", kHeaderCsvNoClass,
       values_csv("TOTTP"), "No name was given for the Whittle output file: nothing is written.", 0},
      {"_tmpres.csv never written: the poll gives up", m_whittle_above_prop_p099, "C:\\proj\\wmodel.dm",
       "Whittle.csv", kHeaderCsv, "",
       "The Whittle output of wmodel stopped: the working file _tmpres.csv did not appear after 100000 "
       "looks.",
       303},
      {"header.csv not written", m_whittle_interval_p100, "C:\\proj\\wmodel.dm", "Whittle.csv", nullptr,
       values_csv("TOTTP"), "The Whittle output of wmodel stopped: no header.csv was written for wmodel.",
       304},
      {"_tmpres.csv shorter than header.csv", m_whittle_proportion_p101, "C:\\proj\\wmodel.dm", "Whittle.csv",
       kHeaderCsv, values_csv("AU").substr(0, values_csv("AU").rfind("4,1")),
       "The Whittle output of wmodel stopped: the working file _tmpres.csv holds fewer cells than "
       "header.csv.",
       305},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The files of an earlier run are there: they must never be read as this run's.
    {
      const StepOutcome earlier("An earlier run");
      write("header.csv", kHeaderCsv);
      write("_tmpres.csv", values_csv("AU"));
    }
    if (base::file_exists("C:\\proj\\Whittle.csv")) base::kill("C:\\proj\\Whittle.csv");
    log->clear();
    platform::DatamineRecorder package;
    if (c.header_csv) package.write_file_on("*F1=XC", "header.csv", c.header_csv);
    if (!c.values_csv.empty()) package.write_file_on("*F1=PCODE", "_tmpres.csv", c.values_csv);
    driver.answer_open_file(c.model);
    if (c.model) driver.answer_input(c.output);
    if (c.model && c.output && c.output->empty()) {
      // An empty name is refused and asked again; here the box is then cancelled.
      driver.expect_message(
          "\"\" is no answer to \"Whittle output filename\": it must be a file name of letters, digits, "
          "underscores and dots, without a folder and not a Datamine file's \".dm\", at most 64 of them, not "
          "beginning \"_t\" as the steps' work files do, not the name of a file the step reads. Type it "
          "again, or press Cancel.");
      driver.answer_input(std::nullopt);
    }
    if (c.message) driver.expect_message(c.message);
    c.routine();
    // The output is written whole or not at all: a run that stops half-way leaves no part of it, nor the
    // header it asked the package for. A run that stopped before it asked leaves the earlier one.
    EXPECT_FALSE(base::file_exists("C:\\proj\\Whittle.csv"));
    const bool header_asked = c.model && c.output && !c.output->empty();
    EXPECT_EQ(base::file_exists("C:\\proj\\header.csv"), !header_asked);
    EXPECT_EQ(log->entries().size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_EQ(log->entries()[0].error_number, c.logged);
    }
    EXPECT_TRUE(main_window_shown());
    EXPECT_FALSE(forms::instance<frm_message>().loaded());
  }
}

}  // namespace

namespace {

// The exports carried out by the stand-in package from a model of the two cells above.
class WhittleThroughThePackage : public helpers_testing::StandinProject {
 protected:
  WhittleThroughThePackage() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    host->running = true;
    project.write_table(
        "wmodel", {"XC",  "YC",  "ZC",  "IJK", "XINC", "YINC", "ZINC", "RCLASS", "PCODE", "DISSOL",
                   "SG",  "WSG", "CW",  "TP1", "TP2",  "TP3",  "TP4",  "TP5",    "TP6",   "TP7",
                   "GP1", "GP2", "GP3", "GP4", "GP5",  "GP6",  "GP7",  "AU",     "TOTTP"},
        {{"5",  "5", "0", "0", "10", "10", "1", "1", "3", "0", "2.5", "2", ".005", ".25", ".25",
          ".5", "0", "0", "0", "0",  "1",  "2", "4", "0", "0", "0",   "0", "2.75", "1"},
         {"15", "5", "0", "1", "10", "10", "2", "2", "4", "1", "2", "2.5", ".01", "0",  "0",
          "0",  "0", "0", "0", "1",  "0",  "0", "0", "0", "0", "0", "8",   "8",   ".25"}});
  }
  ~WhittleThroughThePackage() override { base::reset_clock(); }
  std::string read(const std::string& name) {
    std::ifstream in(base::resolve("C:\\proj\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(WhittleThroughThePackage, IntervalProportionWithStatisticsAndIntervalTonnes) {
  g_site_profile = 5;
  driver.answer_open_file("C:\\proj\\wmodel.dm");
  driver.answer_input("Whittle.csv");
  driver.expect_message("Complete");
  m_whittle_proportion_p101();
  EXPECT_EQ(read("Whittle.csv"),
            lines({"XC,YC,ZC,IJK,XINC,YINC,ZINC,RCLASS,Wcode,Dissol,Reef Sg,Waste SG,True Thick," + kTp,
                   " 5 , 5 , 0 , 0 , 10 , 10 , 1 , 1 , 3 , 0 , 2.5 , 2 , 0 ," + kOwn1,
                   " 15 , 5 , 0 , 1 , 10 , 10 , 2 , 2 , 4 , 1 , 2 , 2.5 , .01 ," + kOwn2}));
  EXPECT_TRUE(base::file_exists("C:\\proj\\whittle_stats.csv"));

  driver.answer_open_file("C:\\proj\\wmodel.dm");
  driver.answer_input("tonnes.csv");
  driver.expect_message("Complete");
  m_whittle_interval_p100();
  // As worked out above: cell 1 250 t ore, no waste; cell 2 400 t ore, 375 t waste.
  const std::string file = read("tonnes.csv");
  EXPECT_NE(file.find(" 62.5 , 125 , 500 , 0 , 0 , 0 , 0 , 250 , 250 , 0 \r\n"), std::string::npos) << file;
  EXPECT_NE(file.find(", 3200 , 775 , 400 , 375 \r\n"), std::string::npos) << file;
  EXPECT_TRUE(log->entries().empty());
}

}  // namespace

namespace {

// A model that lacks a field an earlier step adds: the export stops naming the field and the step.
TEST_F(WhittleThroughThePackage, AFieldThatAStepBeforeAddsIsNamedWithItsStep) {
  struct Case {
    const char* without;
    void (*run)();
    const char* step;
  };
  const Case cases[] = {{"RCLASS", m_whittle_proportion_p101, "Add Pcode/SG/Dissol"},
                        {"CW", m_whittle_above_prop_p099, "Add Dip/VT/CW"},
                        {"TOTTP", m_whittle_interval_p100, "Final Models"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.without);
    platform::dm::run_standin_command(std::string("extra  &IN=wmodel &OUT=wpart @ECHO=0 'ERASE (") +
                                      c.without + ")' '' 'GO'");
    driver.answer_open_file("C:\\proj\\wpart.dm");
    driver.answer_input("Whittle.csv");
    driver.expect_message(std::string("The Whittle output of wpart stopped: The model wpart has no ") +
                          c.without + " field, which \"" + c.step + "\" adds: field " + c.without +
                          " is not in the file.");
    c.run();
  }
}

}  // namespace

namespace {

// The name typed for the Whittle file keeps the rule of every output name: a Datamine model's name, a
// path out of the project folder, a work file's name (any "_t..."), a name ending in a dot, one of the
// project's own files or the export's own log is refused, with the reason, and asked again; a file there
// that no step makes (the person's own) is replaced only after a question, No the default. The person's
// file keeps its bytes unless they said Yes.
TEST_F(WhittleThroughThePackage, TheOutputNameNeverCostsThePersonAFile) {
  std::filesystem::create_directories(base::resolve("C:\\other"));
  const auto refusal = [](const std::string& answer, const std::string& reason = "") {
    const std::string wanted =
        "a file name of letters, digits, underscores and dots, without a folder and not a Datamine file's "
        "\".dm\", at most 64 of them, not beginning \"_t\" as the steps' work files do, not the name of a "
        "file the step reads";
    return "\"" + answer + "\" is no answer to \"Whittle output filename\": " +
           (reason.empty() ? "it must be " + wanted : reason + ". It must be " + wanted) +
           ". Type it again, or press Cancel.";
  };
  const auto work_file = [](const std::string& name) {
    return "\"" + name + "\" begins \"_t\" as the steps' work files do, which Delete Temporary Files removes";
  };
  const std::string own_file_question =
      "mine.txt is there already: no step of the workbench makes it (a file of your own or a result named "
      "by you). Replace it with the file Whittle Output writes?";
  struct Case {
    const char* answer;
    std::string refused;  // the refusal shown, empty when the name is taken
    std::string asked;    // the question about the file there, empty when none is asked
    int said;
    const char* file;  // the person's file looked at
    bool changed;
  };
  const Case cases[] = {
      {"A1_finmod_p.dm", refusal("A1_finmod_p.dm"), "", 0, "C:\\proj\\A1_finmod_p.dm", false},
      {"wmodel", refusal("wmodel", "\"wmodel\" names a file the step reads"), "", 0, "C:\\proj\\wmodel.dm",
       false},  // the model exported
      {"header.csv",
       refusal("header.csv", "header.csv is the header the Whittle export reads back from Datamine"), "", 0,
       "C:\\proj\\header.csv", false},  // a hand-over file
      {"..\\other\\x.csv", refusal("..\\other\\x.csv"), "", 0, "C:\\other\\x.csv", false},
      {"C:x.csv", refusal("C:x.csv"), "", 0, "C:\\proj\\x.csv", false},
      {"_tmp.csv", refusal("_tmp.csv", work_file("_tmp.csv")), "", 0, "C:\\proj\\_tmp.csv", false},
      // Delete Temporary Files would remove it with every "_t*.*".
      {"_t", refusal("_t", work_file("_t")), "", 0, "C:\\proj\\_t", false},
      {"x.csv.", refusal("x.csv.", "\"x.csv.\" ends in a dot, which a file's name cannot end in"), "", 0,
       "C:\\proj\\x.csv", false},
      // The project's own files: one Yes would have made OXV.mdb a CSV text.
      {"OXV.mdb", refusal("OXV.mdb", "OXV.mdb is the project's database"), "", 0, "C:\\proj\\OXV.mdb", false},
      {"oxv_project.lock",
       refusal("oxv_project.lock",
               "oxv_project.lock is the project's lock, which tells another workbench who holds the project"),
       "", 0, "C:\\proj\\oxv_project.lock", false},
      {"DOMTYPE.TXT", refusal("DOMTYPE.TXT", "DOMTYPE.TXT is the project's list of domain types"), "", 0,
       "C:\\proj\\domtype.txt", false},
      {"reef_4.txt", refusal("reef_4.txt", "reef_4.txt is the project's list of reef codes"), "", 0,
       "C:\\proj\\reef_4.txt", false},
      {"whittle_log.txt", refusal("whittle_log.txt", "whittle_log.txt is the run log of the Whittle exports"),
       "", 0, "C:\\proj\\whittle_log.txt", false},
      {"mine.txt", "", own_file_question, dialogs::vbNo, "C:\\proj\\mine.txt", false},
      {"mine.txt", "", own_file_question, dialogs::vbYes, "C:\\proj\\mine.txt", true},
  };
  g_site_profile = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    project.write_table("A1_finmod_p", {"XC", "AU"}, {{"5", "2.5"}});
    std::ofstream(base::resolve("C:\\proj\\reef_4.txt"), std::ios::binary) << "A1\r\nB\r\n";
    std::ofstream(base::resolve("C:\\proj\\mine.txt"), std::ios::binary) << "my notes\r\n";
    std::ofstream(base::resolve("C:\\other\\x.csv"), std::ios::binary) << "the other project's\r\n";
    if (!std::filesystem::exists(base::resolve(c.file)))
      std::ofstream(base::resolve(c.file), std::ios::binary) << "the person's\r\n";
    std::ifstream in(base::resolve(c.file), std::ios::binary);
    const std::string before(std::istreambuf_iterator<char>(in), {});
    in.close();
    driver.answer_open_file("C:\\proj\\wmodel.dm");
    driver.answer_input(c.answer);
    if (!c.refused.empty()) driver.expect_message(c.refused);
    if (!c.asked.empty()) driver.expect_message(c.asked, c.said);
    if (c.changed) {
      driver.expect_message("Complete");
    } else {
      driver.answer_input(std::nullopt);
      driver.expect_message("No name was given for the Whittle output file: nothing is written.");
    }
    m_whittle_proportion_p101();
    std::ifstream after(base::resolve(c.file), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}) == before, !c.changed);
  }
}

}  // namespace
