// The hold of a project between programs of two users sharing the folder, and against what another
// user may plant at the lock's name: the lock file of another user's program holds this user's out
// and names its holder, whatever that user's umask; one its program left when it died is taken over
// with a word; one this user cannot read holds the project all the same; a link, a folder or a socket
// at the lock's name is told as what it is. A program that writes only for a moment (the
// command line) checks the hold without taking it.
#include "base/project_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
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
#include <set>
#include <string>

#include "base/scratch_names.h"
#include "base/writer_lock.h"
#include "support/as_user.h"
#include "support/held_project.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;  // nobody

using Holder = testing_support::HeldProject;

// What `body` answers when run by another user (nobody) in a process of its own; nullopt when this
// test cannot act as another user (it does not run as the superuser).
std::optional<std::string> as_other_user(const std::function<std::string()>& body) {
  return testing_support::answer_as({kOtherUser, kOtherUser, {}}, body);
}

// What a program of EVE's finds when it takes the project, and what a command line finds.
std::string take_as_eve(const fs::path& folder) {
  const std::string check = base::project_hold_refusal(folder);
  const base::ProjectLock lock(folder, {"EVE", "ws-09", 99, "07:00:00"});
  const auto holder = lock.holder() ? (lock.holder()->user.empty() && lock.refusal().empty()
                                           ? base::holder_text(*lock.holder())
                                           : lock.holder()->user)
                                    : "-";
  std::string file;
  struct stat status {};
  if (lock.held() && ::lstat((folder / base::kProjectLockFileName).c_str(), &status) == 0) {
    std::ifstream in(folder / base::kProjectLockFileName);
    std::getline(in, file);
    file += status.st_uid == ::geteuid() ? " (her own)" : " (not hers)";
  }
  return std::string(lock.held() ? "held" : "not held") + "; holder: " + holder +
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
      // The hold needs the lock file open for writing: one only its owner may write, which the sticky bit
      // keeps from being put away, is not held, and names whom it names.
      {"another user's dead program's file, in a folder with the sticky bit", 01777, true, false,
       "not held; taken over from: -; name unwritten: ; file: user=GEO"},
      {"another user's dead program's file, in a folder without it", 0777, true, false,
       "held; taken over from: GEO; name unwritten: ; file: user=EVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(lock_file());
    ::chmod(folder_.c_str(), c.folder);
    if (c.other_user) {
      Holder(folder_).kill();
      // Left open to its owner's writes alone, as an earlier build made it.
      ::chmod(lock_file().c_str(), 0644);
    }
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

// A file server that, as NFS does, locks a file or a folder alone only through a descriptor opened
// for writing ("Bad file descriptor" otherwise); every other lock is the kernel's.
int nfs_lock(int fd, int operation) {
  if ((operation & LOCK_EX) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return -1;
  }
  return ::flock(fd, operation);
}

// As the file server answers: the lock call is NFS's while this lives.
struct OnNfs {
  OnNfs() : before(base::set_lock_call(nfs_lock)) {}
  ~OnNfs() { base::set_lock_call(before); }
  base::LockCall before;
};

// Another user's dead program left its 0644 lock file, which EVE cannot open for writing: on NFS she
// asks whether anyone holds it by sharing its lock, takes the project over where the folder lets her
// put the file away, and otherwise is told what its owner can do (never to remove a lock that may be
// live); a live holder is named as on any disk.
TEST_F(ProjectLockTest, OnNfsAnotherUsersLockFileIsJudgedThroughASharedLock) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can act as a second user here";
  struct Case {
    const char* name;
    mode_t folder;
    bool holder_lives;
    std::string found;
  };
  const Case cases[] = {
      {"a dead program's file, in a folder that lets it be put away", 0777, false,
       "held; holder: -; taken over from: GEO; refusal: ; file: user=EVE"},
      {"a dead program's file, in a folder with the sticky bit", 01777, false,
       "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock belongs to root, and "
       "this "
       "disk lets a lock file be locked only by a user who may write it (Bad file descriptor): root can let "
       "the "
       "project's users write it (chmod a+w oxv_project.lock); file: "},
      {"a live program's file", 0777, true, "not held; holder: GEO; taken over from: -; refusal: ; file: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(lock_file());
    ::chmod(folder_.c_str(), c.folder);
    Holder geo(folder_);
    ASSERT_TRUE(geo.held());
    if (!c.holder_lives) {
      geo.kill();
      // Left open to its owner's writes alone, as an earlier build made it.
      ::chmod(lock_file().c_str(), 0644);
    }
    const auto found = as_other_user([&] {
      const OnNfs nfs;
      const base::ProjectLock lock(folder_, {"EVE", "ws-09", 99, "07:00:00"});
      std::string file;
      if (lock.held()) std::getline(std::ifstream(lock_file()), file);
      return std::string(lock.held() ? "held" : "not held") +
             "; holder: " + (lock.holder() ? lock.holder()->user : "-") +
             "; taken over from: " + (lock.taken_over_from() ? lock.taken_over_from()->user : "-") +
             "; refusal: " + lock.refusal() + "; file: " + file;
    });
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, c.found);
  }
}

// The holder checks before each step that the hold is still its own: removing the lock file undoes
// nothing where the folder itself is held, but does where only the file holds the project (NFS); a
// folder moved away from its name is no longer the project its name stands for.
TEST_F(ProjectLockTest, TheHolderSeesWhenItsHoldWasUndone) {
  struct Case {
    const char* name;
    bool on_nfs;
    std::function<void(const fs::path& folder)> undo;
    bool still_held;
  };
  const Case cases[] = {
      {"the lock file removed", false, [](const fs::path& folder) { fs::remove(lock_in(folder)); }, true},
      {"the lock file removed, on NFS", true, [](const fs::path& folder) { fs::remove(lock_in(folder)); },
       false},
      {"the lock file replaced, on NFS", true,
       [](const fs::path& folder) {
         fs::remove(lock_in(folder));
         std::ofstream(lock_in(folder)) << "user=MAL\n";
       },
       false},
      {"the folder moved away and another made in its place", false,
       [](const fs::path& folder) {
         fs::rename(folder, folder.string() + "-moved");
         fs::create_directory(folder);
       },
       false},
      {"nothing undone, on NFS", true, [](const fs::path&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<OnNfs> nfs;
    if (c.on_nfs) nfs.emplace();
    {
      const base::ProjectLock lock(folder_, {"EVE", "ws-09", 99, "07:00:00"});
      ASSERT_TRUE(lock.held());
      EXPECT_TRUE(lock.still_held());
      c.undo(folder_);
      EXPECT_EQ(lock.still_held(), c.still_held);
    }
    fs::remove_all(folder_.string() + "-moved");
    fs::remove_all(folder_);
    fs::create_directory(folder_);
  }
}

// A writer killed while it wrote (kill -9, a crash, a machine gone) leaves the scratch file of its
// output and its writers' lock in the project; the next program that takes the project removes them,
// and nothing else: not a scratch file a live writer holds, not a file of another kind under a like
// name, not the project's files.
TEST_F(ProjectLockTest, TakingTheProjectClearsWhatKilledWritersLeft) {
  const auto part =
      base::scratch_path(folder_ / "assay.dm", base::ScratchKind::Part, base::random_scratch_tag());
  const auto sort =
      base::scratch_path(folder_ / "holes.dm", base::ScratchKind::Sort, base::random_scratch_tag());
  const auto held_part =
      base::scratch_path(folder_ / "model.dm", base::ScratchKind::Part, base::random_scratch_tag());
  const std::set<std::string> kept = {"assay.dm", "notes.lock", held_part.filename().string(), "README.LOCK",
                                      "model.dm"};
  for (const auto& name : kept) std::ofstream(folder_ / name) << "kept";
  std::ofstream(part) << "half an output";
  std::ofstream(sort) << "a run of a sort";
  // The writers' lock the engine made for assay.dm, left by a writer killed while it held it.
  if (const pid_t killed = ::fork(); killed == 0) {
    const base::WriterLock lock(folder_ / "assay.dm");
    ::_exit(0);  // no destructor removes the lock
  } else {
    ::waitpid(killed, nullptr, 0);
  }
  ASSERT_TRUE(fs::exists(folder_ / "assay.dm.lock"));
  std::ofstream{folder_ / "model.dm.lock"};  // held by the live writer
  const int writer = ::open(held_part.c_str(), O_RDONLY | O_CLOEXEC);
  const int writer_lock = ::open((folder_ / "model.dm.lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  ASSERT_EQ(::flock(writer_lock, LOCK_EX), 0);
  {
    const base::ProjectLock lock(folder_, {"EVE", "ws-09", 99, "07:00:00"});
    ASSERT_TRUE(lock.held());
    lock.remove_leftovers();
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_)) left.insert(entry.path().filename().string());
    auto expected = kept;
    expected.insert({"model.dm.lock", base::kProjectLockFileName});
    EXPECT_EQ(left, expected);
  }
  ::close(writer);
  ::close(writer_lock);
}

// A process that only shares the folder's lock (anyone who may read the folder can: "flock -s proj
// sleep 1000") keeps the project from being held, and is named as what it is, not as a command line
// writing in it.
TEST_F(ProjectLockTest, AShareOfTheFolderIsNamedFromWhatHoldsIt) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t reader = ::fork();
  if (reader == 0) {
    ::prctl(PR_SET_NAME, "flock");
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    const char c = ::flock(fd, LOCK_SH) == 0 ? 'h' : 'n';
    if (::write(ready[1], &c, 1) != 1) ::_exit(2);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'h');
  {
    const base::ProjectLock lock(folder_, {"EVE", "ws-09", 99, "07:00:00"});
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.command_line_writing());
    EXPECT_EQ(lock.refusal(),
              "its folder is held by flock (process " + std::to_string(reader) +
                  "), which is not a command line writing in it; the project can be held once that "
                  "program lets it go");
  }
  ::kill(reader, SIGKILL);
  ::waitpid(reader, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

// A command line keeps the folder it started in open and shares it through that one descriptor,
// command by command: a share is refused while a program holds the project, and one taken afterwards
// holds it again; a command run inside another (a macro's) shares the same lock, so the project stays
// shared when the inner command ends, until the outer one does.
TEST_F(ProjectLockTest, SharesOfAFolderKeptOpenHoldItUntilTheLastEnds) {
  base::OpenProjectFolder open(folder_);
  const auto taken = [&] { return base::ProjectLock(folder_, {"EVE", "ws-09", 99, "07:00:00"}).held(); };
  {
    const base::ProjectLock workbench(folder_, {"GEO", "ws-07", 4711, "06:10:00"});
    ASSERT_TRUE(workbench.held());
    const base::ProjectShare refused(folder_, open);
    EXPECT_NE(refused.refusal().find("it is open in another program: GEO on ws-07"), std::string::npos)
        << refused.refusal();
  }
  auto outer = std::make_unique<base::ProjectShare>(folder_, open);
  ASSERT_EQ(outer->refusal(), "");
  EXPECT_FALSE(taken()) << "shared by the command";
  {
    const base::ProjectShare inner(folder_, open);
    EXPECT_EQ(inner.refusal(), "");
  }
  EXPECT_FALSE(taken()) << "still shared by the command the inner one ran in";
  outer.reset();
  EXPECT_TRUE(taken()) << "let go with the last share";
}

// A folder closed to this user (a link in the project to another user's private folder, chosen as the
// project) is told as that, not as a lock file this user cannot read.
TEST_F(ProjectLockTest, AFolderClosedToThisUserIsToldAsThat) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can act as a second user here";
  ::chmod(folder_.c_str(), 0700);
  EXPECT_EQ(as_other_user([&] {
              const base::ProjectLock lock(folder_, {"EVE", "ws-09", 99, "07:00:00"});
              return lock.refusal();
            }),
            "its folder cannot be opened by this user (Permission denied)");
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

// Never "remove it": the program of the file's owner may hold the project still.
const std::string kUnreadable =
    "its lock file oxv_project.lock belongs to root and cannot be read by this user, so a program of root's "
    "may have the project open (root can make the file readable to all)";

INSTANTIATE_TEST_SUITE_P(
    ProjectLock, LockCases,
    ::testing::
        Values(
            Case{"HeldByARunningProgramOfAnotherUser", true,
                 [](const fs::path& folder, std::unique_ptr<Holder>& geo) {
                   geo = std::make_unique<Holder>(folder);
                 },
                 "not held; holder: GEO; taken over from: -; refusal: ; file: ; check: it is open in another "
                 "program: "
                 "GEO (system user root) on ws-07 (process "},
            // Its umask would make the file 0600: it is made readable, so EVE is told who holds it.
            Case{"HeldByARunningProgramOfAnotherUserWhoseUmaskIs077", true,
                 [](const fs::path& folder, std::unique_ptr<Holder>& geo) {
                   geo = std::make_unique<Holder>(folder, 077);
                 },
                 "not held; holder: GEO; taken over from: -; refusal: ; file: ; check: it is open in another "
                 "program: "
                 "GEO (system user root) on ws-07 (process "},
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
            // A member of the shared folder removes the lock file while a program holds the project: the
            // folder itself is held, and nobody else takes the project.
            Case{"TheLockFileRemovedWhileAProgramHoldsTheProject", false,
                 [](const fs::path& folder, std::unique_ptr<Holder>& geo) {
                   geo = std::make_unique<Holder>(folder);
                   fs::remove(lock_in(folder));
                 },
                 "not held; holder: another user; taken over from: -; refusal: ; file: ; check: it is open "
                 "in another "
                 "program: another user"},
            Case{"TheLockFileReplacedByAnEmptyOneWhileAProgramHoldsTheProject", false,
                 [](const fs::path& folder, std::unique_ptr<Holder>& geo) {
                   geo = std::make_unique<Holder>(folder);
                   fs::remove(lock_in(folder));
                   std::ofstream{lock_in(folder)};
                 },
                 "not held; holder: another user; taken over from: -; refusal: ; file: ; check: it is open "
                 "in another "
                 "program: another user"},
            Case{"ALinkAtTheLocksName", false,
                 [](const fs::path& folder, std::unique_ptr<Holder>&) {
                   fs::create_symlink(folder / "notes.txt", lock_in(folder));
                 },
                 "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is a link "
                 "(the "
                 "workbench makes a plain file there); file: ; check: its lock file oxv_project.lock is a "
                 "link"},
            Case{"ASecondNameOfAFileAtTheLocksName", false,
                 [](const fs::path& folder, std::unique_ptr<Holder>&) {
                   std::ofstream(folder / "notes.txt") << "notes";
                   fs::create_hard_link(folder / "notes.txt", lock_in(folder));
                 },
                 "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is a link "
                 "(the "
                 "workbench makes a plain file there); file: ; check: its lock file oxv_project.lock is a "
                 "link"},
            Case{
                "AFolderAtTheLocksName", false,
                [](const fs::path& folder,
                   std::unique_ptr<Holder>&) { fs::create_directory(lock_in(folder)); },
                "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is not a "
                "file "
                "(the "
                "workbench makes a plain file there); file: ; check: its lock file oxv_project.lock is not a "
                "file"},
            Case{
                "AUnixSocketAtTheLocksName", false,
                [](const fs::path& folder, std::unique_ptr<Holder>&) { plant_socket(lock_in(folder)); },
                "not held; holder: ; taken over from: -; refusal: its lock file oxv_project.lock is not a "
                "file "
                "(the "
                "workbench makes a plain file there); file: ; check: its lock file oxv_project.lock is not a "
                "file"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
