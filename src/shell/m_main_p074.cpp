#include "shell/m_main_p074.h"

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/companions.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"
#include "shell/frm_main.h"
#include "shell/installation.h"
#include "shell/startform.h"
#include "shell/user_login.h"

namespace {

// Step 5: the site profile from c.def and the start directory. False when c.def could not be read, in
// which case drive C's root is made current and the project drive.
bool read_site_profile() {
  try {
    g_cdef_value = base::text_to_int16(shell::read_file_items(shell::kCdefPath, 1).front());
    if (g_cdef_value > 0) g_site_profile = g_cdef_value;
    base::ch_dir("c:\\");
    g_start_dir = "c:\\";
    if (g_cdef_value == 6) g_domain_type = 3;
    return true;
  } catch (const base::RuntimeError&) {
    g_project_drive = "c:\\";
    base::ch_drive("c:\\");
    base::ch_dir("c:\\");
    return false;
  }
}

// Step 6: the login token the program was started with, else the login form. Either way the user's
// name is known afterwards: the logs that name who made their results and Help > About print it.
void log_in(const std::string& login_token) {
  if (login_token.empty()) {
    forms::instance<frmMain>().UserLogin();
    return;
  }
  auto& login = platform::login_service();
  g_user_id = shell::narrow_user_id(login.TokenLogin(login_token, g_database_path));
  g_logged_in = g_user_id > 0 ? kTrue : kFalse;
  if (g_logged_in)
    g_user_name = base::to_upper(login.UserName(g_user_id, g_database_path));
  else
    dialogs::msg_box(kLoginTokenRefused, dialogs::vbCritical);
}

// Step 10: when Datamine Studio is installed but not running, offer to start it.
void offer_datamine() {
  if (platform::host_utility().ProcessRunning("DatamineStudio.exe", 1)) return;
  if (!m_check_if_file_exist_f003(kDatamineExecutable)) return;
  if (dialogs::msg_box(kStartDatamineQuestion, dialogs::vbYesNo) != dialogs::vbYes) return;
  try {
    if (!desktop::start_program({kDatamineExecutable}, desktop::WindowStyle::MinimizedNoFocus)) return;
  } catch (const base::RuntimeError& e) {
    // Another user could have replaced it: it is not run, and the person learns how to mend that.
    dialogs::msg_box("Datamine Studio was not started: " + e.description(), dialogs::vbExclamation);
    return;
  }
  dialogs::msg_box(kLoadingDatamine);
}

// Without the companion components nobody can log in: say so and stop.
void companions_unavailable(const base::RuntimeError& e) {
  dialogs::msg_box(
      "Kovestra cannot start: the user and login components are not available (" + e.description() + ").",
      dialogs::vbCritical);
}

}  // namespace

void m_main_p074(const std::string& login_token) {
  auto& splash = forms::instance<startform>();
  splash.show();
  splash.refresh();
  auto& host = platform::host_utility();
  bool site_profile_read = false;
  try {
    if (host.ProcessRunning("OXV.exe", 2)) {
      dialogs::msg_box(kAlreadyRunning);
      splash.unload();
      return;
    }
    g_database_path = host.Common_GetDatabasePath();
    set_startup_values();
    site_profile_read = read_site_profile();
    log_in(login_token);
  } catch (const base::RuntimeError& e) {
    companions_unavailable(e);
    g_logged_in = kFalse;
  }
  splash.unload();
  if (!g_logged_in) {
    forms::instance<frmMain>().unload();
    return;
  }
  forms::instance<frmMain>().show();
  if (site_profile_read) {
    try {
      offer_datamine();
    } catch (const base::RuntimeError&) {
    }
  }
}
