// The density steps carried out by the Datamine stand-in on a small project: weathering codes and SG
// on a geological model, porosity codes by perimeters, a centroid model with its CSV, and the site
// waste model. The model is 2 x 2 x 4 cells of 10 m from 0, 0, 0 (centres X and Y 5 and 15, Z 5 to
// 35), each cell 1000 m3; tonnages are volume x SG summed by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/drives.h"
#include "blockmodels/centroid_models.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_por.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_sg.h"
#include "blockmodels/porosity_codes.h"
#include "blockmodels/sg_waste_model.h"
#include "blockmodels/weathering_codes.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/frm_projcode.h"
#include "shell/project_database.h"
#include "support/demo_project.h"
#include "support/form_driver.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

using platform::dm::Field;
using platform::dm::Table;
using testing_support::demo_table;
using testing_support::field;

void write_numbers(const std::string& name, const std::vector<std::string>& fields,
                   const std::vector<std::vector<double>>& rows) {
  std::vector<Field> columns;
  for (const auto& f : fields) columns.emplace_back(f);
  Table table(columns);
  for (const auto& values : rows) {
    const std::size_t r = table.add_row();
    for (std::size_t f = 0; f < values.size(); ++f) table.set_number(f, r, values[f]);
  }
  platform::dm::write_table_file(base::resolve("C:\\proj\\" + name + ".dm"), table);
}

// A flat surface at height z over X and Y -50 to 70 (two triangles).
void flat_surface(const std::string& name, double z) {
  write_numbers(name + "_pt", {"PID", "XP", "YP", "ZP"},
                {{1, -50, -50, z}, {2, 70, -50, z}, {3, 70, 70, z}, {4, -50, 70, z}});
  write_numbers(name + "_tr", {"TRIANGLE", "PID1", "PID2", "PID3"}, {{1, 1, 2, 3}, {2, 1, 3, 4}});
}

struct Box {
  double x0, x1, y0, y1, z0, z1, wfvalue;
};

// Closed boxes, 12 triangles each, with their wireframe values.
void box_solids(const std::string& name, const std::vector<Box>& boxes) {
  std::vector<std::vector<double>> points, triangles;
  const int faces[12][3] = {{1, 2, 3}, {1, 3, 4}, {5, 6, 7}, {5, 7, 8}, {1, 2, 6}, {1, 6, 5},
                            {4, 3, 7}, {4, 7, 8}, {1, 4, 8}, {1, 8, 5}, {2, 3, 7}, {2, 7, 6}};
  for (const Box& b : boxes) {
    const double first = static_cast<double>(points.size());
    for (double z : {b.z0, b.z1})
      for (const auto& [x, y] : {std::pair{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}})
        points.push_back({first + static_cast<double>(points.size() % 8) + 1, x, y, z});
    for (const auto& f : faces)
      triangles.push_back(
          {static_cast<double>(triangles.size() + 1), first + f[0], first + f[1], first + f[2], b.wfvalue});
  }
  write_numbers(name + "_pt", {"PID", "XP", "YP", "ZP"}, points);
  write_numbers(name + "_tr", {"TRIANGLE", "PID1", "PID2", "PID3", "WFVALUE"}, triangles);
}

// Rectangles in plan, one per perimeter number.
void rectangles(const std::string& name, const std::vector<Box>& boxes) {
  std::vector<std::vector<double>> rows;
  for (std::size_t p = 0; p < boxes.size(); ++p) {
    const Box& b = boxes[p];
    const double pvalue = static_cast<double>(p + 1);
    rows.push_back({pvalue, 1, b.x0, b.y0, 0});
    rows.push_back({pvalue, 2, b.x1, b.y0, 0});
    rows.push_back({pvalue, 3, b.x1, b.y1, 0});
    rows.push_back({pvalue, 4, b.x0, b.y1, 0});
  }
  write_numbers(name, {"PVALUE", "PTN", "XP", "YP", "ZP"}, rows);
}

