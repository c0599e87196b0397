// The grade-control chain of site profile 2 on the demo project, carried out by the Datamine stand-in:
// "Update BHA File" from the demo's site exports, "Create Grade Envelope Flag for BHA" and "Add Reef
// Codes" on the reef solids the drill-hole import loaded, checked against figures worked out from the
// demo's CSV files.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "blockmodels/frm_prop.h"
#include "gradecontrol/frm_flag.h"
#include "gradecontrol/frm_gc.h"
#include "import/borehole_db_import.h"
#include "import/frm_import2.h"
#include "import/site_import.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/recorder.h"
#include "reporting/model_exports.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// One record of bha, by hole and FROM.
struct Piece {
  double to = 0;
  std::string reef;
  double hflag = 0;
  double gflag = 0;
  double x = 0;
  double z = 0;
};

std::map<double, Piece> pieces_of(const Table& bha, const std::string& hole) {
  std::map<double, Piece> pieces;
  for (std::size_t r = 0; r < bha.rows(); ++r) {
    if (bha.text(field(bha, "BHID"), r) != hole) continue;
    pieces[bha.number(field(bha, "FROM"), r)] = {
        bha.number(field(bha, "TO"), r),    std::string(bha.text(field(bha, "REEF"), r)),
        bha.number(field(bha, "HFLAG"), r), bha.number(field(bha, "GFLAG"), r),
        bha.number(field(bha, "X"), r),     bha.number(field(bha, "Z"), r)};
  }
  return pieces;
}

class GradeControlDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    // The import steps the grade-control windows call by name.
    shell::register_step_form<frm_import2>();
    shell::register_step_routine("m_import_kelbrun_p022", m_import_kelbrun_p022);
    shell::register_step_routine("m_import_strativo_bh_p023", m_import_strativo_bh_p023);
    testing_support::import_demo_project(driver);
    drives.write("C:\\proj\\OXV.mdb", "");  // the grade-control windows load FRM_PROP, which reads it
    // The grade-control site keeps its reef solids valued by the reef's line in reef_4.txt (A1 1,
    // B 2, C 3); the demo's solids carry the values of the drill-hole site's table (3, 41, 5).
    platform::dm::run_standin_command(
        "extra  &IN=reef_tr &OUT=_gc_tr @ECHO=0 'IF (WFVALUE==3)' 'WFVALUE=1' 'END' 'IF (WFVALUE==41)' "
        "'WFVALUE=2' 'END' 'IF (WFVALUE==5)' 'WFVALUE=3' 'END' '' 'GO'");
    platform::dm::run_standin_command("copy  &IN=_gc_tr &OUT=reef_tr");
    g_site_profile = 2;
    g_domain_type = 1;
    g_user_name = "DEMO";
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
};

