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
// The lock file is opened without following a link and must be a plain file of one name. A folder
// this user cannot write in cannot be held, and nothing of this user's can be written there: the lock
// is then neither held nor refused (held() false, holder() empty).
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

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::optional<ProjectHolder> holder_;
  std::optional<ProjectHolder> taken_over_from_;
};

}  // namespace base
