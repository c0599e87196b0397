#include "base/walked_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/atomic_file.h"
#include "base/login_names.h"

namespace base {

namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;  // as the system itself follows at most
constexpr uid_t kAdministrator = 0;
constexpr const char* kNotAFile = "it is not a file";
constexpr int kReading = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr int kFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr int kAnyName = O_PATH | O_NOFOLLOW | O_CLOEXEC;

// What a user would do to a file or folder, as the mode's bits for it.
constexpr unsigned kRead = 4;
constexpr unsigned kWrite = 2;
constexpr unsigned kSearch = 1;

struct Held {
  std::shared_ptr<const HeldFolder> folder;
  std::string path;  // its path, "/" between names, no "/" at the end
};

Held& held() {
  static auto* h = new Held;  // used until the process ends, by late destructors too
  return *h;
}

// Opens `path` from `folder` refusing every link on the way (ELOOP); ENOSYS where the system cannot.
int open_refusing_links(int folder, const char* path, int flags) {
  static bool unknown = false;
  if (!unknown) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, folder, path, &how, sizeof how);
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
    unknown = true;
  }
  errno = ENOSYS;
  return -1;
}

// Where a walk starts: a descriptor (borrowed) and the path from it.
struct Start {
  int folder = AT_FDCWD;
  std::string rest;
};

Start start_of(const fs::path& path) {
  fs::path rest;
  if (below_held(path, rest) && !rest.empty()) return {held().folder->descriptor(), rest.native()};
  return {AT_FDCWD, path.native()};
}

class Descriptor {
 public:
  Descriptor() = default;
  Descriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), owned_(std::exchange(other.owned_, false)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
      owned_ = std::exchange(other.owned_, false);
    }
    return *this;
  }
  int get() const { return fd_; }
  bool owned() const { return owned_; }
  int release() {
    owned_ = false;
    return std::exchange(fd_, -1);
  }
  void reset() {
    if (owned_ && fd_ >= 0) ::close(fd_);
    fd_ = -1;
    owned_ = false;
  }

 private:
  int fd_ = -1;
  bool owned_ = false;
};

// One entry of an access list as the system keeps it (system.posix_acl_access).
struct AccessEntry {
  std::uint16_t tag;
  std::uint16_t perm;
  std::uint32_t id;
};
constexpr std::uint16_t kOwnerEntry = 0x01, kUserEntry = 0x02, kGroupOwnerEntry = 0x04, kGroupEntry = 0x08,
                        kMaskEntry = 0x10, kOtherEntry = 0x20;
constexpr std::uint32_t kAccessListVersion = 2;

// The access list set on what `fd` holds; nothing when none is (the mode's bits alone then count).
std::optional<std::vector<AccessEntry>> access_list(int fd) {
  char proc[40];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
  unsigned char bytes[4 + 8 * 512];
  const auto size = ::getxattr(proc, "system.posix_acl_access", bytes, sizeof bytes);
  if (size < 4 || (size - 4) % 8 != 0) return std::nullopt;
  const auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); };
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16);
  };
  if (u32(0) != kAccessListVersion) return std::nullopt;
  std::vector<AccessEntry> entries;
  for (std::size_t at = 4; at + 8 <= static_cast<std::size_t>(size); at += 8)
    entries.push_back({u16(at), u16(at + 2), u32(at + 4)});
  return entries;
}

// The maker of a link followed: whose leave each further name of the walk takes.
struct Maker {
  uid_t user;
  std::vector<gid_t> groups;
  std::string link;  // "it is a link to /home/ana/a.asc", "its folder data is a link to /home/ana"

  bool member(gid_t group) const { return std::find(groups.begin(), groups.end(), group) != groups.end(); }

