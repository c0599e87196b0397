#include "base/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/leftovers.h"
#include "base/scratch_names.h"

namespace base {

// One lock file held by this process: -1 when the folder cannot be written in and nothing is locked.
struct WriterLock::Held {
  std::filesystem::path target;
  std::filesystem::path path;
  int fd = -1;
  bool leftovers_removed = false;
  ~Held() {
    if (fd < 0) return;
    // Removed while still locked: a process waiting for this file finds its name gone and locks anew.
    ::unlink(path.c_str());
    ::close(fd);
  }
};

namespace {

std::atomic<std::chrono::milliseconds::rep> g_wait_ms{60'000};

// A lock file holds nothing: reading it is all any user needs to lock it.
constexpr mode_t kLockMode = 0644;

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::weak_ptr<WriterLock::Held>> held;  // by lock file
};

// Kept to the very end of the process: a file still open when the program ends (a channel never
// closed) is completed by a destructor that may run after those of other statics.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

std::string seconds_text(std::chrono::milliseconds wait) {
  std::ostringstream text;
  text << static_cast<double>(wait.count()) / 1000;
  return text.str();
}

[[noreturn]] void refuse(const std::filesystem::path& target, const std::string& why) {
  throw std::runtime_error("file " + target.filename().string() + " " + why);
}

// Whether `path` names the file `held` tells of (its status, taken when it was opened).
bool names_file(const std::filesystem::path& path, const struct stat& held) {
  struct stat by_name {};
  return ::lstat(path.c_str(), &by_name) == 0 && by_name.st_dev == held.st_dev &&
         by_name.st_ino == held.st_ino;
}

// Opens the lock file, never through a link; -1 when the folder cannot be written in (or is not
// there: then nothing can be written in it either), or when the lock file is another user's that this
// user may not open: a lock is made readable to every user (a lock needs no more), so such a file is
// none of the engine's writers' (one made private by an earlier program of a user who has gone), and
// it keeps nobody from the file. `status` is the open file's.
int open_lock_file(const std::filesystem::path& target, const std::filesystem::path& lock,
                   struct stat& status) {
  const int fd = ::open(lock.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kLockMode);
  const auto shown = lock.filename().string();
  if (fd < 0) {
    const int error = errno;
    struct stat status {};
    const bool exists = ::lstat(lock.c_str(), &status) == 0;
    if (!exists && (error == EACCES || error == EROFS || error == EPERM || error == ENOENT)) return -1;
    if (exists && error == EACCES && S_ISREG(status.st_mode) && status.st_uid != ::geteuid()) return -1;
    refuse(target, "cannot be locked: " + shown +
                       (error == ELOOP ? std::string(" is a link")
                                       : " cannot be opened (" + std::string(std::strerror(error)) + ")"));
  }
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    refuse(target, "cannot be locked: " + shown + " is not a file");
  }
  // Readable to every user whatever this user's umask, so that every member can wait on it.
  if ((status.st_mode & 07777) != kLockMode && status.st_uid == ::geteuid()) ::fchmod(fd, kLockMode);
  return fd;
}

// Waits for the lock, a little longer between tries as the wait goes on; false when the wait is over.
bool wait_for_lock(int fd, std::chrono::steady_clock::time_point until) {
  auto pause = std::chrono::milliseconds(1);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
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
  while (true) {
    struct stat status {};
    held->fd = open_lock_file(target, lock, status);
    if (held->fd < 0) return held;
    if (!wait_for_lock(held->fd, until)) {
      ::close(held->fd);
      held->fd = -1;
      refuse(target,
             "is in use by another command and was not free after " + seconds_text(wait) + " seconds");
    }
    // The holder before removed the file while this process waited on it: lock the one now there.
    if (names_file(lock, status)) break;
    ::close(held->fd);
  }
  return held;
}

}  // namespace

WriterLock::WriterLock(const std::filesystem::path& target) {
  const auto lock = lock_path(std::filesystem::absolute(target));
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
