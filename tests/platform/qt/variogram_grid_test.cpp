// The variogram-parameter grid as the view draws it over the demo project's rows, with a screenshot to
// look at.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <cstdlib>
#include <string>

#include "platform/databinding/data_binding.h"
#include "platform/qt/screenshot.h"
#include "qt_fixture.h"
#include "shell/project_database.h"
#include "support/step_project.h"
#include "support/temp_drives.h"
#include "variography/frm_variogram.h"
#include "variography/frm_vgramr.h"

namespace {

class VariogramGrid : public QtViewTest {
 protected:
  VariogramGrid() {
    testing_support::open_step_project(drives);
    platform::install_data_binding();
    shell::create_project_database("C:\\proj\\OXV.mdb");
    // The demo's own parameter rows, put in as the demo's installation puts them.
    const std::string fill =
        "python3 " OXV_SOURCE_DIR "/scripts/demo-parameters.py " + drives.root().string() + "/c/proj/OXV.mdb";
    EXPECT_EQ(std::system(fill.c_str()), 0) << fill;
  }
  ~VariogramGrid() override { forms::set_binder(nullptr); }
  testing_support::TempDrives drives;
};

TEST_F(VariogramGrid, ThePlaneOfReefGridHoldsTheDemoRows) {
  forms::instance<frm_vgramr>().Option1.set_value(true);
  auto& f = forms::instance<frm_variogram>();
  f.show();
  auto* window = view.window(f);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Variogram Parameters for Plane of Reef");
  auto* grid = widget<QTableWidget>(f.DBGrid1);
  ASSERT_NE(grid, nullptr);
  // Reefs A1 (AU and CMGT), B and C (AU), two domains each: eight rows, the first of A1, domain 1, AU.
  ASSERT_EQ(grid->rowCount(), 8);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "REEF");
  EXPECT_EQ(grid->item(0, 0)->text(), "A1");
  EXPECT_TRUE(qtview::save_screenshot(view, f, OXV_SCREENSHOT_DIR "/frm_variogram.png"));
}

}  // namespace
