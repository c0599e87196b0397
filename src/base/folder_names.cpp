#include "base/folder_names.h"

#include <dirent.h>

namespace base {

void for_each_name_in(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& each) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!each(name)) break;
  }
  ::closedir(dir);
}

}  // namespace base
