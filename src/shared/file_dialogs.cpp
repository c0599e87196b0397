#include "shared/file_dialogs.h"

#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/work_files.h"

namespace {

// The folder the shared dialog opens in: that of its last answer.
std::string& dialog_folder() {
  static std::string folder;
  return folder;
}

// Shows the shared Open dialog; the chosen path, or "" when the user chose nothing.
std::string ask_for_file(const std::string& title, const std::string& filter) {
  // A step's scratch files are never offered.
  const auto answer = dialogs::open_file(
      {.title = title, .filter = filter, .initial_dir = dialog_folder(), .hidden = work_file_name});
  if (!answer || answer->empty()) return {};
  const auto slash = answer->find_last_of('\\');
  if (slash != std::string::npos) dialog_folder() = answer->substr(0, slash);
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
