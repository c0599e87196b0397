// The main road on the demo project: the steps of the flow chart run one after the other on a fresh
// copy of data/demo, each through its form as a geologist drives it, with the stand-in engine carrying
// out every command. Each step reads what the steps before it wrote; the road fails naming the step
// where it breaks, and the figures at its end are checked against what the demo's generator planted.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/companions/recording_error_log.h"
#include "road/main_road_steps.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

using road::kReefs;
using road::Reef;

double sum(const Table& model, const std::function<double(std::size_t)>& value) {
  double total = 0;
  for (std::size_t r = 0; r < model.rows(); ++r) total += value(r);
  return total;
}

double volume(const Table& model, const char* proportion = nullptr) {
  return sum(model, [&](std::size_t r) {
    const double share = proportion ? model.number(field(model, proportion), r) : 1;
    return model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
           model.number(field(model, "ZINC"), r) * share;
  });
}

// The records of a file of the project; a failure names a file that is not there.
std::size_t records(const std::string& name) {
  if (!base::file_exists("C:\\proj\\" + name + ".dm")) {
    ADD_FAILURE() << name << ".dm is missing";
    return 0;
  }
  return demo_table(name).rows();
}

// The rows of res_log.csv's blocks: "model,file,date,comment,field,cut-off,tonnes,grade".
struct ResourceRow {
  double cutoff, tonnes, grade;
};
std::vector<ResourceRow> resource_rows(const std::vector<std::string>& lines) {
  std::vector<ResourceRow> rows;
  for (const std::string& line : lines) {
    std::vector<std::string> items;
    std::istringstream in(line);
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    if (items.size() >= 8 && items[4] == "AU")
      rows.push_back({std::stod(items[5]), std::stod(items[6]), std::stod(items[7])});
  }
  return rows;
}

class MainRoad : public testing_support::FormsTest {
 protected:
  void SetUp() override { road::open_road_project(drives); }
  void TearDown() override {
    forms::set_binder(nullptr);
    base::reset_clock();
    FormsTest::TearDown();
  }