TEST_F(GradeControlDemo, UpdateBhaEnvelopeFlagsAndReefCodes) {
  auto& reefs = forms::instance<frm_reefs>();
  reefs.show();
  for (int box : {1, 2, 3}) reefs.rcb[box].set_value(forms::vbChecked);
  auto& form = forms::instance<frm_flag>();
  form.show();
  // Envelope: cut-off 0.1 over at most 6 m of low samples; pods: cut-off 0.85 over at most 0.5 m.
  // The level band takes in every sample of the demo (collars below 1215, holes above 1000).
  form.Text1.set_text("0.1");
  form.Text2.set_text("6");
  form.Text3.set_text("0.85");
  form.Text4.set_text("0.5");
  form.Text7.set_text("1300");
  form.Text5.set_text("900");
  for (auto* box : {&form.Check7, &form.Check13}) box->set_value(forms::vbChecked);
  form.Option5.set_value(true);
  driver.expect_message(
      "Complete\rDone: Update BHA File, Create Grade Envelope Flag for BHA, Add Reef Codes");
  driver.click(form.Command1);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  const Table bha = demo_table("bha");
  const auto dd001 = pieces_of(bha, "DD001");
  // DD001 (collar 1000, 2000, 1200; bearing 90, dip 60) meets reef A1, whose top is at
  // Z = 1150 - 0.08 (X - 1000) + 0.03 (Y - 2000) and which is 1.6 m thick: at depth d the hole is at
  // X = 1000 + d/2, Z = 1200 - 0.8660254 d, and the top at 1150 - 0.04 d, so the hole is in the
  // reef from d = 50 / 0.8260254 = 60.53 to 51.6 / 0.8260254 = 62.47 (the stratigraphy's A1 zone).
  // Its assays 60-61 (0.19), 61-62 (0.89) and 62-63 (0.82) are cut at the zone's ends.
  // Pods (0.85, 0.5 m): 57-60 are high (2.43, 1.59, 2.79); 60-60.53 is low and 0.53 m > 0.5 m ends
  // the pod at 60; 61-62 (0.89) opens one; 62-62.47 and 62.47-63 (0.82) are low, together 1 m, so it
  // ends at 62. Envelope (0.1, 6 m): every DD001 assay from 57 to 139 but 107-108 (0.07, 1 m) is
  // high: one envelope over the whole hole.
  // Reef codes: the pieces whose middle lies in A1's solid are coded A1 where HFLAG is 1, else W.
  struct Expected {
    double from, to;
    const char* reef;
    double hflag;
  };
  const Expected around_a1[] = {{59, 60, "", 1},   {60, 60.53, "", 0},  {60.53, 61, "W", 0},
                                {61, 62, "A1", 1}, {62, 62.47, "W", 0}, {62.47, 63, "", 0}};
  for (const Expected& e : around_a1) {
    SCOPED_TRACE(e.from);
    ASSERT_TRUE(dd001.count(e.from));
    const Piece& piece = dd001.at(e.from);
    EXPECT_NEAR(piece.to, e.to, 1e-9);
    EXPECT_EQ(piece.reef, e.reef);
    EXPECT_EQ(piece.hflag, e.hflag);
    EXPECT_EQ(piece.gflag, 1);
  }
  // The pieces sit on the surveyed hole: 61-62 at depth 61.5, X = 1000 + 61.5 / 2 = 1030.75,
  // Z = 1200 - 61.5 sin 60 = 1146.7394.
  EXPECT_NEAR(dd001.at(61).x, 1030.75, 1e-6);
  EXPECT_NEAR(dd001.at(61).z, 1200 - 61.5 * std::sin(60 * kDegree), 1e-6);
  // B (top 1120 - 0.04 d, 1.2 m thick) from d = 80 / 0.8260254 = 96.85 to 81.2 / 0.8260254 = 98.30;
  // 93-100 are all above 0.85 (1.03, 2.02, 64.34, 1.45, 2.65, 2.57, 1.13): every piece is B.
  for (double from : {96.85, 97.0, 98.0}) EXPECT_EQ(dd001.at(from).reef, "B") << from;
  EXPECT_EQ(dd001.at(96).reef, "");
  EXPECT_EQ(dd001.at(98.3).reef, "");

  // Every hole of the site exports (the 20 DD holes) has coded pieces, and over all of them ore
  // pieces carry HFLAG 1 and waste pieces HFLAG 0. (The other holes drift from their first survey
  // station, so where they cross a solid is not worked out here; DD001 stands for them.)
  std::set<std::string> holes, coded_holes;
  for (std::size_t r = 0; r < bha.rows(); ++r) {
    const std::string hole(bha.text(field(bha, "BHID"), r));
    holes.insert(hole);
    const std::string reef(bha.text(field(bha, "REEF"), r));
    if (reef.empty()) continue;
    coded_holes.insert(hole);
    EXPECT_EQ(bha.number(field(bha, "HFLAG"), r), reef == "W" ? 0 : 1) << hole << " " << reef;
  }
  EXPECT_EQ(holes.size(), 20u);
  EXPECT_EQ(coded_holes, holes);
}

// "Update BHA File" with a level band that keeps no sample of the demo (whose samples lie between
// about 1000 m and the collars below 1215 m): the step fails, says which level left nothing, and BHA
// keeps the samples the user had (the drill-hole import's 2022).
TEST_F(GradeControlDemo, UpdateWithABandThatKeepsNothingLeavesBhaAsItWas) {
  struct Band {
    const char *top, *base, *which;
  };
  // The form's design levels lie below every sample; the second band lies above every sample.
  const Band bands[] = {
      {"966", "939", "no sample lies below the top level 966 m"},
      {"1300", "1250", "no sample below the top level 1300 m lies above the base level 1250 m"}};
  const std::size_t before = demo_table("bha").rows();
  ASSERT_EQ(before, 2022u);
  for (const Band& band : bands) {
    SCOPED_TRACE(band.top);
    auto& form = forms::instance<frm_flag>();
    form.show();
    form.Text7.set_text(band.top);
    form.Text5.set_text(band.base);
    form.Check7.set_value(forms::vbChecked);
    const std::string told = std::string("The level band of Grade Control Options (base ") + band.base +
                             " m, top " + band.top + " m) keeps no sample of BHA: " + band.which +
                             ". BHA was left as it was.";
    // The step's own words are the reason the chain's summary gives; no box stops the chain for them.
    driver.expect_message("Not finished\rFailed: Update BHA File (" + told + ")");
    driver.click(form.Command1);
    ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
    EXPECT_EQ(demo_table("bha").rows(), before);
    EXPECT_EQ(form.Check7.value(), forms::vbChecked);
    EXPECT_NE(drives.read("C:\\proj\\log_import.txt").find(told), std::string::npos);
    EXPECT_FALSE(base::file_exists("C:\\proj\\_tbha_previous.dm"));
  }
}

