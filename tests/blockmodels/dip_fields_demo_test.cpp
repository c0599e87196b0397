// The dip run on the demo project, carried out by the Datamine stand-in: the dip points and the dip
// perimeter of reef A1 in a batch run, the dip, dip direction, VT and CW of its start model, and its
// dip-domain perimeters saved from what the design window holds.
//
// A1's solid (the demo generator) is a slab between the plane z = 1150 - 0.08 (x - 1000) + 0.03 (y -
// 2000) and the same plane 1.6 m lower, over 950..1550 x 1950..2550 on a 4 x 4 grid of points 200 m
// apart: 18 triangles on top, 18 below and 24 on the vertical side walls, 60 in all.
// The plane's upward normal is (0.08, -0.03, 1), so for every top and bottom triangle
//   dip            = atan(sqrt(0.08^2 + 0.03^2)) = atan(sqrt(0.0073)) = atan(0.0854400) = 4.8835 degrees,
//   dip direction  = bearing of (east 0.08, north -0.03) = 180 - atan(0.08 / 0.03) = 180 - 69.4440
//                  = 110.5560 degrees;
// the side walls dip 90 degrees, above the band's upper limit, and lose both.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "blockmodels/dip_domain_perimeters.h"
#include "blockmodels/dip_fields.h"
#include "blockmodels/dip_points.h"
#include "blockmodels/diptol.h"
#include "blockmodels/frm_prop.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/designwindow/design_window.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Field;
using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

constexpr double kDip = 4.8835;
constexpr double kDipDirection = 110.5560;
constexpr double kDegreeTolerance = 1e-3;  // the demo's points are rounded to 1 mm over 200 m

double a1_top(double x, double y) {
  return 1150 - 0.08 * (x - 1000) + 0.03 * (y - 2000);
}

// The user who draws two dip domains, west and east of X 1250, when asked to, and then closes the box.
class DrawingUser : public dialogs::Backend {
 public:
  explicit DrawingUser(forms::TestDriver& driver) : driver_(driver) { dialogs::set_backend(this); }
  ~DrawingUser() override { dialogs::set_backend(&driver_); }
  int message(const dialogs::Message& message) override {
    if (message.text == "First create Dip Domain perimeters and then close this box") {
      draw(1, 960, 1250);
      draw(2, 1250, 1540);
    }
    return driver_.message(message);
  }
  std::optional<std::string> input(const dialogs::InputRequest& r) override { return driver_.input(r); }
  std::optional<std::string> open_file(const dialogs::OpenFileRequest& r) override {
    return driver_.open_file(r);
  }
  std::optional<std::string> pick_folder(const dialogs::FolderRequest& r) override {
    return driver_.pick_folder(r);
  }

 private:
  static void draw(int domain, double west, double east) {
    Table string({Field("PVALUE"), Field("PTN"), Field("XP"), Field("YP"), Field("ZP"), Field("COLOUR")});
    const double corners[][2] = {{west, 1960}, {east, 1960}, {east, 2540}, {west, 2540}, {west, 1960}};
    int ptn = 1;
    for (const auto& corner : corners) {
      const std::size_t r = string.add_row();
      const double values[] = {double(domain), double(ptn++), corner[0], corner[1], 1150, double(domain)};
      for (std::size_t f = 0; f < 6; ++f) string.set_number(f, r, values[f]);
    }
    platform::dm::design_window().add_string(string);
  }
  forms::TestDriver& driver_;
};

class DipFieldsDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    testing_support::import_demo_project(driver);
    drives.write("C:\\proj\\OXV.mdb", "");
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand("inpddf  &OUT=spardip @PRINT=0 'spardip.asc'");
    dm->ParseCommand("inpddf  &OUT=epardip @PRINT=0 'epardip.asc'");
    // A1stm: a seam model of 20 x 20 x 2 m cells from 950, 1950, 1000, one per column, at the level
    // holding the middle of the reef (0.8 m below its top), placed in its prototype by ijkgen.
    Table points({Field("X"), Field("Y"), Field("Z")});
    for (int i = 0; i < 30; ++i)
      for (int j = 0; j < 30; ++j) {
        const double x = 960 + 20 * i, y = 1960 + 20 * j;
        const double level = std::floor((a1_top(x, y) - 0.8 - 1000) / 2);
        const std::size_t r = points.add_row();
        points.set_number(0, r, x);
        points.set_number(1, r, y);
        points.set_number(2, r, 1001 + 2 * level);
      }
    platform::dm::write_table_file(base::resolve("C:\\proj\\_seampts.dm"), points);
    dm->ParseCommand(
        "protom  &OUT=_seamp @ROTMOD=0 'N' 'N' '950' '1950' '1000' '20' '20' '2' '30' '30' '100'");
    dm->ParseCommand("ijkgen  &PROTO=_seamp &IN=_seampts &OUT=A1stm *X=X *Y=Y *Z=Z");
    forms::instance<frm_reefs>().rcb[13].set_value(forms::vbChecked);  // A1 under site profile 1
    g_batch_flag = kTrue;
  }
  void TearDown() override {
    base::reset_clock();
    FormsTest::TearDown();
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

TEST_F(DipFieldsDemo, BatchDipRunGivesPointsPerimeterAndTheStartModelsWidths) {
  // The demo's reefs dip about 5 degrees: the geologist sets the band from 2 to 80 degrees.
  auto& tolerance = forms::instance<diptol>();
  tolerance.show();
  tolerance.Text1.set_text("2");
  tolerance.Text2.set_text("80");

  m_op3_p080();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_FALSE(tolerance.loaded());

  // The dip points: one per triangle of A1's solid, the walls' dips taken out.
  const Table points = demo_table("A1dippnt");
  ASSERT_EQ(points.rows(), 60u);
  int with_dip = 0;
  for (std::size_t r = 0; r < points.rows(); ++r) {
    const double dip = points.number(field(points, "SDIP"), r);
    if (platform::dm::is_absent(dip)) {
      EXPECT_TRUE(platform::dm::is_absent(points.number(field(points, "DIPDIRN"), r)));
      continue;
    }
    ++with_dip;
    EXPECT_NEAR(dip, kDip, kDegreeTolerance);
    EXPECT_NEAR(points.number(field(points, "DIPDIRN"), r), kDipDirection, kDegreeTolerance);
  }
  EXPECT_EQ(with_dip, 36);
  // The perimeter round the points: one closed string inside the solid's extent.
  const Table perimeter = demo_table("A1dip_per");
  ASSERT_GE(perimeter.rows(), 3u);
  for (std::size_t r = 0; r < perimeter.rows(); ++r) {
    EXPECT_EQ(perimeter.number(field(perimeter, "PVALUE"), r), 1);
    EXPECT_GE(perimeter.number(field(perimeter, "XP"), r), 950);
    EXPECT_LE(perimeter.number(field(perimeter, "XP"), r), 1550);
  }

  forms::instance<FRM_PROP>().Check1.set_value(forms::vbUnchecked);
  m_op4_p081();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // Every cell took the nearest dip point's dip (all 36 agree), VT its height 2 m and
  //   CW = 2 cos(4.8835) = 2 / sqrt(1 + 0.0073) = 2 / 1.0036434 = 1.992740.
  const Table model = demo_table("A1stm");
  ASSERT_EQ(model.rows(), 900u);
  for (std::size_t r = 0; r < model.rows(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(model.number(field(model, "DIP"), r), kDip, kDegreeTolerance);
    EXPECT_NEAR(model.number(field(model, "DIPDIRN"), r), kDipDirection, kDegreeTolerance);
    EXPECT_EQ(model.number(field(model, "VT"), r), 2);
    EXPECT_NEAR(model.number(field(model, "CW"), r), 1.992740, 1e-5);
  }

  // The dip-domain perimeters: what the design window holds when the box closes is A1dipdom_per.
  g_batch_flag = kFalse;
  DrawingUser user(driver);
  driver.expect_message("First create Dip Domain perimeters and then close this box");
  CreateDipDomainPerimeters();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const Table domains = demo_table("A1dipdom_per");
  ASSERT_EQ(domains.rows(), 10u);
  std::set<double> colours;
  for (std::size_t r = 0; r < domains.rows(); ++r)
    colours.insert(domains.number(field(domains, "COLOUR"), r));
  EXPECT_EQ(colours, (std::set<double>{1, 2}));
}

}  // namespace
