#include "platform/datamine/written_folders.h"

#include <optional>
#include <set>
#include <utility>

#include "base/drives.h"
#include "platform/datamine/file_names.h"

namespace platform::dm {

namespace {

FolderCheck& folder_check() {
  static FolderCheck check;
  return check;
}

// The folder a file named in a command lies in, links followed; nothing for a name no file can have
// (the command refuses it with its own words).
std::optional<std::filesystem::path> folder_of(std::string_view name) {
  if (name.find_first_not_of(' ') == std::string_view::npos || file_name_fault(name)) return std::nullopt;
  try {
    std::error_code ec;
    const auto real = std::filesystem::weakly_canonical(base::resolve(name), ec);
    if (ec) return std::nullopt;
    return real.parent_path();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void set_folder_check(FolderCheck check) {
  folder_check() = std::move(check);
}

std::string written_folder_refusal(const CommandText& command) {
  const auto& check = folder_check();
  if (!check) return "";
  std::set<std::filesystem::path> folders;
  std::error_code ec;
  try {
    folders.insert(std::filesystem::weakly_canonical(base::resolve(base::cur_dir()), ec));
  } catch (const std::exception&) {
  }
  // A design-window command names its file after a bare "&" ("&_tmp_tr").
  for (const auto& [file, name] : command.files)
    if (const auto folder = folder_of(name.empty() ? file : name)) folders.insert(*folder);
  for (const auto& answer : command.answers)
    if (const auto folder = folder_of(answer)) folders.insert(*folder);
  for (const auto& folder : folders)
    if (auto refusal = check(folder); !refusal.empty()) return refusal;
  return "";
}

}  // namespace platform::dm
