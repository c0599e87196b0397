// The roads to a resource statement that the forms allow besides the main road: the composite type of
// the means, the model a table is asked for (proportional, cut to its proportion, checked, finalised),
// a combination of models made from different cells, a finalise that would keep nothing. Either the
// resource comes out whole in both tables, agreeing with the cells, or the step says why not and
// leaves what was there.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "road/main_road_steps.h"
#include "shared/Frm_lm_ft.h"
#include "support/demo_kriging_closing.h"
#include "support/demo_project.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

// The demo's cut-offs: 0, then cur_cutoff.txt.
const std::vector<double> kCutoffs{0, 0.5, 1, 1.5, 2, 3, 5};
constexpr int kAll = 3, kAll1 = 8;  // the composite-type options CompAll and CompAll1

// Reef A1 inside the project perimeter: 59 x 54 start columns of 10 x 10 m through its 1.6 m
// (509,760 m3, the main road's start model), at the demo's 2.7 t/m3.
constexpr double kA1Tonnes = 59 * 54 * 100 * 1.6 * 2.7;  // 1,376,352 t

struct Row {
  double tonnes = 0, grade = 0;
};

// What a model's records are, by the step that made it: the proportional model (_p) and what Final
// Models makes of it hold cells or parts of cells each filled to its proportion PROPG; the model cut to
// its proportion (_s) and what Final Models makes of it hold each cell's reef alone.
enum class Records { Proportional, CutToReef };

// A model's table worked from its cells: a record holds its volume times PROPG of reef, or its volume
// where it is the reef cut out of its cell. Every cell at 2.7 t/m3 (the demo's models carry no SG),
// above each cut-off its AU reaches; the grade is the tonnage-weighted AU.
std::vector<Row> hand_table(const Table& model, Records records) {
  std::vector<Row> rows(kCutoffs.size());
  std::vector<double> metal(kCutoffs.size());
  for (std::size_t r = 0; r < model.rows(); ++r) {
    const double volume = model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
                          model.number(field(model, "ZINC"), r);
    const double au = model.number(field(model, "AU"), r);
    const double reef =
        records == Records::CutToReef ? volume : volume * model.number(field(model, "PROPG"), r);
    for (std::size_t k = 0; k < kCutoffs.size(); ++k)
      if (au >= kCutoffs[k]) {
        rows[k].tonnes += reef * 2.7;
        metal[k] += reef * 2.7 * au;
      }
  }
  for (std::size_t k = 0; k < kCutoffs.size(); ++k)
    rows[k].grade = rows[k].tonnes > 0 ? metal[k] / rows[k].tonnes : 0;
  return rows;
}

// res_log.csv's rows of `model`: ",model,date,,AU,cut-off,tonnes,grade".
std::vector<Row> resource_table_rows(const testing_support::TempDrives& drives, const std::string& model) {
  std::vector<Row> rows;
  for (const std::string& line : testing_support::file_lines(drives, "C:\\proj\\res_log.csv")) {
    const auto items = base::read_items(line);
    if (items.size() >= 8 && base::trim(items[1]) == model && base::trim(items[4]) == "AU")
      rows.push_back({std::stod(items[6]), std::stod(items[7])});
  }
  return rows;
}

// whittle_log.csv's rows of `model`: "model,date,cut-off,tonnes,grade,...".
std::vector<Row> grade_tonnage_rows(const testing_support::TempDrives& drives, const std::string& model) {
  std::vector<Row> rows;
  for (const std::string& line : testing_support::file_lines(drives, "C:\\proj\\whittle_log.csv")) {
    const auto items = base::read_items(line);
    if (items.size() == 8 && base::trim(items[0]) == model)
      rows.push_back({std::stod(items[3]), std::stod(items[4])});
  }
  return rows;
}

