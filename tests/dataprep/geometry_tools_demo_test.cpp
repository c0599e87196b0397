// The geometry tools on the demo project as the import leaves it, carried out by the stand-in:
// the project perimeter snapped to bench levels, the holes laid flat on plan, and one sample per
// hole draped onto the topography standing in for the reef surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "dataprep/dataprep_fixture.h"
#include "dataprep/dataprep_steps.h"
#include "dataprep/frm_corbench.h"
#include "dataprep/frm_profplan.h"
#include "shell/frm_ok.h"
#include "support/demo_project.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

class GeometryToolsDemo : public dataprep_testing::DataprepTest {
 protected:
  void SetUp() override {
    register_dataprep_steps();
    testing_support::import_demo_project(driver);
  }
  static void send(const std::string& command) {
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand(command);
  }
};

// The demo perimeter lies at ZP 1200. Benches 1197, 1207 and 1217 with an increment of 10 move a
// point lying within 10 / 2 - 1 = 4 m of one: 1200 is 3 m above 1197 and goes there.
TEST_F(GeometryToolsDemo, BenchZSnapsTheProjectPerimeter) {
  const Table before = demo_table("project_per");
  ASSERT_GT(before.rows(), 3u);
  auto& form = forms::instance<frm_corbench>();
  form.show();
  form.Text1.set_text("1197");
  form.Text3.set_text("3");
  driver.answer_open_file("C:\\proj\\project_per.dm");
  driver.click(form.Command1);
  const Table after = demo_table("project_per");
  ASSERT_EQ(after.rows(), before.rows());
  for (std::size_t r = 0; r < after.rows(); ++r) {
    EXPECT_EQ(before.number(field(before, "ZP"), r), 1200);
    EXPECT_EQ(after.number(field(after, "ZP"), r), 1197);
    EXPECT_EQ(after.number(field(after, "XP"), r), before.number(field(before, "XP"), r));
  }
}

// Only the RC holes are sampled from the collar (FROM 0), so only they get a collar and a flat
// hole; the DD holes' samples start below 50 m and are left out. The RC holes are vertical (B0 90),
// so they run south (bearing 180) at their collar's height. With the design values (regional dip
// 13 towards 200, factor 1) and an RC hole's bearing A0 the angle between them is
// |200 - A0| folded into 0..180; for A0 0 that is 160, and the apparent dip is
// atan(tan 13 cos 160) = atan(0.230868 x -0.939693) = atan(-0.216945) = -12.2405 degrees. The plan
// length per metre drilled is |sin(ALPHA - B0)| = |sin(-102.2405)| = 0.977267, so RC001's first
// sample, 0 to 2 m, becomes 0 to 1.954534 m, its middle 0.977267 m south of the collar.
TEST_F(GeometryToolsDemo, ProfilesOnPlanLaysTheHolesFromTheCollarFlat) {
  send("extra  &IN=bha &OUT=_rock @ECHO=0 'ROCK=\"QTZ\"' '' 'GO'");
  send("copy  &IN=_rock &OUT=bha");
  const Table bha = demo_table("bha");
  std::set<std::string> collared;
  for (std::size_t r = 0; r < bha.rows(); ++r)
    if (bha.number(field(bha, "FROM"), r) == 0) collared.emplace(bha.text(field(bha, "BHID"), r));
  ASSERT_EQ(collared.size(), 12u);  // RC001 .. RC012
  auto& form = forms::instance<frm_profplan>();
  form.show();
  driver.answer_open_file("C:\\proj\\bha.dm");
  driver.expect_message("Complete");
  driver.click(form.Command1);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  const Table prof = demo_table("prof");
  ASSERT_GT(prof.rows(), 0u);
  std::set<std::string> holes;
  for (std::size_t r = 0; r < prof.rows(); ++r) holes.emplace(prof.text(field(prof, "BHID"), r));
  EXPECT_EQ(holes, collared);
  const Table pcol = demo_table("pcol");
  for (std::size_t r = 0; r < prof.rows(); ++r) {
    const std::string hole(prof.text(field(prof, "BHID"), r));
    for (std::size_t c = 0; c < pcol.rows(); ++c) {
      if (pcol.text(field(pcol, "BHID"), c) != hole) continue;
      EXPECT_NEAR(prof.number(field(prof, "Z"), r), pcol.number(field(pcol, "ZCOLLAR"), c), 1e-6) << hole;
      EXPECT_NEAR(prof.number(field(prof, "X"), r), pcol.number(field(pcol, "XCOLLAR"), c), 1e-6) << hole;
      EXPECT_LT(prof.number(field(prof, "Y"), r), pcol.number(field(pcol, "YCOLLAR"), c)) << hole;
    }
  }
  ASSERT_EQ(prof.text(field(prof, "BHID"), 0), "RC001");
  for (std::size_t r = 0; r < bha.rows(); ++r) {
    if (bha.text(field(bha, "BHID"), r) != "RC001") continue;
    EXPECT_EQ(bha.number(field(bha, "A0"), r), 0);
    EXPECT_EQ(bha.number(field(bha, "B0"), r), 90);
  }
  EXPECT_NEAR(prof.number(field(prof, "TO"), 0), 1.954534, 1e-6);
  EXPECT_EQ(prof.text(field(prof, "ROCK"), 0), "QTZ");
}

// The demo's topography, z = 1200 + 8 sin((x - 1000) / 90) + 5 sin((y - 2000) / 70), triangulated on
// a 100 m grid, copied under the names of both reef surfaces: every draped point of reef A1 lies
// on it, within the 3 m the grid's flat triangles can miss the curved surface by, and keeps its
// original position in XPT, YPT, ZPT below the surface.
TEST_F(GeometryToolsDemo, TheAdjustmentDrapesReefSamplesOntoTheSurface) {
  for (const char* surface : {"ect_t", "ect_b"}) {
    send(std::string("copy  &IN=dtopo_tr &OUT=") + surface + "_tr");
    send(std::string("copy  &IN=dtopo_pt &OUT=") + surface + "_pt");
  }
  tick_reefs({13});  // A1
  g_op_code = 7;
  forms::instance<frm_ok>().show();
  driver.click(forms::instance<frm_ok>().Command1);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  const Table draped = demo_table("_tperdtm_A1_d");
  ASSERT_GT(draped.rows(), 0u);
  EXPECT_EQ(draped.rows() % 2, 0u);  // two points a string
  for (std::size_t r = 0; r < draped.rows(); ++r) {
    const double x = draped.number(field(draped, "XP"), r), y = draped.number(field(draped, "YP"), r);
    const double surface = 1200 + 8 * std::sin((x - 1000) / 90) + 5 * std::sin((y - 2000) / 70);
    EXPECT_NEAR(draped.number(field(draped, "ZP"), r), surface, 3) << r;
    EXPECT_EQ(x, draped.number(field(draped, "XPT"), r));
    EXPECT_LT(draped.number(field(draped, "ZPT"), r), surface - 20);
    EXPECT_EQ(draped.text(field(draped, "REEF"), r), "A1");
  }
}

}  // namespace