// Sum of XINC x YINC x ZINC x SG over the model.
double tonnage(const Table& model) {
  double t = 0;
  for (std::size_t r = 0; r < model.rows(); ++r)
    t += model.number(field(model, "XINC"), r) * model.number(field(model, "YINC"), r) *
         model.number(field(model, "ZINC"), r) * model.number(field(model, "SG"), r);
  return t;
}

class DensityStepsDemo : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    testing_support::open_step_project(drives);
    platform::use_standin();
    platform::install_data_binding();
    g_site_profile = 2;
    drives.write("C:\\proj\\reef_4.txt", "A1\r\n");
    shell::create_project_database("C:\\proj\\OXV.mdb");
    // The geological model: the cells' centres placed in the prototype by ijkgen.
    std::vector<std::vector<double>> centres;
    for (double z : {5, 15, 25, 35})
      for (double y : {5, 15})
        for (double x : {5, 15}) centres.push_back({x, y, z});
    write_numbers("_centres", {"X", "Y", "Z"}, centres);
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand("protom  &OUT=sprogeo @ROTMOD=0 'N' 'N' '0' '0' '0' '10' '10' '10' '2' '2' '4'");
    dm->ParseCommand("ijkgen  &PROTO=sprogeo &IN=_centres &OUT=A1_pgeom *X=X *Y=Y *Z=Z");
    // Weathering: laterite above 30, oxide 20 to 30, transition 10 to 20, fresh rock below 10.
    flat_surface("wz_b_lat", 30);
    flat_surface("wz_b_ox", 20);
    flat_surface("wz_b_tran", 10);
    flat_surface("dtopo", 35);
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  }

  void TearDown() override {
    forms::set_binder(nullptr);
    FormsTest::TearDown();
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
};

TEST_F(DensityStepsDemo, WeatheringZonesTakeTheReefsSg) {
  auto db = platform::open_database("C:\\proj\\OXV.mdb");
  db->execute("INSERT INTO SG VALUES (?, ?, ?, ?, ?)", {"A1", 1.8, 2.2, 2.5, 2.7});
  forms::instance<frm_sg>().show();
  driver.expect_message(
      "Complete\n\nRewritten: A1_pgeom (with the weathering codes PCODE, DISSOL and RCLASS and the SG and "
      "WSG of the SG table).");
  m_op20_p078();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const Table model = demo_table("A1_pgeom");
  ASSERT_EQ(model.rows(), 16u);
  // Each level of four cells is one zone: ZC 35 laterite (PCODE 1, SG 1.8), 25 oxide (2, 2.2),
  // 15 transition (3, 2.5), 5 fresh rock (4, 2.7).
  for (std::size_t r = 0; r < model.rows(); ++r) {
    const double zc = model.number(field(model, "ZC"), r);
    const int pcode = 4 - static_cast<int>(zc / 10);
    const double sg[] = {1.8, 2.2, 2.5, 2.7};
    EXPECT_EQ(model.number(field(model, "PCODE"), r), pcode) << zc;
    EXPECT_DOUBLE_EQ(model.number(field(model, "SG"), r), sg[pcode - 1]) << zc;
    EXPECT_DOUBLE_EQ(model.number(field(model, "WSG"), r), sg[pcode - 1]) << zc;
    if (r > 0) {
      EXPECT_LT(model.number(field(model, "IJK"), r - 1), model.number(field(model, "IJK"), r));
    }
  }
  // 4 cells x 1000 m3 per zone: 4000 x (1.8 + 2.2 + 2.5 + 2.7) = 4000 x 9.2 = 36 800 t.
  EXPECT_NEAR(tonnage(model), 36800, 1e-6);
}