class ResourceRoads : public road::RoadTest {
 protected:
  // The road from the import to the variography, the local means on the composites of option `means`
  // (or none).
  void walk_to_estimation(std::optional<int> means) {
    testing_support::import_demo_project(driver);
    road::select_data(driver);
    road::composite(driver);
    road::start_models(driver);
    road::grade_model(driver);
    if (means) {
      forms::instance<Frm_lm_ft>().Option[*means].set_value(true);
      road::local_means(driver);
    }
    forms::instance<Frm_lm_ft>().Option[kAll1].set_value(true);
    road::variography(driver);
  }

  void walk_to_final_models() {
    walk_to_estimation(kAll1);
    const std::string told = road::grade_estimation(driver);
    ASSERT_EQ(told, testing_support::kDemoKrigingClosing);
    road::geological_model(driver);
    ASSERT_EQ(road::combination(driver), "Complete");
  }

  // Both tables of `model`, each checked row by row against its cells.
  void expect_both_tables_whole(const std::string& model, Records records) {
    SCOPED_TRACE(model);
    ASSERT_EQ(road::resource_table(driver, "2.7", model), "Complete");
    road::grade_tonnage_table(driver, "2.7", model + ".xlsm", model);
    const std::vector<Row> hand = hand_table(demo_table(model), records);
    const std::vector<Row> kriged = resource_table_rows(drives, model),
                           classes = grade_tonnage_rows(drives, model);
    ASSERT_EQ(kriged.size(), kCutoffs.size());
    ASSERT_EQ(classes.size(), kCutoffs.size());
    // The whole reef above cut-off 0, in each model and each table.
    EXPECT_NEAR(hand[0].tonnes, kA1Tonnes, 1e-6 * kA1Tonnes);
    for (std::size_t k = 0; k < kCutoffs.size(); ++k) {
      SCOPED_TRACE("cut-off " + std::to_string(kCutoffs[k]));
      EXPECT_NEAR(kriged[k].tonnes, hand[k].tonnes, 1e-6 * kA1Tonnes);
      EXPECT_NEAR(kriged[k].grade, hand[k].grade, 1e-6 * (1 + hand[k].grade));
      // The grade-tonnage table holds its figures in single precision.
      EXPECT_NEAR(classes[k].tonnes, hand[k].tonnes, 1e-5 * kA1Tonnes);
      EXPECT_NEAR(classes[k].grade, hand[k].grade, 1e-5 * (1 + hand[k].grade));
    }
  }
};

TEST_F(ResourceRoads, EveryModelTheTablesOfferHoldsTheWholeReefInBothTables) {
  walk_to_final_models();
  // Final Models from the proportional model and from the model cut to its proportion, checked and
  // finalised: the demo's kriged models pass the check, so every block is kept.
  auto& list = forms::instance<frm_whittle>().List1;
  for (const std::string source : {"A1_finmod_p", "A1_finmod_s"}) {
    list.clear();
    road::final_models(driver, source + "_checked", false, source);
    road::final_models(driver, source + "_final", true, source);
  }
  for (const char* model : {"A1_finmod_p", "A1_finmod_p_checked", "A1_finmod_p_final"})
    expect_both_tables_whole(model, Records::Proportional);
  for (const char* model : {"A1_finmod_s", "A1_finmod_s_checked", "A1_finmod_s_final"})
    expect_both_tables_whole(model, Records::CutToReef);
}

