#include "base/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace base {

HeldFolder::HeldFolder(std::filesystem::path folder) : path_(std::move(folder)) {
  // O_PATH: a folder this user may only pass through is held as well as one they may read.
  fd_ = ::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat status {};
  known_ = fd_ >= 0 ? ::fstat(fd_, &status) == 0 : ::stat(path_.c_str(), &status) == 0;
  device_ = status.st_dev;
  inode_ = status.st_ino;
  struct stat at_name {};
  reached_by_link_ = ::lstat(path_.c_str(), &at_name) == 0 && S_ISLNK(at_name.st_mode);
}

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<FolderIdentity> HeldFolder::identity() const {
  if (!known_) return std::nullopt;
  return FolderIdentity{device_, inode_};
}

std::string HeldFolder::change() const {
  if (!known_) return {};
  struct stat now {};
  if (::stat(path_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_) return {};
  constexpr const char* kGone = "it was renamed or removed, and ";
  struct stat at_name {};
  if (::lstat(path_.c_str(), &at_name) != 0) return std::string(kGone) + "nothing stands at its name";
  // A link put where the folder was; a name that was a link all along (a drive's folder reached through
  // one) is told by what it leads to now.
  if (S_ISLNK(at_name.st_mode) && !reached_by_link_)
    return std::string(kGone) + "a link to another place stands at its name";
  if (::stat(path_.c_str(), &now) != 0) return std::string(kGone) + "nothing stands at its name";
  if (S_ISDIR(now.st_mode)) return std::string(kGone) + "another folder stands at its name";
  return std::string(kGone) + "a file stands at its name";
}

std::filesystem::path HeldFolder::where_now() const {
  if (fd_ < 0) return {};
  std::error_code ec;
  const auto now = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd_), ec);
  // Told only when that path leads to the folder: a removed one is named by its last name and
  // " (deleted)", which may name something else.
  struct stat there {};
  if (ec || ::stat(now.c_str(), &there) != 0 || there.st_dev != device_ || there.st_ino != inode_) return {};
  return now;
}

}  // namespace base
