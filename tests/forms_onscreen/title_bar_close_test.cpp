// A step's window closed by the X of its title bar leaves as its "Exit" does: the step's other windows
// (the reef list, the project list, the option panels) and the grey background window go with it, and
// the main window comes back. A window that serves the step only as a companion (its "Exit" disabled
// there) closes alone, and the step's own window stays.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "forms_onscreen/onscreen_fixture.h"
#include "platform/desktop.h"
#include "shell/frm_main.h"

namespace {

using forms_onscreen::OnScreen;
using TitleBarClose = OnScreen;

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The names of the loaded forms shown on the screen, the main window left out.
std::vector<std::string> step_windows_shown() {
  std::vector<std::string> shown;
  for (forms::Form* form : forms::loaded_forms())
    if (form->visible() && !form->style().main) shown.push_back(form->name());
  return shown;
}

TEST_F(TitleBarClose, AStepsWindowClosedByItsTitleBarLeavesAsItsExitDoes) {
  struct Case {
    std::int16_t profile;
    const char* start;   // a workflow button or a menu command of the main window
    const char* closed;  // the window whose title bar is clicked
    // The windows left on the screen besides the main window: none where the close leaves as "Exit".
    std::vector<std::string> left;
  };
  const std::vector<Case> cases{
      {1, "Command8", "Frm_import", {}},     // Data Compilation, with the reefs and the project
      {1, "Command11", "frm_comp", {}},      // Composite Borehole Data, alone in the background
      {1, "Command12", "frm_db", {}},        // Basic/Declustered Stats
      {1, "Command13", "FRM_PROP", {}},      // Start Models: "Reefs", "Start Model Options", ...
      {1, "Command25", "frm_whittle", {}},   // Final Models
      {1, "Command23", "frm_dilution", {}},  // Diluted Models
      {1, "Command3", "FRM_PROP", {}},       // Dip Perimeters
      {1, "Command14", "FRM_PROP", {}},      // Add Dip/VT/CW
      {1, "Command4", "FRM_PROP", {}},       // Dip Domain Perimeters
      {1, "Command15", "FRM_PROP", {}},      // Geological Block Models
      {1, "Command17", "FRM_PROP", {}},      // Add Pcode/SG/Dissol
      {1, "Command5", "Frm_rotate", {}},     // Rotate/Unrotate Data
      {1, "Command16", "FRM_PROP", {}},      // Grade Block Models
      {1, "Command10", "FRM_PROP", {}},      // Global/Local Means
      {1, "Command19", "FRM_PROP", {}},      // View Search Ellipse
      {1, "Command20", "frm_vgramr", {}},    // Variography
      {1, "Command21", "frm_krig", {}},      // Grade Estimation
      {1, "Command22", "frm_post", {}},      // Post Processing
      {1, "Command7", "frm_combine", {}},    // Combined Proportional Model
      {1, "Command29", "FRM_PROP", {}},      // Add Models with Different Block Sizes
      {1, "Command29", "frm_combine", {}},   //   either of its two windows
      {1, "mnuuds", "frm_updatedom", {}},    // Tools > Update Domain Solids
      {1, "mnufmcw", "FRM_FLAGMIN", {}},     // Tools > Flag Minimum Cut
      {1, "mnucrgt", "frm_blk_est", {}},     // Resources of the GPs and TPs
      {2, "Command8", "frm_import2", {}},    // Data Compilation of site profile 2
      {2, "Command31", "frm_flag", {}},      // Grade Control Options
      {5, "Command31", "frm_gc", {}},        // Grade Control System
      {6, "Command31", "vantor", {}},        // the site suite
      // The origins form as a companion of Grade Estimation, without its "Exit": it closes alone.
      {1, "Command21", "FRM_PROP", {"MDIForm1", "frm_krig", "frm_reefs", "frm_sel_var", "sel_proj_area"}},
  };
  drives.write("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
  drives.write("C:\\proj\\nsr_fin.txt", "1.5\r\n1200\r\n");  // the site suite's prices
  desktop::set_document_opener([](const std::string&) { return true; });
  desktop::set_program_starter([](const std::vector<std::string>&, desktop::WindowStyle) { return true; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("profile ") + std::to_string(c.profile) + ", " + c.start + ", " + c.closed);
    forms::reset_runtime();
    settle();
    g_site_profile = c.profile;
    auto& main = dynamic_cast<frmMain&>(*forms::find_form("frmMain"));
    main.show();
    if (auto* button = dynamic_cast<forms::CommandButton*>(main.control(c.start)))
      button->click();
    else
      main.menu_item(c.start).click();
    settle();
    forms::Form* closed = forms::find_form(c.closed);
    ASSERT_TRUE(closed && closed->visible()) << "the step shows the window";
    ASSERT_NE(view.window(*closed), nullptr);
    view.top_widget(*closed)->close();  // the X of its title bar
    settle();
    auto left = step_windows_shown();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
    if (!c.left.empty()) continue;
    EXPECT_TRUE(main.visible()) << "the main window is back";
    EXPECT_TRUE(view.top_widget(main)->isVisible());
  }
  desktop::set_document_opener(nullptr);
  desktop::set_program_starter(nullptr);
}

}  // namespace
