// The "Short Term Model Options" chain carried out by the stand-in engine with the real procedures of
// its steps 1 and 3 to 10 (composites zoned, geological model, grade proportional model, geological
// and grade models combined, reef models combined, the cumulative grade-control model added, the
// merge with the resource model, its NSR values), on zones A1 and B of the demo's reef list around bench
// 3960. The start models (step 2) and the kriged models (step 5) are given as those steps leave them. Every
// figure of the short-term models is worked by hand below.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "blockmodels/frm_prop.h"
#include "blockmodels/grade_proportional_models.h"
#include "blockmodels/site_geological_model.h"
#include "combination/m_op7_p015.h"
#include "combination/site_gc_models.h"
#include "gradecontrol/reef_codes.h"
#include "placed_models.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "sitesuite/menu_import/m_nsr_p075.h"
#include "sitesuite/menu_import/site_chains.h"
#include "sitesuite/menu_import/site_database.h"
#include "suite_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using site_testing::expect_cell;
using site_testing::read_model;
using site_testing::run_in_package;

// The block of every short-term prototype: 5 x 5 x 10 m cells from X 990, Y 1990, Z 3960 (the
// bench), 14 x 8 x 1; one cell holds 5 x 5 x 10 = 250 m3.
const char* const kBlock[] = {"990", "1990", "3960", "5", "5", "10", "14", "8", "1"};

