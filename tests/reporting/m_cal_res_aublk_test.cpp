// The resource table of kriged models: the commands of both modes, the res_log.csv blocks they give,
// the limits, and the stops (cancelled dialogs, a missing extract, a missing cut-off file).
#include "reporting/m_cal_res_aublk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/clock.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "reporting/empty_selection.h"
#include "reporting/frm_blk_est.h"
#include "reporting/frm_cutoff.h"
#include "reporting/m_cal_res_gp_tp_p030.h"
#include "reporting/reporting_steps.h"
#include "shared/frm_message.h"
#include "shared/frm_sel_var.h"
#include "shared/frm_zbl_data.h"
#include "shared/helpers_fixture.h"
#include "shell/frm_ok.h"
#include "shell/step_registry.h"
#include "support/shell_windows.h"

namespace {

const char* const kNoModelPicked =
    "The resource table was not made: no model is picked. Add the models to the list of the file picker that "
    "\"Calculate Resource (GP's and TP's)\" or \"Calculate Resource (Krig Model)\" (Resource Reporting) "
    "shows.";

using Lines = std::vector<std::string>;

// Two cells, cut-off list .5 and 2.0 (the default SG 3 weighs no cell: each carries its own):
//   cell 1: 10 x 10 x 1 x PROPG .5 x SG 2 = 100 t at AU 1.0, CU 4
//   cell 2: 10 x 10 x 1 x PROPGR 1 (PROPG 0) x SG 3 = 300 t at AU 3.0, CU 0
// Cut-off 0 and .5: 400 t, AU (100 x 1 + 300 x 3) / 400 = 2.5, CU 100 x 4 / 400 = 1. Cut-off 2.0:
// cell 2, 300 t at AU 3, CU 0.
const char* kExtract =
    "XC,YC,ZC,XINC,YINC,ZINC,PROPG,PROPGR,SG,AU,CU\r\n"
    "5,5,0,10,10,1,0.5,0,2,1.0,4\r\n"
    "15,5,0,10,10,1,0,1,3,3.0,0\r\n";
const Lines kRows = {" 0 , 400 , 2.5 , 1 ", " .5 , 400 , 2.5 , 1 ", " 2 , 300 , 3 , 0 "};
// The same cells cut by a start model are the parts of their cells that the start model's reef fills:
// each record's volume is its reef. Cell 1, 10 x 10 x 1 = 100 m3 x SG 2 = 200 t (weighed by its PROPG .5
// again it was 100 t); cell 2, 100 m3 x 3 = 300 t. Cut-off 0 and .5: 500 t, AU (200 + 900) / 500 = 2.2,
// CU 800 / 500 = 1.6; cut-off 2.0: cell 2, 300 t at AU 3, CU 0.
const Lines kStartModelRows = {" 0 , 500 , 2.2 , 1.6 ", " .5 , 500 , 2.2 , 1.6 ", " 2 , 300 , 3 , 0 "};

class KrigedTable : public helpers_testing::RecordedProject {
 protected:
  KrigedTable() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    write("OXV.mdb", "");
    write("reef_4.txt", "A1\r\n");
    write("cur_cutoff.txt", " 2 \r\n0.5\r\n2.0\r\n");
    recorder.write_file_on("output  &IN=_resmod", "_resmod.CSV", kExtract);
    choose_inputs();
  }
  // The step forms as the user leaves them; the table's end unloads them with the background window.
  void choose_inputs(const Lines& models = {"krig_a"}) {
    options().Text1.set_text("3");
    for (const auto& model : models)
      forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\" + model + ".dm");
    forms::instance<frm_sel_var>().List2.add_item("AU");
    forms::instance<frm_sel_var>().List2.add_item("CU");
  }
  ~KrigedTable() override { base::reset_clock(); }