TEST_F(DensityStepsDemo, PorosityPerimetersCodeTheGeologicalModel) {
  // Perimeter 1 holds the column X 5, Y 5; perimeter 2 the column X 15, Y 5; 3 to 5 hold nothing.
  rectangles("A1por_per", {{0, 10, 0, 10, 0, 0, 0}, {10, 20, 0, 10, 0, 0, 0}});
  auto db = platform::open_database("C:\\proj\\OXV.mdb");
  const double rows[6][3] = {{0, 0, 2.7},   {1, 0.1, 2.5}, {2, 0.2, 2.4},
                             {3, 0.3, 2.3}, {4, 0.4, 2.2}, {5, 0.5, 2.1}};
  for (const auto& row : rows)
    db->execute("INSERT INTO porosity_ruvessa (MATERIAL, PCODE, DISSOL, A1) VALUES (?, ?, ?, ?)",
                {"rock", row[0], row[1], row[2]});
  g_op_code = 6;
  g_site_profile = 1;
  drives.write("C:\\proj\\reef_4.txt", "");
  // Under site profile 1 A1 is box 13 of the fixed reef list.
  auto& reefs = forms::instance<frm_reefs>();
  reefs.rcb[1].set_value(forms::vbUnchecked);
  reefs.rcb[13].set_value(forms::vbChecked);
  forms::instance<frm_geo_num>().Check1[1].set_value(forms::vbChecked);
  forms::instance<frm_por>().show();
  forms::instance<frm_por>().Command1.click();  // Ruvessa
  driver.expect_message("complete");
  m_op6_p();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const Table model = demo_table("A1_pgeom");
  ASSERT_EQ(model.rows(), 16u);
  double t = 0;
  for (std::size_t r = 0; r < model.rows(); ++r) {
    const double xc = model.number(field(model, "XC"), r), yc = model.number(field(model, "YC"), r);
    const int pcode = yc == 5 ? (xc == 5 ? 1 : 2) : 0;
    EXPECT_EQ(model.number(field(model, "PCODE"), r), pcode) << xc << " " << yc;
    EXPECT_DOUBLE_EQ(model.number(field(model, "DISSOL"), r), 0.1 * pcode);
    EXPECT_EQ(model.text(field(model, "REEF"), r), "A1");
    EXPECT_EQ(model.text(field(model, "MODEL"), r), "OXV");
    t += 1000 * model.number(field(model, "SG"), r);
  }
  // Column X 5, Y 5: 4 cells at 2.5; X 15, Y 5: 4 at 2.4; the other 8 cells at 2.7:
  // 4000 x 2.5 + 4000 x 2.4 + 8000 x 2.7 = 10 000 + 9 600 + 21 600 = 41 200 t.
  EXPECT_NEAR(t, 41200, 1e-6);
  EXPECT_NEAR(tonnage(model), 41200, 1e-6);
}

