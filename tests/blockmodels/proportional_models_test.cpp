// The grade and geological proportional models: golden command scripts through the recorder, the
// prototype values and cell volumes, and the refusals and stops.
#include <gtest/gtest.h>

#include "base/drives.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_propgeo.h"
#include "blockmodels/geological_proportional_models.h"
#include "blockmodels/grade_proportional_models.h"
#include "blockmodels/prototype_block.h"
#include "blockmodels/site_geological_model.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/datamine/recorder.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/project_database.h"
#include "support/form_driver.h"
#include "support/reef_check_files.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using Lines = std::vector<std::string>;

class ProportionalModels : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    drives.write("C:\\proj\\OXV.mdb", "");
    g_op_code = 2;
    tick(13);  // A1 under site profile 1
    // The grade and geological models, as the package leaves them.
    recorder.write_outputs("_pgrm", {"PROPGR"});
    for (const char* geological : {"_pgeom", "_geo_"}) recorder.write_outputs(geological, {"PROPG"});
  }
  void TearDown() override {
    base::reset_clock();
    FormsTest::TearDown();
  }
  static FRM_PROP& prop() { return forms::instance<FRM_PROP>(); }
  static void block(int first_box, const Lines& texts) {
    for (int k = 0; k < 9; ++k) prop().Text1[first_box + k].set_text(texts[static_cast<std::size_t>(k)]);
  }
  static void tick(int box) { forms::instance<frm_reefs>().rcb[box].set_value(forms::vbChecked); }
  void project_files(std::initializer_list<const char*> names) {
    for (const char* name : names) drives.write(std::string("C:\\proj\\") + name, "");
  }
  // A start model (named without ".dm") of one 10 x 10 x 5 m cell centred on x, y, z: the reef the
  // models built from it are checked against.
  static void start_model(const std::string& name, double x, double y, double z) {
    testing_support::write_start_model(name, {{x, y, z, 10, 10, 5}});
  }

  testing_support::TempDrives drives;
  platform::DatamineRecorder recorder;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

TEST(CellVolume, ThePrintFormOfTheProduct) {
  struct Case {
    const char *x, *y, *z, *volume;
  };
  for (const Case& c : {Case{"10", "10", "5", " 500"}, Case{"2.5", "2.5", "1", " 6.25"},
                        Case{"5", "5", "5", " 125"}, Case{"10.0", "10", "1", " 100"}})
    EXPECT_EQ(cell_volume_text(c.x, c.y, c.z), c.volume) << c.x << " " << c.y << " " << c.z;
}

TEST(ModelCellCount, TheGeoBlocksExtentAndFiveMore) {
  // 70 cells of 10 at 5: 140 + 5; 60 of 10 at 5: 125; 70 of 5 at 5: 75; 7 of 10 at 3: Int(23.3) + 5.
  EXPECT_EQ(model_cell_count(70, 10, 5), 145);
  EXPECT_EQ(model_cell_count(60, 10, 5), 125);
  EXPECT_EQ(model_cell_count(70, 5, 5), 75);
  EXPECT_EQ(model_cell_count(7, 10, 3), 28);
}

TEST_F(ProportionalModels, GradeModelsIn3DOnTheUnrotatedGradeBlock) {
  block(41, {"1000", "2000", "300", "10", "10", "5", "100", "100", "20"});
  tick(20);  // B
  // The grade block spans X 1000 to 2000, Y 2000 to 3000, Z 300 to 400: each reef's cell (X 1500 to
  // 1510, Y 2500 to 2510, Z 350 to 355) lies inside it, so each model holds its reef whole.
  start_model("A1stm", 1505, 2505, 352.5);
  start_model("Bstm", 1505, 2505, 352.5);
  driver.expect_message("Complete");
  m_op2_p012();
  // Nothing unloaded: the design window keeps what the person loaded.
  Lines expected = {
      "protom  &OUT=sprogr @ROTMOD=0 'N' 'Y' '1000' '2000' '300' '10' '10' '5' '100' '100' '20'"};
  for (const char* reef : {"A1", "B"}) {
    const std::string r = reef;
    expected.insert(expected.end(), {"regmod  &IN1=sprogr &IN2=" + r + "stm &OUT=_tmpm *F1=ZONE @PRINT=0",
                                     "extra  &IN=_tmpm &OUT=_tmp @ECHO=0 'PROPGR=FILLVOL/ 500' '' 'GO'",
                                     "stats  &IN=_tmp *F1=PROPGR @PLOT=0 @PERC=0 @ECHO=0 ''",
                                     "copy  &IN=_tmp &OUT=" + r + "_pgrm"});
  }
  EXPECT_EQ(recorder.commands(), expected);
  EXPECT_EQ(g_current_reef, "B");
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
  EXPECT_EQ(g_step_done, kTrue) << "the chains read the outcome here";
}

