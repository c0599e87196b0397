#include "shell/temporary_files.h"

#include <filesystem>
#include <system_error>

#include "base/drives.h"
#include "base/errors.h"
#include "platform/dialogs.h"
#include "shared/shared_state.h"

namespace shell {

std::vector<std::string> delete_temporary_files(const std::string& folder) {
  if (!base::dir_exists(folder)) base::raise_error(base::err::kPathNotFound);
  std::vector<std::string> kept;
  for (const auto& name : base::matching_files(folder + "\\_t*.*")) {
    std::error_code error;
    if (!std::filesystem::remove(base::resolve(folder + "\\" + name), error) || error) kept.push_back(name);
  }
  return kept;
}

void delete_temporary_files_command() {
  const int answer = dialogs::msg_box(
      "This option will delete all temporary files in the current selected project directory (" +
          g_project_dir + ").\nTemporary files start with _t*.*\nDo you want to continue",
      dialogs::vbYesNo);
  if (answer != dialogs::vbYes) return;
  std::vector<std::string> kept;
  try {
    kept = delete_temporary_files(g_project_dir);
  } catch (const base::RuntimeError&) {
    dialogs::msg_box("The project directory (" + g_project_dir + ") was not found; no file was deleted.",
                     dialogs::vbExclamation);
    return;
  }
  if (kept.empty()) {
    // No step's end: the command makes no project file; it deletes the files the person agreed to.
    dialogs::msg_box("Complete", dialogs::vbInformation);
    return;
  }
  std::string names;
  for (const auto& name : kept) names += "\n" + name;
  dialogs::msg_box("These temporary files could not be deleted from " + g_project_dir + ":" + names,
                   dialogs::vbExclamation);
}

}  // namespace shell
