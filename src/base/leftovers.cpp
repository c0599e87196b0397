#include "base/leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/folder_names.h"
#include "base/scratch_names.h"

namespace base {

namespace {

// Removes `path` when it is a file of this user that nobody holds, and its name still names it.
void remove_if_abandoned(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held {
  }, by_name{};
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &by_name) == 0 &&
      by_name.st_dev == held.st_dev && by_name.st_ino == held.st_ino)
    ::unlink(path.c_str());
  ::close(fd);
}

}  // namespace

void remove_leftovers(const std::filesystem::path& target) {
  const auto folder = target.parent_path();
  const ScratchNamesOf scratch(target);
  for_each_name_in(folder, scratch.shortest(), scratch.longest(), [&](std::string_view name) {
    if (scratch.matches(name)) remove_if_abandoned(folder / name);
    return true;
  });
}

}  // namespace base
