#include "base/folder_names.h"

#include <dirent.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace base {

namespace {

// Reads the folder's names from the system, giving each to `each` until it returns false.
void read_names(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& each) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!each(name)) break;
  }
  ::closedir(dir);
}

// File systems on which every change of a folder, by any process, reaches inotify: the local ones a
// project lies on. A network file system tells only of this machine's changes, so its folders are
// always read.
bool follows_every_change(const std::filesystem::path& folder) {
  struct statfs status {};
  if (::statfs(folder.c_str(), &status) != 0) return false;
  constexpr std::int64_t kExt = 0xEF53, kXfs = 0x58465342, kBtrfs = 0x9123683E, kTmpfs = 0x01021994;
  const auto type = static_cast<std::int64_t>(status.f_type);
  return type == kExt || type == kXfs || type == kBtrfs || type == kTmpfs;
}

// Names by their length, then by their bytes: those of some lengths lie together.
struct ByLength {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  }
  // A bare length stands for every name of that length.
  bool operator()(std::string_view a, std::size_t length) const { return a.size() < length; }
  bool operator()(std::size_t length, std::string_view b) const { return length < b.size(); }
};
using NameSet = std::set<std::string, ByLength>;

// The names of the folders looked through most, kept up to date by inotify instead of read again
// each time: a command looks for every file it names among the hundreds of a project folder.
//
// A folder's names are read once when it is first looked through; every change the kernel reports
// after its watch was set (an entry made, removed or renamed) is then applied in order, so that each
// name ends as the last change left it, whatever the reading saw. The changes are taken before each
// look, and the kernel reports a change before the call that made it returns, so a look sees every
// change made before it, as a reading would. A lost report (the queue overflowed) or a watch that
// ends drops the names, which are then read again.
class FolderIndexes {
 public:
  using Names = std::shared_ptr<const NameSet>;

  // The folder's names, or null when it is not followed (then it is read each time).
  Names names_of(const std::filesystem::path& folder) {
    const std::lock_guard guard(mutex_);
    if (!looked_before(folder)) return nullptr;
    if (!open()) return nullptr;
    const int watch = ::inotify_add_watch(fd_, folder.c_str(), kEvents);
    if (watch < 0) return nullptr;
    take_changes();
    auto& followed = folders_[watch];
    followed.last_look = ++looks_;
    if (!followed.names) {
      if (!follows_every_change(folder)) {
        forget(watch);
        return nullptr;
      }
      followed.names = std::make_shared<NameSet>();
      read_names(folder, [&](std::string_view name) {
        followed.names->emplace(name);
        return true;
      });
      keep_few_folders();
    }
    return followed.names;
  }

 private:
  static constexpr std::uint32_t kEvents =
      IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
  static constexpr std::size_t kMostFolders = 8;
  static constexpr std::size_t kMostRemembered = 256;

  struct Folder {
    std::shared_ptr<NameSet> names;  // shared with looks in progress: copied before a change
    std::uint64_t last_look = 0;
  };

  // Whether the folder was looked through before: a folder is followed from its second look on. One
  // looked through once (a short process, one command) is only read: its watch would save nothing,
  // and the kernel takes a pause at the process's end to close a watch queue. The folders looked
  // through once are forgotten when they are many; each is then followed from its next look but one.
  bool looked_before(const std::filesystem::path& folder) {
    if (looked_once_.count(folder.native())) return true;
    if (looked_once_.size() >= kMostRemembered) looked_once_.clear();
    looked_once_.insert(folder.native());
    return false;
  }

  // The watch queue of this process (a process made by fork() starts its own: the queue it came
  // with is its parent's). Forks are counted as they happen rather than the process asked who it is
  // at each look.
  bool open() {
    static const bool counting = ::pthread_atfork(nullptr, nullptr, [] { ++forks_made; }) == 0;
    if (fd_ >= 0 && counting && forks_seen_ == forks_made.load()) return true;
    if (fd_ >= 0) ::close(fd_);
    folders_.clear();
    forks_seen_ = forks_made.load();
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return fd_ >= 0;
  }

  void forget(int watch) {
    ::inotify_rm_watch(fd_, watch);
    folders_.erase(watch);
  }

  void keep_few_folders() {
    while (folders_.size() > kMostFolders) {
      auto oldest = folders_.begin();
      for (auto it = folders_.begin(); it != folders_.end(); ++it)
        if (it->second.last_look < oldest->second.last_look) oldest = it;
      forget(oldest->first);
    }
  }

  // Applies every change reported so far. A read that leaves room for another report has emptied
  // the queue.
  void take_changes() {
    alignas(inotify_event) char buffer[64 * 1024];
    constexpr std::size_t kLargestReport = sizeof(inotify_event) + NAME_MAX + 1;
    while (true) {
      const auto n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        apply(*event);
        at += sizeof(inotify_event) + event->len;
      }
      if (static_cast<std::size_t>(n) + kLargestReport <= sizeof buffer) return;
    }
  }

  void apply(const inotify_event& event) {
    if (event.mask & IN_Q_OVERFLOW) {
      for (auto& [watch, folder] : folders_) folder.names.reset();
      return;
    }
    const auto found = folders_.find(event.wd);
    if (found == folders_.end()) return;
    auto& names = found->second.names;
    if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT)) {
      folders_.erase(found);
      return;
    }
    if (!names || event.len == 0) return;
    if (names.use_count() > 1) names = std::make_shared<NameSet>(*names);
    const std::string name(event.name);
    if (event.mask & (IN_CREATE | IN_MOVED_TO))
      names->insert(name);
    else if (event.mask & (IN_DELETE | IN_MOVED_FROM))
      names->erase(name);
  }

  std::mutex mutex_;
  static inline std::atomic<unsigned> forks_made{0};
  int fd_ = -1;
  unsigned forks_seen_ = 0;        // the forks made when the queue was opened
  std::map<int, Folder> folders_;  // by watch
  std::uint64_t looks_ = 0;
  std::set<std::string> looked_once_;
};

FolderIndexes& indexes() {
  static auto* kept = new FolderIndexes;  // used until the process ends, by late destructors too
  return *kept;
}

}  // namespace

void for_each_name_in(const std::filesystem::path& folder,
                      const std::function<bool(std::string_view)>& each) {
  for_each_name_in(folder, 0, std::numeric_limits<std::size_t>::max(), each);
}

void for_each_name_in(const std::filesystem::path& folder, std::size_t shortest, std::size_t longest,
                      const std::function<bool(std::string_view)>& each) {
  const auto names = indexes().names_of(folder);
  if (!names) {
    return read_names(folder, [&](std::string_view name) {
      return name.size() < shortest || name.size() > longest || each(name);
    });
  }
  const auto end = names->upper_bound(longest);
  for (auto it = names->lower_bound(shortest); it != end; ++it)
    if (!each(*it)) break;
}

}  // namespace base
