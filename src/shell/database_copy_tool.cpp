#include "shell/database_copy_tool.h"

#include <string>

#include "base/errors.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "shared/shared_state.h"
#include "shell/installation.h"
#include "shell/project_hold.h"

namespace shell {

bool start_database_copy_tool(DatabaseCopy why) {
  const std::vector<std::string> command = {std::string(kDatabaseCopyTool), g_user_name,
                                            std::string(kInstallDir), g_project_dir,
                                            std::to_string(static_cast<int>(why))};
  std::string outcome = "could not be started";
  // The tool is refused a project a workbench holds: this program lets its lock go first, and takes
  // it again as its next step or write does.
  lend_project();
  try {
    if (desktop::start_program(command, desktop::WindowStyle::MinimizedFocus)) return true;
  } catch (const base::RuntimeError& e) {
    // Another user could have replaced it: it is not run, and the person learns how to mend that.
    outcome = "was not started (" + e.description() + ")";
  }
  dialogs::msg_box("The project-database copy tool " + std::string(kDatabaseCopyTool) + " " + outcome +
                       ", so OXV.mdb was not put into " + g_project_dir + ".",
                   dialogs::vbExclamation);
  return false;
}

}  // namespace shell