// "Grade Control Output to Minesight" run from the menu reads the grade-control options without the
// user having opened them: their load shows the origins form in the background window, and all three
// close again.
TEST_F(GradeControlDemo, MinesightExportFromTheMenuLeavesNoGradeControlWindowOpen) {
  testing_support::register_shell_windows();
  unload_background_window();  // as the main window leaves it; an earlier test may have loaded it
  shell::register_step_form<frm_flag>();
  driver.expect_message(
      "Grade Control Output to Minesight did not finish:\ngc_combined_dil.dm is missing. Grade Control "
      "Options, step Combine "
      "Reef Models makes it.\ngc_model.csv was not written");
  m_output_gc_model_p085();
  for (const char* name : {"frm_flag", "FRM_PROP", "MDIForm1"}) {
    ASSERT_NE(forms::find_form(name), nullptr) << name;
    EXPECT_FALSE(forms::find_form(name)->loaded()) << name;
  }
}

// The general grade-control window (site profile 5) on the demo: bha from the borehole-database
// program's export bha.csv, then the demo's composites regularised and set to one level.
TEST_F(GradeControlDemo, CreateBhaRegulariseAndSetZ) {
  g_site_profile = 5;
  auto& form = forms::instance<frm_gc>();
  // The program is not installed here: that is told, as no failure, and its last export is imported.
  driver.expect_message(
      "Strativo is not on this computer, so it was not started: bha is built from the bha.csv already in "
      "the project directory.");
  // The demo already holds a desurveyed bha.dm: the step asks before it replaces it.
  driver.expect_message(
      "The project already holds bha.dm. Replace it with the samples of bha.csv? They are not desurveyed: "
      "every sample takes its hole's collar X, Y and Z.",
      dialogs::vbYes);
  driver.expect_message("BHA.dm Created");
  form.Command14.click();
  // bha.csv: four 1 m samples (60-64 m, reef A1) of each of the first five DD holes, at the collar.
  const Table bha = demo_table("bha");
  ASSERT_EQ(bha.rows(), 20u);
  EXPECT_EQ(bha.text(field(bha, "BHID"), 0), "DD001");
  EXPECT_EQ(bha.number(field(bha, "X"), 0), 1000);
  EXPECT_EQ(bha.number(field(bha, "FROM"), 0), 60);
  EXPECT_EQ(bha.number(field(bha, "LENGTH"), 0), 1);
  EXPECT_EQ(bha.number(field(bha, "AU"), 0), 2.26);
  EXPECT_EQ(bha.text(field(bha, "REEF"), 0), "A1");

  // The demo's composites, one per hole and reef, on the grade-control cells of 20 x 20 x 2 m from
  // 960, 1960, 1100.
  platform::dm::run_standin_command("inpddf  &OUT=compall1 @PRINT=0 'compall1.asc'");
  const std::size_t composites = demo_table("compall1").rows();
  auto& prototypes = forms::instance<FRM_PROP>();
  const char* grid[] = {"960", "1960", "1100", "20", "20", "2"};
  for (int box = 61; box <= 66; ++box) prototypes.Text1[box].set_text(grid[box - 61]);
  driver.expect_message("Complete");
  form.Command2.click();
  // DD001's A1 composite (1030.75, 2000, 1146.74; AU 0.703) lies in the cell of column
  // (1030.75 - 960) / 20 = 3.5 -> 3, row (2000 - 1960) / 20 = 2, level (1146.74 - 1100) / 2 = 23.4
  // -> 23: centre 960 + 3.5 x 20 = 1030, 1960 + 2.5 x 20 = 2010, 1100 + 23.5 x 2 = 1147, alone there
  // (the next composite of that hole is 30 m deeper, the next hole 110 m away).
  Table regular = demo_table("compall1");
  EXPECT_EQ(regular.rows(), composites);
  std::size_t a1 = regular.rows();
  for (std::size_t r = 0; r < regular.rows(); ++r)
    if (regular.text(field(regular, "BHID"), r) == "DD001" && regular.text(field(regular, "REEF"), r) == "A1")
      a1 = r;
  ASSERT_LT(a1, regular.rows());
  EXPECT_NEAR(regular.number(field(regular, "X"), a1), 1030, 1e-9);
  EXPECT_NEAR(regular.number(field(regular, "Y"), a1), 2010, 1e-9);
  EXPECT_NEAR(regular.number(field(regular, "Z"), a1), 1147, 1e-9);
  EXPECT_NEAR(regular.number(field(regular, "AU"), a1), 0.703, 1e-9);
  EXPECT_EQ(demo_table("compall1_bak").rows(), composites);

  // Every composite to the level 1100; the regularised ones kept in compall1_bak.
  form.Text1.set_text("1100");
  driver.expect_message("Complete");
  form.Command4.click();
  const Table flat = demo_table("compall1");
  ASSERT_EQ(flat.rows(), composites);
  for (std::size_t r = 0; r < flat.rows(); ++r) EXPECT_EQ(flat.number(field(flat, "Z"), r), 1100);
  const Table kept = demo_table("compall1_bak");
  EXPECT_NEAR(kept.number(field(kept, "Z"), a1), 1147, 1e-9);
}

}  // namespace
