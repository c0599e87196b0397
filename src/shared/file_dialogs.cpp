#include "shared/file_dialogs.h"

#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/work_files.h"

namespace {

// The folder of the shared dialog's last answer, and the project it was given in.
struct AnsweredFolder {
  std::string project;
  std::string folder;
};
AnsweredFolder& answered_folder() {
  static AnsweredFolder answered;
  return answered;
}

// The folder the shared dialog opens in: that of its last answer in this project, else the project's
// own. A folder answered in another project is not offered again: a first import in this project
// would take that project's file for its own.
std::string dialog_folder() {
  const auto& answered = answered_folder();
  if (!answered.folder.empty() && base::iequals(answered.project, g_project_dir)) return answered.folder;
  return g_project_dir;
}

// Shows the shared Open dialog; the chosen path, or "" when the user chose nothing.
std::string ask_for_file(const std::string& title, const std::string& filter) {
  // A step's scratch files are never offered.
  const auto answer = dialogs::open_file(
      {.title = title, .filter = filter, .initial_dir = dialog_folder(), .hidden = work_file_name});
  if (!answer || answer->empty()) return {};
  const auto slash = answer->find_last_of('\\');
  if (slash != std::string::npos) answered_folder() = {g_project_dir, answer->substr(0, slash)};
  return *answer;
}

// The name after the last backslash, without ".dm" where it ends so.
std::string datamine_name(const std::string& path) {
  const auto slash = path.find_last_of('\\');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() >= 3 && base::iequals(std::string_view(name).substr(name.size() - 3), ".dm"))
    name.resize(name.size() - 3);
  return name;
}

}  // namespace

bool m_get_dm_filename_p051(const std::string& title) {
  return run_procedure(
      {240, " ", "m_get_dm_filename_p051.bas"},
      [&] {
        const std::string path = ask_for_file(title, "Datamine Files (*.dm)|*.dm");
        if (path.empty()) return false;
        g_current_file = path;
        g_current_file = datamine_name(path);
        return true;
      },
      false);
}

bool m_get_file_p052(const std::string& title, const std::string& description, const std::string& pattern) {
  return run_procedure(
      {241, " ", "m_get_file_p052.bas"},
      [&] {
        const std::string path = ask_for_file(title, description + "|" + pattern);
        if (path.empty()) {
          g_prompts_off = kFalse;
          return false;
        }
        g_current_file = path;
        return true;
      },
      false);
}
