// The site geological proportional model (site profile 6) carried out by the Datamine stand-in on a
// small project made here: a resource model lucmod10, a reef start model and a project perimeter over
// the west half of the area, in a grade-control chain run by the block-model method.
//
// Start block (sprogeo): 5 x 5 x 10 m cells from 1000, 2000, 3800, 4 x 4 x 3 of them (volume 250).
// lucmod10: 10 x 10 x 10 m cells from the same origin, 2 x 2 x 3, CLAY = 1 + i + 2 j + 4 k,
//   SILICA = 50 + k, MINCOD = 100 + j, RESCAT = 1 + i for its cell i, j, k.
// A1stm: 5 x 5 x 2 m cells, ZONE 1, two of them (Z 3810 to 3814) in the columns of start-block column
//   i = 0 and 2, three (Z 3810 to 3816) in those of i = 1 and 3.
// project_per: X 1000 to 1010, Y 2000 to 2020 - the start columns i = 0 and 1 (centres 1002.5 and
//   1007.5) and the resource cells i = 0 (centre 1005).
// The chain's level band (the suite form's design, 3800 to 3970) keeps every cell.
//
// By hand, each start-block cell of level k = 1 (Z 3810 to 3820) in columns i = 0, 1, j = 0 .. 3:
//   FILLVOL = 5 x 5 x 4 = 100 (i = 0) or 5 x 5 x 6 = 150 (i = 1); PROPG = FILLVOL / 250 = 0.4 or 0.6;
//   CW = VT = DIP = 1 (the block-model method carries ZONE only); MZONE "A1"; DENSITY 2.65 from Sg_qy;
//   the resource fields of lucmod10's cell (0, j / 2, 1): CLAY = 1 + 0 + 2 (j / 2) + 4 = 5 or 7,
//   SILICA 51, MINCOD 100 + j / 2, RESCAT 1.
// Resource cells without reef (every other level) have no CW and are left out: 8 cells in all.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "base/drives.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/site_geological_model.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/project_database.h"
#include "support/demo_files.h"
#include "support/form_driver.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Field;
using platform::dm::Table;
using testing_support::field;

Table read(const char* name) {
  return platform::dm::read_table_file(base::resolve(std::string("C:\\proj\\") + name + ".dm"));
}

void write(const char* name, const Table& table) {
  platform::dm::write_table_file(base::resolve(std::string("C:\\proj\\") + name + ".dm"), table);
}

class SiteGeologicalModelDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    platform::use_standin();
    g_site_profile = 6;
    g_batch_flag = kTrue;
    g_op_code = 5;
    drives.write("C:\\proj\\reef_4.txt", "A1\r\n");
    shell::create_project_database("C:\\proj\\OXV.mdb");
    platform::open_database("C:\\proj\\OXV.mdb")
        ->execute("INSERT INTO Sg_qy VALUES (?, ?)", {platform::Value("A1"), platform::Value(2.65)});
    const char* start_block[] = {"1000", "2000", "3800", "5", "5", "10", "4", "4", "3"};
    for (int k = 0; k < 9; ++k) forms::instance<FRM_PROP>().Text1[1 + k].set_text(start_block[k]);
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);

    auto dm = platform::create_datamine(platform::kDatamineApplication);
    Table resource({Field("X"), Field("Y"), Field("Z"), Field("CLAY"), Field("SILICA"), Field("MINCOD"),
                    Field("RESCAT")});
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 3; ++k) {
          const std::size_t r = resource.add_row();
          const double values[] = {1005.0 + 10 * i, 2005.0 + 10 * j, 3805.0 + 10 * k, 1.0 + i + 2 * j + 4 * k,
                                   50.0 + k,        100.0 + j,       1.0 + i};
          for (std::size_t f = 0; f < 7; ++f) resource.set_number(f, r, values[f]);
        }
    write("_respts", resource);
    dm->ParseCommand("protom  &OUT=_resp @ROTMOD=0 'N' 'N' '1000' '2000' '3800' '10' '10' '10' '2' '2' '3'");
    dm->ParseCommand("ijkgen  &PROTO=_resp &IN=_respts &OUT=lucmod10 *X=X *Y=Y *Z=Z");

    Table reef({Field("X"), Field("Y"), Field("Z"), Field("ZONE")});
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        for (int level = 0; level < (i % 2 == 0 ? 2 : 3); ++level) {
          const std::size_t r = reef.add_row();
          const double values[] = {1002.5 + 5 * i, 2002.5 + 5 * j, 3811.0 + 2 * level, 1};
          for (std::size_t f = 0; f < 4; ++f) reef.set_number(f, r, values[f]);
        }
    write("_reefpts", reef);
    dm->ParseCommand("protom  &OUT=_reefp @ROTMOD=0 'N' 'N' '1000' '2000' '3800' '5' '5' '2' '4' '4' '15'");
    dm->ParseCommand("ijkgen  &PROTO=_reefp &IN=_reefpts &OUT=A1stm *X=X *Y=Y *Z=Z");

    Table perimeter({Field("PVALUE"), Field("PTN"), Field("XP"), Field("YP"), Field("ZP")});
    const double corners[][2] = {{1000, 2000}, {1010, 2000}, {1010, 2020}, {1000, 2020}, {1000, 2000}};
    for (int p = 0; p < 5; ++p) {
      const std::size_t r = perimeter.add_row();
      const double values[] = {1, double(p + 1), corners[p][0], corners[p][1], 3800};
      for (std::size_t f = 0; f < 5; ++f) perimeter.set_number(f, r, values[f]);
    }
    write("project_per", perimeter);
  }
  void TearDown() override {
    base::reset_clock();
    FormsTest::TearDown();
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

TEST_F(SiteGeologicalModelDemo, ReefShareResourceFieldsAndDensityPerCell) {
  m_op5b_p082();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  const Table model = read("A1_pgeom");
  ASSERT_EQ(model.rows(), 8u);
  std::map<std::pair<double, double>, int> seen;
  for (std::size_t r = 0; r < model.rows(); ++r) {
    const double x = model.number(field(model, "XC"), r), y = model.number(field(model, "YC"), r);
    SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
    ++seen[{x, y}];
    const int i = static_cast<int>((x - 1000) / 5), j = static_cast<int>((y - 2000) / 5);
    ASSERT_TRUE(i == 0 || i == 1);
    EXPECT_EQ(model.number(field(model, "ZC"), r), 3815);
    EXPECT_NEAR(model.number(field(model, "PROPG"), r), i == 0 ? 0.4 : 0.6, 1e-12);
    for (const char* one : {"CW", "VT", "DIP"}) EXPECT_EQ(model.number(field(model, one), r), 1) << one;
    EXPECT_EQ(model.text(field(model, "MZONE"), r), "A1");
    EXPECT_EQ(model.number(field(model, "DENSITY"), r), 2.65);
    EXPECT_EQ(model.number(field(model, "CLAY"), r), 5 + 2 * (j / 2));
    EXPECT_EQ(model.number(field(model, "SILICA"), r), 51);
    EXPECT_EQ(model.number(field(model, "MINCOD"), r), 100 + j / 2);
    EXPECT_EQ(model.number(field(model, "RESCAT"), r), 1);
  }
  EXPECT_EQ(seen.size(), 8u) << "each column once";
}

}  // namespace