// A start model the reef check cannot read leaves the check not made, and the step does not finish
// while it says so: a package that takes the file (here the recorder, which reads nothing) must not
// let the model pass as holding its reef. Where the package refuses the file too, the run stops on
// that refusal, and the person reads of the start model once: in the step's stop, not also in the
// check's words.
TEST_F(ProportionalModels, AStartModelTheCheckCannotReadKeepsTheStepFromComplete) {
  struct Case {
    const char* name;
    std::string contents;  // of A1stm.dm
    bool package_refuses;
  };
  const Case cases[] = {
      {"an empty file", "", false},
      {"a text file", "XC,YC,ZC,XINC,YINC,ZINC\r\n1505,2505,352.5,10,10,5\r\n", false},
      {"an empty file the package refuses too", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    block(41, {"1000", "2000", "300", "10", "10", "5", "100", "100", "20"});
    drives.write("C:\\proj\\A1stm.dm", c.contents);
    if (c.package_refuses) platform::use_standin();
    const std::size_t shown = driver.shown().size();
    g_step_done = kTrue;  // an earlier step's
    if (!c.package_refuses)
      driver.expect_message(
          "Grade Block Models did not finish:\nWhether A1_pgrm holds the whole of reef A1 was not checked: "
          "A1stm cannot be read.");
    m_op2_p012();
    EXPECT_EQ(g_step_done, kFalse);
    if (c.package_refuses) {
      EXPECT_EQ(driver.shown().size(), shown) << driver.shown().back().text;
      ASSERT_FALSE(driver.notices().empty());
      EXPECT_EQ(driver.notices().back().text, "A step stopped: file A1stm.dm is not a Datamine file");
      platform::use_datamine_backend(recorder);
      log->clear();
    }
  }
}

// A ticked reef without its start model: named with the step that makes it, in the space of the run,
// before anything is sent; the step reports that it did not finish.
TEST_F(ProportionalModels, AMissingStartModelIsNamedWithTheStepThatMakesIt) {
  block(41, {"1000", "2000", "300", "10", "10", "5", "100", "100", "20"});
  driver.expect_message("Grade Block Models stopped: A1stm.dm is missing. Start Models makes it.");
  m_op2_p012();
  g_rotated = kTrue;
  block(51, {"0", "0", "0", "2.5", "2.5", "1", "10", "10", "1"});
  driver.expect_message(
      "Grade Block Models stopped: rt_A1stm.dm is missing. Start Models in rotated space (\"Rotated\" set on "
      "the origins form, after Rotate/Unrotate Data) makes it.");
  m_op2_p012();
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_TRUE(log->entries().empty());
}

TEST_F(ProportionalModels, GradeModelsIn2DRotated) {
  g_rotated = kTrue;
  block(51, {"0", "0", "0", "2.5", "2.5", "1", "10", "10", "1"});
  prop().Option3.set_value(true);
  project_files({"rt_A1stm.dm"});
  driver.expect_message("Complete");
  m_op2_p012();
  EXPECT_EQ(
      recorder.commands(),
      (Lines{"protom  &OUT=rt_sprogr @ROTMOD=0 'N' 'Y' '0' '0' '0' '2.5' '2.5' '1' '10' '10' '1'",
             "copy  &IN=rt_A1stm &OUT=_tmpm", "extra  &IN=_tmpm &OUT=_tmp @ECHO=0 'PROPGR=ZINC' '' 'GO'",
             "stats  &IN=_tmp *F1=PROPGR @PLOT=0 @PERC=0 @ECHO=0 ''", "copy  &IN=_tmp &OUT=rt_A1_pgrm"}));
}

// A Grade block box its rule refuses is named by its caption before anything is sent: a cell size that
// is no number would make a prototype of nothing and 'PROPGR=FILLVOL/ 0'; a part of a cell is no
// number of cells for the prototype.
TEST_F(ProportionalModels, AGradeBoxItsRuleRefusesIsNamedAndNothingIsSent) {
  struct Case {
    Lines texts;
    std::string message;
  };
  const Case cases[] = {
      {{"1000", "2000", "300", "10", "ten", "5", "100", "100", "20"},
       "The box \"Y Cell Size (Grade Unrotated)\" of the Select Block Model Origins form must hold a number "
       "above 0 and at most 10000 (it holds \"ten\"). Nothing was built."},
      {{"1000", "2000", "300", "10", "10", "5", "100.5", "100", "20"},
       "The box \"No cells in X (Grade Unrotated)\" of the Select Block Model Origins form must hold a whole "
       "number from 1 to 100000 (it holds \"100.5\"). Nothing was built."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    block(41, c.texts);
    driver.expect_message(c.message);
    g_step_done = kTrue;  // an earlier step's
    m_op2_p012();
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_EQ(g_step_done, kFalse);
  }
}

class GeologicalModels : public ProportionalModels {
 protected:
  void SetUp() override {
    ProportionalModels::SetUp();
    g_op_code = 5;
    block(21, {"1000", "2000", "300", "10", "10", "5", "70", "60", "70"});
    forms::instance<frm_geo_num>().load();
  }
  static void model(int k, const char* x, const char* y, const char* z) {
    auto& models = forms::instance<frm_geo_num>();
    models.Check1[k].set_value(forms::vbChecked);
    models.Text1[3 * k - 2].set_text(x);
    models.Text1[3 * k - 1].set_text(y);
    models.Text1[3 * k].set_text(z);
  }
};

// Models 1 and 2 by regularisation, from a start model without CW (rewritten with CW, VT and DIP 1).
TEST_F(GeologicalModels, RegularisedModelsOneAndTwo) {
  project_files({"project_per.dm"});
  // Model 1 spans X 1000 to 1700, Y 2000 to 2600, Z 300 to 650; model 2 (below) X 1000 to 1725, Y 2000
  // to 2625, Z 300 to 675. The reef's one cell, X 1000 to 1010, Y 2000 to 2010, Z 300 to 305, sits in
  // the corner both start from: each holds it whole.
  start_model("A1stm", 1005, 2005, 302.5);
  model(2, "5", "5", "5");
  driver.expect_message("complete\n\nWritten: A1_pgeom, A1_geo_555.");
  m_op5_p011();
  const auto reef = [](const std::string& prototype, const std::string& out, const std::string& volume) {
    return Lines{
        "extra  &IN=A1stm &OUT=_tmpfield @ECHO=0 'A=CW' '' 'GO'",
        "extra  &IN=A1stm &OUT=_tmpstm @ECHO=0 'CW=1' 'VT=1' 'DIP=1' '' 'GO'",
        "copy  &IN=_tmpstm &OUT=A1stm",
        "selexy  &IN=A1stm &PERIM=project_per &OUT=_tmpm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
        "unload-all-data",
        "regmod  &IN1=" + prototype + " &IN2=_tmpm &OUT=" + out + " *F1=VT *F2=CW *F3=DIP *F4=ZONE @PRINT=0",
        "extra  &IN=" + out + " &OUT=_tmp @ECHO=0 'PROPG=FILLVOL/" + volume + "' '' 'GO'",
        "stats  &IN=_tmp *F1=PROPG @PLOT=0 @PERC=0 @ECHO=0 ''",
        "copy  &IN=_tmp &OUT=" + out};
  };
  Lines expected = {
      "unload-all-data",
      "protom  &OUT=sprogeo @ROTMOD=0 'N' 'Y' '1000  ' '   2000' '300' '10' '10' '5' '70' '60' '70'"};
  for (const auto& c : reef("sprogeo", "A1_pgeom", " 500")) expected.push_back(c);
  // Model 2: cells of 5 over the Geo block's extent plus five: 145 x 125 x 75, volume 125.
  expected.insert(expected.end(), {"unload-all-data",
                                   "protom  &OUT=sprogeo555 @ROTMOD=0 'N' 'Y' '1000  ' '   2000' "
                                   "'300' '5' '5' '5' '145' '125' '75'"});
  for (const auto& c : reef("sprogeo555", "A1_geo_555", " 125")) expected.push_back(c);
  EXPECT_EQ(recorder.commands(), expected);
  const forms::Form* flag = forms::find_form("frm_flag");
  EXPECT_FALSE(flag && flag->loaded()) << "an interactive run does not load the chain form";
  EXPECT_FALSE(forms::instance<frm_message>().loaded()) << "the progress window went with the run";
}

TEST_F(GeologicalModels, KeepTheStartModelsCells) {
  forms::instance<frm_propgeo>().Option12.set_value(true);
  driver.expect_message("complete\n\nWritten: A1_pgeom.");
  m_op5_p011();
  EXPECT_EQ(recorder.commands(),
            (Lines{"copy  &IN=spros &OUT=sprogeo",
                   "extra  &IN=A1stm &OUT=A1_pgeom @ECHO=0 'CW=1' 'VT=1' 'DIP=1' 'PROPG=1' 'GO'"}));
}

TEST_F(GeologicalModels, FromTheKrigedModelWithASetValue) {
  auto& options = forms::instance<frm_propgeo>();
  options.Option2.set_value(true);
  options.Option7.set_value(true);
  options.Text1.set_text("0.8");
  EXPECT_FALSE(options.Option6.enabled()) << "the different-cell-size option builds nothing";
  driver.answer_input("all1");
  driver.expect_message("complete\n\nWritten: A1_pgeom.");
  m_op5_p011();
  EXPECT_EQ(
      recorder.commands(),
      (Lines{"copy  &IN=sprogr &OUT=sprogeo",
             "extra  &IN=A1_krig_all1 &OUT=A1_pgeom @ECHO=0 'CW=0.8' 'VT=1' 'DIP=1' 'SG=2.7' 'PROPG=CW/100' "
             "'ERASE(PROPGR)' 'GO'"}));
}

// The set value goes into the command as CW, a percentage of the cell: one that is not is named by
// its box before anything is sent; with another source the box is not read and not checked.
TEST_F(GeologicalModels, ASetValueThatIsNoPercentageIsRefused) {
  auto& options = forms::instance<frm_propgeo>();
  options.Option2.set_value(true);
  options.Option7.set_value(true);
  for (const char* typed : {"abc", "", "-1", "101", "1e308", "0.8'"}) {
    SCOPED_TRACE(typed);
    options.Text1.set_text(typed);
    driver.expect_message(
        std::string("The box \"Set Value (CW)\" of the Geological Proportional Model form must "
                    "hold a number from 0 to 100 (it holds \"") +
        typed + "\"). The geological proportional models were not built.");
    m_op5_p011();
    EXPECT_TRUE(recorder.commands().empty());
  }
  options.Option3.set_value(true);  // CWSK
  driver.answer_input("all1");
  driver.expect_message("complete\n\nWritten: A1_pgeom.");
  m_op5_p011();
  EXPECT_EQ(recorder.commands().size(), 2u);
}

TEST_F(GeologicalModels, AMissingStartModelEndsTheRunWithTheMainWindowBack) {
  project_files({"project_per.dm"});
  driver.expect_message("A1stm.dm is missing. Check and created start model and dip models first");
  m_op5_p011();
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
  EXPECT_TRUE(testing_support::main_window().visible());
}

TEST_F(GeologicalModels, AModelCellSizeThatIsNoNumberIsNamed) {
  model(3, "5", "0", "5");
  driver.expect_message("The cell size of Model 3 holds \"0\", not a number above 0: nothing was built.");
  m_op5_p011();
  EXPECT_TRUE(recorder.commands().empty());
}

// ---- The site model (site profile 6) ----

class SiteModel : public ProportionalModels {
 protected:
  void SetUp() override {
    ProportionalModels::SetUp();
    g_site_profile = 6;
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\n");
    forms::instance<frm_reefs>().rcb[13].set_value(forms::vbUnchecked);
    tick(1);  // A1 of the project's reef list
    block(1, {"1000", "2000", "3800", "5", "5", "10", "40", "40", "20"});
    base::kill("C:\\proj\\OXV.mdb");  // the empty stand-in of the fixture
    shell::create_project_database("C:\\proj\\OXV.mdb");
    densities({{"A1", 2.65}});
    project_files({"lucmod10.dm"});
    // The Start block spans X 1000 to 1200, Y 2000 to 2200, Z 3800 to 4000, and the chains keep the
    // cells centred between Z 3800 and 3970: the reef's one cell, X 1100 to 1110, Y 2100 to 2110, Z 3850
    // to 3855, lies inside both, so the model holds it whole.
    for (const char* prefix : {"", "st_"}) start_model(std::string(prefix) + "A1stm", 1105, 2105, 3852.5);
  }
  void densities(const std::vector<std::pair<std::string, double>>& rows) {
    auto db = platform::open_database("C:\\proj\\OXV.mdb");
    for (const auto& [reef, density] : rows)
      db->execute("INSERT INTO Sg_qy VALUES (?, ?)", {platform::Value(reef), platform::Value(density)});
  }
};

// The grade-control chain with the design choice "Use Block Model Method": the regularisation carries
// ZONE only and CW, VT and DIP become 1; the band is the suite's design 3800 .. 3970.
TEST_F(SiteModel, TheGradeControlChainWithTheBlockModelMethod) {
  g_batch_flag = kTrue;
  g_op_code = 5;
  m_op5b_p082();
  const Lines commands = recorder.commands();
  const Lines head(commands.begin(), commands.begin() + 10);
  EXPECT_EQ(
      head,
      (Lines{"unload-all-data",
             "protom  &OUT=sprogeo @ROTMOD=0 'N' 'Y' '1000' '2000' '3800' '5' '5' '10' '40' '40' '20'",
             "selexy  &IN=lucmod10 &PERIM=project_per &OUT=_tresmod *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
             "copy  &IN=_tresmod &OUT=_tresmod1 {ZC>3800}", "copy  &IN=_tresmod1 &OUT=_tresmod2 {ZC<3970}",
             "selcop  &IN=_tresmod2 &OUT=_tmp4 *F1=XC *F2=YC *F3=ZC *F4=XINC *F5=YINC *F6=ZINC *F7=XMORIG "
             "*F8=YMORIG *F9=ZMORIG *F10=IJK *F11=CLAY *F12=SILICA *F13=MINCOD *F14=NX *F15=NY *F16=NZ "
             "*F17=RESCAT @KEEPALL=0",
             "sortx  &IN=_tmp4 &OUT=_tmp5 *KEY1=IJK @BINS=5 @ORDER=1",
             "slimod  &PROTO=sprogeo &IN=_tmp5 &OUT=_tresmod5",
             "sortx  &IN=_tresmod5 &OUT=_tresmod6 *KEY1=IJK @BINS=5 @ORDER=1",
             "selexy  &IN=A1stm &PERIM=project_per &OUT=_tmpm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0"}));
  // Cells of 5 x 5 x 10: volume 250.
  const Lines reef(commands.begin() + 10, commands.begin() + 19);
  EXPECT_EQ(reef,
            (Lines{"copy  &IN=_tmpm &OUT=_tmpm1 {ZC>3800}", "copy  &IN=_tmpm1 &OUT=_tmpm2 {ZC<3970}",
                   "regmod  &IN1=sprogeo &IN2=_tmpm2 &OUT=_tmpm3 *F1=ZONE @PRINT=0",
                   "extra  &IN=_tmpm3 &OUT=_tmpm4 @ECHO=0 'MZONE;A8=\"A1\"' 'PROPG=FILLVOL/ 250' '' 'GO'",
                   "stats  &IN=_tmpm4 *F1=PROPG @PLOT=0 @PERC=0 @ECHO=0 ''",
                   "extra  &IN=_tmpm4 &OUT=_tmpm5 @ECHO=0 'CW=1' 'VT=1' 'DIP=1' '' 'GO'",
                   "addmod  &IN1=_tmpm5 &IN2=_tresmod6 &OUT=_tmpm6 @TOLERNCE=0.0001",
                   "copy  &IN=_tmpm6 &OUT=_tmpm7 {CW>0}",
                   "extra  &IN=_tmpm7 &OUT=A1_pgeom @ECHO=0 'DENSITY=2.65' 'SG=2.65' '' 'GO'"}));
  EXPECT_EQ(commands.back(), "delete  &IN=_tresmod6 @CONFIRM=0");
  EXPECT_EQ(forms::instance<frm_message>().Label1.caption(), "Geological Proportional Model Complete");
  EXPECT_EQ(g_step_done, kTrue) << "the chains read the outcome here";
}

// The short-term chain: st_ names, the short-term band, only ZONE carried; the forms the chain reads
// again stay loaded.
TEST_F(SiteModel, TheShortTermChainKeepsItsForms) {
  g_op_code = 62;
  prop().load();
  driver.expect_message("complete");
  m_op5b_p082();
  const Lines commands = recorder.commands();
  EXPECT_EQ(commands.at(1),
            "protom  &OUT=st_sprogeo @ROTMOD=0 'N' 'Y' '1000' '2000' '3800' '5' '5' '10' '40' '40' '20'");
  EXPECT_NE(std::find(commands.begin(), commands.end(),
                      "regmod  &IN1=st_sprogeo &IN2=_tmpm2 &OUT=_tmpm3 *F1=ZONE @PRINT=0"),
            commands.end());
  EXPECT_NE(std::find(commands.begin(), commands.end(),
                      "extra  &IN=_tmpm7 &OUT=st_A1_pgeom @ECHO=0 'DENSITY=2.65' 'SG=2.65' '' 'GO'"),
            commands.end());
  EXPECT_TRUE(prop().loaded());
  EXPECT_TRUE(forms::instance<frm_reefs>().loaded());
}

// The row of a reef is found by its key as the grid that edits Sg_qy compares it: case and blanks
// around it do not count ("b1" is B1's row), as the grid keeps one row per key.
TEST_F(SiteModel, TheDensityIsTheLastMatchOfTheGridsKey) {
  densities({{"B", 2.7}, {"B", 2.8}, {"b1", 3.0}});
  EXPECT_EQ(site_density("A1"), 2.65);
  EXPECT_EQ(site_density("B"), 2.8) << "the later row";
  EXPECT_EQ(site_density("B1"), 3.0) << "a row typed \"b1\"";
  EXPECT_EQ(site_density("C"), std::nullopt);
}

TEST_F(SiteModel, AReefWithoutADensityIsLeftOutAndNamed) {
  g_batch_flag = kTrue;
  tick(2);  // B, not in the table
  driver.expect_message(
      "Reef B has no density in the table Sg_qy of the project database: its geological model was "
      "not made.");
  m_op5b_p082();
  const Lines commands = recorder.commands();
  EXPECT_NE(std::find(commands.begin(), commands.end(),
                      "extra  &IN=_tmpm7 &OUT=A1_pgeom @ECHO=0 'DENSITY=2.65' 'SG=2.65' '' 'GO'"),
            commands.end());
  EXPECT_EQ(
      std::count_if(commands.begin(), commands.end(), [](const auto& c) { return c.find("Bstm") != c.npos; }),
      0);
  EXPECT_EQ(g_step_done, kFalse) << "a reef without its model: the step did not finish";
}

// Both chains that run this step go on with their next box: without lucmod10 the step ends after the
// message, failed, with the progress window open and the main window not shown in the middle of the run.
TEST_F(SiteModel, WithoutTheResourceModelTheChainStepEndsWithoutTheMainWindow) {
  struct Chain {
    const char* name;
    std::int16_t batch_flag, op_code;
  };
  base::kill("C:\\proj\\lucmod10.dm");
  for (const Chain& chain : {Chain{"grade control", kTrue, 5}, Chain{"short term", 0, 62}}) {
    SCOPED_TRACE(chain.name);
    recorder.clear();
    forms::instance<frm_message>().unload();
    testing_support::main_window().hide();
    g_batch_flag = chain.batch_flag;
    g_op_code = chain.op_code;
    driver.expect_message(
        "The geological block model LUCMOD10.DM does not exists. Please make sure file is in current "
        "working folder");
    g_step_done = kTrue;  // an earlier step's
    m_op5b_p082();
    EXPECT_EQ(recorder.commands().size(), 2u) << "the prototype only";
    EXPECT_FALSE(testing_support::main_window().visible());
    EXPECT_TRUE(forms::instance<frm_message>().loaded());
    EXPECT_EQ(g_step_done, kFalse);
  }
}

}  // namespace
