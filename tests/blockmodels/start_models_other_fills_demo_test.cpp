// The start models of 2D projects and of the grade-control chain's block-model method on the demo
// project as the import leaves it, carried out by the Datamine stand-in: reef A1 filled inside the
// project perimeter and inside its domain perimeters, and by the flag estimate of site profile 2.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_stm_opt.h"
#include "blockmodels/m_op1_p010.h"
#include "blockmodels/start_model_fixture.h"
#include "platform/companions/recording_error_log.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

// The demo's project perimeter resbdyst and reef A1: its top plane through 1150 at 1000, 2000, dipping
// east, and its thickness below it.
constexpr double kWest = 960, kEast = 1560, kSouth = 1960, kNorth = 2500;
double a1_top(double x, double y) {
  return 1150 - 0.08 * (x - 1000) + 0.03 * (y - 2000);
}
constexpr double kA1Thickness = 1.6;

class StartModelsOtherFillsDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    testing_support::import_demo_project(driver);
    drives.write("C:\\proj\\OXV.mdb", "");
    g_op_code = 1;
    dm = platform::create_datamine(platform::kDatamineApplication);
    for (const char* name : {"Check1", "Check3", "Check4"})
      dynamic_cast<forms::CheckBox*>(prop().control(name))->set_value(forms::vbUnchecked);
  }
  void TearDown() override {
    shell::clear_step_registry();
    FormsTest::TearDown();
  }
  FRM_PROP& prop() { return forms::instance<FRM_PROP>(); }
  void start_block(std::initializer_list<const char*> texts) {
    int box = 1;
    for (const char* text : texts) prop().Text1[box++].set_text(text);
  }

  testing_support::TempDrives drives;
  std::unique_ptr<platform::DatamineObject> dm;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

