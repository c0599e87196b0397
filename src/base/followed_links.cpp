#include "base/followed_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <system_error>
#include <vector>

#include "base/login_names.h"

namespace base {

namespace {

namespace fs = std::filesystem;

constexpr uid_t kAdministrator = 0;
constexpr int kMostLinks = 40;  // as the system itself follows at most

// The user a path is walked as: whose leave to search each folder and read the file is asked. None
// for the reader's own walk, where the system asks when the file is opened.
struct Walker {
  std::optional<uid_t> user;
  std::vector<gid_t> groups;

  // Whether the user may do what `owner_bit` stands for (S_IRUSR, S_IXUSR) to what has `status`.
  bool may(const struct stat& status, mode_t owner_bit) const {
    if (!user || *user == kAdministrator) return true;
    if (status.st_uid == *user) return (status.st_mode & owner_bit) != 0;
    if (std::find(groups.begin(), groups.end(), status.st_gid) != groups.end())
      return (status.st_mode & (owner_bit >> 3)) != 0;
    return (status.st_mode & (owner_bit >> 6)) != 0;
  }
};

enum class Stop { AtFile, Missing, NotAFile, Unreachable, Unreadable, TooManyLinks, Failed };

struct Walk {
  Stop stop = Stop::AtFile;
  fs::path at;  // the file reached, or where the walk stopped
  struct stat status {};
  int error = 0;  // Stop::Failed: the system's error
};

// What the link at `path` holds, its text; nothing when it cannot be read.
std::optional<fs::path> link_text(const fs::path& path) {
  char text[PATH_MAX];
  const auto length = ::readlink(path.c_str(), text, sizeof text);
  if (length < 0) return std::nullopt;
  if (static_cast<std::size_t>(length) == sizeof text) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  return fs::path(std::string(text, static_cast<std::size_t>(length)));
}

// The parts of `path` after its root, pushed so that the first is taken first.
void push_parts(std::vector<std::string>& pending, const fs::path& path) {
  std::vector<std::string> parts;
  for (const auto& part : path.relative_path()) parts.push_back(part.string());
  pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

// The walk from the root to what the absolute `path` names, every link on the way followed, as `walker`
// would walk it.
Walk walk(const fs::path& path, const Walker& walker) {
  Walk w;
  w.at = "/";
  std::vector<std::string> pending;
  push_parts(pending, path);
  int links = 0;
  if (::lstat("/", &w.status) != 0) return {Stop::Failed, w.at, {}, errno};
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (name.empty() || name == ".") continue;
    // A name is looked up in a folder, which takes leave to search it.
    if (!S_ISDIR(w.status.st_mode)) return {Stop::Missing, w.at / name, {}, 0};
    if (!walker.may(w.status, S_IXUSR)) return {Stop::Unreachable, w.at, {}, 0};
    fs::path next = name == ".." ? w.at.parent_path() : w.at / name;
    struct stat status {};
    if (::lstat(next.c_str(), &status) != 0)
      return errno == ENOENT ? Walk{Stop::Missing, next, {}, 0} : Walk{Stop::Failed, next, {}, errno};
    if (S_ISLNK(status.st_mode)) {
      if (++links > kMostLinks) return {Stop::TooManyLinks, next, {}, 0};
      const auto text = link_text(next);
      if (!text) return {Stop::Failed, next, {}, errno};
      // A relative link goes on from the folder it stands in, an absolute one from the root.
      if (text->is_absolute()) {
        w.at = "/";
        if (::lstat("/", &w.status) != 0) return {Stop::Failed, w.at, {}, errno};
      }
      push_parts(pending, *text);
      continue;
    }
    w.at = std::move(next);
    w.status = status;
  }
  if (!S_ISREG(w.status.st_mode)) return {Stop::NotAFile, w.at, w.status, 0};
  if (!walker.may(w.status, S_IRUSR)) return {Stop::Unreadable, w.at, w.status, 0};
  return w;
}

std::string user_called(uid_t uid) {
  return login_name(uid).value_or("user " + std::to_string(uid));
}

uid_t owner_of_folder(const fs::path& link) {
  struct stat status {};
  const auto folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
  return ::stat(folder.c_str(), &status) == 0 ? status.st_uid : static_cast<uid_t>(-1);
}

std::string words_for(const Walk& w, const fs::path& text, const std::optional<uid_t>& maker) {
  const std::string to = "it is a link to " + text.string();
  switch (w.stop) {
    case Stop::AtFile:
      return {};
    case Stop::Unreachable:
    case Stop::Unreadable:
      return to + ", which its maker " + user_called(*maker) +
             " may not read: a link is followed only to what its maker may read";
    case Stop::Missing:
      return to + ", which does not exist";
    case Stop::NotAFile:
      return to + ", which is not a file";
    case Stop::TooManyLinks:
      return to + ", which leads through more than " + std::to_string(kMostLinks) + " links";
    case Stop::Failed:
      break;
  }
  return to + ", which cannot be reached: " + std::system_category().message(w.error);
}

}  // namespace

FollowedLink follow_link(const fs::path& link) {
  FollowedLink followed;
  const fs::path named = fs::absolute(link);
  struct stat before {};
  if (::lstat(named.c_str(), &before) != 0 || !S_ISLNK(before.st_mode)) {
    followed.refusal = "it was changed while it was read";
    return followed;
  }
  const auto text = link_text(named);
  // A link never changes: the one at the name is the one judged while its inode stays.
  struct stat after {};
  if (!text || ::lstat(named.c_str(), &after) != 0 || after.st_ino != before.st_ino ||
      after.st_dev != before.st_dev) {
    followed.refusal = "it was changed while it was read";
    return followed;
  }
  const uid_t maker = before.st_uid;
  Walker walker;
  if (maker != ::geteuid() && maker != owner_of_folder(named)) walker = {maker, groups_of(maker)};
  const Walk w = walk(named.parent_path() / *text, walker);
  followed.refusal = words_for(w, *text, walker.user);
  if (followed.refusal.empty()) {
    followed.file = w.at;
    followed.device = w.status.st_dev;
    followed.inode = w.status.st_ino;
  }
  return followed;
}

}  // namespace base
