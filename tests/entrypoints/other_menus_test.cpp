// The main window's other menus on the installed demo: File, Defaults, View, Help and Tables. The
// items that end the session on purpose (File > Log Off answered with Cancel, File > Exit, Exit) come
// last, and there the program must end.
#include <gtest/gtest.h>

#include <memory>

#include "entrypoints/entry_point_tables.h"
#include "entrypoints/workflow_steps.h"
#include "shell/frm_main.h"
#include "shell/frm_ok.h"

namespace entry_points {

using namespace steps;

namespace {

// A menu item that opens a window of the shell modally; the person closes it.
Step shows(const char* item, const char* window) {
  return report(item, window);
}

// The installation's help file handed to the desktop's viewer.
Step help_file(const char* item) {
  return [=](Walk& w) {
    w.handed_over.clear();
    w.menu(item);
    EXPECT_EQ(w.handed_over, std::vector<std::string>{"C:\\Program Files\\OXV\\Oxv_Version_3.chm"});
  };
}

// An entry point that shows `window` modally on its way: the person closes it.
Step shown_modally(const char* window, Step start) {
  return [=](Walk& w) {
    auto shown = std::make_shared<bool>(false);
    w.person.on_modal(window, [shown](forms::Form& form) {
      *shown = true;
      form.unload();
    });
    start(w);
    EXPECT_TRUE(*shown) << window << " was not shown";
  };
}

Step domain_type(const char* item, const char* message) {
  return [=](Walk& w) {
    w.person.expect_message(message);
    w.menu(item);
  };
}

}  // namespace

std::vector<EntryPoint> other_menus_walk() {
  return {
      {"File > Change Password", "mnuChangePassword", shows("mnuChangePassword", "frmUserChangePassword")},
      // The user manager has no window: the person is told how users are managed, and reads it.
      {"File > User Manager", "mnuQuenlow",
       [](Walk& w) {
         w.person.answer(dialogs::vbOK);
         w.menu("mnuQuenlow");
         EXPECT_TRUE(w.person.shown().back().text.starts_with("The user manager "));
       }},
      {"File > Delete Temporary Files from Project Directory", "mnuDeleteTempFiles",
       [](Walk& w) {
         w.person.expect_message(
             "This option will delete all temporary files in the current selected project directory "
             "(c:\\oxvdemo).\nTemporary files start with _t*.*\nDo you want to continue",
             dialogs::vbYes);
         w.person.expect_message("Complete");
         w.menu("mnuDeleteTempFiles", 1234);
       }},
      {"File > Upgrade Multiple Databases to Single Database", "mnuUpdateMDB",
       shown_modally("frm_updatemdb", [](Walk& w) { w.menu("mnuUpdateMDB", 3214); })},
      // The demo's installation has no master directory yet: the person is asked to set one.
      {"Defaults > Manage Master directory", "mnuManageMasterDirectory",
       shown_modally("frm_folder_data",
                     [](Walk& w) {
                       w.person.expect_message(
                           "You have not yet set a default master directory, please do so now.");
                       w.menu("mnuManageMasterDirectory", 6541);
                     })},
      {"Defaults > Default Reef Codes", "mnudefreef",
       report_message("mnudefreef", "The reef codes are standard and can not be set")},
      {"Defaults > Default Domain Type > Solids",
       "mnudomsol",
       domain_type("mnudomsol", "All processes will use domain solids for selection and processing"),
       {"domtype.txt"}},
      {"Defaults > Default Domain Type > Stacked Perimeters",
       "mnusp",
       domain_type("mnusp", "All processes will use stacked perimeters for selection and processing"),
       {"domtype.txt"}},
      {"Defaults > Default Domain Type > Perimeters",
       "mnudomper",
       domain_type("mnudomper", "All processes will use domain perimeters for selection and processing"),
       {"domtype.txt"}},
      {"Defaults > Default Time Delay", "mnudtd",
       [](Walk& w) {
         w.person.answer_input("10");
         w.menu("mnudtd");
       }},
      {"View > Design Window", "mnuDesignWindow", [](Walk& w) { w.menu("mnuDesignWindow"); }},
      {"Help > Recent Changes", "mnurc", shown_modally("Frm_view_doc", [](Walk& w) { w.menu("mnurc"); })},
      {"Help > Specific Steps", "mnuss", shows("mnuss", "Formhelp")},
      {"Help > Contents", "mnuHelpContents", help_file("mnuHelpContents")},
      {"Help > Search For Help On...", "mnuHelpSearchForHelpOn", help_file("mnuHelpSearchForHelpOn")},
      {"Help > About", "mnuNewAbout", shows("mnuNewAbout", "frmAbout")},
      {"Tables > Estimation Parameters", "mnugrade", report("mnugrade", "view_access")},
      {"Tables > Search Parameters (SPAR)", "mnuspar", report("mnuspar", "view_access")},
      {"Tables > Variogram Parameters (Plane)", "mnuvvgp", report("mnuvvgp", "view_vparp")},
      {"Tables > Variogram Parameters (Down Dip)", "mnu_vdd", report("mnu_vdd", "view_vpard")},
      {"Tables > Krig Top-Cut", "mnuktc", report("mnuktc", "view_access")},
      {"Tables > Porosity Table (Morvath) > Ruvessa", "mnu_p_ruve", report("mnu_p_ruve", "view_access")},
      {"Tables > Porosity Table (Morvath) > Tolma", "mnu_p_tolma", report("mnu_p_tolma", "view_access")},
      {"Tables > Porosity Table (Morvath) > Wendaro", "mnu_p_wen", report("mnu_p_wen", "view_access")},
      {"Tables > SG Table", "mnusgt", report_message("mnusgt", "No SG table belongs to site profile 1.")},
      {"Tables > Cut Off Intervals", "mnucoi", report("mnucoi", "frm_view_txt")},
      // The table of A1's variogram models, shown to the person when it is written.
      {"Reports > Variograms > Variogram Model Parameters",
       "mnuvarm",
       shown_modally("frm_view_csv",
                     [](Walk& w) {
                       w.menu("mnuvarm");
                       w.reefs({"A1"});
                       w.variables({"AU"});
                       w.click(forms::instance<frm_ok>().Command1);
                     }),
       {"var_modtable.csv"}},
  };
}

std::vector<EntryPoint> session_ends() {
  return {
      {"File > Log Off, the login cancelled", "mnuLogOff",
       [](Walk& w) {
         w.person.on_modal("frmUserLogin", [](forms::Form& login) { login.hide(); });
         w.menu("mnuLogOff");
       }},
      {"File > Exit", "mnuFileExit", [](Walk& w) { w.menu("mnuFileExit"); }},
      {"Exit (the menu)", "mnuexit", [](Walk& w) { w.menu("mnuexit"); }},
      {"Exit (the button)", "Command1", [](Walk& w) { w.click(forms::instance<frmMain>().Command1); }},
  };
}

namespace {

TEST_F(Walk, TheOtherMenus) {
  take(other_menus_walk());
}

TEST_F(Walk, TheItemsThatEndTheSessionEndIt) {
  take_ends(session_ends());
}

}  // namespace
}  // namespace entry_points
