// The "&File" and "Defaults" menus and the "Exit" command of the main window: the user's account,
// scratch files, the upgrade of old databases, master and default files, reef codes, domain type and
// the wait count. The commands that write in the project by themselves are refused while another
// program holds it (in_project).
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/companions.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"
#include "shell/cm_defreef.h"
#include "shell/database_copy_tool.h"
#include "shell/frm_folder_data.h"
#include "shell/frm_main.h"
#include "shell/frm_updatemdb.h"
#include "shell/frm_user_change_password.h"
#include "shell/frmdef.h"
#include "shell/installation.h"
#include "shell/master_files.h"
#include "shell/menu_command_table.h"
#include "shell/project_settings.h"
#include "shell/temporary_files.h"
#include "shell/time_delay.h"

namespace shell::menu {

namespace {

constexpr const char* kUserManager = "C:\\Program Files\\OXV\\Quenlow\\Quenlow.exe";

std::string user_manager_guide() {
  const std::string program = base::resolve(kUserManager).string();
  return std::string("The user manager ") + kUserManager +
         " has no window of its own: users are listed, added, removed and given new passwords with it in a "
         "terminal, where it asks for passwords without showing them:\n\n  \"" +
         program + "\" --db \"" + g_database_path +
         "\" list\n  ... add NAME\n  ... remove NAME\n  ... passwd NAME";
}

void open_file(frmMain&) {
  if (auto chosen = dialogs::open_file({.title = "Open", .filter = "All Files (*.*)|*.*"}))
    g_current_file = *chosen;
}

void log_off(frmMain& main) {
  main.hide();
  main.UserLogin();
  if (g_logged_in) main.show();
}

void user_manager(frmMain&) {
  const std::string encoded_name = platform::host_utility().Encode(g_user_name);
  try {
    if (!desktop::start_program({kUserManager, encoded_name, g_database_path},
                                desktop::WindowStyle::MinimizedFocus)) {
      dialogs::msg_box(std::string("The user manager ") + kUserManager + " could not be started.",
                       dialogs::vbExclamation);
      return;
    }
    // The user manager has no window: what it lists goes to no screen. The person is told where it is
    // and how users are managed with it.
    dialogs::msg_box(user_manager_guide(), dialogs::vbInformation);
  } catch (const base::RuntimeError& e) {
    // Another user could have replaced it: it is not run, and the person learns how to mend that.
    dialogs::msg_box(std::string("The user manager ") + kUserManager + " was not started: " + e.description(),
                     dialogs::vbExclamation);
  }
}

void upgrade_databases(frmMain& main) {
  if (m_check_if_file_exist_f003(g_project_dir + "\\OXV.mdb")) {
    show_modal(forms::instance<frm_updatemdb>());
    return;
  }
  // No project database to upgrade into: the copy tool makes one, and the program closes meanwhile.
  if (start_database_copy_tool(DatabaseCopy::CreateMissing)) main.unload();
}

void default_setup_files(frmMain&) {
  const int answer = dialogs::msg_box(
      "Are you sure you want to get the default master files for your NEW PROJECT (" + g_project_dir +
          ")?  Any existing master files in your NEW PROJECT will be overwritten.  Are you sure you want to "
          "continue?",
      dialogs::vbYesNo);
  if (answer == dialogs::vbYes) m_get_def_files_p050();
}

void default_reef_codes(frmMain&) {
  if (g_site_profile < 2) {
    dialogs::msg_box("The reef codes are standard and can not be set");
    return;
  }
  show_modal(forms::instance<cm_defreef>());
}

// "Default Domain Type": one check mark among the three items, the message, the shared state,
// domtype.txt and the label.
Command domain_type(std::int16_t type, const char* message) {
  return [type, message](frmMain& main) {
    main.menu_item("mnudomper").set_checked(type == 1);
    main.menu_item("mnudomsol").set_checked(type == 2);
    main.menu_item("mnusp").set_checked(type == 3);
    dialogs::msg_box(message);
    g_domain_type = type;
    try {
      write_domain_type(type);
    } catch (const base::RuntimeError& e) {
      dialogs::msg_box("The domain type could not be saved in domtype.txt: " + e.description(),
                       dialogs::vbExclamation);
    }
    main.Label11.set_caption(base::label_text(g_domain_type));
  };
}

Command shows(forms::Form& (*form)()) {
  return [form](frmMain&) { show_modal(form()); };
}
template <class F>
forms::Form& instance_of() {
  return forms::instance<F>();
}

}  // namespace

void add_file_and_defaults_commands(CommandTable& table) {
  table.insert({
      {"mnuFileOpen", open_file},
      {"mnuChangePassword", shows(instance_of<frmUserChangePassword>)},
      {"mnuLogOff", log_off},
      {"mnuQuenlow", user_manager},
      {"mnuDeleteTempFiles", in_project([](frmMain&) { delete_temporary_files_command(); })},
      {"mnuUpdateMDB", in_project(upgrade_databases)},
      {"mnuFileExit", [](frmMain& main) { main.unload(); }},
      {"mnuexit",
       [](frmMain& main) {
         main.unload();
         forms::end_program();
       }},

      {"mnugadf", in_project(default_setup_files)},
      {"mnusdfsf", in_project(shows(instance_of<frm_folder_data>))},
      {"mnugapf", in_project([](frmMain& main) { main.mnugapf_Click(); })},
      {"mnuManageMasterDirectory", in_project(shows(instance_of<frm_folder_data>))},
      {"mnudefaults", in_project(shows(instance_of<frmdef>))},
      {"mnudefreef", in_project(default_reef_codes)},
      {"mnudomper",
       in_project(domain_type(1, "All processes will use domain perimeters for selection and processing"))},
      {"mnudomsol",
       in_project(domain_type(2, "All processes will use domain solids for selection and processing"))},
      {"mnusp",
       in_project(domain_type(3, "All processes will use stacked perimeters for selection and processing"))},
      {"mnudtd", [](frmMain&) { default_time_delay_command(); }},
      {"mnupdef", in_project(shows(instance_of<frmdef>))},
  });
}

}  // namespace shell::menu
