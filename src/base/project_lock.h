#pragma once
// The hold of one running program on a project folder, seen by every other program on any computer
// that shares the folder: a file "oxv_project.lock" in the folder names who holds it (user, computer,
// process, since when), and an flock on that file is held for as long as the program has the project
// open. The kernel (or the file server) drops the flock when the program ends however it ends, so the
// file of a program that died holds nobody: the next program takes the project over and is told whose
// it was.
//
//   ProjectLock lock(host_folder, {"GEO", "ws-07", 4711, "12-15-2026 06:10:00"});
//   if (!lock.held()) tell(lock.holder());   // another program has the project
//
// The lock file is opened without following a link and must be a plain file of one name: a link or
// anything else at its name refuses the project (refusal() says what is there). The file is made
// readable to every user. A lock file another user made is locked through a file opened to read:
// the flock holds whoever opens it; when its holder is dead it is taken over and, where this user
// may, put away for one of this program's own. One this user cannot read at all refuses the project:
// its owner's program may hold it. A folder this user cannot write in, with no lock file, cannot be
// held, and nothing of this user's can be written there: the lock is then neither held nor refused
// (held() false, holder() empty). Any other failure to open or lock the file refuses the project
// with the error, and is never taken for a holder.
#include <filesystem>
#include <optional>
#include <string>

namespace base {

inline constexpr const char* kProjectLockFileName = "oxv_project.lock";

struct ProjectHolder {
  std::string user;
  std::string computer;
  long process = 0;
  std::string since;  // as the holder wrote it
};

// "GEO on ws-07 (process 4711) since 12-15-2026 06:10:00".
std::string holder_text(const ProjectHolder& holder);

class ProjectLock {
 public:
  ProjectLock(const std::filesystem::path& folder, const ProjectHolder& me);
  ~ProjectLock();  // lets the project go
  ProjectLock(const ProjectLock&) = delete;
  ProjectLock& operator=(const ProjectLock&) = delete;

  // True when this program holds the project.
  bool held() const { return fd_ >= 0; }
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
  std::filesystem::path path_;
  int fd_ = -1;
  std::optional<ProjectHolder> holder_;
  std::optional<ProjectHolder> taken_over_from_;
  std::string refusal_;
  std::string name_unwritten_;
};

// Why a program that writes in the project folder only for a moment (a command line) may not write
// there now, without taking the project: "it is open in another program: GEO on ws-07 (process 4711)
// since ...", or what keeps the project from being held, as refusal() tells it; empty when nobody
// holds it. Such
// programs may write side by side; none of them keeps a program that holds the project out.
std::string project_hold_refusal(const std::filesystem::path& folder);

}  // namespace base