  // Whether the maker may do `want` (kRead, kWrite, kSearch) to what `fd` holds, of `status`: by the
  // access list where one is set, else by the mode's bits.
  bool may(const struct stat& status, int fd, unsigned want) const {
    const auto allows = [want](unsigned bits) { return (bits & want) == want; };
    const auto list = access_list(fd);
    if (!list) {
      if (status.st_uid == user) return allows((status.st_mode >> 6) & 7);
      if (member(status.st_gid)) return allows((status.st_mode >> 3) & 7);
      return allows(status.st_mode & 7);
    }
    // The system's order: the owner, a named user, the groups (any of them granting), the others; a
    // named user's and the groups' leave as far as the mask lets it.
    unsigned mask = 7;
    for (const auto& e : *list)
      if (e.tag == kMaskEntry) mask = e.perm;
    if (status.st_uid == user)
      for (const auto& e : *list)
        if (e.tag == kOwnerEntry) return allows(e.perm);
    for (const auto& e : *list)
      if (e.tag == kUserEntry && e.id == user) return allows(e.perm & mask);
    bool in_a_group = false;
    for (const auto& e : *list) {
      const bool mine = (e.tag == kGroupOwnerEntry && member(status.st_gid)) ||
                        (e.tag == kGroupEntry && member(static_cast<gid_t>(e.id)));
      if (!mine) continue;
      if (allows(e.perm & mask)) return true;
      in_a_group = true;
    }
    if (in_a_group) return false;
    for (const auto& e : *list)
      if (e.tag == kOtherEntry) return allows(e.perm);
    return false;
  }
};

std::string user_called(uid_t uid) {
  return login_name(uid).value_or("user " + std::to_string(uid));
}

// The parts of a path, pushed so that the first is taken first; a path from the root says so.
void push_parts(std::vector<std::string>& pending, std::string_view path) {
  const auto at = pending.size();
  while (!path.empty()) {
    const auto end = std::min(path.find('/'), path.size());
    if (end > 0) pending.emplace_back(path.substr(0, end));
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(at), pending.end());
}

// A walk name by name from a folder, every link met judged and followed by its text.
class Walk {
 public:
  Walk(int start, std::string_view path) {
    if (!path.empty() && path.front() == '/')
      at_root();
    else if (start == AT_FDCWD)
      go_to(Descriptor(::open(".", kFolder), true));
    else
      go_to(Descriptor(start, false));
    push_parts(pending_, path);
  }

  // Walks every name but the last: the folder the file lies in is then reached. False when the walk
  // stopped.
  bool to_last() {
    while (ok() && pending_.size() > 1) {
      std::string name = std::move(pending_.back());
      pending_.pop_back();
      enter(name);
    }
    return ok() && !pending_.empty();
  }

  // Opens the file at the last name to read, a link there judged and followed.
  int open_last_to_read(struct stat& status) {
    while (to_last()) {
      const std::string name = std::move(pending_.back());
      pending_.pop_back();
      if (!judge(at_status_, at_.get(), kSearch)) return -1;
      const int fd = ::openat(at_.get(), name.c_str(), kReading);
      if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ELOOP && ::fstatat(at_.get(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0) {
          if (S_ISLNK(link.st_mode)) {
            follow(at_.get(), name, link, true);
          } else if (++links_ > kMostLinks) {
            stop_at_link(", which leads through more than " + std::to_string(kMostLinks) + " links");
          } else {
            pending_.push_back(name);  // changed since: taken again
          }
          continue;
        }
        if (error == ENXIO || error == ENODEV)
          refusal_ = kNotAFile;
        else
          failed(error);
        return -1;
      }
      if (::fstat(fd, &status) != 0)
        error_ = errno;
      else if (!S_ISREG(status.st_mode))
        refusal_ = kNotAFile;
      if (!ok() || !judge(status, fd, kRead)) {
        ::close(fd);
        return -1;
      }
      return fd;
    }
    return -1;
  }

  // Reaches what stands at the last name without opening it to read (O_PATH), a link there judged
  // and followed: a folder must be one the makers of the links followed may do `folder_want` to, any
  // other file one they may read. The descriptor, or -1 when the walk stopped.
  int reach_last(struct stat& status, unsigned folder_want) {
    while (to_last()) {
      const std::string name = std::move(pending_.back());
      pending_.pop_back();
      if (!judge(at_status_, at_.get(), kSearch)) return -1;
      Descriptor there(::openat(at_.get(), name.c_str(), kAnyName), true);
      if (there.get() < 0 || ::fstat(there.get(), &status) != 0) {
        failed(errno);
        return -1;
      }
      if (S_ISLNK(status.st_mode)) {
        follow(at_.get(), name, status, true);
        continue;
      }
      if (!judge(status, there.get(), S_ISDIR(status.st_mode) ? folder_want : kRead)) return -1;
      return there.release();
    }
    // A link that led to the root, or to the folder the walk started in.
    if (!ok() || !pending_.empty()) return -1;
    if (!judge(at_status_, at_.get(), folder_want)) return -1;
    status = at_status_;
    return ::fcntl(at_.get(), F_DUPFD_CLOEXEC, 0);
  }

