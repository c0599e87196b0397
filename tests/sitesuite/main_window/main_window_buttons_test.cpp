// The main window's workflow buttons of site profile 6 reach the site suite's real forms: "Grade
// Control" opens the suite form beside the panels of the other subsystems, "Data Compilation" the
// blast-hole database form on the demo project's site database.
#include <gtest/gtest.h>

#include <filesystem>

#include "blockmodels/frm_prop.h"
#include "platform/databinding/data_binding.h"
#include "shared/Frm_dom_op3.h"
#include "shared/Frm_lm_ft.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shell/MDIForm1.h"
#include "shell/frm_main.h"
#include "shell/project_database.h"
#include "shell/step_registry.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/vantor.h"
#include "support/form_driver.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

// The real main and background windows (this test program has no stand-ins for them) over the
// project C:\proj of site profile 6 with its OXV.mdb and nsr_fin.txt.
class SiteMainWindow : public testing_support::FormsTest {
 protected:
  SiteMainWindow() {
    // The program links every library whole; a test program names the forms it needs.
    forms::register_form<frmMain>();
    forms::register_mdi_parent<MDIForm1>();
    forms::register_form<FRM_PROP>();
    forms::register_form<Frm_lm_ft>();
    forms::register_form<Frm_dom_op3>();
    forms::register_form<frm_reefs>();
    forms::register_form<frm_sel_var>();
    forms::register_form<vantor>();
    forms::register_form<bh_database>();
    testing_support::open_step_project(drives);
    g_site_profile = 6;
    platform::install_data_binding();
    shell::create_project_database("C:\\proj\\OXV.mdb");
    drives.write("C:\\proj\\nsr_fin.txt", "27.550,19.774\r\n");
    drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
    shell::clear_step_registry();
  }
  frmMain& main_window() { return forms::instance<frmMain>(); }
  vantor& suite() { return forms::instance<vantor>(); }

  testing_support::TempDrives drives;
};

TEST_F(SiteMainWindow, GradeControlOpensTheSuiteBetweenThePanels) {
  main_window().show();
  driver.click(main_window().workflow_button("Command31"));
  EXPECT_FALSE(main_window().loaded());
  ASSERT_TRUE(suite().visible());
  EXPECT_EQ(suite().caption(), "Vantor Main Menu System");
  const auto& prop = forms::instance<FRM_PROP>();
  EXPECT_TRUE(prop.visible());
  EXPECT_EQ(suite().left(), prop.left() + prop.width() + 2000);
  EXPECT_EQ(suite().top(), 10);
  const auto& panel = forms::instance<Frm_dom_op3>();
  EXPECT_TRUE(panel.visible());
  EXPECT_EQ(panel.top(), suite().height() + 50);
  const auto& reefs = forms::instance<frm_reefs>();
  EXPECT_TRUE(reefs.visible());
  EXPECT_EQ(reefs.left(), suite().left() + suite().width() + 2000);
  // The suite's own panel was filled from the project: the price factors of nsr_fin.txt.
  EXPECT_EQ(suite().Text14.text(), " 27.55");
  EXPECT_EQ(g_domain_type, 3);
}

TEST_F(SiteMainWindow, DataCompilationOpensTheDatabaseFormOnTheDemoSiteDatabase) {
  std::filesystem::copy_file(std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo" / "gcs_database.mdb",
                             base::resolve("C:\\proj\\gcs_database.mdb"));
  main_window().show();
  driver.click(main_window().workflow_button("Command8"));
  auto& form = forms::instance<bh_database>();
  ASSERT_TRUE(form.visible());
  // The survey tab is open on SURVEY: the demo's 25 drilled blast holes have one station each.
  EXPECT_EQ(form.Data[4].recordset()->row_count(), 25);
  EXPECT_EQ(form.Data[1].recordset()->row_count(), 27) << "COLLAR: 25 drilled and two planned holes";
}

}  // namespace
