#include "base/project_gate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace base {

namespace {

ProjectGate& gate() {
  static ProjectGate g;
  return g;
}

// Whether `path` names `folder` or something in it, by name: every writer reaches the project by the
// path the drive map resolves, as the hold does, so this answers at no cost to the disk.
bool named_in(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code ec;
  const auto whole = std::filesystem::absolute(path, ec).lexically_normal();
  if (ec) return false;
  const auto relative = whole.lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

bool is(const struct stat& status, const FolderIdentity& folder) {
  return status.st_dev == folder.device && status.st_ino == folder.inode;
}

// The nearest folder that exists on the way to `path` (`path`'s own folder, mostly), opened as the
// system reaches it: through every link and ".." on the way. -1 when none can be opened.
int open_folder_of(const std::filesystem::path& path) {
  for (auto folder = path.parent_path();; folder = folder.parent_path()) {
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || (errno != ENOENT && errno != ENOTDIR) || folder == folder.root_path() || folder.empty())
      return fd;
  }
}

// The most folders climbed from a file to the root: deeper than any path a program is given.
constexpr int kMostFolders = 256;

// Whether `path` is the folder, or lies in it, by what the disk makes of its name: its folder and each
// folder above that, climbed through ".." from the folder itself, so that no name on the way (a link,
// another drive letter) hides where it is.
bool reached_in(const std::filesystem::path& path, const FolderIdentity& folder) {
  std::error_code ec;
  const auto whole = std::filesystem::absolute(path, ec).lexically_normal();
  if (ec) return false;
  struct stat status {};
  // The folder itself by another name; a removal of a link to it is kept from as well.
  if (::stat(whole.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && is(status, folder)) return true;
  int fd = open_folder_of(whole);
  bool inside = false;
  for (int climbed = 0; fd >= 0 && climbed < kMostFolders && !inside; ++climbed) {
    struct stat here {};
    if (::fstat(fd, &here) != 0) break;
    inside = is(here, folder);
    const int above = ::openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat up {};
    // The root is its own folder above.
    const bool root =
        above < 0 || (::fstat(above, &up) == 0 && up.st_dev == here.st_dev && up.st_ino == here.st_ino);
    ::close(fd);
    fd = above;
    if (root) break;
  }
  if (fd >= 0) ::close(fd);
  return inside;
}

}  // namespace

ProjectGate set_project_gate(ProjectGate g) {
  return std::exchange(gate(), std::move(g));
}

std::string project_write_refusal(const std::filesystem::path& path) {
  const ProjectGate& g = gate();
  if (g.folder.empty() || !g.refusal) return {};
  if (!named_in(path, g.folder) && !(g.identity && reached_in(path, *g.identity))) return {};
  // A copy: answering may take the project anew, which sets the gate again.
  const auto refusal = g.refusal;
  return refusal();
}

}  // namespace base
