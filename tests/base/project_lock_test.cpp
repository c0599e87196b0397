// The hold of a project between programs of two users sharing the folder, and against what another
// user may plant at the lock's name: the lock file of another user's program holds this user's out
// and names its holder, whatever that user's umask; one its program left when it died is taken over
// with a word; one this user cannot read holds the project all the same; a link, a folder or a socket
// at the lock's name is told as what it is. A program that writes only for a moment (the
// command line) checks the hold without taking it.
#include "base/project_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "support/held_project.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;  // nobody

using Holder = testing_support::HeldProject;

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

// What is at the lock's name before EVE's program opens the folder, and what it finds. Each case runs
// (or, when it needs a second user and the test cannot act as one, is skipped) on its own.
struct Case {
  const char* name;
  bool other_user;  // EVE is another user than the one who planted
  std::function<void(const fs::path& folder, std::unique_ptr<Holder>&)> before;
  std::string found;
};

void plant_socket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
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
      {"a file-size limit of no byte", 0777, false, true,
       "held; taken over from: -; name unwritten: the file-size limit of 0 bytes set for this program "
       "(ulimit -f) is reached; file: "},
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

fs::path lock_in(const fs::path& folder) {
  return folder / base::kProjectLockFileName;
}

class LockCases : public ProjectLockTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LockCases, AnotherUsersLockHoldsTheProjectAndWhatElseIsThereIsToldAsWhatItIs) {
  const Case& c = GetParam();
  if (c.other_user && ::geteuid() != 0) GTEST_SKIP() << "only the superuser can act as a second user here";
  std::unique_ptr<Holder> geo;
  c.before(folder_, geo);
  std::string found;
  if (c.other_user) {
    const auto answer = as_other_user([&] { return take_as_eve(folder_); });
    ASSERT_TRUE(answer);
    found = *answer;
  } else {
    found = take_as_eve(folder_);
  }
  EXPECT_EQ(found.substr(0, c.found.size()), c.found);
  EXPECT_FALSE(fs::exists(folder_ / "notes.txt") && fs::file_size(folder_ / "notes.txt") > 5);
}

const std::string kUnreadable =
    "its lock file oxv_project.lock belongs to root and cannot be read by this user, so a program of root's "
    "may have the project open (root can make the file readable to all, or remove it once no program of "
    "theirs has the project open)";

INSTANTIATE_TEST_SUITE_P(
    ProjectLock, LockCases,
    ::testing::Values(
        Case{"HeldByARunningProgramOfAnotherUser", true,
             [](const fs::path& folder, std::unique_ptr<Holder>& geo) {
               geo = std::make_unique<Holder>(folder);
             },
             "not held; holder: GEO; taken over from: -; refusal: ; file: ; check: it is open in another "
             "program: "
             "GEO on ws-07 (process "},
        // Its umask would make the file 0600: it is made readable, so EVE is told who holds it.
        Case{"HeldByARunningProgramOfAnotherUserWhoseUmaskIs077", true,
             [](const fs::path& folder, std::unique_ptr<Holder>& geo) {
               geo = std::make_unique<Holder>(folder, 077);
             },
             "not held; holder: GEO; taken over from: -; refusal: ; file: ; check: it is open in another "
             "program: "
             "GEO on ws-07 (process "},
        Case{"LeftByAProgramOfAnotherUserThatDied", true,
             [](const fs::path& folder, std::unique_ptr<Holder>& geo) {
               geo = std::make_unique<Holder>(folder);
               geo->kill();
             },
             "held; holder: -; taken over from: GEO; refusal: ; file: user=EVE (her own); check: "},
        // A lock file EVE cannot open at all may be held: the project is refused, never taken as free.
        Case{"AnotherUsersLockFileThatCannotBeRead", true,
             [](const fs::path& folder, std::unique_ptr<Holder>& geo) {
               geo = std::make_unique<Holder>(folder);
               fs::permissions(lock_in(folder), fs::perms::owner_read | fs::perms::owner_write);
             },
             "not held; holder: ; taken over from: -; refusal: " + kUnreadable +
                 "; file: ; check: " + kUnreadable},
        Case{"ALinkAtTheLocksName", false,
             [](const fs::path& folder, std::unique_ptr<Holder>&) {
               fs::create_symlink(folder / "notes.txt", lock_in(folder));
             },
             "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is a link (the "
             "workbench makes a plain file there); file: ; check: its lock file oxv_project.lock is a link"},
        Case{"ASecondNameOfAFileAtTheLocksName", false,
             [](const fs::path& folder, std::unique_ptr<Holder>&) {
               std::ofstream(folder / "notes.txt") << "notes";
               fs::create_hard_link(folder / "notes.txt", lock_in(folder));
             },
             "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is a link (the "
             "workbench makes a plain file there); file: ; check: its lock file oxv_project.lock is a link"},
        Case{"AFolderAtTheLocksName", false,
             [](const fs::path& folder, std::unique_ptr<Holder>&) { fs::create_directory(lock_in(folder)); },
             "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is not a file "
             "(the "
             "workbench makes a plain file there); file: ; check: its lock file oxv_project.lock is not a "
             "file"},
        Case{"AUnixSocketAtTheLocksName", false,
             [](const fs::path& folder, std::unique_ptr<Holder>&) { plant_socket(lock_in(folder)); },
             "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is not a file "
             "(the "
             "workbench makes a plain file there); file: ; check: its lock file oxv_project.lock is not a "
             "file"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
