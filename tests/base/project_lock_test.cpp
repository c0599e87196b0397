// The hold of a project between programs of two users sharing the folder, and against what another
// user may plant at the lock's name: the lock file of another user's program holds this user's out
// and names its holder; one its program left when it died is taken over with a word; a link or a
// folder at the lock's name is told as what it is. A program that writes only for a moment (the
// command line) checks the hold without taking it.
#include "base/project_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;  // nobody

// A program holding the project in a process of its own, as GEO, until it ends or is killed.
class Holder {
 public:
  explicit Holder(const fs::path& folder) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const base::ProjectLock lock(folder, {"GEO", "ws-07", static_cast<long>(::getpid()), "06:10:00"});
      const char c = lock.held() ? 'h' : 'n';
      if (::write(ready[1], &c, 1) != 1) ::_exit(2);
      ::pause();
      ::_exit(0);
    }
    char c = 0;
    held_ = ::read(ready[0], &c, 1) == 1 && c == 'h';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~Holder() { kill(); }
  bool held() const { return held_; }
  // Dies holding the project: its lock file stays.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

// What `body` answers when run by another user (nobody) in a process of its own; nullopt when this
// test cannot act as another user (it does not run as the superuser).
std::optional<std::string> as_other_user(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return std::nullopt;
  int answer[2];
  if (::pipe(answer) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(3);
    const std::string text = body();
    if (::write(answer[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(2);
    ::_exit(0);
  }
  ::close(answer[1]);
  std::string text;
  char piece[256];
  for (ssize_t n; (n = ::read(answer[0], piece, sizeof piece)) > 0;)
    text.append(piece, static_cast<std::size_t>(n));
  ::close(answer[0]);
  ::waitpid(child, nullptr, 0);
  return text;
}

// What a program of EVE's finds when it takes the project, and what a command line finds.
std::string take_as_eve(const fs::path& folder) {
  const std::string check = base::project_hold_refusal(folder);
  const base::ProjectLock lock(folder, {"EVE", "ws-09", 99, "07:00:00"});
  std::string file;
  struct stat status {};
  if (lock.held() && ::lstat((folder / base::kProjectLockFileName).c_str(), &status) == 0) {
    std::ifstream in(folder / base::kProjectLockFileName);
    std::getline(in, file);
    file += status.st_uid == ::geteuid() ? " (her own)" : " (not hers)";
  }
  return std::string(lock.held() ? "held" : "not held") +
         "; holder: " + (lock.holder() ? lock.holder()->user : "-") +
         "; taken over from: " + (lock.taken_over_from() ? lock.taken_over_from()->user : "-") +
         "; refusal: " + lock.refusal() + "; file: " + file + "; check: " + check;
}

class ProjectLockTest : public ::testing::Test {
 protected:
  ProjectLockTest() {
    std::string pattern = (fs::temp_directory_path() / "project-lock-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    // A folder every user of the project writes in.
    fs::permissions(folder_, fs::perms::all);
  }
  ~ProjectLockTest() override { fs::remove_all(folder_); }
  fs::path lock_file() const { return folder_ / base::kProjectLockFileName; }
  fs::path folder_;
};

TEST_F(ProjectLockTest, AnotherUsersLockHoldsTheProjectAndALinkIsToldAsALink) {
  struct Case {
    const char* name;
    bool other_user;                                       // EVE is another user than the one who planted
    std::function<void(std::unique_ptr<Holder>&)> before;  // the folder before EVE's program opens it
    std::string found;
  };
  const Case cases[] = {
      {"held by a running program of another user", true,
       [&](std::unique_ptr<Holder>& geo) { geo = std::make_unique<Holder>(folder_); },
       "not held; holder: GEO; taken over from: -; refusal: ; file: ; check: it is open in another program: "
       "GEO "
       "on ws-07 (process "},
      {"left by a program of another user that died", true,
       [&](std::unique_ptr<Holder>& geo) {
         geo = std::make_unique<Holder>(folder_);
         geo->kill();
       },
       "held; holder: -; taken over from: GEO; refusal: ; file: user=EVE (her own); check: "},
      {"a link at the lock's name", false,
       [&](std::unique_ptr<Holder>&) { fs::create_symlink(folder_ / "notes.txt", lock_file()); },
       "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is a link; file: ; "
       "check: "
       "its lock file oxv_project.lock is a link"},
      {"a second name of a file at the lock's name", false,
       [&](std::unique_ptr<Holder>&) {
         std::ofstream(folder_ / "notes.txt") << "notes";
         fs::create_hard_link(folder_ / "notes.txt", lock_file());
       },
       "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is a link; file: ; "
       "check: "
       "its lock file oxv_project.lock is a link"},
      {"a folder at the lock's name", false,
       [&](std::unique_ptr<Holder>&) { fs::create_directory(lock_file()); },
       "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is not a file; file: "
       "; "
       "check: its lock file oxv_project.lock is not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(lock_file());
    fs::remove(folder_ / "notes.txt");
    std::unique_ptr<Holder> geo;
    c.before(geo);
    std::string found;
    if (c.other_user) {
      const auto answer = as_other_user([&] { return take_as_eve(folder_); });
      if (!answer) GTEST_SKIP() << "only the superuser can act as a second user here";
      found = *answer;
    } else {
      found = take_as_eve(folder_);
    }
    EXPECT_EQ(found.substr(0, c.found.size()), c.found);
    EXPECT_FALSE(fs::exists(folder_ / "notes.txt") && fs::file_size(folder_ / "notes.txt") > 5);
  }
}

// A program that holds the project but cannot write its name in the lock file learns why: other
// programs that find the project held name whoever the file names (the program that died).
TEST_F(ProjectLockTest, AHolderWhoseNameCannotBeWrittenLearnsWhy) {
  struct Case {
    const char* name;
    mode_t folder;    // the shared folder's permissions
    bool other_user;  // EVE is another user than GEO, whose program died holding the project
    bool full_disk;   // the disk takes no byte while EVE's program writes its name
    std::string found;
  };
  const Case cases[] = {
      {"a full disk", 0777, false, true, "held; taken over from: -; name unwritten: File too large; file: "},
      {"another user's dead program's file, in a folder with the sticky bit", 01777, true, false,
       "held; taken over from: GEO; name unwritten: the file is another user's, and the folder does not "
       "let it be put away; file: user=GEO"},
      {"another user's dead program's file, in a folder without it", 0777, true, false,
       "held; taken over from: GEO; name unwritten: ; file: user=EVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(lock_file());
    ::chmod(folder_.c_str(), c.folder);
    if (c.other_user) Holder(folder_).kill();
    auto take = [&] {
      std::optional<testing_support::SmallDisk> disk;
      if (c.full_disk) disk.emplace(0);
      const base::ProjectLock lock(folder_, {"EVE", "ws-09", 99, "07:00:00"});
      disk.reset();
      std::string file;
      std::getline(std::ifstream(lock_file()), file);
      return std::string(lock.held() ? "held" : "not held") +
             "; taken over from: " + (lock.taken_over_from() ? lock.taken_over_from()->user : "-") +
             "; name unwritten: " + lock.name_unwritten() + "; file: " + file;
    };
    std::string found;
    if (c.other_user) {
      const auto answer = as_other_user(take);
      if (!answer) GTEST_SKIP() << "only the superuser can act as a second user here";
      found = *answer;
    } else {
      found = take();
    }
    EXPECT_EQ(found, c.found);
  }
}

}  // namespace
