// Pictures of the design window for a person to look at, written as PNG files beside this test
// program: the demo's bench view of site profile 6, a reef wireframe of the demo with its holes in
// section, and the kriged model of reef A1 in plan coloured by its grade with the legend. The
// steps fill the window as a geologist's run does; the tests check what the picture holds, and
// the files show how it looks (run under Xvfb to see it with the desktop's fonts).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <filesystem>
#include <string>

#include "patterndesign/fixture.h"
#include "patterndesign/qy_oreblk1.h"
#include "patterndesign/qy_pd.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/qt/design_window_host.h"
#include "platform/qt/design_window_view.h"
#include "qt_fixture.h"
#include "road/main_road_steps.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/m_qy_bha_p032.h"
#include "support/demo_project.h"

namespace {

using platform::dm::design_window;
using qtview::DesignView;

// The design window shown in the size of a desktop window, with what the steps loaded.
class DesignPicture {
 public:
  DesignPicture() {
    platform::set_design_window_host(&host);
    host.show();
    view().resize(1600, 1000);
    QCoreApplication::processEvents();
  }
  ~DesignPicture() { platform::set_design_window_host(nullptr); }

  qtview::DesignWindowView& view() { return host.view(); }
  // A box of the window, by its name.
  template <class Box>
  Box& box(const char* name) {
    auto* found = view().findChild<Box*>(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  void colour_by(const char* box_name, const char* field) {
    auto& fields = box<QComboBox>(box_name);
    ASSERT_GE(fields.findText(field), 0) << field;
    fields.setCurrentText(field);
  }
  // Zooms in by `steps` turns of the wheel (1.25 times each) about a world point.
  void zoom_in(int steps, const platform::dm::Vector3& about) {
    auto& canvas = view().canvas();
    const auto at = canvas.camera().to_screen(about);
    QWheelEvent wheel(QPointF(at.x, at.y), canvas.mapToGlobal(QPointF(at.x, at.y)), QPoint(),
                      QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&canvas, &wheel);
  }
  // The cursor over a world point: the status line shows where it is.
  void hover(const platform::dm::Vector3& over) {
    auto& canvas = view().canvas();
    const auto at = canvas.camera().to_screen(over);
    QTest::mouseMove(&canvas, QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
  }
  // The window as the screen shows it, saved under `name`.
  void save(const std::string& name) {
    QCoreApplication::processEvents();
    const std::string path = std::string(OXV_SCREENSHOT_DIR) + "/" + name;
    EXPECT_TRUE(view().grab().save(QString::fromStdString(path), "PNG")) << path;
  }

  qtview::DesignWindowHost host;
};

class DemoBenchPicture : public pattern_testing::DesignFormTest {
 protected:
  static void SetUpTestSuite() { start_application(); }
  ~DemoBenchPicture() override { forms::set_binder(nullptr); }
};

// The bench 3960 of the demo as the ore-block mode of the bench view shows it: the topography cut at
// the bench (colour 17), the mineralised zone, the ore block drawn on the bench with its project
// number, the blast holes of the site database and the grade-control model, both by gold grade.
TEST_F(DemoBenchPicture, TheBenchViewOfTheDemo) {
  platform::use_standin();
  platform::install_data_binding();
  const auto source = std::filesystem::path(OXV_SOURCE_DIR) / "data";
  auto run = [](const std::string& command) {
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand(command);
  };
  pattern_testing::import_demo_bench();
  // The ore block drawn on the bench, saved as project 7 of the bench's ore blocks.
  run("extra  &IN=oreblock_strings &OUT=oblk_3960_p @ECHO=0 'PROJNO=7' '' 'GO'");
  // The blast holes of the site database, desurveyed by the site import into bhabl.
  std::filesystem::copy_file(source / "demo" / "gcs_database.mdb",
                             base::resolve("C:\\proj\\gcs_database.mdb"));
  auto& import = forms::instance<bh_database>();
  import.Check2.set_value(forms::vbChecked);
  import.Check3.set_value(forms::vbChecked);
  ASSERT_TRUE(m_qy_bha_p032().finished);
  import.unload();

  g_op_code = 2;
  forms::register_form<qy_oreblk1>();  // the form the bench view opens by name after it
  auto& bench = forms::instance<qy_pd>();
  bench.show();
  bench.Text1.set_text("3960");
  bench.Check2.set_value(forms::vbChecked);  // the mineralised zone
  bench.Check6.set_value(forms::vbChecked);  // the existing blast holes
  driver.on_modal<qy_oreblk1>([](qy_oreblk1& blocks) { blocks.hide(); });
  driver.click(bench.Command4);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  ASSERT_EQ(design_window().drillholes, (std::vector<std::string>{"bhabl"}));
  ASSERT_EQ(design_window().model, "_tmpresmod");

  DesignPicture picture;
  picture.colour_by("holes_by", "AUTOT");
  picture.colour_by("model_by", "AUTOT");
  const auto& scene = picture.view().canvas().scene();
  // The plan at the bench: the 64 cells of 5 x 5 x 10 m from 3960 to 3970, the 25 drilled holes'
  // 50 samples (two each), the ore block labelled 7.
  EXPECT_EQ(picture.view().canvas().camera().origin()[2], 3960);
  EXPECT_EQ(scene.cells.size(), 64u);
  EXPECT_EQ(scene.hole_samples.size(), 50u);
  ASSERT_EQ(scene.labels.size(), 1u);
  EXPECT_EQ(scene.labels[0].text, "7");
  // Nearer the bench's blocks, the topography's cut still in sight.
  picture.zoom_in(4, {1020, 2010, 3960});
  picture.hover({1005, 2005, 3960});
  picture.save("design_bench_view.png");
}

class RoadPictures : public testing_support::FormsTest {
 protected:
  static void SetUpTestSuite() { start_application(); }
  void SetUp() override { road::open_road_project(drives); }
  void TearDown() override {
    forms::set_binder(nullptr);
    base::reset_clock();
    FormsTest::TearDown();
  }
  void run(const std::string& command) { road::run(command); }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<road::RoadHost> road_host{std::make_shared<road::RoadHost>()};
};

// The demo imported and walked along the main road to the kriged model of A1 (tests/road), then
// two pictures: reef A1's solid cut by a section looking north through DD001's collar, with the DD
// holes within 40 m of it by gold grade; and the kriged model in plan, by its ordinary-kriging
// grade, under the domain perimeters.
TEST_F(RoadPictures, AReefInSectionWithItsHolesAndTheKrigedModelInPlan) {
  testing_support::import_demo_project(driver);
  road::select_data(driver);
  road::composite(driver);
  road::start_models(driver);
  road::grade_model(driver);
  road::local_means(driver);
  road::variography(driver);
  road::grade_estimation(driver);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  run("unload-all-data");
  run("copy  &IN=reef_tr &OUT=_a1_tr {WFVALUE=3}");
  run("get-wf-data &_a1_tr &reef_pt");
  run("get-drillholes &bhadd '' 'yes'");
  {
    DesignPicture picture;
    picture.view().show_view(DesignView::looking_north);
    picture.box<QDoubleSpinBox>("plane").setValue(2000);
    picture.box<QDoubleSpinBox>("clip").setValue(40);
    picture.colour_by("holes_by", "AU");
    picture.view().canvas().zoom_all();
    picture.hover({1200, 2000, 1100});
    const auto& scene = picture.view().canvas().scene();
    EXPECT_FALSE(scene.wireframe_lines.empty()) << "the reef's cut";
    EXPECT_FALSE(scene.hole_samples.empty());
    picture.save("design_reef_section.png");
  }

  run("unload-all-data");
  run("get-all-strings &A1dom_per ''");
  run("open-model-file &A1_krig_ALL1 '1.0' 'yes'");
  run("zoom-all-graphics");
  {
    DesignPicture picture;
    // The reef dips: a slab of 150 m round the perimeters' height holds every cell of the model.
    picture.box<QDoubleSpinBox>("clip").setValue(150);
    picture.colour_by("model_by", "AUOK");
    picture.view().canvas().zoom_all();
    picture.hover({1400, 2200, 1136.1});
    const auto& scene = picture.view().canvas().scene();
    EXPECT_EQ(scene.cells.size(), testing_support::demo_table("A1_krig_ALL1").rows());
    EXPECT_EQ(scene.cell_colours.field(), "AUOK");
    picture.save("design_a1_kriged_plan.png");
  }
}

}  // namespace