  // The folder the last name lies in, for a file to be made there when `writing`.
  bool to_folder(bool writing) {
    if (!to_last()) return false;
    return !writing || judge(at_status_, at_.get(), kWrite | kSearch);
  }

  // Whether every maker of a link followed may do `want` to what `fd` holds, of `status`.
  bool makers_may(const struct stat& status, int fd, unsigned want) const {
    return std::all_of(makers_.begin(), makers_.end(),
                       [&](const Maker& m) { return m.may(status, fd, want); });
  }

  // Whether a link of another's was followed on the way: what the walk reached is judged by their leave.
  bool through_others_link() const { return !makers_.empty(); }

  bool ok() const { return refusal_.empty() && error_ == 0; }
  const std::string& refusal() const { return refusal_; }
  bool link_refused() const { return link_refused_; }
  int error() const { return error_; }
  const std::string& last() const { return pending_.back(); }
  Descriptor& folder() { return at_; }

 private:
  void go_to(Descriptor folder) {
    at_ = std::move(folder);
    if (at_.get() < 0 || ::fstat(at_.get(), &at_status_) != 0) error_ = errno;
  }

  void at_root() { go_to(Descriptor(::open("/", kFolder), true)); }

  // Goes into the folder `name` of the one reached; a link there is judged and followed.
  void enter(const std::string& name) {
    if (name.empty() || name == ".") return;
    if (!judge(at_status_, at_.get(), kSearch)) return;
    Descriptor next(::openat(at_.get(), name.c_str(), kAnyName), true);
    struct stat status {};
    if (next.get() < 0 || ::fstat(next.get(), &status) != 0) return failed(errno);
    if (S_ISLNK(status.st_mode)) return follow(next.get(), "", status, false, name);
    if (!S_ISDIR(status.st_mode)) return failed(ENOTDIR);
    at_ = std::move(next);
    at_status_ = status;
  }

  // Follows the link `name` of `folder` (or the link `folder` holds, for ""): its maker's leave is
  // asked for the rest of the walk unless the walker made it.
  void follow(int folder, const std::string& name, const struct stat& status, bool at_file,
              const std::string& shown = {}) {
    char text[PATH_MAX];
    const auto length = ::readlinkat(folder, name.c_str(), text, sizeof text);
    if (length < 0 || static_cast<std::size_t>(length) == sizeof text)
      return failed(length < 0 ? errno : ENAMETOOLONG);
    const std::string_view target(text, static_cast<std::size_t>(length));
    if (target.empty()) return failed(ENOENT);
    std::string link =
        (at_file ? "it is" : "its folder " + shown + " is") + " a link to " + std::string(target);
    if (++links_ > kMostLinks) {
      refusal_ = link + ", which leads through more than " + std::to_string(kMostLinks) + " links";
      link_refused_ = true;
      return;
    }
    const uid_t maker = status.st_uid;
    const bool trusted =
        maker == ::geteuid() || maker == kAdministrator ||
        std::any_of(makers_.begin(), makers_.end(), [maker](const Maker& m) { return m.user == maker; });
    if (!trusted) makers_.push_back({maker, groups_of(maker), link});
    links_text_.push_back({pending_.size(), link});
    // A link from the root goes on from there, one relative to it from the folder it stands in.
    if (target.front() == '/') at_root();
    push_parts(pending_, target);
  }

  // Whether every maker of a link followed may do `want` to what `fd` holds; the walk stops otherwise.
  bool judge(const struct stat& status, int fd, unsigned want) {
    for (const Maker& m : makers_) {
      if (m.may(status, fd, want)) continue;
      refusal_ = m.link + ", which its maker " + user_called(m.user) +
                 " may not read: a link is followed only to what its maker may read";
      link_refused_ = true;
      return false;
    }
    return true;
  }

  void stop_at_link(const std::string& why) {
    refusal_ = (links_text_.empty() ? std::string("it is a link") : links_text_.back().link) + why;
    link_refused_ = true;
  }

