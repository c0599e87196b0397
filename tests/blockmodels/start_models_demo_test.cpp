// "Start Models" on the demo project as the import leaves it, carried out by the Datamine stand-in:
// reefs A1, B and C filled from their solids, cut below the topography and to the project
// perimeter, their union and the waste model, checked against the demo's reef planes.
#include <gtest/gtest.h>

#include <string>

#include "blockmodels/frm_prop.h"
#include "blockmodels/m_op1_p010.h"
#include "platform/companions/recording_error_log.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;

using testing_support::field;

using Reef = testing_support::DemoReef;
const auto& kReefs = testing_support::kDemoReefs;

double total(const Table& model, const char* name) {
  double sum = 0;
  for (std::size_t r = 0; r < model.rows(); ++r) sum += model.number(field(model, name), r);
  return sum;
}

double volume(const Table& model) {
  double sum = 0;
  for (std::size_t r = 0; r < model.rows(); ++r)
    sum += model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
           model.number(field(model, "ZINC"), r);
  return sum;
}

class StartModelsDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    testing_support::import_demo_project(driver);
    drives.write("C:\\proj\\OXV.mdb", "");  // the forms of the step look for the project database
    g_domain_type = 2;                      // reef solids
    g_op_code = 1;
  }
  void TearDown() override {
    base::reset_clock();
    FormsTest::TearDown();
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

TEST_F(StartModelsDemo, EachReefsCellsLieInItsSolidBelowTheTopographyWithTheSlabsVolume) {
  // Start block: 10 x 10 x 2 m cells from 950, 1950, 1000, 60 x 60 x 100 of them: the columns of the
  // reef solids' extent (X 950 to 1550, Y 1950 to 2550), their centres clear of the perimeter's sides.
  auto& prop = forms::instance<FRM_PROP>();
  const char* start_block[] = {"950", "1950", "1000", "10", "10", "2", "60", "60", "100"};
  for (int k = 0; k < 9; ++k) prop.Text1[1 + k].set_text(start_block[k]);
  prop.Check3.set_value(forms::vbChecked);  // volume in the log
  prop.Check4.set_value(forms::vbChecked);  // waste model
  for (const Reef& reef : kReefs) forms::instance<frm_reefs>().rcb[reef.box].set_value(forms::vbChecked);
  driver.expect_message("Complete");
  m_op1_p010();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);

  // The columns kept are those whose centres lie inside resbdyst (X 960 to 1560, Y 1960 to 2500):
  // X 965 to 1545 (59) and Y 1965 to 2495 (54). Each is filled from its reef's top at the column's
  // centre down by the thickness (the vertical through the centre meets the planar slab there), so
  // a reef's volume is 59 x 54 x 100 m2 times its thickness: A1 509,760, B 382,320, C 637,200 m3.
  double reefs_volume = 0;
  for (const Reef& reef : kReefs) {
    SCOPED_TRACE(reef.code);
    const Table model = demo_table(std::string(reef.code) + "stm");
    ASSERT_GT(model.rows(), 0u);
    const double expected = 59 * 54 * 100 * reef.thickness;
    EXPECT_NEAR(volume(model), expected, 1e-6 * expected);
    reefs_volume += expected;
    for (std::size_t r = 0; r < model.rows(); ++r) {
      const double x = model.number(field(model, "XC"), r), y = model.number(field(model, "YC"), r);
      const double z = model.number(field(model, "ZC"), r), half = model.number(field(model, "ZINC"), r) / 2;
      ASSERT_TRUE(x > 960 && x < 1560 && y > 1960 && y < 2500) << x << " " << y;
      // Each record lies in the slab (within rounding), which is some 30 m below the topography.
      const double top = reef.top(x, y);
      ASSERT_LE(z + half, top + 1e-6) << x << " " << y << " " << z;
      ASSERT_GE(z - half, top - reef.thickness - 1e-6) << x << " " << y << " " << z;
    }
    // The log carries the volume of each reef.
    const std::string log_text = drives.read("C:\\proj\\stmod_log.txt");
    EXPECT_NE(log_text.find(std::string(reef.code) + " - Volume = "), std::string::npos);
  }

  // The union holds the three reefs (their slabs are 30 m apart and do not meet).
  EXPECT_NEAR(volume(demo_table("reefstm")), reefs_volume, 1e-6 * reefs_volume);

  // The waste model: the cells inside the perimeter below the topography and above the block's
  // base, less the reefs. Its volume and the reefs' make up the rock below the topography; no waste
  // record lies inside a reef's slab.
  const Table waste = demo_table("wstm");
  ASSERT_GT(waste.rows(), 0u);
  for (std::size_t r = 0; r < waste.rows(); ++r) {
    const double x = waste.number(field(waste, "XC"), r), y = waste.number(field(waste, "YC"), r);
    const double z = waste.number(field(waste, "ZC"), r);
    for (const Reef& reef : kReefs) {
      const double top = reef.top(x, y);
      ASSERT_FALSE(z < top - 1e-6 && z > top - reef.thickness + 1e-6)
          << reef.code << " " << x << " " << y << " " << z;
    }
  }
  EXPECT_EQ(total(waste, "ZONE"), 0);
}

}  // namespace