 public:
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }

 protected:
  std::string read(const std::string& name) {
    std::ifstream in(base::resolve("C:\\proj\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  frm_blk_est& options() { return forms::instance<frm_blk_est>(); }
  // The block of one model, CRLF lines.
  static std::string block(const std::string& start_model, const std::string& model,
                           const Lines& rows = kRows) {
    std::string text =
        "\r\n" + start_model + "\r\nModel,File,Date,comment,Cut-Off parameter,Cut-Off,Tonnage,AU,CU\r\n";
    for (const auto& row : rows) text += start_model + "," + model + ",03-14-2026,,AU," + row + "\r\n";
    return text;
  }
};

const std::string kOutput = "output  &IN=_resmod @CSV=1 @NODD=0 @ECHO=0 '_resmod.CSV'";

TEST_F(KrigedTable, PerimeterModeInsideAndOutside) {
  for (const bool inside : {true, false}) {
    SCOPED_TRACE(inside ? "inside" : "outside");
    const std::string o = inside ? "0" : "1";
    forms::instance<frm_zbl_data>().unload();
    forms::instance<frm_sel_var>().unload();
    choose_inputs({"krig_a", "krig_b"});
    options().Check1.set_value(inside ? forms::vbChecked : forms::vbUnchecked);
    options().Check2.set_value(forms::vbChecked);  // read by nothing
    driver.transcript.clear();
    driver.answer_open_file("C:\\proj\\res_per.dm");
    driver.expect_message("Complete");
    write("res_log.csv", "earlier\r\n");
    m_cal_res_aublk();
    EXPECT_EQ(driver.transcript,
              (Lines{"wait 40",
                     "selexy  &IN=krig_a &PERIM=res_per &OUT=_resmod *X=XC *Y=YC @OUTSIDE=" + o + " @PRINT=0",
                     "wait 40", kOutput, "wait 40", "wait 40",
                     "selexy  &IN=krig_b &PERIM=res_per &OUT=_resmod *X=XC *Y=YC @OUTSIDE=" + o + " @PRINT=0",
                     "wait 40", kOutput, "wait 40"}));
    // Perimeter mode: an empty title line and an empty first column.
    EXPECT_EQ(read("res_log.csv"), "earlier\r\n" + block("", "krig_a") + block("", "krig_b"));
    EXPECT_FALSE(forms::instance<frm_message>().loaded());
  }
  const auto& dialog = driver.shown()[0];
  EXPECT_EQ(dialog.text, "Get res perimeter file");
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(KrigedTable, StartModelMode) {
  options().Option2.set_value(true);
  options().Check1.set_value(forms::vbUnchecked);
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.answer_open_file("C:\\proj\\stm_a1.dm");
  driver.expect_message("Complete");
  m_cal_res_aublk();
  EXPECT_EQ(
      driver.transcript,
      (Lines{"selexy  &IN=stm_a1 &PERIM=res_per &OUT=_tmp *X=XC *Y=YC @OUTSIDE=1 @PRINT=0",
             "sortx  &IN=_tmp &OUT=_stm *KEY1=IJK @BINS=5 @ORDER=1", "wait 40", "wait 40",
             "slimod  &PROTO=sprogeo &IN=_stm &OUT=_tmpm1",
             "extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 'FLAG1=1' '' 'GO'",
             "extra  &IN=krig_a &OUT=_mod @ECHO=0 'FLAG2=1' '' 'GO'",
             "sortx  &IN=_mod &OUT=_mods *KEY1=IJK @BINS=5 @ORDER=1",
             "sortx  &IN=_tmpm2 &OUT=_tmpm2s *KEY1=IJK @BINS=5 @ORDER=1",
             "addmod  &IN1=_tmpm2s &IN2=_mods &OUT=_tmpm3 @TOLERNCE=0.001",
             "extra  &IN=_tmpm3 &OUT=_tmpm4 @ECHO=0 'FLAG3=0' 'IF (FLAG1==1 AND FLAG2==1)' 'FLAG3=1' 'END' "
             "'IF (FLAG3==0)' 'DELETE()' 'END' '' 'GO'",
             "promod  &IN=_tmpm4 &OUT=_tmpm5 *KEY1=FLAG3 @DENSITY=1.0 @OVERLAP=2 @OPTIMISE=0 @TOL=0.001 "
             "@PRINT=0 @ECHO=0",
             "sortx  &IN=_tmpm5 &OUT=_resmod *KEY1=IJK @BINS=5 @ORDER=1", "wait 40", kOutput, "wait 40"}));
  EXPECT_EQ(read("res_log.csv"), block("stm_a1", "krig_a", kStartModelRows));
  EXPECT_EQ(driver.shown()[1].text, "Select start model for resource reporting");
}

// No model picked: a table of nothing would end "Complete" with nothing in it. The person is told,
// before anything is asked or sent.
TEST_F(KrigedTable, AnEmptyPickerIsToldNotComplete) {
  forms::instance<frm_zbl_data>().List1.clear();
  driver.expect_message(kNoModelPicked);
  m_cal_res_aublk();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\res_log.csv"));
}

// A model of which the perimeter leaves no cell (or only cells without tonnage), or which carries none
// of the grades chosen, would be tabled as zeros under "Complete". It is named with the reason instead,
// and its block is not appended; the other models are tabled.
TEST_F(KrigedTable, AModelThatWouldBeTabledAsZerosIsToldNotTabled) {
  const std::string header = "XC,YC,ZC,XINC,YINC,ZINC,PROPG,PROPGR,SG,AU,CU\r\n";
  struct Case {
    const char* title;
    std::string krig_b_extract;
    const char* cause;
  };
  const Case cases[] = {
      {"no cell", header,
       "no cell of krig_b with tonnage lies inside the perimeter res_per: its table would be all 0"},
      // XINC 0 gives 0 tonnes.
      {"cells without tonnage", header + "5,5,0,0,10,1,1,0,2,1.0,1\r\n",
       "no cell of krig_b with tonnage lies inside the perimeter res_per: its table would be all 0"},
      // A model before its estimate: 100 t, but neither AU nor CU to grade them, nor AU to cut them.
      {"none of the grades", "XC,YC,ZC,XINC,YINC,ZINC,PROPG,PROPGR,SG,LM_AU\r\n5,5,0,10,10,1,1,0,1,1.5\r\n",
       "krig_b does not hold the cut-off field AU; it holds XC, YC, ZC, XINC, YINC, ZINC, PROPG, PROPGR, SG, "
       "LM_AU: its table would count nothing by it"},
  };
  // krig_b's extract replaces the fixture's, written after it.
  bool selecting_b = false;
  const std::string* b_extract = nullptr;
  recorder.on_command("selexy  &IN=", [&](const std::string& command) {
    selecting_b = command.find("&IN=krig_b ") != std::string::npos;
  });
  recorder.on_command("output  &IN=_resmod", [&](const std::string&) {
    if (selecting_b) write("_resmod.CSV", *b_extract);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    b_extract = &c.krig_b_extract;
    forms::instance<frm_zbl_data>().unload();
    forms::instance<frm_sel_var>().unload();
    choose_inputs({"krig_a", "krig_b"});
    write("res_log.csv", "");
    driver.answer_open_file("C:\\proj\\res_per.dm");
    driver.expect_message(std::string("The resource table did not finish:\n") + c.cause);
    m_cal_res_aublk();
    EXPECT_EQ(read("res_log.csv"), block("", "krig_a"));
  }
}

TEST_F(KrigedTable, StopsBeforeAnythingIsSentOrAppended) {
  struct Case {
    const char* title;
    std::function<void(KrigedTable&)> arrange;
    bool asks_perimeter;  // the dialog appears (and is cancelled) before the stop
    const char* message;  // nullptr: a silent stop
    bool logged;
  };
  const Case cases[] = {
      {"101 models",
       [](KrigedTable&) {
         for (int i = 0; i < 100; ++i) forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\m.dm");
       },
       false, "The resource table stopped: 101 models chosen; at most 100 can be tabled at once.", true},
      {"21 variables",
       [](KrigedTable&) {
         for (int i = 0; i < 19; ++i) forms::instance<frm_sel_var>().List2.add_item("V" + std::to_string(i));
       },
       false, "The resource table stopped: 21 estimation variables chosen; at most 20 can be tabled at once.",
       true},
      {"14 grades",
       [](KrigedTable& t) {
         std::string file = " 14 \r\n";
         for (int i = 1; i <= 14; ++i) file += std::to_string(i) + "\r\n";
         t.write("cur_cutoff.txt", file);
       },
       false,
       "The resource table stopped: The cut-off file cur_cutoff.txt holds 14 cut-off grades; at most 13 can "
       "be "
       "tabled.",
       true},
      {"no cut-off file", [](KrigedTable&) { base::kill("C:\\proj\\cur_cutoff.txt"); }, false,
       "The resource table stopped: The cut-off file cur_cutoff.txt does not exist.", true},
      {"perimeter dialog cancelled", [](KrigedTable&) {}, true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    c.arrange(*this);
    if (c.asks_perimeter) driver.answer_open_file(std::nullopt);
    if (c.message) driver.expect_message(c.message);
    g_current_file = "old_per";  // an earlier dialog's answer is never used
    log->clear();
    m_cal_res_aublk();
    EXPECT_TRUE(driver.transcript.empty());
    EXPECT_FALSE(base::file_exists("C:\\proj\\res_log.csv"));
    EXPECT_EQ(log->entries().size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_EQ(log->entries()[0].error_number, 316);
    }
    // Back to the fixture's inputs.
    forms::instance<frm_zbl_data>().unload();
    forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\krig_a.dm");
    forms::instance<frm_sel_var>().unload();
    forms::instance<frm_sel_var>().List2.add_item("AU");
    forms::instance<frm_sel_var>().List2.add_item("CU");
    write("cur_cutoff.txt", " 2 \r\n0.5\r\n2.0\r\n");
  }
}

TEST_F(KrigedTable, StartModelDialogCancelledSendsNothing) {
  options().Option2.set_value(true);
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.answer_open_file(std::nullopt);
  m_cal_res_aublk();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_FALSE(base::file_exists("C:\\proj\\res_log.csv"));
}

TEST_F(KrigedTable, AModelWithoutExtractStopsAndKeepsTheBlocksBefore) {
  forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\krig_b.dm");
  // The package writes krig_a's extract, then rejects krig_b's selection and writes nothing; the
  // extract krig_a left behind must not be tabled as krig_b's.
  recorder.raise_on("&IN=krig_b", "File krig_b not found");
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.expect_message("The resource table of krig_b stopped: File krig_b not found.");
  m_cal_res_aublk();
  EXPECT_EQ(read("res_log.csv"), block("", "krig_a"));
  ASSERT_EQ(log->entries().size(), 1u);
  EXPECT_EQ(log->entries()[0].error_number, 316);
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
}

TEST_F(KrigedTable, AnOutputThatWritesNothingIsNotReadAsAnEarlierOne) {
  write("_resmod.CSV", kExtract);     // an earlier run's extract
  platform::DatamineRecorder silent;  // this package writes no extract at all
  silent.on_command("", [this](const std::string& text) { driver.transcript.push_back(text); });
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.expect_message(
      "The resource table of krig_a stopped: Resource table of krig_a: the package wrote nothing back.");
  m_cal_res_aublk();
  EXPECT_FALSE(base::file_exists("C:\\proj\\res_log.csv"));
}

// A model whose parts of cells cannot be told is refused, naming a model that can be tabled: the
// proportional model a model cut to its proportion was made from, where the project holds it, and never
// the model refused.
TEST_F(KrigedTable, ARefusedModelOfPartsNamesAModelThatCanBeTabled) {
  const std::string head =
      " is not tabled: 3 of its records are parts of cells whose reef cannot be told from their proportions "
      "(a model cut to its proportion from a model of parts of cells, or one whose cells lost some of their "
      "parts). ";
  const std::string unnamed = "Table the model whose cells they were cut from instead.";
  struct Case {
    const char* model;
    Lines files;  // the models the project holds
    std::string instead;
  };
  const Case cases[] = {
      {"A1_finmod_s",
       {"A1_finmod_p"},
       "Table A1_finmod_p, the proportional model it was made from, instead."},
      {"A1_finmod_s_final",
       {"A1_finmod_p", "A1_finmod_p_final"},
       "Table A1_finmod_p_final, the proportional model it was made from, instead."},
      {"A1_finmod_s_final",
       {"A1_finmod_p"},
       "Table A1_finmod_p, the proportional model it was made from, instead."},
      {"A1_finmod_s", {}, unnamed},
      {"A1_finmod_p", {"A1_finmod_p"}, unnamed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    for (const char* earlier : {"A1_finmod_p", "A1_finmod_p_final"})
      std::remove(base::resolve(std::string("C:\\proj\\") + earlier + ".dm").c_str());
    for (const std::string& file : c.files) write(file + ".dm", "");
    EXPECT_EQ(unknown_reef_cause(c.model, 3), c.model + head + c.instead);
  }
}

TEST_F(KrigedTable, LaunchedFromTheOptionsFormAndTheConfirmationForm) {
  // "Apply" with operation code 6 runs the table and leaves the main window to come back to.
  g_op_code = 6;
  options().show();
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.expect_message("Complete");
  driver.click(options().Command1);
  EXPECT_EQ(read("res_log.csv"), block("", "krig_a"));
  EXPECT_TRUE(forms::find_form("frmMain")->visible());

  // The confirmation form's "Apply" for code 6 runs it by name.
  register_reporting_steps();
  choose_inputs();
  ASSERT_EQ(shell::confirmed_routine(6), "m_cal_res_aublk");
  driver.answer_open_file("C:\\proj\\res_per.dm");
  driver.expect_message("Complete");
  EXPECT_TRUE(shell::call_step("m_cal_res_aublk"));
  EXPECT_EQ(read("res_log.csv"), block("", "krig_a") + block("", "krig_a"));
}

}  // namespace

namespace {

// The table carried out by the stand-in package: the selection by the perimeter and the output.
class KrigedTableThroughThePackage : public helpers_testing::StandinProject {
 protected:
  KrigedTableThroughThePackage() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    host->running = true;
    auto write = [](const std::string& name, const std::string& content) {
      std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
    };
    write("OXV.mdb", "");
    write("reef_4.txt", "A1\r\n");
    write("cur_cutoff.txt", " 2 \r\n0.5\r\n2.0\r\n");
    // Two cells inside the square 0..20 x 0..20, one outside:
    //   (5, 5):   10 x 10 x 1 x PROPG .5 x SG 2       = 100 t at AU 1
    //   (15, 5):  10 x 10 x 1 x PROPG 1 x default SG 3 = 300 t at AU 3 (SG absent)
    //   (50, 50): 10 x 10 x 1 x PROPG 1 x SG 2        = 200 t at AU 5
    project.write_table("krig1", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "PROPG", "SG", "AU"},
                        {{"5", "5", "0", "10", "10", "1", ".5", "2", "1"},
                         {"15", "5", "0", "10", "10", "1", "1", "-", "3"},
                         {"50", "50", "0", "10", "10", "1", "1", "2", "5"}});
    project.write_table(
        "square", {"PVALUE", "XP", "YP"},
        {{"1", "0", "0"}, {"1", "20", "0"}, {"1", "20", "20"}, {"1", "0", "20"}, {"1", "0", "0"}});
    forms::instance<frm_blk_est>().Text1.set_text("3");
    forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\krig1.dm");
    forms::instance<frm_sel_var>().List2.add_item("AU");
  }
  ~KrigedTableThroughThePackage() override { base::reset_clock(); }
  std::string read(const std::string& name) {
    std::ifstream in(base::resolve("C:\\proj\\" + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Runs `table` on the model `model` alone within `perimeter`; the run ends telling `told`.
  void table_alone(void (*table)(), const std::string& model, const std::string& perimeter,
                   const std::string& told) {
    forms::instance<frm_zbl_data>().List1.clear();
    forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\" + model + ".dm");
    driver.answer_open_file("C:\\proj\\" + perimeter + ".dm");
    driver.expect_message(told);
    table();
  }
};

TEST_F(KrigedTableThroughThePackage, InsideThePerimeter) {
  driver.answer_open_file("C:\\proj\\square.dm");
  // The cell at (15, 5) takes the default SG, and is told like any other value taken in place of its own.
  const std::string note = "1 cell without SG is weighed at the default SG 3";
  driver.expect_message("Complete\n\nkrig1: " + note);
  m_cal_res_aublk();
  // Inside: 400 t at (100 x 1 + 300 x 3) / 400 = 2.5 above 0 and .5; 300 t at 3 above 2.
  const std::string head = "\r\n\r\nModel,File,Date,comment,Cut-Off parameter,Cut-Off,Tonnage,AU\r\n";
  EXPECT_EQ(read("res_log.csv"), head + ",krig1,03-14-2026,,AU, 0 , 400 , 2.5 \r\n" +
                                     ",krig1,03-14-2026,,AU, .5 , 400 , 2.5 \r\n" +
                                     ",krig1,03-14-2026,,AU, 2 , 300 , 3 \r\n\"Note: " + note + "\"\r\n");
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(KrigedTableThroughThePackage, OutsideThePerimeter) {
  forms::instance<frm_blk_est>().Check1.set_value(forms::vbUnchecked);
  driver.answer_open_file("C:\\proj\\square.dm");
  driver.expect_message("Complete");
  m_cal_res_aublk();
  // Outside: the cell at (50, 50) alone, 200 t at 5 in every class.
  const std::string head = "\r\n\r\nModel,File,Date,comment,Cut-Off parameter,Cut-Off,Tonnage,AU\r\n";
  EXPECT_EQ(read("res_log.csv"), head + ",krig1,03-14-2026,,AU, 0 , 200 , 5 \r\n" +
                                     ",krig1,03-14-2026,,AU, .5 , 200 , 5 \r\n" +
                                     ",krig1,03-14-2026,,AU, 2 , 200 , 5 \r\n");
}

// In the start-model mode a string file picked as the start model (the perimeter square: PVALUE, XP, YP)
// is named, with the fields a start model carries and the step that makes one; nothing is tabled.
TEST_F(KrigedTableThroughThePackage, AStringFilePickedAsTheStartModelIsNamed) {
  forms::instance<frm_blk_est>().Option2.set_value(true);
  driver.answer_open_file("C:\\proj\\square.dm");
  driver.answer_open_file("C:\\proj\\square.dm");
  driver.expect_message(
      "The resource table did not finish:\nsquare is no start model: it has no field XC (the cells of a "
      "block "
      "model carry XC, YC, ZC and IJK; a string or perimeter file carries XP, YP and ZP). Pick a reef's "
      "start "
      "model (<reef>stm, which \"Start Models\" makes) at \"Select start model for resource reporting\".");
  m_cal_res_aublk();
  EXPECT_FALSE(base::file_exists("C:\\proj\\res_log.csv"));
  EXPECT_TRUE(log->entries().empty());
}

// A model diluted by skins of .3 m (top) and .2 m (bottom) at .1 g/t, as the dilution writes it: one
// cell of 10 x 10 x 2 m, SG 2.5, holding a reef of proportion .4 (TOT .4 before the dilution) kriged at AU
// 2, alone in its column. The skins are added by the column's heights, not by CW:
//   REEFH = TOT x ZINC = .4 x 2 = .8 m, ROOMH = 2 - .8 = 1.2 m; the column: COLREEF .8, COLROOM 1.2
//   TFT = 1 + ROOMH x .3 / (REEFH x max(COLROOM, .3 + .2)) = 1 + .36 / .96 = 1.375
//   TFB = 1 + 1.2 x .2 / .96 = 1.25; TF = 1 + .375 + .25 = 1.625 (TOT x TF = .65, not above 1: kept)
//   TP1 = .4 x 1.625 = .65; GP1 = (2 x .4 + .375 x .4 x .1 + .25 x .4 x .1) / .65 = .825 / .65; TOT .65
// The dilution leaves PROPG and AU as they were: tabled by them, the cell is the undiluted 200 m3 x .4 x
// 2.5 = 200 t at 2. Diluted, it is 200 m3 x .65 x 2.5 = 325 t, metal 200 x 2.5 x .825 = 412.5 g, at
// 412.5 / 325 = 1.269231 g/t, above 0 and .5 but not 2; 412.5 / 31.10348 / 10^6 = 1.326218E-05 Moz.
TEST_F(KrigedTableThroughThePackage, ADilutedModelIsLeftToTheTableOfItsClasses) {
  project.write_table("a1_dil", {"XC",    "YC",    "ZC",      "XINC",    "YINC", "ZINC", "PROPG", "SG",
                                 "AU",    "CW",    "TP1",     "TP2",     "TP3",  "GP1",  "GP2",   "GP3",
                                 "REEFH", "ROOMH", "COLREEF", "COLROOM", "TFT",  "TFB",  "TF",    "TOT"},
                      {{"5",    "5",     "0",  "10",  "10", "2",   ".4",
                        "2.5",  "2",     ".8", ".65", "0",  "0",   "1.26923076923077",
                        "0",    "0",     ".8", "1.2", ".8", "1.2", "1.375",
                        "1.25", "1.625", ".65"}});
  table_alone(
      m_cal_res_aublk, "a1_dil", "square",
      "The resource table did not finish:\na1_dil is a diluted model: its diluted tonnage and grade are its "
      "classes TP1.. and GP1.., which this table does not read; it would give the resource before the "
      "dilution. Table it with \"Calculate Resource (GP's and TP's)\" (Resource Reporting) instead.");
  EXPECT_FALSE(base::file_exists("C:\\proj\\res_log.csv"));

  // The table it names counts the dilution.
  table_alone(m_cal_res_gp_tp_p030, "a1_dil", "square", "Complete");
  EXPECT_EQ(read("whittle_log.csv"),
            "\r\n\r\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,Av CW\r\n"
            "a1_dil,03-14-2026,0, 325 , 1.269231 , 412.5 , 1.326218E-05 , .8 \r\n"
            "a1_dil,03-14-2026,0.5, 325 , 1.269231 , 412.5 , 1.326218E-05 , .8 \r\n"
            "a1_dil,03-14-2026,2, 0 , 0 , 0 , 0 , .8 \r\n");
}

// A cell of 10 x 10 x 2 m cut in two halves of 10 x 5 x 2 m side by side (one IJK), each with PROPG .5,
// SG 2, AU and GP1 3 (one class), CW 1; the perimeter (Y 0 to 5) keeps the southern half. The model holds
// the whole cell between its halves, so the half kept holds 100 m3 x .5 x 2 = 100 t at 3 in both tables:
// metal 300; the grade-tonnage table's Moz in single precision: 300 / 31.10348 is 9.6452236 as a float
// (31.10348 held as 31.103479), / 10^6 = 9.645224E-06 to seven digits. Judged by the records the perimeter
// kept, the half would be a cell cut to its reef, counted at its whole volume: 200 t.
TEST_F(KrigedTableThroughThePackage, AHalfCellThePerimeterKeepsHoldsItsShareOfTheCell) {
  platform::dm::Table model;
  const std::vector<std::string> fields{"XC", "YC", "ZC",  "IJK", "XINC", "YINC", "ZINC", "PROPG", "SG",
                                        "AU", "CW", "TP1", "TP2", "TP3",  "GP1",  "GP2",  "GP3"};
  for (const std::string& name : fields) {
    platform::dm::Field field(name);
    // The prototype's cell, which the model keeps as the defaults of its cell sizes.
    if (name == "XINC" || name == "YINC") field.default_number = 10;
    if (name == "ZINC") field.default_number = 2;
    model.add_field(field);
  }
  for (const double yc : {2.5, 7.5}) {
    const std::size_t r = model.add_row();
    const double values[] = {5, yc, 1, 0, 10, 5, 2, .5, 2, 3, 1, .5, 0, 0, 3, 0, 0};
    for (std::size_t f = 0; f < fields.size(); ++f) model.set_number(f, r, values[f]);
  }
  platform::dm::write_table_file(base::resolve("C:\\proj\\halves.dm"), model);
  project.write_table(
      "south", {"PVALUE", "XP", "YP"},
      {{"1", "0", "0"}, {"1", "20", "0"}, {"1", "20", "5"}, {"1", "0", "5"}, {"1", "0", "0"}});

  table_alone(m_cal_res_aublk, "halves", "south", "Complete");
  const std::string head = "\r\n\r\nModel,File,Date,comment,Cut-Off parameter,Cut-Off,Tonnage,AU\r\n";
  EXPECT_EQ(read("res_log.csv"), head + ",halves,03-14-2026,,AU, 0 , 100 , 3 \r\n" +
                                     ",halves,03-14-2026,,AU, .5 , 100 , 3 \r\n" +
                                     ",halves,03-14-2026,,AU, 2 , 100 , 3 \r\n");

  table_alone(m_cal_res_gp_tp_p030, "halves", "south", "Complete");
  std::string want = "\r\n\r\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,Av CW\r\n";
  for (const char* cutoff : {"0", "0.5", "2"})
    want += std::string("halves,03-14-2026,") + cutoff + ", 100 , 3 , 300 , 9.645224E-06 , 1 \r\n";
  EXPECT_EQ(read("whittle_log.csv"), want);
}

}  // namespace

namespace {

// The demo project's kriged model krigA1 tabled inside its project perimeter resbdyst by the stand-in,
// with the six default cut-off grades saved from the cut-off form.
class KrigedTableOnTheDemo : public KrigedTableThroughThePackage {
 protected:
  KrigedTableOnTheDemo() {
    const auto demo = std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    for (const std::string name : {"krigA1", "resbdyst"}) {
      std::filesystem::copy_file(demo / (name + ".asc"), base::resolve("C:\\proj\\" + name + ".asc"));
      dm->ParseCommand("inpddf  &OUT=" + name + " @PRINT=0 '" + name + ".asc'");
    }
    write_cutoff_file("C:\\proj\\cur_cutoff.txt", default_cutoff_texts());
    forms::instance<frm_zbl_data>().List1.clear();
    forms::instance<frm_zbl_data>().List1.add_item("C:\\proj\\krigA1.dm");
    forms::instance<frm_blk_est>().Text1.set_text("2.71");
  }
};

TEST_F(KrigedTableOnTheDemo, InsideTheProjectPerimeter) {
  driver.answer_open_file("C:\\proj\\resbdyst.dm");
  driver.expect_message("Complete");
  m_cal_res_aublk();
  // Cells of 20 x 20 x 2 = 800 m3 inside the perimeter (the one at X 1700 is east of it):
  //   AU .4: PROPG 1, SG 2.7 -> 2160 t;  AU 1.2: PROPG .5, SG 2.7 -> 1080 t
  //   AU 2.5: PROPG 0, no reef -> 0 t (taken whole it was 2168 t);  AU .8: PROPG 1, SG 3 -> 2400 t
  // >= 0: 5640 t, metal 864 + 1296 + 1920 = 4080 -> 4080 / 5640 = .723404255319149
  // >= .5 and .7: 3480 t, 3216 -> .924137931034483; >= .9 and 1.1: 1080 t at 1.2
  // >= 1.5 and 2.0: nothing.
  const Lines rows = {" 0 , 5640 , .723404255319149 ",
                      " .5 , 3480 , .924137931034483 ",
                      " .7 , 3480 , .924137931034483 ",
                      " .9 , 1080 , 1.2 ",
                      " 1.1 , 1080 , 1.2 ",
                      " 1.5 , 0 , 0 ",
                      " 2 , 0 , 0 "};
  std::string want = "\r\n\r\nModel,File,Date,comment,Cut-Off parameter,Cut-Off,Tonnage,AU\r\n";
  for (const auto& row : rows) want += ",krigA1,03-14-2026,,AU," + row + "\r\n";
  EXPECT_EQ(read("res_log.csv"), want);
  EXPECT_TRUE(log->entries().empty());
}

}  // namespace
