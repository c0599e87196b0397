#include "base/project_lock.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/atomic_file.h"
#include "base/disk_clock.h"
#include "base/leftovers.h"
#include "base/lock_holders.h"
#include "base/login_names.h"
#include "base/process_rights.h"

namespace base {

namespace {

// A name taken away and made again between opening and locking it, over and over, means something
// else is wrong.
constexpr int kMostTries = 100;

LockCall g_lock_call = ::flock;

int lock(int fd, int operation) {
  return g_lock_call(fd, operation);
}

// The lock of the lock file: a lock of the open file (OFD), taken for writing to hold the project and
// for reading to ask whether anyone holds it. A lock for writing needs a descriptor open for writing
// (the kernel answers "Bad file descriptor" to one open only to read, as a file server does to an
// flock), and the file is made so that only those who may write the project may open it at all
// (hold_file_mode): one who may only read the folder can neither hold the project nor keep its
// members out. An flock, which anyone who may open a file can take, would let them.
int lock_hold_file(int fd, int operation) {
  struct flock range {};
  range.l_whence = SEEK_SET;  // the whole file, however long
  range.l_type = (operation & LOCK_UN) ? F_UNLCK : (operation & LOCK_EX) ? F_WRLCK : F_RDLCK;
  if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return 0;
  if (errno == EAGAIN || errno == EACCES) errno = EWOULDBLOCK;
  return -1;
}

// The mode of the lock file in a folder of `folder`'s mode: read and written by each class of users
// that may write the folder, by nobody else, so that none who may not write the project can lock it.
mode_t hold_file_mode(const struct stat& folder) {
  return S_IRUSR | S_IWUSR | ((folder.st_mode & S_IWGRP) ? S_IRGRP | S_IWGRP : 0) |
         ((folder.st_mode & S_IWOTH) ? S_IROTH | S_IWOTH : 0);
}

// A program that holds the project, or a command line's part of the hold, that meets the lock file
// locked by a command line removing it (below) tries again: the file is about to go. That lock is one
// for writing of the file's first byte alone, told apart so from a holder's, which locks the whole file.
constexpr off_t kRemovingLength = 1;

enum class LockInWay { None, Removing, CommandLines, Holder };

// What keeps a lock of `type` on the lock file open at `fd` from being taken: a holder's lock for
// writing, command lines' locks for reading, a command line's removing it, or nothing (let go since).
LockInWay lock_in_way(int fd, short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_GETLK, &range) != 0) return LockInWay::Holder;
  if (range.l_type == F_UNLCK) return LockInWay::None;
  if (range.l_type == F_RDLCK) return LockInWay::CommandLines;
  return range.l_start == 0 && range.l_len == kRemovingLength ? LockInWay::Removing : LockInWay::Holder;
}

bool goes_at_once(LockInWay in_way) {
  return in_way == LockInWay::None || in_way == LockInWay::Removing;
}

// Whether the file open at `fd` was removed from its folder since it was opened: another program let
// it go and put it away meanwhile; the name is opened again.
bool removed_since_opened(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && status.st_nlink == 0;
}

// Whether `name` in `folder` (a descriptor, or AT_FDCWD for a path) is the file open at `fd`.
bool same_file_at(int folder, const char* name, int fd) {
  struct stat by_name {
  }, held{};
  return ::fstatat(folder, name, &by_name, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &held) == 0 &&
         by_name.st_dev == held.st_dev && by_name.st_ino == held.st_ino;
}

// Opens this user's lock file open at `fd` to every user who may write the project whatever this
// user's umask (and to nobody else), `mode` in a folder of `folder`'s status: their programs are told
// who holds the project rather than finding a file they cannot open. In a folder that is not setgid
// the file is given the folder's group, which the members share.
void open_to_the_team(int fd, const struct stat& folder, mode_t mode) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid()) return;
  if (status.st_gid != folder.st_gid && (folder.st_mode & S_IWGRP))
    ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
  if ((status.st_mode & 07777) != mode) ::fchmod(fd, mode);
}