  // The walk stopped by the system's `error`; a name missing from a link's own text is that link
  // leading nowhere.
  void failed(int error) {
    while (!links_text_.empty() && links_text_.back().from > pending_.size()) links_text_.pop_back();
    if (error == ENOENT && !links_text_.empty()) return stop_at_link(", which does not exist");
    error_ = error;
  }

  struct LinkText {
    std::size_t from;  // the link's text is what the pending names hold from here on
    std::string link;
  };

  Descriptor at_;
  struct stat at_status_ {};
  std::vector<std::string> pending_;
  std::vector<Maker> makers_;
  std::vector<LinkText> links_text_;
  int links_ = 0;
  std::string refusal_;
  bool link_refused_ = false;
  int error_ = 0;
};

// The folder part of a path and its last name: "a/b/c.dm" -> "a/b", "c.dm"; "/c.dm" -> "/", "c.dm".
std::pair<std::string, std::string> split_last(const std::string& path) {
  auto end = path.find_last_not_of('/');
  if (end == std::string::npos) return {path, ""};
  const auto slash = path.find_last_of('/', end);
  if (slash == std::string::npos) return {"", path.substr(0, end + 1)};
  const auto folder_end = path.find_last_not_of('/', slash);
  return {folder_end == std::string::npos ? "/" : path.substr(0, folder_end + 1),
          path.substr(slash + 1, end - slash)};
}

}  // namespace

void walk_names_from(std::shared_ptr<const HeldFolder> folder) {
  auto& h = held();
  h.path.clear();
  if (folder && folder->descriptor() >= 0) {
    h.path = folder->path().lexically_normal().native();
    while (h.path.size() > 1 && h.path.back() == '/') h.path.pop_back();
  } else {
    folder.reset();
  }
  h.folder = std::move(folder);
}

bool below_held(const fs::path& path, fs::path& rest) {
  const auto& h = held();
  if (!h.folder) return false;
  // Compared name for name as written; separators repeated count as one.
  std::string_view given = path.native();
  std::string_view folder = h.path;
  while (!folder.empty()) {
    if (given.empty()) return false;
    if (folder.front() == '/') {
      if (given.front() != '/') return false;
      folder.remove_prefix(std::min(folder.find_first_not_of('/'), folder.size()));
      given.remove_prefix(std::min(given.find_first_not_of('/'), given.size()));
      continue;
    }
    const auto end = std::min(folder.find('/'), folder.size());
    if (given.substr(0, end) != folder.substr(0, end)) return false;
    folder.remove_prefix(end);
    given.remove_prefix(end);
    if (!given.empty() && given.front() != '/') return false;
  }
  given.remove_prefix(std::min(given.find_first_not_of('/'), given.size()));
  rest = fs::path(given);
  return true;
}

PlacedFile::PlacedFile(const fs::path& path, bool writing) {
  const Start start = start_of(path);
  auto [folder, name] = split_last(start.rest);
  name_ = std::move(name);
  if (folder.empty()) {
    folder_ = start.folder;
    return;
  }
  folder_ = open_refusing_links(start.folder, folder.c_str(), kFolder);
  if (folder_ >= 0) {
    owned_ = true;
    return;
  }
  if (errno != ELOOP && errno != ENOSYS) {
    error_ = errno;
    return;
  }
  Walk walk(start.folder, start.rest);
  if (!walk.to_folder(writing)) {
    refusal_ = walk.refusal();
    error_ = walk.error();
    if (refusal_.empty() && error_ == 0) error_ = ENOENT;
    folder_ = -1;
    return;
  }
  name_ = walk.last();
  owned_ = walk.folder().owned();
  folder_ = walk.folder().release();
}

PlacedFile::~PlacedFile() {
  if (owned_ && folder_ >= 0) ::close(folder_);
}