class ShortTermChainInThePackage : public site_testing::SuiteTest {
 protected:
  ShortTermChainInThePackage() {
    platform::use_standin();
    create_site_database("C:\\proj\\gcs_database.mdb");
    const auto demo = std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
    for (const char* file : {"reef_4.txt", "site_project_per.asc", "cur_cutoff.txt"})
      std::filesystem::copy_file(demo / file, base::resolve(std::string("C:\\proj\\") + file));
    // The installation's NSR macro template, which step 10 rewrites and runs.
    std::filesystem::create_directories(base::resolve("C:\\Program Files\\OXV"));
    std::filesystem::copy_file(std::filesystem::path(OXV_SOURCE_DIR) / "data" / "install" / "nsr_macro.mac",
                               base::resolve("C:\\Program Files\\OXV\\nsr_macro.mac"));
    base::ch_dir("C:\\proj");
    register_steps();

    // The short-term copy of the project perimeter that the start-model step leaves (X 950-1100,
    // Y 1950-2100), and the zones' perimeters at the bench base: A1 X 995-1025, B X 1025-1045, both
    // Y 1995-2025.
    run_in_package("inpddf  &OUT=st_project_per @PRINT=0 'site_project_per.asc'");
    site_testing::write_zone_perimeters(drives);
    // The blast-hole composites of step 1, zoned by those perimeters (10 m above their level):
    // G1 in A1, G2 in B, G3 (X 1050, Y 2020) in neither.
    g_domain_type = 3;
    drives.write("C:\\proj\\compbl1.asc",
                 "BHID;A8, FROM, TO, X, Y, Z, REEF;A8, AUTOT\r\n"
                 "G1, 0, 1, 1000, 2000, 3965.5, ZZ, 2.1\r\nG1, 1, 2, 1000, 2000, 3964.5, ZZ, 2.3\r\n"
                 "G2, 0, 1, 1030, 2000, 3965.5, ZZ, 4.2\r\nG3, 0, 1, 1050, 2020, 3965.5, ZZ, 7\r\n");
    run_in_package("inpddf  &OUT=compbl1 @PRINT=0 'compbl1.asc'");

    // The resource model on 10 m cells from X 950, Y 1950, Z 3940: R1 under A1 (supergene, LITH SS),
    // R2 under B (hypogene, HY), R3 in neither zone. The cyanide-soluble grades CUCN and AUCN, which
    // the NSR macro reads for oxide only, are there as in any resource model the macro runs on.
    run_in_package(
        "protom  &OUT=_resproto @ROTMOD=0 'N' 'N' '950' '1950' '3940' '10' '10' '10' '20' '20' '4'");
    write_model("lucmod10", "_resproto",
                "AUTOT, CUTOT, STOT, CLAY, SILICA, MINCOD, NX, NY, NZ, RESCAT, CUCN, AUCN, LITH;A8",
                {"1000, 2000, 3965, 1, .4, 2, 5, 51, 100, 1, 1, 1, 1, .1, .2, SS",
                 "1030, 2000, 3965, 3, .6, 1, 7, 52, 101, 1, 1, 1, 2, .1, .2, HY",
                 "1050, 2020, 3965, 7, 7, 7, 9, 53, 102, 1, 1, 1, 3, .1, .2, SS"});
    auto project = platform::open_database("C:\\proj\\OXV.mdb");
    project->execute("INSERT INTO Sg_qy VALUES (?, ?)", {platform::Value("A1"), platform::Value(2.65)});
    project->execute("INSERT INTO Sg_qy VALUES (?, ?)", {platform::Value("B"), platform::Value(2.7)});

    // The short-term start models (step 2's st_<reef>stm) on 5 x 5 x 2 m cells of the bench: A1 two
    // cells under the bench cell centred 997.5, 1997.5 and one under 1002.5, 1997.5; B three under
    // 1032.5, 1997.5.
    run_in_package("protom  &OUT=_reefproto @ROTMOD=0 'N' 'N' '990' '1990' '3960' '5' '5' '2' '14' '8' '5'");
    write_model("st_A1stm", "_reefproto", "ZONE",
                {"997.5, 1997.5, 3961, 1", "997.5, 1997.5, 3963, 1", "1002.5, 1997.5, 3961, 1"});
    write_model("st_Bstm", "_reefproto", "ZONE",
                {"1032.5, 1997.5, 3961, 1", "1032.5, 1997.5, 3963, 1", "1032.5, 1997.5, 3965, 1"});

    // The kriged models (step 5's st_<reef>_krig_bl1) on the grade block. A1 has an estimate in a
    // cell (997.5, 2002.5) outside its geological model; B has no copper estimate.
    run_in_package(std::string("protom  &OUT=_gradeproto @ROTMOD=0 'N' 'N'") + block_answers());
    write_model(
        "st_A1_krig_bl1", "_gradeproto", "PROPGR, NUMSAMP, AUTOTOK, AUTOTSK, CUTOTOK, STOTOK",
        {"997.5, 1997.5, 3965, .4, 6, 2.5, 2.4, .5, 1.5", "1002.5, 1997.5, 3965, .2, 4, 1.5, 1.6, .3, 1.2",
         "997.5, 2002.5, 3965, .1, 2, 9, 9, .9, 9"});
    write_model("st_B_krig_bl1", "_gradeproto", "PROPGR, NUMSAMP, AUTOTOK, AUTOTSK, STOTOK",
                {"1032.5, 1997.5, 3965, .6, 5, 4, 3.9, .6"});
    // The cumulative grade-control model ("Cumulative GC Model", its design name): a block already
    // controlled over A1's cell 1002.5, 1997.5 and one in A1's perimeter outside the zone models.
    write_model("gcbm_month09", "_gradeproto", "AUTOT, CUTOT, STOT",
                {"1002.5, 1997.5, 3965, 8, .8, .8", "1012.5, 1997.5, 3965, 6, .2, .3"});

    for (int k = 0; k < 9; ++k) {
      forms::instance<FRM_PROP>().Text1[1 + k].set_text(kBlock[k]);   // the Start block
      forms::instance<FRM_PROP>().Text1[41 + k].set_text(kBlock[k]);  // the grade block
    }
    suite().show();
    // The short-term band keeps the bench (3950 < ZC < 3980; the resource merge narrows it by 10 m to
    // 3960 < ZC < 3970). The grade-control levels are set so that either one in place of its
    // short-term partner drops the whole bench: top 3955 is below it, base 3975 above it.
    suite().Text13.set_text("3980");
    suite().Text12.set_text("3950");
    suite().Text7.set_text("3955");
    suite().Text5.set_text("3975");
    for (forms::CheckBox* box : steps()) box->set_value_silently(forms::vbChecked);
    auto& zones = forms::instance<frm_reefs>();
    zones.rcb[1].set_value_silently(forms::vbChecked);  // A1
    zones.rcb[2].set_value_silently(forms::vbChecked);  // B
  }

  static std::string block_answers() {
    std::string answers;
    for (const char* text : kBlock) answers += std::string(" '") + text + "'";
    return answers;
  }

  static void register_steps() {
    for (const auto& [name, routine] :
         std::vector<std::pair<const char*, void (*)()>>{{"m_qy_initial_flag_p038", m_qy_initial_flag_p038},
                                                         {"m_op5b_p082", m_op5b_p082},
                                                         {"m_op2_p012", m_op2_p012},
                                                         {"m_combine_gc_reefs_p018", m_combine_gc_reefs_p018},
                                                         {"m_qy_st_gc_p044", m_qy_st_gc_p044},
                                                         {"m_qy_gc_res_p037", m_qy_gc_res_p037},
                                                         {"m_nsr_p075", m_nsr_p075}})
      shell::register_step_routine(name, routine);
    register_combination_steps();  // m_op7_p015
  }