// Whether every holder of the folder's flock that this computer lists (this process left out) is one
// who may not write it: their lock keeps nobody out. False when none is listed (a holder on another
// computer sharing the folder is not seen, and is kept to).
bool held_by_outsiders_alone(int fd) {
  struct stat folder {};
  if (::fstat(fd, &folder) != 0) return false;
  auto holders = lock_holders(fd);
  std::erase_if(holders, [](const LockHolder& h) { return h.process == ::getpid(); });
  return !holders.empty() && std::none_of(holders.begin(), holders.end(), [&](const LockHolder& h) {
    return process_may_write(h.process, folder);
  });
}

// One line per item: a line break in a user's name would start an item of its own.
std::string one_line(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

std::string file_text(const ProjectHolder& holder) {
  return "user=" + one_line(holder.user) + "\ncomputer=" + one_line(holder.computer) +
         "\nprocess=" + std::to_string(holder.process) + "\nsince=" + one_line(holder.since) + "\n";
}

ProjectHolder holder_of(std::string_view text) {
  ProjectHolder holder;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const auto line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const auto name = line.substr(0, eq);
    const std::string value(line.substr(eq + 1));
    if (name == "user")
      holder.user = value;
    else if (name == "computer")
      holder.computer = value;
    else if (name == "process")
      holder.process = std::atol(value.c_str());
    else if (name == "since")
      holder.since = value;
  }
  return holder;
}

std::string read_all(int fd) {
  std::string text;
  char piece[512];
  for (off_t at = 0;;) {
    const auto n = ::pread(fd, piece, sizeof piece, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || text.size() > 4096) break;
    text.append(piece, static_cast<std::size_t>(n));
    at += n;
  }
  return text;
}

constexpr const char* kIsALink = " is a link (the workbench makes a plain file there)";
constexpr const char* kNotAFile = " is not a file (the workbench makes a plain file there)";

std::string lock_file_text(std::string_view what) {
  return std::string("its lock file ") + kProjectLockFileName + std::string(what);
}

// What is wrong with the file opened under the lock's name; nullptr when it is a plain file of one name.
const char* lock_file_fault(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return kNotAFile;
  if (status.st_nlink != 1) return kIsALink;
  return nullptr;
}

std::string user_name(uid_t uid) {
  return login_name(uid).value_or("user " + std::to_string(uid));
}

// Why the lock file at `path` cannot be opened to read, told as what it is; `error` is the open's.
// A file this user may not read is another user's, whose program may hold the project: it is never
// taken for a free project.
std::string open_refusal(const std::filesystem::path& path, int error) {
  if (error == ELOOP) return lock_file_text(kIsALink);
  if (error == EISDIR || error == ENXIO) return lock_file_text(kNotAFile);
  if (error == EACCES) {
    struct stat status {};
    // Nothing of the folder can be seen: it is the folder that is closed to this user, not the file.
    if (::lstat(path.c_str(), &status) != 0)
      return "its folder cannot be opened by this user (" + std::string(std::strerror(error)) + ")";
    // The file is open only to those who may write the project (hold_file_mode): one who may not is
    // told so, not asked to have it opened to them.
    if (::access(path.parent_path().c_str(), W_OK) != 0)
      return lock_file_text(" is open only to those who may write the project, which this user may not");
    const auto owner = user_name(status.st_uid);
    // Never "remove it": the program that made it may hold the project still.
    return lock_file_text(" belongs to " + owner + " and cannot be read by this user, so a program of " +
                          owner + "'s may have the project open (" + owner +
                          " can make the file readable to all)");
  }
  return lock_file_text(std::string(" cannot be opened: ") + std::strerror(error));
}

std::string lock_refusal(int error) {
  return lock_file_text(std::string(" cannot be locked: ") + std::strerror(error));
}