TEST_F(DensityStepsDemo, CentroidModelOfTheReefSolidOutsideTheIntrusive) {
  // The reef's solid holds the cells below 30 (three levels of four); an intrusive (WFVALUE 14) takes
  // the column X 5, Y 5 out of it; porosity perimeter 1 holds the column X 15, Y 5.
  box_solids("reef", {{0, 20, 0, 20, 0, 30, 1}, {0, 10, 0, 10, 0, 30, 14}});
  rectangles("A1por_per", {{10, 20, 0, 10, 0, 0, 0}});
  auto db = platform::open_database("C:\\proj\\OXV.mdb");
  for (int pcode = 0; pcode <= 5; ++pcode)
    db->execute("INSERT INTO porosity_ruvessa (MATERIAL, PCODE, DISSOL, A1) VALUES (?, ?, ?, ?)",
                {"rock", pcode, 0.1 * pcode, pcode == 0 ? 2.7 : 2.5});
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  dm->ParseCommand("extra  &IN=A1_pgeom &OUT=rr_A1mod @ECHO=0 'AUBLK=2.5' 'VT=1' '' 'GO'");
  const char* start[] = {"0", "0", "0", "10.0", "10", "10", "2", "2", "4"};
  for (int k = 1; k <= 9; ++k) forms::instance<FRM_PROP>().Text1[k].set_text(start[k - 1]);
  g_op_code = 10;
  g_project_area = "Ruvessa";  // nobody presses a pit button on the centroid path
  driver.on_modal<frm_projcode>([](frm_projcode& codes) {
    codes.Option(1).set_value(true);  // rr
    codes.Command1.click();
  });
  driver.expect_message("Complete\rOutput files cen10_reef_mod");
  CreateCentroidModels();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  const Table model = demo_table("cen10_A1_mod");
  // 12 cells inside the solid less the intrusive's 3 = 9: 3 of the column X 15, Y 5 at SG 2.5 and
  // PCODE 1, 6 at 2.7 and PCODE 0: 3000 x 2.5 + 6000 x 2.7 = 7 500 + 16 200 = 23 700 t.
  ASSERT_EQ(model.rows(), 9u);
  for (std::size_t r = 0; r < model.rows(); ++r) {
    const double xc = model.number(field(model, "XC"), r), yc = model.number(field(model, "YC"), r);
    EXPECT_FALSE(xc == 5 && yc == 5);
    EXPECT_LT(model.number(field(model, "ZC"), r), 30);
    EXPECT_EQ(model.number(field(model, "PCODE"), r), xc == 15 && yc == 5 ? 1 : 0);
    EXPECT_DOUBLE_EQ(model.number(field(model, "AUBLK"), r), 2.5);
    EXPECT_EQ(model.text(field(model, "REEF"), r), "A1");
  }
  EXPECT_NEAR(tonnage(model), 23700, 1e-6);
  const auto csv = testing_support::file_lines(drives, "C:\\proj\\cen10_A1_mod.csv");
  ASSERT_GE(csv.size(), 9u);
  EXPECT_EQ(csv.back().substr(csv.back().size() - 3), "OXV") << csv.back();
}

TEST_F(DensityStepsDemo, WasteModelBelowTheTopographyWithGradeCostCodes) {
  g_site_profile = 6;
  auto db = platform::open_database("C:\\proj\\OXV.mdb");
  db->execute("INSERT INTO Sg_qy VALUES (?, ?)", {"W", 2.6});
  rectangles("project_per", {{0, 20, 0, 20, 0, 0, 0}});
  box_solids("reef", {{0, 20, 0, 20, 0, 30, 1}});
  // The chosen model: two cells of the level Z 10 to 20 with their grades.
  write_numbers("_lt", {"X", "Y", "Z", "AUBLK"}, {{5, 5, 15, 3}, {15, 15, 15, 0}});
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  dm->ParseCommand("ijkgen  &PROTO=sprogeo &IN=_lt &OUT=ltmod *X=X *Y=Y *Z=Z");
  driver.answer_open_file("C:\\proj\\ltmod.dm");
  driver.answer_input("pit_waste");
  driver.expect_message("Complete");
  CreateSgWasteModel();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  // The topography at 35 fills the three whole levels below 30 and the lower half of the top one:
  // 12 x 1000 + 4 x 500 = 14 000 m3, all at the waste SG 2.6: 36 400 t.
  const Table waste = demo_table("wastemod");
  ASSERT_EQ(waste.rows(), 16u);
  EXPECT_NEAR(tonnage(waste), 36400, 1e-6);
  for (std::size_t r = 0; r < waste.rows(); ++r) {
    const double zc = waste.number(field(waste, "ZC"), r);
    EXPECT_EQ(waste.number(field(waste, "PCODE"), r), 4 - static_cast<int>(zc / 10)) << zc;
  }
  // Above the reef solid (above 30): the four half cells, GC 1 (no grade); the rest GC 3.
  const Table combined = demo_table("pit_waste");
  ASSERT_EQ(combined.rows(), 16u);
  int above = 0;
  for (std::size_t r = 0; r < combined.rows(); ++r) {
    const bool top = combined.number(field(combined, "ZC"), r) > 30;
    above += top;
    EXPECT_EQ(combined.number(field(combined, "GC"), r), top ? 1 : 3);
  }
  EXPECT_EQ(above, 4);
  EXPECT_NEAR(tonnage(combined), 36400, 1e-6);
}

}  // namespace