// "2D": one level of 20 x 20 x 10 m cells from 960, 1960, 1130 (centres at Z 1135), 30 x 27 columns.
// The column centres X 970 to 1550 (30) and Y 1970 to 2490 (27) all lie inside resbdyst, so a fill per
// project area holds 30 x 27 = 810 cells. The domain perimeters of A1 lie at Z 1136.1, so the cells
// within 10 m of them are those of the one level: domain 1 (X 960 to 1300) takes the columns X 970 to
// 1290 (17 x 27 = 459), domain 2 (X 1300 to 1560) X 1310 to 1550 (13 x 27 = 351); the soft domains 101
// and 102 are not filled.
TEST_F(StartModelsOtherFillsDemo, TwoDimensionalRunsPerProjectAreaAndPerDomain) {
  g_domain_type = 1;
  dm->ParseCommand("inpddf  &OUT=A1dom_per @PRINT=0 'A1dom_per.asc'");
  start_block({"960", "1960", "1130", "20", "20", "10", "30", "27", "1"});
  prop().Option3.set_value(true);
  forms::instance<frm_reefs>().rcb[13].set_value(forms::vbChecked);  // A1 under site profile 1
  struct Case {
    bool per_domain;
    std::map<double, std::size_t> cells_of_domain;  // DOM (0: none) to cells
  };
  const Case cases[] = {{false, {{0, 810}}}, {true, {{1, 459}, {2, 351}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.per_domain ? "per domain" : "per project area");
    auto& options = forms::instance<frm_stm_opt>();
    (c.per_domain ? options.Option7 : options.Option6).set_value(true);
    driver.expect_message("Complete");
    m_op1_p010();
    ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
    const Table model = demo_table("A1stm");
    std::map<double, std::size_t> counted;
    std::set<std::tuple<double, double>> columns;
    for (std::size_t r = 0; r < model.rows(); ++r) {
      const double x = model.number(field(model, "XC"), r), y = model.number(field(model, "YC"), r);
      EXPECT_DOUBLE_EQ(model.number(field(model, "ZC"), r), 1135);
      EXPECT_TRUE(x > kWest && x < kEast && y > kSouth && y < kNorth) << x << " " << y;
      columns.insert({x, y});
      ++counted[c.per_domain ? model.number(field(model, "DOM"), r) : 0];
    }
    EXPECT_EQ(counted, c.cells_of_domain);
    EXPECT_EQ(columns.size(), 810u);  // each column once
    EXPECT_EQ(demo_table("reefstm").rows(), 810u);
  }
}

// Site profile 2, a chain run by the block-model method: the samples of bha flagged HFLAG 1 where AU is
// at least 2 g/t, the flag estimated (nearest sample within 6 x 9 x 3 m) into the cells between the
// chain's levels 1100 and 1170, and A1's start model the cells inside A1's solid whose flag exceeds
// 0.25. Under site profile 2 box 1 is A1 (reef_4.txt) with wireframe value 1: the test gives A1's
// solid that value.
TEST_F(StartModelsOtherFillsDemo, BlockModelMethodOfSiteProfileTwo) {
  g_site_profile = 2;
  g_domain_type = 2;
  g_batch_flag = kTrue;
  dm->ParseCommand("extra  &IN=reef_tr &OUT=reef_tr @ECHO=0 'IF (WFVALUE=3)' 'WFVALUE=1' 'END' '' 'GO'");
  dm->ParseCommand("extra  &IN=bha &OUT=bha @ECHO=0 'HFLAG=0' 'IF (AU>=2)' 'HFLAG=1' 'END' '' 'GO'");
  dm->ParseCommand("inpddf  &OUT=sparf @PRINT=0 'sparf.asc'");
  dm->ParseCommand("inpddf  &OUT=eparf @PRINT=0 'eparf.asc'");
  testing_support::load_flag_panel("1100", "1170");
  // 10 x 10 x 2 m cells from 960, 1960, 1100: 60 x 54 x 35.
  start_block({"960", "1960", "1100", "10", "10", "2", "60", "54", "35"});
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);

  m_op1_p010();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);

  // The flagged samples inside the perimeter.
  struct Sample {
    double x, y, z, flag;
  };
  std::vector<Sample> samples;
  const Table bha = demo_table("bha");
  for (std::size_t r = 0; r < bha.rows(); ++r) {
    const Sample s{bha.number(field(bha, "X"), r), bha.number(field(bha, "Y"), r),
                   bha.number(field(bha, "Z"), r), bha.number(field(bha, "HFLAG"), r)};
    if (s.x >= kWest && s.x <= kEast && s.y >= kSouth && s.y <= kNorth) samples.push_back(s);
  }
  // The cells expected, from the definitions: every cell centre of the prototype inside A1's slab and
  // between the levels whose nearest sample (distance scaled by the search distances, at most 1) has
  // HFLAG 1.
  std::set<std::tuple<long, long, long>> expected;
  for (int i = 0; i < 60; ++i)
    for (int j = 0; j < 54; ++j)
      for (int k = 0; k < 35; ++k) {
        const double x = 965 + 10 * i, y = 1965 + 10 * j, z = 1101 + 2 * k;
        const double top = a1_top(x, y);
        if (z > top || z < top - kA1Thickness || z <= 1100 || z >= 1170) continue;
        double nearest = 2;
        double value = 0;
        for (const Sample& s : samples) {
          const double d =
              std::pow((s.x - x) / 6, 2) + std::pow((s.y - y) / 9, 2) + std::pow((s.z - z) / 3, 2);
          if (d <= 1 && d < nearest) {
            nearest = d;
            value = s.flag;
          }
        }
        if (value > 0.25) expected.insert({std::lround(x), std::lround(y), std::lround(z)});
      }
  ASSERT_FALSE(expected.empty());
  const Table model = demo_table("A1stm");
  std::set<std::tuple<long, long, long>> cells;
  for (std::size_t r = 0; r < model.rows(); ++r)
    cells.insert({std::lround(model.number(field(model, "XC"), r)),
                  std::lround(model.number(field(model, "YC"), r)),
                  std::lround(model.number(field(model, "ZC"), r))});
  EXPECT_EQ(cells, expected);
  EXPECT_EQ(cells.size(), model.rows());
  // The flag model of the reef and the outlines of its ore cells are kept.
  EXPECT_GT(demo_table("fmod2_A1").rows(), 0u);
  for (const char* outline : {"BLKPER_NS_A1", "BLKPER_WE_A1", "BLKPER_PLAN_A1"})
    EXPECT_GT(demo_table(outline).rows(), 0u) << outline;
}

}  // namespace