// A dead program's lock file of another user that a file server lets this user lock only through a
// file opened for writing, in a folder that does not let it be put away. Its owner may still start
// a program that holds it: the way out is to let the project's users write it, never to remove it.
std::string unlockable_refusal(const std::filesystem::path& path) {
  struct stat status {};
  const auto owner =
      ::lstat(path.c_str(), &status) == 0 ? user_name(status.st_uid) : std::string("its owner");
  return lock_file_text(" belongs to " + owner +
                        ", and this disk lets a lock file be locked only by a user who may write it (" +
                        std::strerror(EBADF) + "): " + owner +
                        " can let the project's users write it (chmod a+w " + kProjectLockFileName + ")");
}

// The system user a holder runs as, where this computer can tell it and it is not the person asking
// (who knows their own): the user of the holder's process when the holder names this computer and
// the process is there, else the maker of its lock file `fd`. Two members logged in to the workbench
// by one name are told apart by it, and a program that wrote no name is named by it.
std::string system_user_of(const ProjectHolder& holder, int fd) {
  uid_t uid = ::geteuid();
  char host[256] = {};
  const bool here = ::gethostname(host, sizeof host - 1) == 0 && !holder.computer.empty() &&
                    ::strcasecmp(host, holder.computer.c_str()) == 0;
  struct stat status {};
  if (const auto proc = "/proc/" + std::to_string(holder.process);
      here && holder.process > 0 && ::stat(proc.c_str(), &status) == 0)
    uid = status.st_uid;
  else if (::fstat(fd, &status) == 0)
    uid = status.st_uid;
  if (uid == ::geteuid()) return {};
  return login_name(uid).value_or("user " + std::to_string(uid));
}

// The holder the lock file `fd` names, with its system user.
ProjectHolder holder_in(int fd, std::string_view text) {
  auto holder = holder_of(text);
  holder.system_user = system_user_of(holder, fd);
  return holder;
}

bool names_same_file(const std::filesystem::path& path, int fd) {
  struct stat by_name {
  }, held{};
  return ::lstat(path.c_str(), &by_name) == 0 && ::fstat(fd, &held) == 0 && by_name.st_dev == held.st_dev &&
         by_name.st_ino == held.st_ino;
}

// Who holds the project whose folder another program has alone: the lock file names it; a file
// removed (by a person) names nobody; one this user cannot read is told as it is.
void name_holder(const std::filesystem::path& path, std::optional<ProjectHolder>& holder,
                 std::string& refusal) {
  holder = ProjectHolder{};
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) refusal = open_refusal(path, errno);
    return;
  }
  if (!lock_file_fault(fd)) holder = holder_in(fd, read_all(fd));
  ::close(fd);
}

std::string open_elsewhere(const ProjectHolder& holder) {
  return "it is open in another program: " + holder_text(holder);
}

// The programs that write in a project while they share its folder: the command line, and the
// workbench's engine running a macro.
constexpr std::string_view kCommandLineProgram = "dmcmd";
constexpr std::string_view kWorkbenchProgram = "oxv";

// The processes of this computer that share the folder `fd` is open on, this one left out.
std::vector<LockHolder> sharing_programs(int fd) {
  auto holders = lock_holders(fd);
  std::erase_if(holders, [](const LockHolder& h) { return h.process == ::getpid(); });
  return holders;
}