  // Steps 1, 3, 4, 6, 7, 8, 9 and 10 of the frame.
  std::vector<forms::CheckBox*> steps() {
    vantor& s = suite();
    return {&s.Check23, &s.Check33, &s.Check32, &s.Check28, &s.Check27, &s.Check24, &s.Check37, &s.Check39};
  }

  void write_model(const std::string& name, const std::string& proto, const std::string& fields,
                   const Lines& cells) {
    site_testing::write_model(drives, name, proto, fields, cells);
  }

  // The sum over a model's records of the product of the fields named: the volume for XINC, YINC,
  // ZINC; the tonnes with DENSITY as well.
  static double sum_of_products(const platform::dm::Table& model, const std::vector<const char*>& fields) {
    double sum = 0;
    for (std::size_t r = 0; r < model.rows(); ++r) {
      double product = 1;
      for (const char* field : fields)
        product *= model.number(static_cast<std::size_t>(model.find(field)), r);
      sum += product;
    }
    return sum;
  }

  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
};

// The windows the steps open close with the chain: step 3 alone, the geological model, shows its
// "Status" window ("Create Geological Proportional model") and leaves it for the chain's next step.
TEST_F(ShortTermChainInThePackage, TheStatusWindowOfAStepClosesWithTheChain) {
  for (forms::CheckBox* box : steps()) box->set_value_silently(forms::vbUnchecked);
  suite().Check33.set_value_silently(forms::vbChecked);
  driver.expect_message("Complete");
  driver.click(suite().Command3);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  const forms::Form* status = forms::find_form("frm_message");
  EXPECT_FALSE(status && status->loaded()) << "the step's window is left on the screen";
  EXPECT_TRUE(suite().visible());
}

