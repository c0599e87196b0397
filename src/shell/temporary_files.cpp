#include "shell/temporary_files.h"

#include "base/drives.h"
#include "base/errors.h"
#include "base/removal.h"
#include "platform/dialogs.h"
#include "shared/shared_state.h"

namespace shell {

TemporaryFilesLeft delete_temporary_files(const std::string& folder) {
  if (!base::dir_exists(folder)) base::raise_error(base::err::kPathNotFound);
  TemporaryFilesLeft left;
  for (const auto& name : base::matching_files(folder + "\\_t*.*")) {
    const auto removal = base::remove_file(base::resolve(folder + "\\" + name));
    if (removal.removed) {
      ++left.deleted;
    } else if (removal.error != 0) {
      left.kept.push_back(name + " (" + removal.why_not + ")");
    } else if (!removal.why_not.empty()) {
      // Not the system's answer but the gate's: the project may not be changed now.
      left.refused = removal.refusal(name);
      break;
    }
  }
  return left;
}

namespace {

std::string files_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " temporary file was" : " temporary files were");
}

}  // namespace

void delete_temporary_files_command() {
  // Yes deletes files: a Return pressed out of habit keeps them.
  if (!dialogs::may_replace("This option will delete all temporary files in the current selected project "
                            "directory (" +
                            g_project_dir + ").\nTemporary files start with _t*.*\nDo you want to continue"))
    return;
  TemporaryFilesLeft left;
  try {
    left = delete_temporary_files(g_project_dir);
  } catch (const base::RuntimeError&) {
    dialogs::msg_box("The project directory (" + g_project_dir + ") was not found; no file was deleted.",
                     dialogs::vbExclamation);
    return;
  }
  if (!left.refused.empty()) {
    const std::string deleted =
        left.deleted == 0 ? "No temporary file was deleted from " + g_project_dir
                          : files_text(left.deleted) + " deleted from " + g_project_dir + ", then no more";
    dialogs::msg_box(deleted + ": " + left.refused + ".", dialogs::vbExclamation);
    return;
  }
  if (left.kept.empty()) {
    // No step's end: the command makes no project file; it deletes the files the person agreed to.
    dialogs::msg_box("Complete", dialogs::vbInformation);
    return;
  }
  std::string names;
  for (const auto& name : left.kept) names += "\n" + name;
  dialogs::msg_box("These temporary files could not be deleted from " + g_project_dir + ":" + names,
                   dialogs::vbExclamation);
}

}  // namespace shell