// The folder itself opened to be locked; -1 when this user cannot read it (it is then held by its
// lock file alone).
int open_folder(const std::filesystem::path& folder) {
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

std::string holder_text(const ProjectHolder& holder) {
  const auto& system = holder.system_user;
  std::string text = holder.user.empty()
                         ? (system.empty() ? "another user" : "system user " + system)
                         : holder.user + (system.empty() ? "" : " (system user " + system + ")");
  if (!holder.computer.empty()) text += " on " + holder.computer;
  if (holder.process > 0) text += " (process " + std::to_string(holder.process) + ")";
  if (!holder.since.empty()) text += " since " + holder.since;
  return text;
}

ProjectLock::ProjectLock(const std::filesystem::path& folder, const ProjectHolder& me)
    : folder_(folder), path_(folder / kProjectLockFileName) {
  taken_at_ = std::chrono::system_clock::now();
  if (!hold_folder(folder)) return;
  take_lock_file(me);
  if (fd_ < 0) {
    if (folder_fd_ >= 0) ::close(folder_fd_);
    folder_fd_ = -1;
    return;
  }
  // "Older than the take" is judged by the disk's clock, which on a share may run ahead of this
  // computer's or behind it: the lock file, just written, tells the disk's time of the take. A lock
  // file this program may not stamp (another user's) leaves this computer's.
  if (name_unwritten_.empty())
    if (const auto disk = disk_now(fd_, path_)) taken_at_ = *disk;
}

SweptLeftovers ProjectLock::remove_leftovers() const {
  return held() ? remove_leftovers_in(folder_, taken_at_) : SweptLeftovers{};
}

bool ProjectLock::hold_folder(const std::filesystem::path& folder) {
  const int fd = open_folder(folder);
  if (fd < 0) return true;
  if (lock(fd, LOCK_EX | LOCK_NB) == 0) {
    folder_fd_ = fd;
    return true;
  }
  // A file system that locks a folder only to share it (NFS: "Bad file descriptor") leaves the
  // project to its lock file, and so does a folder locked only by those who may not write it (anyone
  // who may open the folder can lock it): their lock is passed by.
  if (errno != EWOULDBLOCK || held_by_outsiders_alone(fd)) {
    ::close(fd);
    return true;
  }
  // Command lines share the folder while they write; a program that holds the project has it alone.
  const bool shared = lock(fd, LOCK_SH | LOCK_NB) == 0;
  if (!shared) {
    ::close(fd);
    name_holder(path_, holder_, refusal_);
    return false;
  }
  // Named from what shares it: anyone who may read the folder can share its lock, and only a writer's
  // share is a command line writing in it. Processes of other computers are not seen: a share none of
  // this computer's holds is taken for theirs.
  const auto holders = sharing_programs(fd);
  ::close(fd);
  const auto writer = std::find_if(holders.begin(), holders.end(), [](const LockHolder& h) {
    return h.program == kCommandLineProgram || h.program == kWorkbenchProgram;
  });
  command_line_writing_ = holders.empty() || writer != holders.end();
  if (command_line_writing_)
    holder_ = ProjectHolder{};
  else
    refuse(
        "its folder is held by " +
        (holders.front().program.empty() ? std::string("a program") : holders.front().program) +
        " (process " + std::to_string(holders.front().process) +
        "), which is not a command line writing in it; the project can be held once that program lets it go");
  return false;
}

void ProjectLock::take_lock_file(const ProjectHolder& me) {
  struct stat folder {};
  if (::stat(folder_.c_str(), &folder) != 0) folder.st_mode = S_IWUSR;
  const mode_t file_mode = hold_file_mode(folder);
  bool writable = true;
  const auto command_lines_write = [this](int fd) {
    ::close(fd);
    command_line_writing_ = true;
    holder_ = ProjectHolder{};
  };
  for (int tries = 0; tries < kMostTries; ++tries) {
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, file_mode);
    writable = fd >= 0;
    // Another user's file: its lock is taken as well through a file opened to read.
    // A folder this user cannot write in (or a file system read only) still shows who holds it.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
      fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // No lock file in a folder this user cannot make one in: nobody holds it, nor can this program.
      // Anything else in its place (a link, a folder, a socket, a file this user cannot read) is not
      // this program's to take.
      if (errno != ENOENT) refuse(open_refusal(path_, errno));
      return;
    }
    if (removed_since_opened(fd)) {
      ::close(fd);
      continue;
    }
    if (const char* fault = lock_file_fault(fd)) {
      ::close(fd);
      refuse(lock_file_text(fault));
      return;
    }
    if (lock_hold_file(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      // Command lines write in it, each holding its part through the file (whoever locks the folder);
      // a command line putting the file away lets it go at once.
      if (error == EWOULDBLOCK) {
        const auto in_way = lock_in_way(fd, F_WRLCK);
        if (goes_at_once(in_way) && tries + 1 < kMostTries) {
          ::close(fd);
          std::this_thread::yield();
          continue;
        }
        if (in_way == LockInWay::CommandLines) return command_lines_write(fd);
      }
      // A file server that locks a file alone only through a file opened for writing: sharing its lock
      // tells as well whether a program holds it. One nobody holds is a dead program's, put away for
      // one of this program's own where the folder lets it.
      if (error == EBADF && !writable) {
        if (lock_hold_file(fd, LOCK_SH | LOCK_NB) == 0) {
          // Shared with command lines, which write in it now: not a dead program's file.
          if (lock_in_way(fd, F_WRLCK) == LockInWay::CommandLines) return command_lines_write(fd);
          if (const auto before = read_all(fd); !before.empty() && !taken_over_from_)
            taken_over_from_ = holder_in(fd, before);
          const bool put_away = !names_same_file(path_, fd) || ::unlink(path_.c_str()) == 0;
          ::close(fd);
          if (put_away) continue;
          taken_over_from_.reset();
          refuse(unlockable_refusal(path_));
          return;
        }
        error = errno;
      }
      // Only "held" names a holder; any other error is told as it is, never read as a holder.
      if (error == EWOULDBLOCK)
        holder_ = holder_in(fd, read_all(fd));
      else
        refuse(lock_refusal(error));
      ::close(fd);
      return;
    }
    // The holder before let the project go and removed the file while this program opened it.
    if (!names_same_file(path_, fd)) {
      ::close(fd);
      continue;
    }
    // A file still there is a dead program's. One of another user's is taken over and put away, so
    // that a file of this program's own, which it can write its name in and give its mode, takes its
    // place.
    if (const auto before = read_all(fd); !before.empty() && !taken_over_from_)
      taken_over_from_ = holder_in(fd, before);
    if (struct stat status{};
        ::fstat(fd, &status) == 0 && status.st_uid != ::geteuid() && ::unlink(path_.c_str()) == 0) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    break;
  }
  if (fd_ < 0) return;
  // A file naming this very program is one it left (a hold of the folder let go while the folder was
  // away from its name): it has not ended.
  if (taken_over_from_ && taken_over_from_->process == me.process && taken_over_from_->user == me.user &&
      taken_over_from_->computer == me.computer)
    taken_over_from_.reset();
  open_to_the_team(fd_, folder, file_mode);
  const auto text = file_text(me);
  if (::ftruncate(fd_, 0) != 0) {
    name_unwritten_ = failure_reason(errno);
    return;
  }
  // A write cut short without an error is the disk's being full.
  if (const auto written = ::pwrite(fd_, text.data(), text.size(), 0);
      written != static_cast<ssize_t>(text.size()))
    name_unwritten_ = failure_reason(written < 0 ? errno : ENOSPC);
}

