// The grade-control chain's "Combine Reef Models" and "Combine GC and Res models" on the demo project
// (its zone list and the surroundings of bench 3960), carried out by the stand-in engine: the final
// models of zones A1 and B folded into gc_combined_p and gc_combined_s, then completed with the
// resource model inside the project perimeter and the zones' perimeters into gc_combined. Every
// figure is worked by hand below.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/drives.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/grade_proportional_models.h"
#include "blockmodels/site_geological_model.h"
#include "combination/site_gc_models.h"
#include "placed_models.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "shared/frm_reefs.h"
#include "sitesuite/menu_import/site_chains.h"
#include "sitesuite/menu_import/site_database.h"
#include "suite_fixture.h"

namespace {

using Lines = std::vector<std::string>;

using site_testing::expect_cell;
using site_testing::read_model;

void run(const std::string& command) {
  site_testing::run_in_package(command);
}

class GradeControlChainOnTheDemo : public site_testing::SuiteTest {
 protected:
  GradeControlChainOnTheDemo() {
    platform::use_standin();
    create_site_database("C:\\proj\\gcs_database.mdb");
    const auto demo = std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
    for (const char* file : {"reef_4.txt", "site_project_per.asc"})
      std::filesystem::copy_file(demo / file, base::resolve(std::string("C:\\proj\\") + file));
    base::ch_dir("C:\\proj");
    // The demo's project perimeter of the bench design (X 950-1100, Y 1950-2100) bounds the merge.
    run("inpddf  &OUT=gc_project_per @PRINT=0 'site_project_per.asc'");
    // The zones' perimeters at the bench base 3960: A1 is the demo's mineralised zone (X 995-1025,
    // Y 1995-2025), B lies east of it (X 1025-1045).
    site_testing::write_zone_perimeters(drives);
    // The grade prototype: 5 x 5 x 10 m cells from X 990, Y 1990, Z 3960 (the bench), 14 x 8 x 1.
    run("protom  &OUT=gc_sprogr @ROTMOD=0 'N' 'N' '990' '1990' '3960' '5' '5' '10' '14' '8' '1'");
    // The resource model on 10 m cells from X 950, Y 1950, Z 3940.
    run("protom  &OUT=_resproto @ROTMOD=0 'N' 'N' '950' '1950' '3940' '10' '10' '10' '20' '20' '4'");
    // R1 lies in A1, R2 in B, R3 inside the project perimeter but in neither zone.
    write_model("lucmod10", "_resproto", "AUTOT, CUTOT, STOT",
                {"1000, 2000, 3965, 1, .4, 2", "1030, 2000, 3965, 3, .6, 1", "1050, 2020, 3965, 7, 7, 7"});
    // The zones' final models: the proportional ones share cell (997.5, 1997.5); B has a cell of its
    // own with no copper grade.
    const std::string grades = "PROPG, AUTOT, CUTOT, STOT, FETOT";
    write_model("A1_finmod_p", "gc_sprogr", grades, {"997.5, 1997.5, 3965, .6, 2, .5, 1, 4"});
    write_model("B_finmod_p", "gc_sprogr", grades,
                {"997.5, 1997.5, 3965, .2, 4, 1, 3, 2", "1032.5, 1997.5, 3965, .9, 5, , 1, 1"});
    // The sub-celled ones: A1 without a copper grade in one cell, B without a sulphur grade in one
    // and with a cell outside every resource cell (a line cannot end with an absent value: STOT
    // comes before CUTOT in B's).
    write_model("A1_finmod_s", "gc_sprogr", "AUTOT, CUTOT, STOT",
                {"997.5, 1997.5, 3965, 2.2, , 1.1", "1002.5, 2002.5, 3965, 1.8, .3, .9"});
    write_model("B_finmod_s", "gc_sprogr", "AUTOT, STOT, CUTOT",
                {"1032.5, 1997.5, 3965, 4.5, , .7", "1057.5, 2027.5, 3965, 6, .5, .8"});

    for (const auto& [name, routine] : std::vector<std::pair<const char*, void (*)()>>{
             {"m_combine_gc_reefs_p018", m_combine_gc_reefs_p018}, {"m_qy_gc_res_p037", m_qy_gc_res_p037}})
      shell::register_step_routine(name, routine);
    suite().show();
    suite().Text7.set_text("3980");  // the band 3980 / 3950, narrowed by 10 m: 3960 < ZC < 3970
    suite().Text5.set_text("3950");
    suite().Check11.set_value_silently(forms::vbChecked);  // "Combine Reef Models"
    suite().Check15.set_value_silently(forms::vbChecked);  // "Combine GC and Res models"
    auto& zones = forms::instance<frm_reefs>();
    zones.rcb[1].set_value_silently(forms::vbChecked);  // A1
    zones.rcb[2].set_value_silently(forms::vbChecked);  // B
  }

