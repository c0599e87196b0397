#include "platform/datamine/written_folders.h"

#include <sys/stat.h>

#include <map>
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

// The folders of one command's files as they resolve on disk, each folder's links followed once.
class FolderResolver {
 public:
  // The folder a file named in the command lies in; nothing for a name no file can have (the
  // command refuses it with its own words).
  std::optional<fs::path> folder_of(std::string_view name) {
    if (name.find_first_not_of(' ') == std::string_view::npos || file_name_fault(name)) return std::nullopt;
    try {
      const auto host = base::resolve(name);
      // A link at the file's own name leads elsewhere: followed to the end (rarely met).
      if (struct stat status{}; ::lstat(host.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        std::error_code ec;
        auto real = fs::weakly_canonical(host, ec);
        if (ec) return std::nullopt;
        return real.parent_path();
      }
      return real_folder(host.parent_path());
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  // `folder` with its links followed, worked out once.
  std::optional<fs::path> real_folder(const fs::path& folder) {
    if (const auto it = real_.find(folder); it != real_.end()) return it->second;
    std::error_code ec;
    std::optional<fs::path> real = fs::weakly_canonical(folder, ec);
    if (ec) real.reset();
    real_.emplace(folder, real);
    return real;
  }

 private:
  std::map<fs::path, std::optional<fs::path>> real_;
};

}  // namespace

void set_folder_check(FolderCheck check) {
  folder_check() = std::move(check);
}

WrittenFolders::WrittenFolders(const CommandText& command) {
  const auto& check = folder_check();
  if (!check) return;
  FolderResolver resolver;
  std::set<fs::path> folders;
  try {
    if (const auto current = resolver.real_folder(base::resolve(base::cur_dir()))) folders.insert(*current);
  } catch (const std::exception&) {
  }
  // A design-window command names its file after a bare "&" ("&_tmp_tr").
  for (const auto& [file, name] : command.files)
    if (const auto folder = resolver.folder_of(name.empty() ? file : name)) folders.insert(*folder);
  for (const auto& answer : command.answers)
    if (const auto folder = resolver.folder_of(answer)) folders.insert(*folder);
  for (const auto& folder : folders) {
    auto answer = check(folder);
    if (!answer.refusal.empty()) {
      refusal_ = std::move(answer.refusal);
      holds_.clear();
      return;
    }
    if (answer.hold) holds_.push_back(std::move(answer.hold));
  }
}

}  // namespace platform::dm