void ProjectLock::refuse(std::string why) {
  holder_ = ProjectHolder{};
  refusal_ = std::move(why);
}

ProjectLock::~ProjectLock() {
  if (fd_ >= 0) {
    // Removed while still locked: a program that opened the file meanwhile finds its name gone. Only
    // while the name is still this program's file, and in the folder it holds, found by that folder
    // itself: a folder moved away and another made under its name holds another program's file, and
    // this program's own in the folder moved away would name it as a program that has ended.
    struct stat at_name {
    }, held{};
    if (folder_fd_ < 0) {
      if (names_same_file(path_, fd_)) ::unlink(path_.c_str());
    } else if (::fstatat(folder_fd_, kProjectLockFileName, &at_name, AT_SYMLINK_NOFOLLOW) == 0 &&
               ::fstat(fd_, &held) == 0 && at_name.st_dev == held.st_dev && at_name.st_ino == held.st_ino) {
      ::unlinkat(folder_fd_, kProjectLockFileName, 0);
    }
    ::close(fd_);
  }
  if (folder_fd_ >= 0) ::close(folder_fd_);
}

bool ProjectLock::still_held() const {
  if (fd_ < 0) return false;
  if (folder_fd_ < 0) return names_same_file(path_, fd_);
  struct stat by_name {
  }, held{};
  return ::stat(folder_.c_str(), &by_name) == 0 && ::fstat(folder_fd_, &held) == 0 &&
         by_name.st_dev == held.st_dev && by_name.st_ino == held.st_ino;
}

