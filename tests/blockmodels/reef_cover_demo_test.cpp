// Reefs B and C of the demo through Start, Grade and Geological Block Models, carried out by the
// Datamine stand-in: at the prototypes the demo offers every model holds the whole reef; a prototype
// that misses part of a reef says what it leaves out, where, and which boxes to change, and the step
// is not complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/geological_proportional_models.h"
#include "blockmodels/grade_proportional_models.h"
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
const Reef& kB = testing_support::kDemoReefs[1];
const Reef& kC = testing_support::kDemoReefs[2];

// The reef a model's records hold: each record's volume, times its share of reef when it has one.
double reef_volume(const Table& model, const char* share = nullptr) {
  double sum = 0;
  for (std::size_t r = 0; r < model.rows(); ++r)
    sum += model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
           model.number(field(model, "ZINC"), r) * (share ? model.number(field(model, share), r) : 1.0);
  return sum;
}

// Reefs B and C in the project perimeter as the start models hold them, worked from the demo's files.
// The start block's 10 x 10 m columns from X 950, Y 1950 are centred on X 955, 965, ... and Y 1955,
// 1965, ...; the project perimeter (resbdyst: X 960 to 1560, Y 1960 to 2500) and the reef solids
// (reef_pt: X 950 to 1550, Y 1950 to 2550) both hold the centres X 965 to 1545, (1545 - 965) / 10 + 1
// = 59 columns, and Y 1965 to 2495, (2495 - 1965) / 10 + 1 = 54 rows: 3,186 columns of 100 m2. Each
// column holds the reef's vertical thickness (the demo's README: B 1.2 m, C 2 m):
//   B: 3,186 x 100 m2 x 1.2 m = 382,320 m3;  C: 3,186 x 100 m2 x 2 m = 637,200 m3.
constexpr std::size_t kStartColumns = 3186;
constexpr double kBWhole = 382320, kCWhole = 637200;
double whole(const Reef& reef) {
  return &reef == &kB ? kBWhole : kCWhole;
}

// The columns of a start model: its distinct cell centres in plan.
std::size_t columns(const Table& model) {
  std::set<std::pair<double, double>> centres;
  for (std::size_t r = 0; r < model.rows(); ++r)
    centres.emplace(model.number(field(model, "XC"), r), model.number(field(model, "YC"), r));
  return centres.size();
}

// The part of those 59 x 54 columns below the level `z`, from the plane the demo's generator plants
// the reef's top on: in the column at X, Y the reef spans its top at X, Y down by its thickness.
double start_volume_below(const Reef& reef, double z) {
  double sum = 0;
  for (int i = 0; i < 59; ++i)
    for (int j = 0; j < 54; ++j) {
      const double top = reef.top(965 + 10 * i, 1965 + 10 * j), base = top - reef.thickness;
      sum += 100 * std::max(0.0, std::min(top, z) - base);
    }
  return sum;
}

void set_block(int base, const char* const (&values)[9]) {
  for (int k = 0; k < 9; ++k) forms::instance<FRM_PROP>().Text1[base + 1 + k].set_text(values[k]);
}

class ReefCoverDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    testing_support::import_demo_project(driver);
    drives.write("C:\\proj\\OXV.mdb", "");  // the forms of the step look for the project database
    g_domain_type = 1;                      // the demo's domtype.txt
    // The origins form as it opens on the demo: its boxes read from the demo's prop_orig_defaults.txt.
    g_op_code = 1;
    forms::instance<FRM_PROP>().load();
    for (const Reef* reef : {&kB, &kC})
      forms::instance<frm_reefs>().rcb[reef->box].set_value(forms::vbChecked);
  }
  void TearDown() override {
    base::reset_clock();
    FormsTest::TearDown();
  }

  // Start Models of B and C at the offered start block (X 950, Y 1950, Z 1000, 10 x 10 x 2 m,
  // 60 x 60 x 100: Z 1000 to 1200, below both reefs and above them).
  void start_models() {
    g_op_code = 1;
    driver.expect_message("Complete");
    m_op1_p010();
    ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
    for (const Reef* reef : {&kB, &kC}) {
      const Table start = demo_table(std::string(reef->code) + "stm");
      ASSERT_EQ(columns(start), kStartColumns) << reef->code;
      ASSERT_NEAR(reef_volume(start), whole(*reef), 1e-6 * whole(*reef)) << reef->code;
    }
  }
  void grade_models() {
    g_op_code = 2;
    m_op2_p012();
  }
  void geological_models() {
    g_op_code = 5;
    auto& models = forms::instance<frm_geo_num>();
    models.load();
    models.Check1[1].set_value(forms::vbChecked);
    m_op5_p011();
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

TEST_F(ReefCoverDemo, TheOfferedPrototypesHoldReefsBAndCWhole) {
  // The offered grade and geological blocks: X 960, Y 1960, Z 1040, 20 x 20 x 2 m, 30 x 27 x 65 cells,
  // X 960 to 1560, Y 1960 to 2500, Z 1040 to 1170; B lies between Z 1073.6 and 1138.2 in the project
  // area, C between 1042 and 1108.2.
  start_models();
  driver.expect_message("Complete");
  grade_models();
  // Start Models makes Bstm and Cstm without CW: the regularisation gives them CW, VT and DIP first.
  driver.expect_message(
      "complete\n\nWritten: B_pgeom, C_pgeom.\nRewritten: Bstm, Cstm (given CW, VT and DIP of 1 for want of "
      "CW).");
  geological_models();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  // Each model holds its start model's reef whole: B 382,320 m3, C 637,200 m3 (worked above).
  for (const Reef* reef : {&kB, &kC}) {
    SCOPED_TRACE(reef->code);
    const std::string code = reef->code;
    EXPECT_NEAR(reef_volume(demo_table(code + "_pgrm"), "PROPGR"), whole(*reef), 1e-6 * whole(*reef));
    EXPECT_NEAR(reef_volume(demo_table(code + "_pgeom"), "PROPG"), whole(*reef), 1e-6 * whole(*reef));
  }
}

TEST_F(ReefCoverDemo, AModelWhosePrototypeMissesPartOfAReefSaysWhatItLeavesOut) {
  start_models();
  // The blocks the demo offered before: Z 1100 to 1170 (35 cells of 2 m). B's start model reaches
  // below Z 1100 in the south-east: summed over its columns (start_volume_below) 143,375 m3 of its
  // 382,320 (37.5 %); C's 615,480 of 637,200 m3 (96.6 %).
  const char* const from_1100[9] = {"960", "1960", "1100", "20", "20", "2", "30", "27", "35"};
  EXPECT_NEAR(start_volume_below(kB, 1100), 143375, 1e-3);
  EXPECT_NEAR(start_volume_below(kC, 1100), 615480, 1e-3);
  const std::string below =
      " (its prototype spans X 960 to 1560, Y 1960 to 2500, Z 1100 to 1170). Change the boxes \"Z Origin\" "
      "and \"No cells in Z\" of the ";
  set_block(40, from_1100);
  driver.expect_message(
      "Grade Block Models did not finish:\n"
      "B_pgrm leaves out 143,375 m3 of reef B, 37.5 % of the 382,320 m3 of its start model Bstm: 143,375 m3 "
      "below Z 1100" +
      below +
      "Grade block (Unrotated) of Select Block Model Origins so that the prototype takes in "
      "the whole reef.\n"
      "C_pgrm leaves out 615,480 m3 of reef C, 96.6 % of the 637,200 m3 of its start model Cstm: 615,480 m3 "
      "below Z 1100" +
      below +
      "Grade block (Unrotated) of Select Block Model Origins so that the prototype takes in "
      "the whole reef.");
  grade_models();
  EXPECT_EQ(g_step_done, kFalse);
  // What the model holds is the rest: B 382,320 - 143,375 = 238,945 m3.
  EXPECT_NEAR(reef_volume(demo_table("B_pgrm"), "PROPGR"), 238945, 1e-3);

  // Cut short in X instead: 25 cells of 20 m end at X 1460; B's 9 columns east of it (X 1465 to 1545),
  // 54 rows each, lie in the reef through its 1.2 m: 9 x 54 x 100 x 1.2 = 58,320 m3, 15.3 % of B.
  const char* const short_in_x[9] = {"960", "1960", "1040", "20", "20", "2", "25", "27", "65"};
  set_block(20, short_in_x);
  forms::instance<frm_reefs>().rcb[kC.box].set_value(forms::vbUnchecked);
  driver.expect_message(
      "Geological Block Models did not finish:\n"
      "B_pgeom leaves out 58,320 m3 of reef B, 15.3 % of the 382,320 m3 of its start model Bstm: 58,320 m3 "
      "east "
      "of X 1460 (its prototype spans X 960 to 1460, Y 1960 to 2500, Z 1040 to 1170). Change the box \"No "
      "cells "
      "in X\" of the Geo block (Unrotated) of Select Block Model Origins so that the prototype takes in the "
      "whole "
      "reef.\n\n"
      "Rewritten: Bstm (given CW, VT and DIP of 1 for want of CW).");
  geological_models();
  EXPECT_NE(g_step_done, kTrue);
}

TEST_F(ReefCoverDemo, AStartPrototypeThatMissesPartOfASolidSaysWhatItLeavesOut) {
  // Start cells from Z 1100 (50 of 2 m, to 1200): the columns inside the project perimeter meet B's
  // solid below Z 1100 as its start model did above (143,375 m3 of 382,320).
  const char* const from_1100[9] = {"950", "1950", "1100", "10", "10", "2", "60", "60", "50"};
  set_block(0, from_1100);
  forms::instance<frm_reefs>().rcb[kC.box].set_value(forms::vbUnchecked);
  g_op_code = 1;
  driver.expect_message(
      "Start Models did not finish:\n"
      "Bstm leaves out 143,375 m3 of reef B, 37.5 % of the 382,320 m3 of its solid in reef_tr inside "
      "project_per: 143,375 m3 below Z 1100 (its prototype spans X 950 to 1550, Y 1950 to 2550, Z 1100 to "
      "1200). Change the boxes \"Z Origin\" and \"No cells in Z\" of the Start block (Unrotated) of Select "
      "Block Model Origins so that the prototype takes in the whole reef.");
  m_op1_p010();
  EXPECT_EQ(g_step_done, kFalse);
}

}  // namespace
