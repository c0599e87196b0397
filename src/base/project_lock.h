#pragma once
// The hold of one running program on a project folder, seen by every other program on any computer
// that shares the folder. The hold is an flock on the folder itself, which no member of a shared
// folder can remove while it holds the project's files: a workbench holds it alone (exclusively),
// command lines (dmcmd, and the engine under a macro) share it while each command writes. Beside it
// a file "oxv_project.lock" in the folder names who holds it (user, computer, process, since when),
// and a lock of that file is held too (for writing by a workbench, for reading by each command line
// while it writes), for programs that see the folder's lock but not its holder, for file systems that
// lock no folder (NFS locks a folder only to share it), and for a folder an outsider locks (anyone who
// may open a folder can, and such a lock is passed by; the file only members may open). The kernel (or the
// file server) drops both when the program ends however it ends, so the file of a program that died
// holds nobody: the next program takes the project over and is told whose it was. Removing the file
// frees nothing while the folder is held; where the folder cannot be held, the holder checks before
// each step that the file is still its own (still_held()).
//
//   ProjectLock lock(host_folder, {"GEO", "ws-07", 4711, "12-15-2026 06:10:00"});
//   if (!lock.held()) tell(lock.holder());   // another program has the project
//
// The lock file is opened without following a link and must be a plain file of one name: a link or
// anything else at its name refuses the project (refusal() says what is there). The file is made
// readable to every user. A lock file another user made is locked through a file opened to read:
// the flock holds whoever opens it; when its holder is dead it is taken over and, where this user
// may, put away for one of this program's own. A file server that locks a file only through a file
// opened for writing (NFS: "Bad file descriptor") is asked whether anyone holds it by sharing its
// lock instead, and a dead program's file is put away the same way; where the folder does not let
// it be put away, the project is refused with what its owner can do. One this user cannot read at
// all refuses the project: its owner's program may hold it. A folder this user cannot write in,
// with no lock file, cannot be held, and nothing of this user's can be written there: the lock is
// then neither held nor refused (held() false, holder() empty). Any other failure to open or lock
// the file refuses the project with the error, and is never taken for a holder.
//
// The holder clears what killed writers of any user left in it (leftovers.h: their scratch files and
// writers' locks that nobody holds, older than the hold by the disk's clock) when it asks, once the
// hold is the gate of the folder (project_gate.h), never as the lock is taken: a folder passed through
// on the way to a project is held for a moment, and nothing of it is swept.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "base/leftovers.h"

namespace base {

inline constexpr const char* kProjectLockFileName = "oxv_project.lock";

struct ProjectHolder {
  std::string user;
  std::string computer;
  long process = 0;
  std::string since;  // as the holder wrote it
  // The system user it runs as, where this computer can tell and it is not this program's user; not
  // written in the lock file.
  std::string system_user{};
};

// "GEO on ws-07 (process 4711) since 12-15-2026 06:10:00"; "GEO (system user ana) on ws-07 ..." for
// another system user's; "system user otto on ws-07 ..." for a holder that wrote no name.
std::string holder_text(const ProjectHolder& holder);

class ProjectLock {
 public:
  ProjectLock(const std::filesystem::path& folder, const ProjectHolder& me);
  ~ProjectLock();  // lets the project go
  ProjectLock(const ProjectLock&) = delete;
  ProjectLock& operator=(const ProjectLock&) = delete;

  // True when this program holds the project.
  bool held() const { return fd_ >= 0; }
  // True while the project is still this program's: its folder is held and still under its name,
  // or, where no folder lock can be had, the lock file under its name is still the one it holds (a
  // file removed or replaced by a person lets other programs in). False when not held.
  bool still_held() const;
  // True when the project is refused because command lines are writing in it (they share it while
  // each command writes); holder() is then set, naming nobody. Told only when a writer shares the
  // folder (or none of this computer's processes does: another computer's): a share held by anything
  // else (anyone who may read the folder can share its lock) is a refusal() naming that program.
  bool command_line_writing() const { return command_line_writing_; }
  // When the project was taken, by the disk's clock where the lock file could tell it.
  std::chrono::system_clock::time_point taken_at() const { return taken_at_; }
  // Removes what killed writers left in the folder before it was taken (leftovers.h), each file through
  // the gated removal (removal.h), and answers what went; nothing when the project is not held.
  SweptLeftovers remove_leftovers() const;
  // Who holds it when another program does.
  const std::optional<ProjectHolder>& holder() const { return holder_; }
  // Who held it before, when that program ended without letting it go and this one took it over.
  const std::optional<ProjectHolder>& taken_over_from() const { return taken_over_from_; }
  // Why the project is refused though no program is known to hold it: "its lock file
  // oxv_project.lock is a link (...)", "... belongs to geo and cannot be read by this user ...",
  // "... cannot be locked: <error>" (holder() is then set, naming nobody); empty otherwise.
  const std::string& refusal() const { return refusal_; }
  // Why this program holds the project without its name in the lock file ("the disk is full ..."),
  // so that other programs name whoever the file names (the program it took over from); empty when
  // the name is written or the project is not held.
  const std::string& name_unwritten() const { return name_unwritten_; }

