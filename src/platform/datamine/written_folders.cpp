#include "platform/datamine/written_folders.h"

#include <sys/stat.h>

#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "base/drives.h"
#include "platform/datamine/file_names.h"

namespace platform::dm {

namespace {

namespace fs = std::filesystem;

FolderCheck& folder_check() {
  static FolderCheck check;
  return check;
}

// A bare table name ("u", its file "u.dm"): its file lies in the current folder.
bool is_bare_name(std::string_view name) {
  return name.find_first_of("\\/:.") == std::string_view::npos;
}

// The folder a file named in a command lies in, as the drive map names it; nothing for a name no
// file can have (the command refuses it with its own words). A link at a file's own name leads
// elsewhere: it is followed to the end (rarely met). Links in the folder's path need no following:
// the folder is told apart by the file it is on disk.
std::optional<fs::path> folder_of(std::string_view name) {
  if (name.find_first_not_of(' ') == std::string_view::npos || file_name_fault(name)) return std::nullopt;
  try {
    auto host = base::resolve(name);
    if (struct stat status{}; ::lstat(host.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
      std::error_code ec;
      host = fs::weakly_canonical(host, ec);
      if (ec) return std::nullopt;
    }
    return host.parent_path();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void set_folder_check(FolderCheck check) {
  folder_check() = std::move(check);
}

WrittenFolders::WrittenFolders(const CommandText& command) {
  const auto& check = folder_check();
  if (!check) return;
  std::set<fs::path> named;
  bool current_named = false;
  try {
    // As it was entered: the check asks whether that folder still stands at its name.
    named.insert(base::current_folder());
    current_named = true;
  } catch (const std::exception&) {
  }
  const auto name_folder_of = [&](std::string_view name) {
    if (current_named && is_bare_name(name)) return;
    if (auto folder = folder_of(name)) named.insert(std::move(*folder));
  };
  // A design-window command names its file after a bare "&" ("&_tmp_tr").
  for (const auto& [file, name] : command.files) name_folder_of(name.empty() ? file : name);
  for (const auto& answer : command.answers) name_folder_of(answer);
  // Each folder asked about once, however many names lead to it ("..\proj", a link, another case).
  // One named folder alone (a command on tables of the current folder) is asked about as it is.
  std::set<std::pair<dev_t, ino_t>> asked;
  for (const auto& folder : named) {
    struct stat status {};
    if (named.size() > 1 &&
        (::stat(folder.c_str(), &status) != 0 || !asked.insert({status.st_dev, status.st_ino}).second))
      continue;
    auto answer = check(folder);
    if (!answer.refusal.empty()) {
      refusal_ = std::move(answer.refusal);
      holds_.clear();
      afterwards_.clear();
      return;
    }
    if (answer.hold) holds_.push_back(std::move(answer.hold));
    if (answer.afterwards) afterwards_.push_back(std::move(answer.afterwards));
  }
}

std::string WrittenFolders::afterwards() const {
  for (const auto& words : afterwards_)
    if (auto told = words(); !told.empty()) return told;
  return {};
}

}  // namespace platform::dm