// Grade cells of half the geological cells' height (20 x 20 x 1 m, 70 of them in Z): the combination
// cuts each geological cell into its two halves, each holding the cell's PROPG, and grades the halves
// the kriged model has a cell for. Where the reef fills one half of a geological cell alone, the grade
// model has no cell in the other half, which would be counted with the cell's PROPG and no grade. The
// combination says how many halves and keeps no final model.
TEST_F(ResourceRoads, AGradeModelOfThinnerCellsThanTheGeologyLeavesHalvesWithoutAGrade) {
  static const char* const kThinGradeBlock[] = {"960", "1960", "1100", "20", "20", "1", "30", "27", "70"};
  testing_support::import_demo_project(driver);
  road::select_data(driver);
  road::composite(driver);
  road::start_models(driver);
  road::grade_model(driver, kThinGradeBlock);
  forms::instance<Frm_lm_ft>().Option[kAll1].set_value(true);
  road::local_means(driver);
  road::variography(driver);
  const std::string told_kriging = road::grade_estimation(driver);
  ASSERT_EQ(told_kriging, testing_support::kDemoKrigingClosingThinCells);
  road::geological_model(driver);

  // The halves of the geological cells (20 x 20 x 2 m, centres ZC +- .5) without a cell of the grade
  // model there, and the reef the combination would give them: 400 m3 x the cell's PROPG each.
  const Table geology = demo_table("A1_pgeom"), grade = demo_table("A1_pgrm");
  std::set<std::array<long, 3>> graded;
  for (std::size_t r = 0; r < grade.rows(); ++r)
    graded.insert({std::lround(grade.number(field(grade, "XC"), r) * 10),
                   std::lround(grade.number(field(grade, "YC"), r) * 10),
                   std::lround(grade.number(field(grade, "ZC"), r) * 10)});
  std::size_t ungraded = 0;
  double ungraded_reef = 0;
  for (std::size_t r = 0; r < geology.rows(); ++r)
    for (const double half : {-0.5, 0.5}) {
      const std::array<long, 3> centre{std::lround(geology.number(field(geology, "XC"), r) * 10),
                                       std::lround(geology.number(field(geology, "YC"), r) * 10),
                                       std::lround((geology.number(field(geology, "ZC"), r) + half) * 10)};
      if (graded.count(centre)) continue;
      ++ungraded;
      ungraded_reef += 400 * geology.number(field(geology, "PROPG"), r);
    }
  ASSERT_GT(ungraded, 0u);
  const std::string told = road::combination(driver);
  const std::string halves =
      base::grouped_count(ungraded) + " of the " + base::grouped_count(2 * geology.rows()) +
      " cells of rr_A1mod_ALL1 that hold reef carry no AU (" +
      base::grouped_count(static_cast<std::size_t>(std::llround(ungraded_reef))) + " m3 of reef)";
  EXPECT_TRUE(told.starts_with("Add Geo and Grade Models did not finish:")) << told;
  EXPECT_NE(told.find(halves), std::string::npos) << told;
  EXPECT_FALSE(base::file_exists("C:\\proj\\A1_finmod_p.dm"));
  EXPECT_FALSE(base::file_exists("C:\\proj\\A1_finmod_s.dm"));
}

TEST_F(ResourceRoads, GradeEstimationRefusesALocalMeansModelOfOtherCells) {
  // The means run on CompAll: none on CompAll1 for the kriging of CompAll1 to start from.
  walk_to_estimation(kAll);
  EXPECT_EQ(
      road::grade_estimation(driver),
      "The kriging run stopped: A1_pgrm_ALL1 is missing. Global/Local Means makes it.\nThe log of the run "
      "so far is saved in log_krig.doc.");
  EXPECT_FALSE(base::file_exists("C:\\proj\\A1_krig_ALL1.dm"));

  // A local-means model of CompAll1 made from another grade model: one cell a column at the reef's
  // middle (the 810 cells of data/demo's A1_pgrm_ALL1.asc), where the grade model holds the reef's
  // 1,933 cells. The kriging would grade 810 of them and leave 1,123 without a grade.
  road::run("inpddf  &OUT=_tpgrm @PRINT=0 'A1_pgrm_ALL1.asc'");
  road::run("protom  &OUT=_tpgrmp @ROTMOD=0 'N' 'N' '960' '1960' '1100' '20' '20' '2' '30' '27' '35'");
  road::run("ijkgen  &PROTO=_tpgrmp &IN=_tpgrm &OUT=_tpgrm2 *X=XC *Y=YC *Z=ZC");
  road::run("sort  &IN=_tpgrm2 &OUT=A1_pgrm_ALL1 *KEY1=IJK");
  ASSERT_EQ(demo_table("A1_pgrm").rows(), 1933u);
  ASSERT_EQ(demo_table("A1_pgrm_ALL1").rows(), 810u);
  EXPECT_EQ(
      road::grade_estimation(driver),
      "Grade Estimation did not finish:\nA1_pgrm_ALL1 does not hold the cells of the grade model A1_pgrm "
      "(1,123 of the 1,933 cells of A1_pgrm are not in it): it was made from another grade model. Make it "
      "again from A1_pgrm: Global/Local Means makes it.");
  EXPECT_FALSE(base::file_exists("C:\\proj\\A1_krig_ALL1.dm"));
}