 private:
  void refuse(std::string why);
  bool hold_folder(const std::filesystem::path& folder);
  void take_lock_file(const ProjectHolder& me);
  std::filesystem::path folder_;
  std::filesystem::path path_;
  int folder_fd_ = -1;
  int fd_ = -1;
  bool command_line_writing_ = false;
  std::optional<ProjectHolder> holder_;
  std::optional<ProjectHolder> taken_over_from_;
  std::string refusal_;
  std::string name_unwritten_;
  std::chrono::system_clock::time_point taken_at_{};
};

// The words a program is refused with while command lines write in the project.
inline constexpr const char* kCommandLineWriting = "a command line is writing in it";

// The share of a program that writes in the project folder only for a moment (a command line): held
// from its check until what it writes is in place. Such programs write side by side; none of them
// keeps a program that holds the project out, nor is let in while one holds it. A share holds both
// parts of the hold: the folder's lock, shared, and a lock for reading on the lock file. Where the
// folder's lock cannot be shared (an outsider holds it alone, and is passed by; the file system locks
// no folder) the lock file is made for the command where there is none, and put away after it when it
// names nobody and no other program locks it. A program that holds the project takes the file's lock
// for writing, so it is kept out by a command line's share, and told so (command_line_writing()),
// whoever else locks the folder: the command never writes holding nothing a workbench sees.
// refusal() says why a share is refused,
// "it is open in another program: GEO on ws-07 (process 4711) since ...", or what keeps the project
// from being held, as ProjectLock::refusal() tells it; empty when the folder is shared. Nothing is
// held when it is refused.
class OpenProjectFolder;
class ProjectShare {
 public:
  explicit ProjectShare(const std::filesystem::path& folder);
  // The same for a folder the program keeps open (`open`, at `folder`): its lock is shared through
  // that descriptor rather than the folder opened anew by its name.
  ProjectShare(const std::filesystem::path& folder, OpenProjectFolder& open);
  ~ProjectShare();
  ProjectShare(const ProjectShare&) = delete;
  ProjectShare& operator=(const ProjectShare&) = delete;

  const std::string& refusal() const { return refusal_; }

 private:
  void share_by_name(const std::filesystem::path& folder);
  void let_go();
  int folder_fd_ = -1;
  OpenProjectFolder* open_ = nullptr;  // the folder shared through, when it is one kept open
  std::filesystem::path lock_path_;
  int lock_folder_ = -1;   // the folder's descriptor the lock file is reached through (AT_FDCWD: by its path)
  int lock_file_fd_ = -1;  // the lock file, locked for reading while the command writes
  std::string refusal_;
};

// A project folder a program keeps open while it runs and shares command by command (a command
// line's folder started in, whose name the program checks still leads to it before each command):
// each command's share locks this descriptor instead of opening the folder again, and the shares of
// commands run inside another (a macro's) keep one lock between them, let go with the last. A folder
// that cannot be opened to read is shared by its name as any other.
class OpenProjectFolder {
 public:
  explicit OpenProjectFolder(const std::filesystem::path& folder);
  ~OpenProjectFolder();
  OpenProjectFolder(const OpenProjectFolder&) = delete;
  OpenProjectFolder& operator=(const OpenProjectFolder&) = delete;

 private:
  friend class ProjectShare;
  int fd_ = -1;
  int shares_ = 0;  // the shares holding the lock now
};

// Why a command line may not write in `folder` now; empty when nobody holds it (the share is let go
// at once).
std::string project_hold_refusal(const std::filesystem::path& folder);

// The lock call, the kernel's flock unless a test stands in for a file server that answers
// otherwise; answers the one before.
using LockCall = int (*)(int fd, int operation);
LockCall set_lock_call(LockCall call);
// Locks with the lock call in force.
int call_lock(int fd, int operation);

}  // namespace base
