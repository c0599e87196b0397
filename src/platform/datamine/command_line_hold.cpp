#include "platform/datamine/command_line_hold.h"

#include <memory>
#include <utility>

#include "base/drives.h"
#include "base/errors.h"
#include "base/project_lock.h"
#include "platform/datamine/written_folders.h"

namespace platform::dm {

namespace {

namespace fs = std::filesystem;

std::string refused(const std::string& shown, const std::string& why) {
  return "the project " + shown + " cannot be written: " + why;
}

// How a folder is shown: the Windows path in the drive map of where its links lead, else that host
// path.
std::string shown_folder(const fs::path& folder) {
  std::error_code ec;
  auto real = fs::weakly_canonical(folder, ec);
  if (ec) real = folder;
  try {
    return base::windows_path(real);
  } catch (const base::RuntimeError&) {
    return real.string();
  }
}

}  // namespace

std::string held_project_refusal(const std::string& shown, const fs::path& folder) {
  const auto refusal = base::project_hold_refusal(folder);
  return refusal.empty() ? refusal : refused(shown, refusal);
}

void hold_written_projects(std::string after_refusal) {
  set_folder_check([after = std::move(after_refusal)](const fs::path& folder) {
    auto share = std::make_shared<base::ProjectShare>(folder);
    // The folder's name and the message are made only for a refusal.
    if (!share->refusal().empty())
      return FolderAnswer{refused(shown_folder(folder), share->refusal()) + after, {}};
    return FolderAnswer{"", std::move(share)};
  });
}

}  // namespace platform::dm
