#include "base/leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "base/folder_names.h"
#include "base/project_lock.h"
#include "base/scratch_names.h"

namespace base {

namespace {

// Removes `path` when it is a file that nobody holds, `may_remove` agrees, and its name still names it.
void remove_if_abandoned(const std::filesystem::path& path,
                         const std::function<bool(const struct stat&)>& may_remove) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held {
  }, by_name{};
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && may_remove(held) &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &by_name) == 0 &&
      by_name.st_dev == held.st_dev && by_name.st_ino == held.st_ino)
    ::unlink(path.c_str());
  ::close(fd);
}

// The name of a scratch file of any output: the output's name as scratch names begin, then a kind
// and a tag.
bool scratch_name(std::string_view name) {
  const auto dot = name.rfind('.');
  return dot != std::string_view::npos && dot > 0 &&
         ScratchNamesOf(std::string(name.substr(0, dot))).matches(name);
}

// The name a lock of an output's writers may have: lower case, ending in ".lock".
bool writer_lock_name(std::string_view name) {
  constexpr std::string_view kLock = ".lock";
  return name.size() > kLock.size() && name.ends_with(kLock) &&
         name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
}

bool this_users(const struct stat& status) {
  return status.st_uid == ::geteuid();
}

}  // namespace

void remove_leftovers(const std::filesystem::path& target) {
  const auto folder = target.parent_path();
  const ScratchNamesOf scratch(target);
  for_each_name_in(folder, scratch.shortest(), scratch.longest(), [&](std::string_view name) {
    if (scratch.matches(name)) remove_if_abandoned(folder / name, this_users);
    return true;
  });
}

void remove_leftovers_in(const std::filesystem::path& folder, std::chrono::system_clock::time_point since) {
  const auto written_before = [&](const struct stat& status) {
    const auto written =
        std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return written < since.time_since_epoch();
  };
  for_each_name_in(folder, [&](std::string_view name) {
    if (scratch_name(name))
      remove_if_abandoned(folder / name, written_before);
    else if (writer_lock_name(name) && name != kProjectLockFileName)
      // A writers' lock is an empty file: anything else under such a name is not one.
      remove_if_abandoned(folder / name, [&](const struct stat& status) {
        return status.st_size == 0 && written_before(status);
      });
    return true;
  });
}

}  // namespace base
