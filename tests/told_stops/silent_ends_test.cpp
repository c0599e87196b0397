// Steps that stopped without a word: each started from the main window on a project that lacks what it
// needs, and each stops telling the person which step stopped and why - in the step's own box, or in
// the notice of the error-log writer, which names the step by the button or menu item that started it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blockmodels/dip_domain_perimeters.h"
#include "blockmodels/dip_fields.h"
#include "blockmodels/frm_prop.h"
#include "dataprep/dataprep_steps.h"
#include "estimation/frm_elpar.h"
#include "estimation/m_krig_p014.h"
#include "estimation/m_op9_p084.h"
#include "platform/companions/recording_error_log.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/desktop.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shell/frm_main.h"
#include "shell/installation.h"
#include "shell/master_files.h"
#include "shell/step_registry.h"
#include "support/demo_files.h"
#include "support/form_driver.h"
#include "support/installed_demo.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

// The demo as it is installed (site profile 1) with the program's main window; each case takes away
// the input its step lacks.
class SilentEnds : public testing_support::FormsTest {
 protected:
  SilentEnds() {
    reset_shared_state();
    desktop::set_settings_dir((drives.root() / "settings").string());  // the main window saves its place
    platform::install_data_binding();
    register_dataprep_steps();
    register_estimation_steps();
    // The steps the program's libraries register as it loads, named here: a test program links only
    // what it names.
    shell::register_step_routine("CreateDipDomainPerimeters", CreateDipDomainPerimeters);
    shell::register_step_routine("m_op4_p081", m_op4_p081);
    shell::register_step_routine("m_op9_p084", m_op9_p084);
    testing_support::install_demo(drives);
    g_site_profile = 1;
    g_time_delay = 10;
    g_user_id = 7;
    main.show();
  }
  ~SilentEnds() override { desktop::set_settings_dir({}); }

  // Takes a Datamine file out of the demo project.
  static void without(const std::string& file) {
    std::filesystem::remove(base::resolve(std::string(testing_support::kDemoProject) + "\\" + file + ".dm"));
  }
  // Starts a step of the block-model origins form from the main window: A1 ticked (and what `choose`
  // chooses besides), "Apply".
  void origins_step(const char* button, const std::function<void()>& choose = nullptr) {
    driver.click(main.workflow_button(button));
    forms::instance<frm_reefs>().rcb[testing_support::kDemoReefs[0].box].set_value(forms::vbChecked);  // A1
    if (choose) choose();
    driver.click(forms::instance<FRM_PROP>().Command15);
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  frmMain& main = forms::instance<frmMain>();
};

// A start model of reef A1 whose cells carry a dip but no dip direction: Add Dip/VT/CW never ran on it.
// With it, the reef wireframes that the import of the demo makes.
void start_model_without_dip_direction() {
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  for (const char* wireframe : {"reef_tr", "reef_pt"})
    dm->ParseCommand("inpddf  &OUT=" + std::string(wireframe) + " @PRINT=0 '" + wireframe + ".asc'");
  platform::dm::Table model;
  for (const char* name : {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "IJK", "DIP"})
    model.add_field({name, platform::dm::FieldType::Numeric, 0});
  for (int i = 0; i < 4; ++i) {
    const auto r = model.add_row();
    const double values[] = {1005.0 + 10 * i, 2005, 1150, 10, 10, 2, double(i), 12};
    for (std::size_t f = 0; f < 8; ++f) model.set_number(f, r, values[f]);
  }
  platform::dm::write_table_file(base::resolve(std::string(testing_support::kDemoProject) + "\\A1stm.dm"),
                                 model);
}

struct SilentEnd {
  const char* step;
  std::function<void()> prepare;  // what the project has beyond the demo's own files
  std::function<void()> run;      // the person's way into the step, as far as it goes
  const char* box;                // what the step's own box says, if it says it in a box
  const char* notice;             // what the notice of the error-log writer says, if it is told so
};

TEST_F(SilentEnds, EachStepThatCannotGoOnTellsThePersonWhichStepStoppedAndWhy) {
  const SilentEnd cases[] = {
      {"Dip Domain Perimeters without a start model", [] { without("A1stm"); },
       [this] { origins_step("Command4"); },
       "Reef A1 has no start model A1stm, so its dip cannot be shown.\nRun Start Models for reef A1, then "
       "Add Dip/VT/CW, first.",
       nullptr},
      {"Add Dip/VT/CW without the dip points", [] { without("A1dippnt"); },
       [this] { origins_step("Command14"); }, nullptr,
       "Add Dip/VT/CW stopped: A1dippnt.dm is missing. Dip Perimeters for reef A1 makes it."},
      {"View Search Ellipse on a start model without DIPDIRN", [] { start_model_without_dip_direction(); },
       [this] {
         driver.answer_input("Y");  // "Process Reef [A1] Domain [ 1] ..."
         driver.on_modal<frm_elpar>([this](frm_elpar& dialog) { driver.click(dialog.Command1); });
         origins_step("Command19", [] { forms::instance<frm_sel_var>().List2.add_item("AU"); });
       },
       "View Search Ellipse stopped: the dip (DIP and DIPDIRN) of the start model A1stm is missing. Add "
       "Dip/VT/CW adds the dip and dip direction to the start model.",
       nullptr},
      {"View Search Ellipse with no variable chosen", [] { start_model_without_dip_direction(); },
       [this] { origins_step("Command19"); },
       "No estimation variable was chosen, so no search ellipse can be shown. Choose one (AU, say) in "
       "Estimation Variables and press Apply again.",
       nullptr},
      {"SD Wireframe without bha_flag", [] { without("bha_flag"); },
       [this] {
         driver.answer_input("1");
         driver.click(main.menu_item("mnusdwf"));
       },
       nullptr,
       "SD Wireframe stopped: bha_flag.dm is missing. No step of the workbench makes it: put the site's file "
       "into the project."},
  };
  for (const SilentEnd& c : cases) {
    SCOPED_TRACE(c.step);
    if (c.prepare) c.prepare();
    if (c.box) driver.expect_message(c.box);
    const std::size_t notices_before = driver.notices().size();
    c.run();
    if (c.notice) {
      ASSERT_EQ(driver.notices().size(), notices_before + 1) << "the person was told once";
      EXPECT_EQ(driver.notices().back().text, c.notice);
    }
    EXPECT_TRUE(forms::instance<frmMain>().visible()) << "the main window is back";
    without("A1stm");
  }
}

}  // namespace