namespace {

// Shares the lock of the folder open at `fd`: true when it is shared. False when it is not: a program
// holds the project (`refusal` then names it), or the file system does not lock folders (the lock
// file then holds the project alone).
bool share_folder(int fd, const std::filesystem::path& lock_file, std::string& refusal) {
  if (lock(fd, LOCK_SH | LOCK_NB) == 0) return true;
  // Held by those who may not write it alone: passed by, and the lock file asked.
  if (errno == EWOULDBLOCK && !held_by_outsiders_alone(fd)) {
    std::optional<ProjectHolder> holder;
    name_holder(lock_file, holder, refusal);
    if (refusal.empty()) refusal = open_elsewhere(*holder);
  }
  return false;
}

// A command line's part of the project's hold kept on the lock file while its command writes: a lock
// for reading, which a workbench's lock for writing cannot be taken against. Where the command line
// could not share the folder's lock (`make`: it is held by outsiders alone, whose lock is passed by, or
// the file system locks no folder) the file is made where there is none: the lock of the file is then
// all a workbench sees of the command. Where it shares the folder's lock a workbench sees that, and a
// file is locked only where there is one. `folder` is the folder's descriptor (`path` the lock file's,
// for the words), or AT_FDCWD to reach the file by `path`. Answers the lock file's descriptor, or -1:
// `refusal` then says why ("it is open in another program: ..."), or is empty when there is nothing to
// hold (no lock file, none to be made, or none this user can make, where nothing of theirs is written
// either).
int share_lock_file(int folder, const std::filesystem::path& path, bool make, std::string& refusal) {
  const char* name = folder == AT_FDCWD ? path.c_str() : kProjectLockFileName;
  struct stat folder_status {};
  if ((folder == AT_FDCWD ? ::stat(path.parent_path().c_str(), &folder_status)
                          : ::fstat(folder, &folder_status)) != 0)
    folder_status.st_mode = S_IWUSR;
  const mode_t file_mode = hold_file_mode(folder_status);
  for (int tries = 0; tries < kMostTries; ++tries) {
    int fd = ::openat(folder, name, O_RDWR | (make ? O_CREAT : 0) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                      file_mode);
    // Another user's file, one this user may not write, or none that can be made here: shared through
    // a file opened to read, where there is one.
    if (fd < 0 && errno != ENOENT)
      fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT) refusal = open_refusal(path, errno);
      return -1;
    }
    if (removed_since_opened(fd)) {
      ::close(fd);
      continue;
    }
    if (const char* fault = lock_file_fault(fd)) {
      ::close(fd);
      refusal = lock_file_text(fault);
      return -1;
    }
    if (lock_hold_file(fd, LOCK_SH | LOCK_NB) == 0) {
      // Put away by the command line before while this one opened it: its place is taken anew.
      if (!same_file_at(folder, name, fd)) {
        ::close(fd);
        continue;
      }
      open_to_the_team(fd, folder_status, file_mode);
      return fd;
    }
    const int error = errno;
    if (error == EWOULDBLOCK && goes_at_once(lock_in_way(fd, F_RDLCK)) && tries + 1 < kMostTries) {
      ::close(fd);
      std::this_thread::yield();
      continue;
    }
    refusal = error == EWOULDBLOCK ? open_elsewhere(holder_in(fd, read_all(fd))) : lock_refusal(error);
    ::close(fd);
    return -1;
  }
  return -1;
}