  void write_model(const std::string& name, const std::string& proto, const std::string& fields,
                   const Lines& cells) {
    site_testing::write_model(drives, name, proto, fields, cells);
  }

  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
};

// What the steps say on the way is told at the end, with the chain's outcome: no box stops the chain.
constexpr const char* kCompleteWithTheCombinedModel =
    "Complete\nWhat the steps said:\n16) Combine GC and Res models: Combined Grade and Resource model is "
    "gc_combined.dm";

TEST_F(GradeControlChainOnTheDemo, ZonesAreFoldedAndCompletedWithTheResourceModel) {
  driver.expect_message(kCompleteWithTheCombinedModel);
  run_grade_control_chain();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  for (forms::CheckBox* box : {&suite().Check11, &suite().Check15}) {
    EXPECT_EQ(box->value(), forms::vbUnchecked) << box->caption();
    EXPECT_EQ(box->back_color(), vantor::kStepDone) << box->caption();
  }

  // gc_combined_p, the proportions and grades of the zones weighted by PROPG:
  //   (997.5, 1997.5): PROPG .6 + .2 = .8, FLAG 0; AUTOT (2 x .6 + 4 x .2) / .8 = 2 / .8 = 2.5;
  //     CUTOT (.5 x .6 + 1 x .2) / .8 = .5 / .8 = .625; STOT (1 x .6 + 3 x .2) / .8 = 1.5;
  //     FETOT (4 x .6 + 2 x .2) / .8 = 2.8 / .8 = 3.5.
  //   (1032.5, 1997.5), B's only: PROPG .9, AUTOT 5 x .9 / .9 = 5, STOT and FETOT 1 x .9 / .9 = 1,
  //     the absent CUTOT counted as 0.
  const auto proportional = read_model("gc_combined_p");
  EXPECT_EQ(proportional.rows(), 2u);
  expect_cell(proportional, "997.5 1997.5",
              {{"PROPG", .8}, {"FLAG", 0}, {"AUTOT", 2.5}, {"CUTOT", .625}, {"STOT", 1.5}, {"FETOT", 3.5}});
  expect_cell(proportional, "1032.5 1997.5",
              {{"PROPG", .9}, {"FLAG", 0}, {"AUTOT", 5}, {"CUTOT", 0}, {"STOT", 1}, {"FETOT", 1}});

  // gc_combined: the resource cells R1 and R2 cut into the 5 m cells of the grade prototype (four
  // each: X 997.5, 1002.5 and 1027.5, 1032.5 by Y 1997.5, 2002.5), coded by the zone holding them;
  // R3 (X 1045-1055, Y 2015-2025) lies in no zone and is left out. The sub-celled grade-control
  // cells are laid over them: their grades stand, and what they leave absent comes from the
  // resource (A1's CUTOT at 997.5/1997.5 from R1, .4; B's STOT at 1032.5/1997.5 from R2, 1). B's
  // cell at 1057.5/2027.5 is the grade-control model's alone and keeps its grades with no zone code.
  const auto combined = read_model("gc_combined");
  struct Merged {
    const char* cell;
    double autot, cutot, stot;
    const char* zone;
  };
  const Merged merged[] = {{"997.5 1997.5", 2.2, .4, 1.1, "A1"}, {"1002.5 1997.5", 1, .4, 2, "A1"},
                           {"997.5 2002.5", 1, .4, 2, "A1"},     {"1002.5 2002.5", 1.8, .3, .9, "A1"},
                           {"1027.5 1997.5", 3, .6, 1, "B"},     {"1032.5 1997.5", 4.5, .7, 1, "B"},
                           {"1027.5 2002.5", 3, .6, 1, "B"},     {"1032.5 2002.5", 3, .6, 1, "B"},
                           {"1057.5 2027.5", 6, .8, .5, ""}};
  ASSERT_EQ(combined.rows(), std::size(merged));
  const auto reef = static_cast<std::size_t>(combined.find("REEF"));
  for (const Merged& e : merged) {
    expect_cell(combined, e.cell, {{"AUTOT", e.autot}, {"CUTOT", e.cutot}, {"STOT", e.stot}});
    if (const auto row = site_testing::find_cell(combined, e.cell); row < combined.rows()) {
      EXPECT_EQ(combined.text(reef, row), e.zone) << e.cell;
    }
  }
}

// Boxes 10 and 11 ("Create Geological Model", "Create Proportional Grade Model") before the
// combinations, every step carried out by its own procedure: the chain ends with "Complete" and every
// box it ran cleared and green.
//
// The start block and the grade block alike: 5 x 5 x 10 m cells from X 990, Y 1990, Z 3960, 14 x 8 x 1
// (cell volume 250). The zones' start models lie on 5 x 5 x 2 m cells of that bench: A1 fills two of
// them (Z 3960-3964) under the cell centred 997.5, 1997.5; B one (Z 3960-3962) under 1032.5, 1997.5.
// By hand, FILLVOL / 250 in the bench cell: A1 2 x 50 / 250 = .4, B 50 / 250 = .2, both in the
// geological model (PROPG, with the zone's density) and in the grade model (PROPGR).
TEST_F(GradeControlChainOnTheDemo, TheZonesModelsRunWithTheRealProceduresAndEveryBoxEndsGreen) {
  for (const auto& [name, routine] : std::vector<std::pair<const char*, void (*)()>>{
           {"m_op5b_p082", m_op5b_p082}, {"m_op2_p012", m_op2_p012}})
    shell::register_step_routine(name, routine);
  run("inpddf  &OUT=project_per @PRINT=0 'site_project_per.asc'");
  auto project = platform::open_database("C:\\proj\\OXV.mdb");
  project->execute("INSERT INTO Sg_qy VALUES (?, ?)", {platform::Value("A1"), platform::Value(2.65)});
  project->execute("INSERT INTO Sg_qy VALUES (?, ?)", {platform::Value("B"), platform::Value(2.7)});
  const char* block[] = {"990", "1990", "3960", "5", "5", "10", "14", "8", "1"};
  for (int k = 0; k < 9; ++k) {
    forms::instance<FRM_PROP>().Text1[1 + k].set_text(block[k]);
    forms::instance<FRM_PROP>().Text1[41 + k].set_text(block[k]);
  }
  run("protom  &OUT=_reefproto @ROTMOD=0 'N' 'N' '990' '1990' '3960' '5' '5' '2' '14' '8' '5'");
  write_model("A1stm", "_reefproto", "ZONE", {"997.5, 1997.5, 3961, 1", "997.5, 1997.5, 3963, 1"});
  write_model("Bstm", "_reefproto", "ZONE", {"1032.5, 1997.5, 3961, 1"});
  // The resource model with the fields the geological model carries over (CLAY, SILICA, MINCOD, RESCAT).
  write_model("lucmod10", "_resproto", "AUTOT, CUTOT, STOT, CLAY, SILICA, MINCOD, NX, NY, NZ, RESCAT",
              {"1000, 2000, 3965, 1, .4, 2, 5, 51, 100, 1, 1, 1, 1",
               "1030, 2000, 3965, 3, .6, 1, 7, 52, 101, 1, 1, 1, 2",
               "1050, 2020, 3965, 7, 7, 7, 9, 53, 102, 1, 1, 1, 3"});
  suite().Check4.set_value_silently(forms::vbChecked);
  suite().Check5.set_value_silently(forms::vbChecked);

  driver.expect_message(kCompleteWithTheCombinedModel);
  run_grade_control_chain();
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  for (forms::CheckBox* box : {&suite().Check4, &suite().Check5, &suite().Check11, &suite().Check15}) {
    EXPECT_EQ(box->value(), forms::vbUnchecked) << box->caption();
    EXPECT_EQ(box->back_color(), vantor::kStepDone) << box->caption();
  }
  expect_cell(read_model("A1_pgeom"), "997.5 1997.5", {{"PROPG", .4}, {"DENSITY", 2.65}});
  expect_cell(read_model("B_pgeom"), "1032.5 1997.5", {{"PROPG", .2}, {"DENSITY", 2.7}});
  expect_cell(read_model("A1_pgrm"), "997.5 1997.5", {{"PROPGR", .4}});
  expect_cell(read_model("B_pgrm"), "1032.5 1997.5", {{"PROPGR", .2}});
}

}  // namespace
