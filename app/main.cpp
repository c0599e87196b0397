// The workbench program: the window system with the forms' view, then the start routine, then the
// window system's event loop until the program ends.
#include <cstring>
#include <iostream>
#include <string>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_size_limit.h"
#include "platform/companions.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine.h"
#include "platform/datamine/geostatistics/fitting_window.h"
#include "platform/desktop.h"
#include "platform/qt/application.h"
#include "platform/qt/variogram_fitting_window.h"
#include "shell/frm_main.h"
#include "shell/m_main_p074.h"

namespace {

constexpr const char* kUsage =
    "oxv takes one argument at most: a login token. Without one the login form asks for the user's "
    "name and password.\n";

// The command line is empty or a login token. A token in the environment variable OXV_LOGIN_TOKEN
// is preferred: only this user can read a process's environment. A token on the command line logs
// in once and is spent by that login; the program also blanks it out of its own arguments at once, so
// a later look at the process does not show it.
std::string command_line_token(char* argument) {
  std::string token = argument;
  std::memset(argument, 0, token.size());
  return token;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else runs or starts, so that no thread or child process sees it.
  std::string login_token = platform::take_login_token();
  base::ignore_file_size_signal();
  if (argc > 2) {
    std::cerr << kUsage;
    return 2;
  }
  if (argc == 2) {
    std::string argument = command_line_token(argv[1]);
    if (login_token.empty()) login_token = std::move(argument);
  }
  // This user's own folders (the drive map, the users database, the instances, the settings), or a
  // word and the end: never a folder that others share.
  try {
    base::drives_root();
    platform::companion_settings();
    desktop::settings_dir();
  } catch (const base::RuntimeError& e) {
    std::cerr << "oxv cannot start: " << e.description() << "\n";
    return 1;
  }
  // This process counts as a running instance of the program for as long as it lives.
  platform::InstanceRegistration instance;
  // While the stand-in engine carries the commands out, Datamine Studio counts as running.
  platform::provide_process(std::string(platform::kDatamineProcessName),
                            [] { return platform::datamine_standin_enabled(); });
  // varfit opens the variogram-fitting window on its automatic fit and saves what the user saves.
  platform::dm::set_fitting_window(qtview::fit_variogram_in_window);
  // Data controls open their tables (the master-file list, the parameter tables).
  platform::install_data_binding();
  // The window system is not given the token: it sees the program's name only.
  return qtview::run_application(
      1, argv, [&login_token] { m_main_p074(login_token); }, frmMain::form_name);
}
