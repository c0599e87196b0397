#include "base/leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/folder_names.h"
#include "base/project_lock.h"
#include "base/removal.h"
#include "base/scratch_names.h"
#include "base/writer_lock.h"

namespace base {

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether a writer holds the open file, as its lock tells: Free when its lock can be had, Held when
// another has it, Unknown when this user cannot lock it at all. A file server that locks a file only
// through a descriptor opened for writing (NFS: "Bad file descriptor") is asked through one; a file
// this user may not open for writing is Unknown there.
enum class Holding { Free, Held, Unknown };

Holding holding(int fd, const std::filesystem::path& path) {
  if (call_lock(fd, LOCK_EX | LOCK_NB) == 0) return Holding::Free;
  if (errno != EBADF) return Holding::Held;
  const int writing = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (writing < 0) return Holding::Unknown;
  struct stat opened {
  }, written{};
  Holding answer = Holding::Unknown;
  if (::fstat(fd, &opened) == 0 && ::fstat(writing, &written) == 0 && same_file(opened, written))
    answer = call_lock(writing, LOCK_EX | LOCK_NB) == 0 ? Holding::Free : Holding::Held;
  ::close(writing);
  return answer;
}

// What a sweep asks of a file before it removes it: its status, and the file opened to read (-1 when
// this user may not open it).
using MayRemove = std::function<bool(const struct stat&, int fd)>;

// Removes `path` when it is a file that nobody holds, `may_remove` agrees, and its name still names it;
// answers whether it did.
// A file whose lock this user cannot ask (another user's private sort run, which this user may not
// open; one this user may only read on a disk that locks only for writing) is told nobody holds it by
// `held_alone` alone: the project held alone, no writer of any user is at work in it.
bool remove_if_abandoned(const std::filesystem::path& path, const MayRemove& may_remove,
                         bool held_alone = false) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat held {
  }, by_name{};
  if (fd < 0) {
    return errno == EACCES && held_alone && ::lstat(path.c_str(), &held) == 0 && S_ISREG(held.st_mode) &&
           may_remove(held, -1) && remove_file(path).removed;
  }
  bool removed = false;
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && may_remove(held, fd)) {
    const auto state = holding(fd, path);
    if ((state == Holding::Free || (state == Holding::Unknown && held_alone)) &&
        ::lstat(path.c_str(), &by_name) == 0 && same_file(by_name, held))
      removed = remove_file(path).removed;
  }
  ::close(fd);
  return removed;
}

// The name of a scratch file of any output: the output's name as scratch names begin, then a kind
// and a tag.
bool scratch_name(std::string_view name) {
  const auto dot = name.rfind('.');
  return dot != std::string_view::npos && dot > 0 &&
         ScratchNamesOf(std::string(name.substr(0, dot))).matches(name);
}

bool this_users(const struct stat& status, int) {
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

SweptLeftovers remove_leftovers_in(const std::filesystem::path& folder,
                                   std::chrono::system_clock::time_point since) {
  const auto written_before = [&](const struct stat& status, int = -1) {
    const auto written =
        std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
    return written < since.time_since_epoch();
  };
  // A writers' lock is one by the engine's mark alone: an empty file, or one of zero bytes, under a
  // lock's name may be a person's ("notes.txt.lock" beside "notes.txt"), and is left.
  SweptLeftovers swept;
  std::vector<std::string> locks;
  for_each_name_in(folder, [&](std::string_view name) {
    if (scratch_name(name))
      swept.scratch_files += remove_if_abandoned(folder / name, written_before, true) ? 1 : 0;
    else if (name.ends_with(".lock"))
      locks.emplace_back(name);
    return true;
  });
  for (auto& name : locks)
    if (remove_if_abandoned(
            folder / name,
            [&](const struct stat& status, int fd) {
              return written_before(status) && carries_writers_lock_mark(fd, status);
            },
            true))
      swept.locks.push_back(std::move(name));
  return swept;
}

std::string swept_words(const SweptLeftovers& swept) {
  if (swept.empty()) return {};
  std::string words;
  if (!swept.locks.empty()) {
    std::string names;
    for (const auto& name : swept.locks) names += (names.empty() ? "" : ", ") + name;
    words = std::to_string(swept.locks.size()) +
            (swept.locks.size() == 1 ? " writers' lock (" : " writers' locks (") + names + ")";
  }
  if (swept.scratch_files > 0)
    words += (words.empty() ? "" : " and ") + std::to_string(swept.scratch_files) +
             (swept.scratch_files == 1 ? " scratch file" : " scratch files");
  return words + " left by programs that ended";
}

}  // namespace base