// Lets a command line's part of the hold go (the lock file open at `fd`, reached as share_lock_file
// reached it). A lock file that names nobody and that no other program locks is put away with it, so
// that commands leave none behind: it is locked for removing first (kRemovingLength), which every
// other program that meets it waits out, and removed only while it is still the file at its name.
void let_lock_file_go(int folder, const std::filesystem::path& path, int fd) {
  const char* name = folder == AT_FDCWD ? path.c_str() : kProjectLockFileName;
  lock_hold_file(fd, LOCK_UN);
  struct flock removing {};
  removing.l_type = F_WRLCK;
  removing.l_whence = SEEK_SET;
  removing.l_len = kRemovingLength;
  struct stat status {};
  if (::fcntl(fd, F_OFD_SETLK, &removing) == 0 && ::fstat(fd, &status) == 0 && status.st_size == 0 &&
      same_file_at(folder, name, fd))
    ::unlinkat(folder, name, 0);
  ::close(fd);
}

}  // namespace

ProjectShare::ProjectShare(const std::filesystem::path& folder) {
  share_by_name(folder);
}

ProjectShare::ProjectShare(const std::filesystem::path& folder, OpenProjectFolder& open) {
  if (open.fd_ < 0) {
    share_by_name(folder);
    return;
  }
  lock_path_ = folder / kProjectLockFileName;
  // Shared already by the command this one runs inside: that lock is this one's too.
  const bool shared = open.shares_ > 0 || share_folder(open.fd_, lock_path_, refusal_);
  if (shared) {
    open_ = &open;
    ++open.shares_;
  }
  if (refusal_.empty()) {
    lock_folder_ = open.fd_;
    lock_file_fd_ = share_lock_file(lock_folder_, lock_path_, !shared, refusal_);
  }
  if (!refusal_.empty()) let_go();
}

void ProjectShare::share_by_name(const std::filesystem::path& folder) {
  lock_path_ = folder / kProjectLockFileName;
  // The folder opened is kept while shared: the lock file is reached through it.
  folder_fd_ = open_folder(folder);
  const bool shared = folder_fd_ >= 0 && share_folder(folder_fd_, lock_path_, refusal_);
  if (refusal_.empty()) {
    lock_folder_ = folder_fd_ >= 0 ? folder_fd_ : AT_FDCWD;
    lock_file_fd_ = share_lock_file(lock_folder_, lock_path_, !shared, refusal_);
  }
  if (!refusal_.empty()) let_go();
}

void ProjectShare::let_go() {
  if (lock_file_fd_ >= 0) let_lock_file_go(lock_folder_, lock_path_, lock_file_fd_);
  lock_file_fd_ = -1;
  if (open_ && --open_->shares_ == 0) lock(open_->fd_, LOCK_UN);
  open_ = nullptr;
  if (folder_fd_ >= 0) ::close(folder_fd_);
  folder_fd_ = -1;
}

ProjectShare::~ProjectShare() {
  let_go();
}

OpenProjectFolder::OpenProjectFolder(const std::filesystem::path& folder) : fd_(open_folder(folder)) {}

OpenProjectFolder::~OpenProjectFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string project_hold_refusal(const std::filesystem::path& folder) {
  return ProjectShare(folder).refusal();
}

int call_lock(int fd, int operation) {
  return lock(fd, operation);
}

LockCall set_lock_call(LockCall call) {
  return std::exchange(g_lock_call, call);
}

}  // namespace base