  // Runs one step of the road: the road stops at the first step that fails, and says which.
  void step(const std::string& name, const std::function<void()>& run) {
    if (HasFatalFailure() || HasFailure()) return;
    SCOPED_TRACE("step \"" + name + "\"");
    try {
      run();
    } catch (const std::exception& error) {  // a file the step should have left cannot be read
      ADD_FAILURE() << error.what();
    }
    if (!log->entries().empty())
      ADD_FAILURE() << "the road breaks at \"" << name << "\": " << log->entries().front().description;
    if (HasFailure()) ADD_FAILURE() << "the road breaks at \"" << name << "\"";
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<road::RoadHost> host{std::make_shared<road::RoadHost>()};
};

TEST_F(MainRoad, TheDemoWalksFromImportToTheCombinedModelWithThePlantedFigures) {
  step("Data Compilation", [&] {
    testing_support::import_demo_project(driver);
    EXPECT_EQ(records("bha"), 2022u);  // the figure the generator prints
  });

  step("Select Data", [&] {
    // Every hole of the demo lies inside its project perimeter: the selection keeps every sample.
    road::select_data(driver);
    EXPECT_EQ(records("bha"), 2022u);
  });

  step("Composite Borehole Data", [&] {
    road::composite(driver);
    ASSERT_GT(records("compall1"), 0u);
  });

  step("Start Models", [&] {
    road::start_models(driver);
    // The start cells are 10 m columns from X 950 and Y 1950; those whose centres lie inside the
    // project perimeter (X 960 to 1560, Y 1960 to 2500) are kept: X 965 to 1545 (59 columns) and
    // Y 1965 to 2495 (54 rows), each filled through the reef's vertical thickness. So a reef's start
    // model holds 59 x 54 x 100 m2 x thickness: A1 509,760, B 382,320 and C 637,200 m3.
    // The solid inside the perimeter is 600 x 540 m2 x thickness (A1 518,400 m3): the start model
    // lacks the half columns along the perimeter's four sides, 1 - 59 x 54 / (60 x 54) = 1.7 % of it
    // (the west and east half columns make one column of the 60; the rows fit exactly).
    for (const Reef& reef : kReefs) {
      SCOPED_TRACE(reef.code);
      ASSERT_GT(records(std::string(reef.code) + "stm"), 0u);
      const double model = volume(demo_table(std::string(reef.code) + "stm"));
      EXPECT_NEAR(model, 59 * 54 * 100 * reef.thickness, 1e-6 * model);
      const double solid = 600 * 540 * reef.thickness;
      EXPECT_NEAR(model, solid, 0.02 * solid);
    }
  });

  step("Grade Proportional Model", [&] {
    road::grade_model(driver);
    ASSERT_GT(records("A1_pgrm"), 0u);
    // No volume lost: the grade model's cells hold A1's start model, 509,760 m3 (above).
    EXPECT_NEAR(volume(demo_table("A1_pgrm"), "PROPGR"), 509760, 1e-6 * 509760);
  });

  // The means of A1's composites in domain 1 (west of X 1300) and domain 2.
  std::array<double, 2> domain_mean{0, 0};
  step("Global and Local Means", [&] {
    domain_mean = road::local_means();
    ASSERT_FALSE(std::isnan(domain_mean[0]) || std::isnan(domain_mean[1]));
    ASSERT_GT(records("A1_pgrm_ALL1"), 0u);
  });

  step("Variography", [&] {
    road::variography(driver);
    for (const char* name : {"vA1d11_AU_ALL1", "vA1d21_AU_ALL1"}) ASSERT_GT(records(name), 0u) << name;
  });

  step("Grade Estimation", [&] {
    road::grade_estimation(driver);
    ASSERT_EQ(records("A1_krig_ALL1"), records("A1_pgrm_ALL1"));
    const Table model = demo_table("A1_krig_ALL1");
    double total[2] = {0, 0}, n[2] = {0, 0};
    for (std::size_t r = 0; r < model.rows(); ++r) {
      const int d = model.number(field(model, "XC"), r) < 1300 ? 0 : 1;
      total[d] += model.number(field(model, "AUOK"), r);
      ++n[d];
    }
    // The demo's grades are independent draws, without spatial structure: the kriged blocks of a
    // domain average out near the mean of its composites, away from it only by the weights the
    // holes' irregular spacing gives them. 30 % holds that and still catches a unit or an absent
    // value in the sums (a mean 100 times off, or -1E30).
    for (int d = 0; d < 2; ++d) {
      SCOPED_TRACE("domain " + std::to_string(d + 1));
      EXPECT_NEAR(total[d] / n[d], domain_mean[d], 0.3 * domain_mean[d]);
    }
  });

  step("Geological Block Models", [&] {
    road::geological_model(driver);
    ASSERT_GT(records("A1_pgeom"), 0u);
  });

  step("Add Geo and Grade Models", [&] {
    road::combination(driver);
    ASSERT_GT(records("A1_finmod_p"), 0u);
    // The combined and final models keep A1's volume: 509,760 m3 (above).
    EXPECT_NEAR(volume(demo_table("A1_finmod_p"), "PROPG"), 509760, 1e-6 * 509760);
    EXPECT_NEAR(volume(demo_table("A1_finmod_s")), 509760, 1e-6 * 509760);
  });

  step("Diluted Models", [&] {
    road::diluted_models(driver, "1510");
    ASSERT_EQ(records("A1_dil_1510"), records("A1_finmod_p"));
  });

  step("Resource Reporting", [&] {
    // The resource table of A1's final model inside the project perimeter, at the demo's cut-offs,
    // with a density of 2.7 where the model carries none.
    road::resource_table(driver, "2.7");
    const auto table = resource_rows(testing_support::file_lines(drives, "C:\\proj\\res_log.csv"));
    const std::vector<double> cutoffs{0, 0.5, 1, 1.5, 2, 3, 5};  // 0, then cur_cutoff.txt
    ASSERT_EQ(table.size(), cutoffs.size());

    // Each row from its definition over the final model's cells: the tonnes of the cells whose AU
    // reaches the cut-off (volume x proportion x density) and their tonnage-weighted AU.
    const Table model = demo_table("A1_finmod_p");
    for (std::size_t k = 0; k < cutoffs.size(); ++k) {
      SCOPED_TRACE("cut-off " + std::to_string(cutoffs[k]));
      double tonnes = 0, metal = 0;
      for (std::size_t r = 0; r < model.rows(); ++r) {
        const double au = model.number(field(model, "AU"), r);
        if (platform::dm::is_absent(au) || au < cutoffs[k]) continue;
        const double sg = model.find("SG") >= 0 ? model.number(field(model, "SG"), r) : 0;
        const double t = model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
                         model.number(field(model, "ZINC"), r) * model.number(field(model, "PROPG"), r) *
                         (sg > 0 && !platform::dm::is_absent(sg) ? sg : 2.7);
        tonnes += t;
        metal += t * au;
      }
      EXPECT_NEAR(table[k].cutoff, cutoffs[k], 1e-9);
      EXPECT_NEAR(table[k].tonnes, tonnes, 1e-4 * tonnes + 1e-6);
      if (tonnes > 0) {
        EXPECT_NEAR(table[k].grade, metal / tonnes, 1e-4 * metal / tonnes);
      }
      if (k > 0) {
        EXPECT_LE(table[k].tonnes, table[k - 1].tonnes);
      }
    }
    // Above cut-off 0: the whole reef, tonnage = volume x density = 509,760 m3 x 2.7 = 1,376,352 t.
    EXPECT_NEAR(table[0].tonnes, 1376352, 1e-4 * 1376352);
  });
}

}  // namespace
