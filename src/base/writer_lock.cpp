#include "base/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/kept_folder.h"
#include "base/leftovers.h"
#include "base/lock_holders.h"
#include "base/lock_wait.h"
#include "base/login_names.h"
#include "base/made_mode.h"
#include "base/scratch_names.h"
#include "base/walked_names.h"

namespace base {

// One lock file held by this process: -1 when the folder cannot be written in and nothing is locked.
// The lock file is reached through its folder's descriptor, opened once as the lock is taken: what
// is made, looked at and removed at its name is in that folder, whatever is renamed or put at the
// folder's name meanwhile.
struct WriterLock::Held {
  std::filesystem::path target;
  std::filesystem::path path;
  int folder = -1;
  int fd = -1;
  bool leftovers_removed = false;
  ~Held();
};

namespace {

std::atomic<std::chrono::milliseconds::rep> g_wait_ms{60'000};

// A lock file holds nothing: reading it is all any user needs to lock it.
constexpr mode_t kLockMode = 0644;
// A name taken already is tried again under another tag; so many taken ones mean something else is
// wrong.
constexpr int kMostTries = 100;

// Recursive: a program that shows a long wait goes on answering its window meanwhile (lock_wait.h),
// and what the window runs then may take a lock of its own on this thread.
struct Registry {
  std::recursive_mutex mutex;
  std::map<std::string, std::weak_ptr<WriterLock::Held>> held;  // by lock file
};

// Kept to the very end of the process: a file still open when the program ends (a channel never
// closed) is completed by a destructor that may run after those of other statics.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

std::string user_called(uid_t uid) {
  return login_name(uid).value_or("user " + std::to_string(uid));
}

std::string seconds_text(std::chrono::milliseconds wait) {
  std::ostringstream text;
  text << static_cast<double>(wait.count()) / 1000;
  return text.str();
}

[[noreturn]] void refuse(const std::filesystem::path& target, const std::string& why) {
  throw std::runtime_error("file " + target.filename().string() + " " + why);
}

// Whether `name` in `folder` names the file `held` tells of (its status, taken when it was opened).
bool names_file(int folder, const char* name, const struct stat& held) {
  struct stat by_name {};
  return ::fstatat(folder, name, &by_name, AT_SYMLINK_NOFOLLOW) == 0 && by_name.st_dev == held.st_dev &&
         by_name.st_ino == held.st_ino;
}

// Whether `lock` is a file another user made that this user may not open: a lock made private by
// a program of an earlier build (its writer may still be at work, or have been killed).
bool others_closed_lock(int folder, const char* lock, int error) {
  struct stat status {};
  return error == EACCES && ::fstatat(folder, lock, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(status.st_mode) && status.st_uid != ::geteuid();
}

// How the wait for a lock ended without it: "and was not free after 60 seconds", or, where the person
// stopped waiting, "and you stopped waiting for it after 3 seconds".
std::string wait_ended(const LockWaitWatch& watch, std::chrono::milliseconds wait) {
  if (!watch.stopped()) return "and was not free after " + seconds_text(wait) + " seconds";
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(watch.waited()).count();
  return "and you stopped waiting for it after " + std::to_string(whole) +
         (whole == 1 ? " second" : " seconds");
}

// A lock this user may not open, and whose it is: "its lock big.dm.lock is geo's, which you may not
// read".
std::string closed_lock_text(const std::filesystem::path& lock) {
  struct stat status {};
  const auto owner = user_called(::lstat(lock.c_str(), &status) == 0 ? status.st_uid : ::geteuid());
  return "its lock " + lock.filename().string() + " is " + owner + "'s, which you may not read";
}

// The refusal of a lock this user may not open that was still there when the wait was over: whether
// a command of its owner still works on the file cannot be told, so it is kept to as held.
[[noreturn]] void refuse_closed_lock(const std::filesystem::path& target, int folder,
                                     const std::filesystem::path& lock, const LockWaitWatch& watch) {
  struct stat status {};
  const auto owner = user_called(::fstatat(folder, lock.filename().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
                                     ? status.st_uid
                                     : ::geteuid());
  const auto shown = lock.filename().string();
  refuse(target, "is in use by another command " + wait_ended(watch, writer_lock_wait()) + ": " +
                     closed_lock_text(lock) + ", so whether a command of " + owner +
                     " still works on the file cannot be told; when none does, ask " + owner + " to remove " +
                     shown);
}

// Locks a new lock file, of `status`, and gives it its mode (where the umask took from it) and the
// engine's mark: 0, or the error that kept it from them (EWOULDBLOCK: another process locked it
// first). Locked first: a process that finds the file waits for its mark before it waits for its lock.
// A file-size limit (ulimit -f) that keeps the mark from it leaves a lock of this process's own that
// does not carry it: held all the same, and removed when let go as any of its own.
int finish_lock_file(int fd, const struct stat& status) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno;
  if ((current_umask() & kLockMode) != 0 && ::fchmod(fd, kLockMode) != 0) return errno;
  if (::ftruncate(fd, writers_lock_length(status.st_ino)) != 0 && errno != EFBIG) return errno;
  return 0;
}

// Makes the lock file at its name, every user able to read it as it appears: -1 with errno set when it
// cannot be made (EEXIST: a lock stands there already, or another process locked this one first). The
// name is looked at again once the file is locked: a process that found it, locked it and let go of
// it in between has removed it from its name. A file this process made and could not make a lock of is
// not left at the lock's name, where it would stand as a person's file.
int make_lock_at_name(int folder, const char* lock) {
  const int fd = ::openat(folder, lock, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockMode);
  if (fd < 0) return -1;
  struct stat status {};
  const int error = ::fstat(fd, &status) == 0 ? finish_lock_file(fd, status) : errno;
  const bool at_name = names_file(folder, lock, status);
  if (error == 0 && at_name) return fd;
  if (error != 0 && error != EWOULDBLOCK && at_name) ::unlinkat(folder, lock, 0);
  ::close(fd);
  errno = error == 0 || error == EWOULDBLOCK ? EEXIST : error;
  return -1;
}

// Where the umask would make the lock file private: made under a scratch name of its own, finished
// (its mode, the mark, held), and then linked in.
int make_lock_then_link(int folder, const char* lock) {
  int fd = -1;
  std::string made;
  for (int tries = 0; fd < 0 && tries < kMostTries; ++tries) {
    made = scratch_path(lock, ScratchKind::Part, random_scratch_tag()).string();
    fd = ::openat(folder, made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockMode);
    if (fd < 0 && errno != EEXIST) return -1;
  }
  if (fd < 0) return -1;
  struct stat status {};
  int error = ::fstat(fd, &status) == 0 ? finish_lock_file(fd, status) : errno;
  if (error == 0 && ::linkat(folder, made.c_str(), folder, lock, 0) != 0) error = errno;
  ::unlinkat(folder, made.c_str(), 0);
  if (error == 0) return fd;
  ::close(fd);
  // A disk that keeps no second name of a file (some shared disks): made at its name, and for the
  // moment until its mode is set a process of another user may find it closed and wait.
  if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK)
    return make_lock_at_name(folder, lock);
  errno = error;
  return -1;
}

// Puts a new lock file at `lock` in `folder`, held by this process: every user can open it from the
// moment it has that name, and it holds the engine's mark. -1 with errno set when it cannot be made
// (EEXIST: a lock stands there already).
int make_lock_file(int folder, const char* lock) {
  // Under a umask that leaves the lock's mode whole (022, 002), the file has that mode as it is made.
  return (current_umask() & kLockMode) == 0 ? make_lock_at_name(folder, lock)
                                            : make_lock_then_link(folder, lock);
}

// Opens the lock file that stands at `lock`, never through a link; -1 when there is none (errno
// ENOENT) or the folder cannot be read. A lock file of another user's that this user may not open is
// waited on as a held one until `until`, then refused. `status` is the open file's.
int open_lock_file(const std::filesystem::path& target, int folder, const std::filesystem::path& lock,
                   std::chrono::steady_clock::time_point until, LockWaitWatch& watch, struct stat& status) {
  const auto shown = lock.filename().string();
  auto pause = std::chrono::milliseconds(1);
  while (true) {
    const int fd = ::openat(folder, shown.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      if (error == ENOENT) return -1;
      if (others_closed_lock(folder, shown.c_str(), error)) {
        if (std::chrono::steady_clock::now() >= until || !watch.go_on())
          refuse_closed_lock(target, folder, lock, watch);
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
        continue;
      }
      struct stat existing {};
      if (error == EACCES && ::fstatat(folder, shown.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0) return -1;
      refuse(target, "cannot be locked: " + shown +
                         (error == ELOOP ? std::string(" is a link")
                                         : " cannot be opened (" + std::string(std::strerror(error)) + ")"));
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd);
      refuse(target, "cannot be locked: " + shown + " is not a file");
    }
    return fd;
  }
}

// The lock `shown`, open at `fd` (of `status`), and who holds it, as this computer's kernel lists the
// holders of its locks: "its lock big.dm.lock is held by dmcmd (process 4711) of ben". A holder on
// another computer sharing the folder is not listed there: the lock file's maker is named instead.
std::string held_lock_text(int fd, const struct stat& status, const std::string& shown) {
  std::string named;
  for (const auto& holder : lock_holders(fd)) {
    if (holder.process == ::getpid()) continue;
    struct stat process {};
    const auto proc = "/proc/" + std::to_string(holder.process);
    named += (named.empty() ? "" : " and ") + (holder.program.empty() ? "a program" : holder.program) +
             " (process " + std::to_string(holder.process) + ")" +
             (::stat(proc.c_str(), &process) == 0 ? " of " + user_called(process.st_uid) : "");
  }
  if (!named.empty()) return "its lock " + shown + " is held by " + named;
  return "its lock " + shown + ", made by " + user_called(status.st_uid) +
         ", is held by a program this computer does not list: one on another computer that shares the folder";
}

// Waits for the lock, a little longer between tries as the wait goes on; false when the wait is over
// or the person stopped it.
bool wait_for_lock(int fd, std::chrono::steady_clock::time_point until, LockWaitWatch& watch) {
  auto pause = std::chrono::milliseconds(1);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= until || !watch.go_on()) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
  return true;
}

// A file at the lock's name `shown`, of `status`, that does not carry the engine's mark
// (writers_lock_length): a person's file ("notes.txt.lock" beside notes.txt), which no program holds.
std::string unmarked_text(const struct stat& status, const std::string& shown) {
  return shown + " is a file of " + user_called(status.st_uid) + "'s, not a lock of this program's";
}

// The refusal of a file at the lock's name that does not carry the engine's mark when the wait is over,
// or the person stopped waiting for it: it is never removed.
[[noreturn]] void refuse_unmarked(const std::filesystem::path& target, const std::string& shown,
                                  const struct stat& status, const LockWaitWatch& watch,
                                  std::chrono::milliseconds wait) {
  const std::string ended = watch.stopped() ? wait_ended(watch, wait)
                                            : "and was still there after " + seconds_text(wait) + " seconds";
  refuse(target, "cannot be locked: " + unmarked_text(status, shown) + ", " + ended +
                     "; it is left as it is, and " + target.filename().string() + " can be written once " +
                     shown + " is renamed or moved away");
}

// Whether the file open at `fd` (of `status`) under the lock's name `shown` carries the engine's mark,
// waiting for it until `until`: a lock another process has just made at its name carries it a moment
// later. False when the name no longer names that file (it is looked for again); a file still unmarked
// when the wait is over is refused naming it.
bool wait_for_mark(const std::filesystem::path& target, int folder, const std::string& shown, int fd,
                   struct stat& status, std::chrono::steady_clock::time_point until, LockWaitWatch& watch) {
  auto pause = std::chrono::milliseconds(1);
  while (!carries_writers_lock_mark(fd, status)) {
    if (!names_file(folder, shown.c_str(), status)) return false;
    if (std::chrono::steady_clock::now() >= until || !watch.go_on()) {
      ::close(fd);
      refuse_unmarked(target, shown, status, watch, writer_lock_wait());
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
    if (::fstat(fd, &status) != 0) return false;
  }
  return true;
}

std::shared_ptr<WriterLock::Held> take_lock(const std::filesystem::path& target,
                                            const std::filesystem::path& lock) {
  auto held = std::make_shared<WriterLock::Held>();
  held->target = target;
  held->path = lock;
  const auto wait = writer_lock_wait();
  const auto until = std::chrono::steady_clock::now() + wait;
  const auto shown = lock.filename().string();
  // The lock's folder, reached as every name is (walked_names.h), so that a link at a folder on the
  // way is judged before a lock is made behind it. A folder that cannot be reached (not there, not
  // searchable, behind a link refused): nothing can be written in it either, and the writer says why.
  if (const PlacedFile placed(lock); placed.reached())
    held->folder = placed.folder() == AT_FDCWD ? ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)
                                               : ::fcntl(placed.folder(), F_DUPFD_CLOEXEC, 0);
  if (held->folder < 0) return held;
  struct stat status {};
  // Shown, once it lasts, naming the lock's holder as it is then (lock_wait.h).
  LockWaitWatch watch(
      "file " + target.filename().string(),
      [&] {
        if (held->fd < 0) return closed_lock_text(lock);
        // Waited on only in case a lock just made gets its mark: no program holds a file that has none.
        if (!carries_writers_lock_mark(held->fd, status)) return unmarked_text(status, shown);
        return held_lock_text(held->fd, status, shown);
      },
      wait);
  while (true) {
    // Mostly nobody writes the file: a lock of this process's own is put there, held already.
    held->fd = make_lock_file(held->folder, shown.c_str());
    if (held->fd >= 0) return held;
    if (errno == EACCES || errno == EROFS || errno == EPERM || errno == ENOENT) {
      // The folder cannot be written in: nothing can be written in it either.
      if (struct stat existing{}; ::fstatat(held->folder, shown.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0)
        return held;
    } else if (errno != EEXIST) {
      refuse(target, "cannot be locked: " + shown + " cannot be made (" + std::strerror(errno) + ")");
    }
    // A lock stands there: waited for while another process holds it.
    held->fd = open_lock_file(target, held->folder, lock, until, watch, status);
    if (held->fd < 0) {
      if (errno == ENOENT) continue;  // let go and removed in the meantime
      return held;
    }
    // Only a lock of the engine's is waited on as a lock, and removed by the last holder: anything else
    // at its name is a person's file.
    if (!wait_for_mark(target, held->folder, shown, held->fd, status, until, watch)) {
      ::close(held->fd);
      held->fd = -1;
      continue;
    }
    if (!wait_for_lock(held->fd, until, watch)) {
      const auto held_by = held_lock_text(held->fd, status, shown);
      ::close(held->fd);
      held->fd = -1;
      refuse(target, "is in use by another command " + wait_ended(watch, wait) + ": " + held_by);
    }
    // The holder before removed the file while this process waited on it: lock the one now there.
    if (names_file(held->folder, shown.c_str(), status)) break;
    ::close(held->fd);
  }
  return held;
}

}  // namespace

long writers_lock_length(ino_t inode) {
  // The inode's bits mixed (SplitMix64's finish), so that the files of one folder, made one after
  // another, take lengths all over the range.
  auto mixed = static_cast<std::uint64_t>(inode) + 0x9e3779b97f4a7c15ull;
  mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
  mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
  mixed ^= mixed >> 31;
  constexpr long kShortest = 1024;
  return kShortest +
         static_cast<long>(mixed % static_cast<std::uint64_t>(kLongestWritersLock + 1 - kShortest));
}

WriterLock::Held::~Held() {
  if (fd >= 0) {
    // Removed while still locked: a process waiting for this file finds its name gone and locks anew.
    // Only the file this process holds (one it made, or one of the engine's it took), and only while
    // its name in the folder it was found in names that very file: whatever was put at the name
    // meanwhile is another's.
    const auto name = path.filename();
    if (struct stat held{}; ::fstat(fd, &held) == 0 && names_file(folder, name.c_str(), held))
      ::unlinkat(folder, name.c_str(), 0);
    ::close(fd);
  }
  if (folder >= 0) ::close(folder);
}

bool carries_writers_lock_mark(int fd, const struct stat& status) {
  const long length = writers_lock_length(status.st_ino);
  if (fd < 0 || !S_ISREG(status.st_mode) || status.st_size != length) return false;
  std::array<char, kLongestWritersLock + 1> held{};
  return ::pread(fd, held.data(), static_cast<std::size_t>(length) + 1, 0) == length &&
         std::all_of(held.begin(), held.begin() + length, [](char c) { return c == 0; });
}

WriterLock::WriterLock(const std::filesystem::path& given) {
  // In a folder a command line keeps, through its descriptor (kept_folder.h).
  const auto target = reached(std::filesystem::absolute(given));
  const auto lock = lock_path(target);
  auto& r = registry();
  const std::lock_guard guard(r.mutex);
  if (const auto it = r.held.find(lock.string()); it != r.held.end()) held_ = it->second.lock();
  if (held_) return;
  held_ = take_lock(target, lock);
  r.held[lock.string()] = held_;
}

WriterLock::~WriterLock() {
  if (!held_) return;
  auto& r = registry();
  const std::lock_guard guard(r.mutex);
  const auto key = held_->path.string();
  held_.reset();
  if (const auto it = r.held.find(key); it != r.held.end() && it->second.expired()) r.held.erase(it);
}

WriterLock::WriterLock(WriterLock&&) noexcept = default;

void WriterLock::remove_leftovers_once() {
  if (held_->fd < 0 || held_->leftovers_removed) return;
  remove_leftovers(held_->target);
  held_->leftovers_removed = true;
}

std::chrono::milliseconds writer_lock_wait() {
  return std::chrono::milliseconds(g_wait_ms.load());
}

std::chrono::milliseconds set_writer_lock_wait(std::chrono::milliseconds wait) {
  return std::chrono::milliseconds(g_wait_ms.exchange(wait.count()));
}

}  // namespace base