TEST_F(ShortTermChainInThePackage, WritesTheShortTermModelsFromTheZonesTheControlledBlocksAndTheResource) {
  g_batch_flag = -1;  // as the grade-control chain leaves it
  // Its steps, run with the batch flag cleared, end as interactive runs do (the geological model with
  // "complete", the grade model with its two "Complete" boxes, the NSR with its own box); the chain
  // keeps what they say for its one closing box, their bare "Complete"s left out.
  driver.expect_message(
      "Complete\nWhat the steps said:\n10) Calculate NSR for combined model: Completed NSR Cal");
  driver.click(suite().Command3);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  // The chain's own bookkeeping: the boxes stay ticked for the next month's run and are painted done,
  // the batch flag is cleared, and the NSR step leaves code 2 and st_combined as the current file.
  for (forms::CheckBox* box : steps()) {
    EXPECT_EQ(box->value(), forms::vbChecked) << box->caption();
    EXPECT_EQ(box->back_color(), vantor::kStepDone) << box->caption();
  }
  EXPECT_EQ(g_batch_flag, 0);
  EXPECT_EQ(g_op_code, 2);
  EXPECT_EQ(g_current_file, "st_combined");

  // Step 1, st_compbl1: the composites inside a ticked zone's perimeter, coded with the zone, in
  // hole and depth order; G3 lies in no zone.
  const auto composites = read_model("st_compbl1");
  ASSERT_EQ(composites.rows(), 3u);
  const int hole = composites.find("BHID"), zone = composites.find("REEF"), gold = composites.find("AUTOT");
  struct Coded {
    const char* hole;
    const char* zone;
    double autot;
  };
  const Coded coded[] = {{"G1", "A1", 2.1}, {"G1", "A1", 2.3}, {"G2", "B", 4.2}};
  for (std::size_t r = 0; r < std::size(coded); ++r) {
    EXPECT_EQ(composites.text(static_cast<std::size_t>(hole), r), coded[r].hole) << r;
    EXPECT_EQ(composites.text(static_cast<std::size_t>(zone), r), coded[r].zone) << r;
    EXPECT_NEAR(composites.number(static_cast<std::size_t>(gold), r), coded[r].autot, 1e-9) << r;
  }

  // Step 3, st_<zone>_pgeom: FILLVOL / 250 in each bench cell the start model fills, within
  // 3950 < ZC < 3980; the resource cell above it supplies CLAY and RESCAT, Sg_qy the density.
  //   A1 at 997.5, 1997.5: two 5 x 5 x 2 cells, 2 x 50 / 250 = .4; at 1002.5, 1997.5: 50 / 250 = .2;
  //     both under R1 (X 995-1005): CLAY 5, RESCAT 1; density 2.65.
  //   B at 1032.5, 1997.5: three cells, 150 / 250 = .6, under R2 (X 1025-1035): CLAY 7, RESCAT 2;
  //     density 2.7.
  // Step 4, st_<zone>_pgrm: the same shares on the grade block, as PROPGR.
  const auto a1_geology = read_model("st_A1_pgeom");
  EXPECT_EQ(a1_geology.rows(), 2u);
  expect_cell(a1_geology, "997.5 1997.5", {{"PROPG", .4}, {"CLAY", 5}, {"RESCAT", 1}, {"DENSITY", 2.65}});
  expect_cell(a1_geology, "1002.5 1997.5", {{"PROPG", .2}, {"CLAY", 5}, {"RESCAT", 1}, {"DENSITY", 2.65}});
  expect_cell(read_model("st_B_pgeom"), "1032.5 1997.5",
              {{"PROPG", .6}, {"CLAY", 7}, {"RESCAT", 2}, {"DENSITY", 2.7}});
  expect_cell(read_model("st_A1_pgrm"), "997.5 1997.5", {{"PROPGR", .4}});
  expect_cell(read_model("st_A1_pgrm"), "1002.5 1997.5", {{"PROPGR", .2}});
  expect_cell(read_model("st_B_pgrm"), "1032.5 1997.5", {{"PROPGR", .6}});

  // Step 6: the kriged estimates (<grade>OK) become the site grades in the zone's geological cells;
  // A1's estimate at 997.5, 2002.5 has no geological cell and is left out. The sub-celled final
  // model keeps each cell's bottom (3960) and shrinks it to ZINC = 10 x PROPG:
  //   A1: ZINC 4, ZC 3962 and ZINC 2, ZC 3961; B: ZINC 6, ZC 3963.
  // Tonnes of A1 either way: 250 x .4 x 2.65 + 250 x .2 x 2.65 = 265 + 132.5 = 397.5.
  const auto a1_final = read_model("st_A1_finmod_p");
  EXPECT_EQ(a1_final.rows(), 2u);
  expect_cell(a1_final, "997.5 1997.5", {{"PROPG", .4}, {"AUTOT", 2.5}, {"CUTOT", .5}, {"STOT", 1.5}});
  expect_cell(a1_final, "1002.5 1997.5", {{"PROPG", .2}, {"AUTOT", 1.5}, {"CUTOT", .3}, {"STOT", 1.2}});
  for (const char* gone : {"AUTOTOK", "AUTOTSK", "NUMSAMP", "FILLVOL"})
    EXPECT_LT(a1_final.find(gone), 0) << gone;
  const auto a1_sub_celled = read_model("st_A1_finmod_s");
  expect_cell(a1_sub_celled, "997.5 1997.5 3962", {{"ZINC", 4}, {"AUTOT", 2.5}});
  expect_cell(a1_sub_celled, "1002.5 1997.5 3961", {{"ZINC", 2}, {"AUTOT", 1.5}});
  EXPECT_NEAR(sum_of_products(a1_sub_celled, {"XINC", "YINC", "ZINC", "DENSITY"}), 397.5, 1e-9);
  EXPECT_NEAR(sum_of_products(a1_final, {"XINC", "YINC", "ZINC", "PROPG", "DENSITY"}), 397.5, 1e-9);
  expect_cell(read_model("st_B_finmod_s"), "1032.5 1997.5 3963", {{"ZINC", 6}, {"AUTOT", 4}, {"STOT", .6}});

  // Step 7, st_combined_p: the zones share no cell, so each keeps its proportion and grades; an
  // absent grade (FETOT everywhere, B's CUTOT) counts as 0 in the weighting: B's AUTOT
  // 4 x .6 / .6 = 4, CUTOT 0 x .6 / .6 = 0.
  const auto proportional = read_model("st_combined_p");
  EXPECT_EQ(proportional.rows(), 3u);
  expect_cell(proportional, "997.5 1997.5", {{"PROPG", .4}, {"AUTOT", 2.5}, {"CUTOT", .5}, {"FETOT", 0}});
  expect_cell(proportional, "1002.5 1997.5", {{"PROPG", .2}, {"AUTOT", 1.5}, {"CUTOT", .3}, {"FETOT", 0}});
  expect_cell(proportional, "1032.5 1997.5", {{"PROPG", .6}, {"AUTOT", 4}, {"CUTOT", 0}, {"FLAG", 0}});

  // Steps 7 to 9, st_combined: the zones' sub-cells, with the cumulative model's blocks laid over
  // them (its grades stand over the whole block: 8, .8, .8 in both records of 1002.5, 1997.5), laid
  // over the resource cells of each zone (R1's four 5 m cells in A1, R2's four in B; R3 in no zone
  // is left out). A cell the sub-cells hold is theirs alone: what they leave of it (A1's 3964-3970,
  // B's 3966-3970) lies outside the zone the grade-control model draws and carries no density, so the
  // resource does not fill it. A grade they leave absent is the resource's (B's CUTOT: R2's .6), and
  // the mineral zone LITH comes from the resource cell under each part.
  //   cell           part (ZC)   AUTOT CUTOT STOT  LITH  from
  //   997.5 1997.5   3960-3964   2.5   .5    1.5   SS    A1 estimate
  //   1002.5 1997.5  3960-3962   8     .8    .8    SS    controlled block over A1's sub-cell
  //                  3962-3970   8     .8    .8    SS    controlled block
  //   997.5 2002.5, 1002.5 2002.5   1 .4 2  SS  R1
  //   1012.5 1997.5  whole       6     .2    .3    none  controlled block, no resource cell
  //   1027.5 1997.5, 1027.5 2002.5, 1032.5 2002.5   3 .6 1  HY  R2
  //   1032.5 1997.5  3960-3966   4     .6    .6    HY    B estimate, copper of R2
  // Step 10 adds NSR by the installation's macro: CUTOT x CUREC / 100 x 27.55 + AUTOT x AUREC / 100
  // x 19.774 (the suite's prices), with recoveries Cu 85, Au 80 for SS and Cu 88, Au 65 for HY:
  //   SS: Cu .85 x 27.55 = 23.4175 and Au .8 x 19.774 = 15.8192 per unit of grade;
  //   HY: Cu .88 x 27.55 = 24.244 and Au .65 x 19.774 = 12.8531.
  //   A1 estimate (.5, 2.5, SS):     .5 x 23.4175 + 2.5 x 15.8192 = 11.70875 + 39.548 = 51.25675
  //   R1 (.4, 1, SS):                .4 x 23.4175 + 1 x 15.8192 = 9.367 + 15.8192 = 25.1862
  //   controlled block (.8, 8, SS):  .8 x 23.4175 + 8 x 15.8192 = 18.734 + 126.5536 = 145.2876
  //   R2 (.6, 3, HY):                .6 x 24.244 + 3 x 12.8531 = 14.5464 + 38.5593 = 53.1057
  //   B estimate (.6, 4, HY):        14.5464 + 4 x 12.8531 = 14.5464 + 51.4124 = 65.9588
  //   the controlled block outside the resource: no zone, no recovery, no NSR.
  // Nine 250 m3 cells (R1's four, R2's four, the controlled block at 1012.5), each filled once but
  // for the rest of A1's and B's cells: 9 x 250 - 6 m x 25 m2 - 4 m x 25 m2 = 2250 - 150 - 100 =
  // 2000 m3.
  const auto combined = read_model("st_combined");
  constexpr double kNoNsr = platform::dm::kAbsent;
  struct CellRecord {
    const char* centre;
    double zinc, autot, cutot, stot, nsr;
  };
  const CellRecord records[] = {
      {"997.5 1997.5 3962", 4, 2.5, .5, 1.5, 51.25675}, {"1002.5 1997.5 3961", 2, 8, .8, .8, 145.2876},
      {"1002.5 1997.5 3966", 8, 8, .8, .8, 145.2876},   {"997.5 2002.5 3965", 10, 1, .4, 2, 25.1862},
      {"1002.5 2002.5 3965", 10, 1, .4, 2, 25.1862},    {"1012.5 1997.5 3965", 10, 6, .2, .3, kNoNsr},
      {"1027.5 1997.5 3965", 10, 3, .6, 1, 53.1057},    {"1027.5 2002.5 3965", 10, 3, .6, 1, 53.1057},
      {"1032.5 2002.5 3965", 10, 3, .6, 1, 53.1057},    {"1032.5 1997.5 3963", 6, 4, .6, .6, 65.9588},
  };
  ASSERT_EQ(combined.rows(), std::size(records));
  for (const CellRecord& p : records)
    expect_cell(combined, p.centre,
                {{"ZINC", p.zinc}, {"AUTOT", p.autot}, {"CUTOT", p.cutot}, {"STOT", p.stot}, {"NSR", p.nsr}});
  EXPECT_NEAR(sum_of_products(combined, {"XINC", "YINC", "ZINC"}), 2000, 1e-9);
  for (const char* gone : {"AUTOTR", "CUTOTR", "STOTR"}) EXPECT_LT(combined.find(gone), 0) << gone;
}

}  // namespace