PlacedFile::PlacedFile(PlacedFile&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      owned_(std::exchange(other.owned_, false)),
      name_(std::move(other.name_)),
      error_(other.error_),
      refusal_(std::move(other.refusal_)) {}

std::string PlacedFile::why() const {
  return refusal_.empty() ? failure_reason(error_) : refusal_;
}

int unlink_in_reached_folder(const fs::path& path) {
  const PlacedFile placed(path);
  if (!placed.reached()) {
    errno = placed.refusal().empty() ? placed.error() : EACCES;
    return -1;
  }
  return ::unlinkat(placed.folder(), placed.name().c_str(), 0);
}

OpenedToRead open_to_read(const fs::path& path) {
  OpenedToRead opened;
  const Start start = start_of(path);
  opened.fd = open_refusing_links(start.folder, start.rest.c_str(), kReading);
  if (opened.fd < 0 && (errno == ELOOP || errno == ENOSYS)) {
    Walk walk(start.folder, start.rest);
    opened.fd = walk.open_last_to_read(opened.status);
    if (opened.fd >= 0) return opened;
    opened.refusal = walk.refusal();
    opened.link = walk.link_refused();
    opened.error = walk.error();
    return opened;
  }
  if (opened.fd < 0) {
    // A socket, or a device with nothing behind it, cannot be opened at all.
    if (errno == ENXIO || errno == ENODEV)
      opened.refusal = kNotAFile;
    else
      opened.error = errno;
    return opened;
  }
  if (::fstat(opened.fd, &opened.status) != 0 || !S_ISREG(opened.status.st_mode)) {
    if (S_ISREG(opened.status.st_mode))
      opened.error = errno;
    else
      opened.refusal = kNotAFile;
    ::close(opened.fd);
    opened.fd = -1;
  }
  return opened;
}

ReachedStatus status_at(const fs::path& path) {
  ReachedStatus reached;
  const Start start = start_of(path);
  if (const int fd = open_refusing_links(start.folder, start.rest.c_str(), O_PATH | O_CLOEXEC); fd >= 0) {
    if (::fstat(fd, &reached.status) != 0) reached.error = errno;
    ::close(fd);
    return reached;
  }
  if (errno != ELOOP && errno != ENOSYS) {
    reached.error = errno;
    return reached;
  }
  Walk walk(start.folder, start.rest);
  if (const int fd = walk.reach_last(reached.status, kSearch); fd >= 0) {
    ::close(fd);
    return reached;
  }
  reached.refusal = walk.refusal();
  reached.error = reached.refusal.empty() && walk.error() == 0 ? ENOENT : walk.error();
  return reached;
}

ReachedStatus name_status_at(const fs::path& path) {
  ReachedStatus reached;
  const PlacedFile placed(path, false);
  if (!placed.reached()) {
    reached.error = placed.error();
    reached.refusal = placed.refusal();
  } else if (::fstatat(placed.folder(), placed.name().c_str(), &reached.status, AT_SYMLINK_NOFOLLOW) != 0) {
    reached.error = errno;
  }
  return reached;
}

FolderListing list_folder(const fs::path& path) {
  FolderListing listing;
  const Start start = start_of(path);
  constexpr int kListing = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  int fd = start.rest.empty() ? -1 : open_refusing_links(start.folder, start.rest.c_str(), kListing);
  // A folder reached through a link: each name in it is judged by the leave of the link's maker.
  std::optional<Walk> walk;
  if (fd < 0 && (start.rest.empty() || errno == ELOOP || errno == ENOSYS)) {
    walk.emplace(start.folder, start.rest);
    struct stat status {};
    const Descriptor there(walk->reach_last(status, kRead | kSearch), true);
    if (there.get() < 0) {
      listing.refusal = walk->refusal();
      listing.error = listing.refusal.empty() && walk->error() == 0 ? ENOENT : walk->error();
      return listing;
    }
    errno = ENOTDIR;
    if (S_ISDIR(status.st_mode)) fd = ::openat(there.get(), ".", kListing);
  }
  if (fd < 0) {
    listing.error = errno;
    return listing;
  }
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    listing.error = errno;
    ::close(fd);
    return listing;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    ListedName listed{name, {}, false};
    // Gone since it was listed: not there.
    if (::fstatat(fd, name.c_str(), &listed.status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISLNK(listed.status.st_mode)) {
      // What a link leads to, as the walk of its path reaches it; one it does not reach is left out.
      const auto reached = status_at(path / name);
      if (!reached.reached()) continue;
      listed.status = reached.status;
      listed.link = true;
    } else if (walk && walk->through_others_link()) {
      const Descriptor there(::openat(fd, name.c_str(), kAnyName), true);
      if (there.get() < 0 ||
          !walk->makers_may(listed.status, there.get(), S_ISDIR(listed.status.st_mode) ? kSearch : kRead))
        continue;
    }
    listing.names.push_back(std::move(listed));
  }
  ::closedir(folder);
  return listing;
}

}  // namespace base
