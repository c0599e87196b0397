// The grade proportional model of reef A1 on the demo project, carried out by the Datamine stand-in.
// The start model it reads is made here the way a wireframe fill by cell centres makes it: the cells
// of 10 x 10 x 1 m whose centres lie inside A1's solid (the slab from the reef's top, which the demo
// generator puts at 1150 - 0.08 (X - 1000) + 0.03 (Y - 2000), down 1.6 m).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_por.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_sg.h"
#include "blockmodels/geological_proportional_models.h"
#include "blockmodels/grade_proportional_models.h"
#include "blockmodels/porosity_codes.h"
#include "blockmodels/weathering_codes.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/project_database.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Field;
using platform::dm::Table;
using testing_support::demo_table;

double a1_top(double x, double y) {
  return 1150 - 0.08 * (x - 1000) + 0.03 * (y - 2000);
}

// The start cells' centres: 10 x 10 x 1 m cells from 950, 1950, 1000 (the reef's wireframe extent),
// those whose centre Z lies from the top down 1.6 m.
struct Cell {
  double x, y, z;
};
std::vector<Cell> start_cells() {
  std::vector<Cell> cells;
  for (int i = 0; i < 60; ++i)
    for (int j = 0; j < 60; ++j) {
      const double x = 955 + 10 * i, y = 1955 + 10 * j, top = a1_top(x, y);
      for (int k = 0; k < 200; ++k) {
        const double z = 1000.5 + k;
        if (z <= top && z >= top - 1.6) cells.push_back({x, y, z});
      }
    }
  return cells;
}

using testing_support::field;

// The value of FIELD in the cell centred at x, y, z, or nothing when the model has no such cell.
std::optional<double> cell_value(const Table& model, double x, double y, double z, const char* name) {
  for (std::size_t r = 0; r < model.rows(); ++r)
    if (model.number(field(model, "XC"), r) == x && model.number(field(model, "YC"), r) == y &&
        model.number(field(model, "ZC"), r) == z)
      return model.number(field(model, name), r);
  return std::nullopt;
}

class ProportionalModelsDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    testing_support::import_demo_project(driver);
    drives.write("C:\\proj\\OXV.mdb", "");  // the forms of the step look for the project database
    // A1stm: the start cells placed in their prototype by ijkgen (IJK, XC..ZC, the cell sizes).
    Table points({Field("X"), Field("Y"), Field("Z"), Field("ZONE")});
    for (const Cell& c : start_cells()) {
      const std::size_t r = points.add_row();
      points.set_number(0, r, c.x);
      points.set_number(1, r, c.y);
      points.set_number(2, r, c.z);
      points.set_number(3, r, 1);
    }
    platform::dm::write_table_file(base::resolve("C:\\proj\\_startpts.dm"), points);
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand(
        "protom  &OUT=_spros @ROTMOD=0 'N' 'N' '950' '1950' '1000' '10' '10' '1' '60' '60' '200'");
    dm->ParseCommand("ijkgen  &PROTO=_spros &IN=_startpts &OUT=A1stm *X=X *Y=Y *Z=Z");
    g_op_code = 2;
    forms::instance<frm_reefs>().rcb[13].set_value(forms::vbChecked);  // A1 under site profile 1
  }
  void TearDown() override {
    base::reset_clock();
    FormsTest::TearDown();
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

TEST_F(ProportionalModelsDemo, GradeModelHoldsTheShareOfEachCellTheStartModelFills) {
  // Grade block: 20 x 20 x 10 m cells from 950, 1950, 1000, 30 x 30 x 20 of them (volume 4000).
  const char* grade_block[] = {"950", "1950", "1000", "20", "20", "10", "30", "30", "20"};
  for (int k = 0; k < 9; ++k) forms::instance<FRM_PROP>().Text1[41 + k].set_text(grade_block[k]);
  driver.expect_message("Complete");
  m_op2_p012();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // Each grade cell's share: the start cells inside it times 100 m3, over 4000 m3.
  std::map<std::tuple<int, int, int>, int> counts;
  const auto cells = start_cells();
  for (const Cell& c : cells)
    ++counts[{static_cast<int>((c.x - 950) / 20), static_cast<int>((c.y - 1950) / 20),
              static_cast<int>((c.z - 1000) / 10)}];
  const Table model = demo_table("A1_pgrm");
  ASSERT_EQ(model.rows(), counts.size());
  double filled = 0;
  for (std::size_t r = 0; r < model.rows(); ++r) {
    const double x = model.number(field(model, "XC"), r), y = model.number(field(model, "YC"), r),
                 z = model.number(field(model, "ZC"), r);
    const auto key = std::make_tuple(static_cast<int>((x - 950) / 20), static_cast<int>((y - 1950) / 20),
                                     static_cast<int>((z - 1000) / 10));
    ASSERT_EQ(counts.count(key), 1u) << x << " " << y << " " << z;
    const double share = model.number(field(model, "PROPGR"), r);
    EXPECT_NEAR(share, counts[key] * 100.0 / 4000.0, 1e-9) << x << " " << y << " " << z;
    EXPECT_GT(share, 0);
    EXPECT_LE(share, 1);
    filled += model.number(field(model, "FILLVOL"), r);
  }
  // No volume lost: the grade cells hold every start cell.
  EXPECT_NEAR(filled, 100.0 * static_cast<double>(cells.size()), 1e-6);

  // The cell X 990-1010, Y 1990-2010, Z 1140-1150 by hand: its four columns of start cells have their
  // reef top at 1150.25 (X 995, Y 1995), 1149.45 (1005, 1995), 1150.55 (995, 2005) and 1149.75
  // (1005, 2005), so centres 1149.5; 1148.5; 1149.5 and 1150.5; 1148.5 and 1149.5 lie in the slab
  // (down 1.6 m from the top). The cell at 1150.5 spans Z 1150-1151, in the grade cell above, so
  // this one holds 5 start cells: 500 m3, PROPGR 500 / 4000 = 0.125.
  EXPECT_NEAR(cell_value(model, 1000, 2000, 1145, "PROPGR").value_or(-1), 0.125, 1e-12);
}

TEST_F(ProportionalModelsDemo, GeologicalModelsOneAndTwoByRegularisation) {
  // Geo block: 20 x 20 x 10 m cells from 950, 1950, 1000, 30 x 30 x 20; model 2 of 5 m cells over
  // the same extent and five more: Int(30 * 20 / 5) + 5 = 125, 125 and Int(20 * 10 / 5) + 5 = 45.
  const char* geo_block[] = {"950", "1950", "1000", "20", "20", "10", "30", "30", "20"};
  for (int k = 0; k < 9; ++k) forms::instance<FRM_PROP>().Text1[21 + k].set_text(geo_block[k]);
  g_op_code = 5;
  auto& models = forms::instance<frm_geo_num>();
  models.load();
  models.Check1[2].set_value(forms::vbChecked);
  for (int box = 4; box <= 6; ++box) models.Text1[box].set_text("5");
  // The start model placed above has no CW: the regularisation gives it CW, VT and DIP first.
  driver.expect_message(
      "complete\n\nWritten: A1_pgeom, A1_geo_555.\nRewritten: A1stm (given CW, VT and DIP of 1 for want of "
      "CW).");
  m_op5_p011();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // The start model lacked CW: it now carries CW, VT and DIP 1, which the regularised models average
  // to 1 wherever they hold cells.
  EXPECT_GE(demo_table("A1stm").find("CW"), 0);
  const Table pgeom = demo_table("A1_pgeom"), geo555 = demo_table("A1_geo_555");
  for (const Table* model : {&pgeom, &geo555}) {
    ASSERT_GT(model->rows(), 0u);
    for (std::size_t r = 0; r < model->rows(); ++r) {
      EXPECT_NEAR(model->number(field(*model, "CW"), r), 1, 1e-12);
      const double share = model->number(field(*model, "PROPG"), r);
      EXPECT_GT(share, 0);
      EXPECT_LE(share, 1 + 1e-12);
    }
  }
  // Model 1, the cell X 990-1010, Y 1990-2010, Z 1140-1150: five start cells (worked out in the grade
  // model's test above), all inside the project perimeter: 500 / 4000 = 0.125.
  EXPECT_NEAR(cell_value(pgeom, 1000, 2000, 1145, "PROPG").value_or(-1), 0.125, 1e-12);
  // Model 2, the cell X 995-1000, Y 1995-2000, Z 1145-1150: a quarter in plan of the start column at
  // X 995, Y 1995, whose one cell inside the reef spans Z 1149-1150 (the reef's top there is 1150.25,
  // its base 1148.65): 5 x 5 x 1 = 25 m3 of 125, PROPG 0.2.
  EXPECT_NEAR(cell_value(geo555, 997.5, 1997.5, 1147.5, "PROPG").value_or(-1), 0.2, 1e-12);
  // The start cells outside the project perimeter (X 960 to 1560, Y 1960 to 2500) are left out: the
  // column at X 955 has no cells in either model.
  for (const Table* model : {&pgeom, &geo555})
    for (std::size_t r = 0; r < model->rows(); ++r) EXPECT_GE(model->number(field(*model, "XC"), r), 960);
}

// "Add Pcode/SG/Dissol" on geological model 1 of A1 with the demo's weathering surfaces (site
// profiles 2 and 5) and then its porosity perimeters (site profile 1).
TEST_F(ProportionalModelsDemo, WeatheringAndPorosityCodesOnGeologicalModelOne) {
  const char* geo_block[] = {"950", "1950", "1000", "20", "20", "10", "30", "30", "20"};
  for (int k = 0; k < 9; ++k) forms::instance<FRM_PROP>().Text1[21 + k].set_text(geo_block[k]);
  g_op_code = 5;
  forms::instance<frm_geo_num>().load();
  driver.expect_message(
      "complete\n\nWritten: A1_pgeom.\nRewritten: A1stm (given CW, VT and DIP of 1 for want of CW).");
  m_op5_p011();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  {
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    for (const char* name : {"wz_b_lat_pt", "wz_b_lat_tr", "wz_b_ox_pt", "wz_b_ox_tr", "wz_b_tran_pt",
                             "wz_b_tran_tr", "A1por_per"})
      dm->ParseCommand(std::string("inpddf  &OUT=") + name + " @PRINT=0 '" + name + ".asc'");
  }
  platform::install_data_binding();
  base::kill("C:\\proj\\OXV.mdb");
  shell::create_project_database("C:\\proj\\OXV.mdb");
  auto db = platform::open_database("C:\\proj\\OXV.mdb");
  db->execute("INSERT INTO SG VALUES (?, ?, ?, ?, ?)", {"A1", 1.8, 2.2, 2.5, 2.7});
  const double porosity_sg[] = {2.7, 2.5, 2.4, 2.3, 2.2, 2.1};  // PCODE 0 to 5
  for (int pcode = 0; pcode <= 5; ++pcode)
    db->execute("INSERT INTO porosity_ruvessa (MATERIAL, PCODE, DISSOL, A1) VALUES (?, ?, ?, ?)",
                {"rock", pcode, 0.1 * pcode, porosity_sg[pcode]});

  // Weathering, site profile 2 (A1 the first line of reef_4.txt).
  g_site_profile = 2;
  auto& reefs = forms::instance<frm_reefs>();
  reefs.rcb[13].set_value(forms::vbUnchecked);
  reefs.rcb[1].set_value(forms::vbChecked);
  forms::instance<frm_sg>().show();
  driver.expect_message(
      "Complete\n\nRewritten: A1_pgeom (with the weathering codes PCODE, DISSOL and RCLASS and the SG and "
      "WSG of the SG table).");
  m_op20_p078();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  Table pgeom = demo_table("A1_pgeom");
  ASSERT_GT(pgeom.rows(), 0u);
  // The surfaces at 1150, 1140 and 1130 lie between the 10 m cells' centres (1145, 1135, ...): a
  // cell above 1150 is laterite (PCODE 1), 1140 to 1150 oxide, 1130 to 1140 transition, else fresh.
  for (std::size_t r = 0; r < pgeom.rows(); ++r) {
    const double zc = pgeom.number(field(pgeom, "ZC"), r);
    const int pcode = zc > 1150 ? 1 : zc > 1140 ? 2 : zc > 1130 ? 3 : 4;
    EXPECT_EQ(pgeom.number(field(pgeom, "PCODE"), r), pcode) << zc;
  }
  // The cell X 990-1010, Y 1990-2010, Z 1140-1150 (PROPG 0.125, worked out above) is oxide, SG 2.2:
  // its reef tonnage 4000 m3 x 0.125 x 2.2 = 1100 t.
  ASSERT_TRUE(cell_value(pgeom, 1000, 2000, 1145, "SG"));
  EXPECT_NEAR(
      4000 * *cell_value(pgeom, 1000, 2000, 1145, "PROPG") * *cell_value(pgeom, 1000, 2000, 1145, "SG"), 1100,
      1e-9);

  // Porosity, site profile 1 (A1 box 13), the Ruvessa table: perimeter 1 (X 960-1160) takes row 2,
  // SG 2.5 and DISSOL 0.1; a cell east of 1360 keeps row 1, SG 2.7.
  g_site_profile = 1;
  g_op_code = 6;
  reefs.rcb[1].set_value(forms::vbUnchecked);
  reefs.rcb[13].set_value(forms::vbChecked);
  forms::instance<frm_geo_num>().Check1[1].set_value(forms::vbChecked);
  forms::instance<frm_por>().show();
  forms::instance<frm_por>().Command1.click();
  driver.expect_message("complete");
  m_op6_p();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  pgeom = demo_table("A1_pgeom");
  EXPECT_EQ(cell_value(pgeom, 1000, 2000, 1145, "PCODE"), 1);
  EXPECT_EQ(cell_value(pgeom, 1000, 2000, 1145, "DISSOL"), 0.1);
  // 4000 m3 x 0.125 x 2.5 = 1250 t.
  EXPECT_NEAR(
      4000 * *cell_value(pgeom, 1000, 2000, 1145, "PROPG") * *cell_value(pgeom, 1000, 2000, 1145, "SG"), 1250,
      1e-9);
  for (std::size_t r = 0; r < pgeom.rows(); ++r)
    if (pgeom.number(field(pgeom, "XC"), r) > 1360) {
      EXPECT_EQ(pgeom.number(field(pgeom, "PCODE"), r), 0);
      EXPECT_DOUBLE_EQ(pgeom.number(field(pgeom, "SG"), r), 2.7);
    }
  forms::set_binder(nullptr);
}

}  // namespace