TEST_F(ResourceRoads, ACombinationThatLeavesReefWithoutAGradeKeepsTheEarlierModels) {
  walk_to_final_models();
  const std::string earlier = drives.read("C:\\proj\\A1_finmod_p.dm");
  // A kriged model of the western domain alone: the cells east of X 1300 keep no grade.
  road::run("copy  &IN=A1_krig_ALL1 &OUT=_twest {XC<1300}");
  road::run("copy  &IN=_twest &OUT=A1_krig_ALL1");
  const Table geological = demo_table("A1_pgeom");
  std::size_t east = 0;
  double east_volume = 0;
  for (std::size_t r = 0; r < geological.rows(); ++r)
    if (geological.number(field(geological, "XC"), r) >= 1300) {
      ++east;
      east_volume += 800 * geological.number(field(geological, "PROPG"), r);  // whole 20 x 20 x 2 m cells
    }
  ASSERT_GT(east, 0u);
  const std::string told = road::combination(driver);
  const std::string ungraded = base::grouped_count(east) +
                               " of the 1,933 cells of rr_A1mod_ALL1 that hold reef carry "
                               "no AU (" +
                               base::grouped_count(static_cast<std::size_t>(std::llround(east_volume))) +
                               " m3 of reef)";
  EXPECT_TRUE(
      told.starts_with("Add Geo and Grade Models did not finish:\nA1: the grade model A1_krig_ALL1 does not "
                       "cover the cells of the geological model A1_pgeom"))
      << told;
  EXPECT_NE(told.find(ungraded), std::string::npos) << told;
  EXPECT_NE(told.find("A1_finmod_p: the earlier one is kept"), std::string::npos) << told;
  EXPECT_EQ(drives.read("C:\\proj\\A1_finmod_p.dm"), earlier);
}

TEST_F(ResourceRoads, AFinaliseThatWouldKeepNoBlockLeavesTheCheckedModel) {
  walk_to_final_models();
  // A final model whose proportions all disagree with its geology: TP1 twice PROPG in every cell.
  road::run("extra  &IN=A1_finmod_p &OUT=A1_flagged @ECHO=0 'TP1=PROPG*2' '' 'GO'");
  EXPECT_EQ(
      road::final_models(driver, "A1_final", false, "A1_flagged"),
      "Complete\n\nT1 A1_flagged: 1,933 blocks; 1,933 with incorrect Tp's, 0 with incorrect Gp's, 0 with "
      "Tp's but no grade");
  const std::string checked = drives.read("C:\\proj\\A1_final.dm");
  EXPECT_EQ(demo_table("A1_final").rows(), 1933u);
  road::final_models(driver, "A1_final", true, "A1_flagged");
  EXPECT_EQ(
      driver.message_texts().back(),
      "The final-model check did not finish:\nFinalise would keep no block: every block of the models is "
      "flagged or has no tonnage (T1 A1_flagged: 0 blocks kept). Check the models without Finalise to see "
      "which. A1_final is left as it was.");
  EXPECT_EQ(drives.read("C:\\proj\\A1_final.dm"), checked);
}

}  // namespace
