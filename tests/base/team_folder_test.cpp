// A project folder a team shares: files are made as the person's umask says (0666 less the mask), so
// that at umask 002 in a setgid group folder every member can write over what another made; a scratch
// file is private while it is written; a refusal for want of permission says whose the file is and
// what to ask; a lock is a lock to every member, whatever their umask, and another user's that a member
// may not open is waited on, never passed by.
//
// Other users are played by a child process that takes a user and group id of its own (the tests run
// as the superuser); where it cannot, those cases are left out.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/made_mode.h"
#include "base/private_place.h"
#include "base/project_lock.h"
#include "base/removal.h"
#include "base/writer_lock.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;

// Ids no user of the machine has. The team's folder belongs to one member (kOwner) and the team's
// group; the members who write in it each have a group of their own as well, as users are given one.
constexpr gid_t kTeam = 4240;
constexpr uid_t kOwner = 4141;
constexpr uid_t kOutsider = 4343;
constexpr gid_t kOutsiders = 4343;

struct User {
  uid_t uid;
  gid_t group;                // their own
  std::vector<gid_t> listed;  // the groups that list them
};
const User kMember{4242, 4242, {kTeam}};
const User kSecond{4244, 4244, {kTeam}};

mode_t mode_of(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

gid_t group_of(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_gid : 0;
}

// Runs `act` under the umask given, setting the one before back.
void with_umask(mode_t mask, const std::function<void()>& act) {
  const mode_t before = base::set_umask(mask);
  act();
  base::set_umask(before);
}

// `act` run as `user` at umask `mask` in a process of its own, which writes the text it was refused
// with to `told` ("" when it was not refused).
pid_t start_as(const User& user, mode_t mask, const fs::path& told, const std::function<void()>& act) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  std::string text;
  if (::setgroups(user.listed.size(), user.listed.data()) != 0 || ::setgid(user.group) != 0 ||
      ::setuid(user.uid) != 0)
    ::_exit(9);
  base::set_umask(mask);
  try {
    act();
  } catch (const base::RuntimeError& e) {
    text = e.description();
  } catch (const std::exception& e) {
    text = e.what();
  }
  std::ofstream(told) << text;
  ::_exit(0);
}

// What the process started by start_as() was refused with.
std::string refusal_of(pid_t child, const fs::path& told) {
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child could not run as another user";
  std::ifstream in(told);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string refusal_as(const User& user, mode_t mask, const fs::path& told,
                       const std::function<void()>& act) {
  return refusal_of(start_as(user, mask, told, act), told);
}

// The refusal as kMember at umask 022.
std::string refusal_as_member(const fs::path& told, const std::function<void()>& act) {
  return refusal_as(kMember, 022, told, act);
}

// One who is no member of the team (their own user and group alone) doing `act` in a process of its own,
// which keeps whatever it took until ended (end_outsider); -1 when `act` answered false.
pid_t start_outsider(const std::function<bool()>& act) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t outsider = ::fork();
  if (outsider == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOutsiders) != 0 || ::setuid(kOutsider) != 0) ::_exit(9);
    const char done = act() ? 'y' : 'n';
    if (::write(ready[1], &done, 1) != 1) ::_exit(8);
    ::pause();
    ::_exit(0);
  }
  char done = 0;
  const bool answered = ::read(ready[0], &done, 1) == 1;
  ::close(ready[0]);
  ::close(ready[1]);
  if (answered && done == 'y') return outsider;
  ::kill(outsider, SIGKILL);
  ::waitpid(outsider, nullptr, 0);
  return -1;
}

void end_outsider(pid_t outsider) {
  ::kill(outsider, SIGKILL);
  ::waitpid(outsider, nullptr, 0);
}

class TeamFolder : public ::testing::Test {
 protected:
  TeamFolder() {
    fs::create_directories(folder);
    // The team's folder: setgid 2775, its owner one member, its group the team's.
    ::chown(folder.c_str(), kOwner, kTeam);
    ::chmod(folder.c_str(), 02775);
    // The answers of the members' processes, where each may write them.
    fs::create_directories(answers);
    ::chmod(answers.c_str(), 0777);
  }
  // Locks the team's folder (flock, `how`), as one who may open it: answers whether it is locked.
  bool lock_folder(int how) const {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 && ::flock(fd, how | LOCK_NB) == 0;
  }
  testing_support::TempDrives drives;
  fs::path folder = drives.root() / "team";
  fs::path answers = drives.root() / "answers";
  fs::path told = answers / "told.txt";
};

TEST_F(TeamFolder, FilesAreMadeAsTheUmaskSaysAndTakeTheFoldersGroup) {
  struct Case {
    const char* writer;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"replacing", [](const fs::path& p) { base::write_file(p, "made\r\n"); }},
      {"appending", [](const fs::path& p) { base::append_file(p, "line\r\n"); }},
  };
  // 0666 less the mask: 002 leaves rw-rw-r--, 022 rw-r--r--, 077 rw-------.
  const std::pair<mode_t, mode_t> masks[] = {{002, 0664}, {022, 0644}, {077, 0600}};
  for (const auto& c : cases) {
    for (const auto& [mask, expected] : masks) {
      SCOPED_TRACE(std::string(c.writer) + " at umask 0" + std::to_string(mask));
      const auto file = folder / ("out" + std::to_string(mask) + ".csv");
      ASSERT_EQ(refusal_as(kMember, mask, told, [&] { c.make(file); }), "");
      EXPECT_EQ(mode_of(file), expected);
      EXPECT_EQ(group_of(file), kTeam) << "a file made in a setgid folder is the folder's group's";
    }
  }
}

TEST_F(TeamFolder, AnOutputIsPrivateWhileItIsWrittenAndThenTakesItsMode) {
  with_umask(002, [&] {
    base::AtomicFile part(folder / "B.dm");
    part.write("half", 4);
    EXPECT_EQ(mode_of(part.temporary()), 0600) << "nobody reads a half-written output";
    part.commit();
    EXPECT_EQ(mode_of(folder / "B.dm"), 0664);

    base::AtomicFile run(folder / "B.dm", base::ScratchKind::Sort);
    EXPECT_EQ(mode_of(run.temporary()), 0600) << "a sort's run stays private";
  });
  // The lock of a file's writers, which every member must be able to open to wait on it.
  with_umask(077, [&] {
    const base::WriterLock lock(folder / "C.dm");
    EXPECT_EQ(mode_of(folder / "c.dm.lock"), 0644);
  });
}

// What a member is told of a file they may not write or read, by who made it and how: the owner's "no"
// stays "read-only"; a file only its maker may write names the maker, all the group lacks to share it
// (never write alone, which would leave the owner a file the group writes and they cannot read once
// another member writes it) and the group to give it to: the folder's, not the member's own.
TEST_F(TeamFolder, ARefusalForWantOfPermissionSaysWhoseTheFileIsAndWhatToAsk) {
  struct Case {
    const char* file;
    mode_t mode;
    gid_t group;
    const char* why;
  };
  const Case cases[] = {
      {"read-only by its owner", 0444, kTeam, "it is read-only"},
      {"the team's, not writable by the group", 0644, kTeam,
       "made by user 4343; you may read it, not write it: ask user 4343 to let the group write it "
       "(chmod g+w B.dm)"},
      {"the team's, private to its maker", 0600, kTeam,
       "made by user 4343; you may neither read nor write it: ask user 4343 to let the group read and "
       "write it (chmod g+rw B.dm)"},
      {"another group's", 0644, kOutsiders,
       "made by user 4343; you may read it, not write it: ask user 4343 to give it to the group 4240 and "
       "let the group write it (chgrp 4240 B.dm; chmod g+w B.dm)"},
      {"private to its maker in another group", 0600, kOutsiders,
       "made by user 4343; you may neither read nor write it: ask user 4343 to give it to the group 4240 "
       "and let the group read and write it (chgrp 4240 B.dm; chmod g+rw B.dm)"},
  };
  const auto output = folder / "B.dm";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(output) << "the other's\r\n";
    ::chown(output.c_str(), kOutsider, c.group);
    ::chmod(output.c_str(), c.mode);
    EXPECT_EQ(refusal_as_member(told, [&] { base::write_file(output, "mine\r\n"); }),
              "file B.dm cannot be written: " + std::string(c.why));
    fs::remove(output);
  }
  // Read: the refusal says why.
  std::ofstream(output) << "the other's\r\n";
  ::chown(output.c_str(), kOutsider, kTeam);
  ::chmod(output.c_str(), 0600);
  EXPECT_EQ(
      refusal_as_member(told,
                        [&] {
                          if (::open(output.c_str(), O_RDONLY | O_CLOEXEC) < 0)
                            throw std::runtime_error(base::read_failure(output, errno));
                        }),
      "file B.dm cannot be read: made by user 4343; you may neither read nor write it: ask user 4343 to "
      "let the group read and write it (chmod g+rw B.dm)");
}

// A folder the group may not write in (2755): nothing can be made, replaced or removed in it, and what
// a member is told names the folder, whose it is and what to ask, beside what the file itself lacks,
// whether the file is there, writable or not, is to be added to or deleted.
TEST_F(TeamFolder, AFolderTheGroupMayNotWriteInIsNamedInTheRefusal) {
  ::chmod(folder.c_str(), 02755);
  const std::string closed = "its folder " + folder.string() +
                             " is user 4141's, and you may not write in it: ask user 4141 to let the group "
                             "write in it (chmod g+w " +
                             folder.string() + ")";
  struct Case {
    const char* file;
    mode_t mode;  // 0: no file there
    std::function<void(const fs::path&)> change;
    std::string told;
    uid_t maker = kOutsider;
  };
  const auto replace = [](const fs::path& p) { base::write_file(p, "mine\r\n"); };
  const auto add = [](const fs::path& p) { base::append_file(p, "mine\r\n"); };
  const auto remove = [](const fs::path& p) {
    if (const auto removal = base::remove_file(p); !removal.why_not.empty())
      throw std::runtime_error(removal.refusal(p.filename().string()));
  };
  const std::string unwritten = "file B.dm cannot be written: ";
  const Case cases[] = {
      {"no file yet", 0, replace, unwritten + closed},
      {"no file yet, added to", 0, add, unwritten + closed},
      {"the team's, writable by the group", 0664, replace, unwritten + closed},
      {"the team's, not writable by the group", 0644, replace,
       unwritten +
           "made by user 4343; you may read it, not write it: ask user 4343 to let the group write it (chmod "
           "g+w B.dm); " +
           closed},
      {"the team's, deleted", 0664, remove, "file B.dm cannot be deleted: " + closed},
      // The folder's owner made the file too (a project made at umask 022): one ask of them for both.
      {"the folder owner's, not writable by the group", 0644, replace,
       unwritten + "made by user 4141, as its folder " + folder.string() +
           " is; you may read them, not write them: ask user 4141 to let the group write both (chmod g+w " +
           folder.string() + " " + (folder / "B.dm").string() + ")",
       kOwner},
  };
  const auto output = folder / "B.dm";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.mode != 0) {
      std::ofstream(output) << "the other's\r\n";
      ::chown(output.c_str(), c.maker, kTeam);
      ::chmod(output.c_str(), c.mode);
    }
    EXPECT_EQ(refusal_as_member(told, [&] { c.change(output); }), c.told);
    fs::remove(output);
  }
}

// A folder closed to a member is named with whom to ask and the command to ask for, by the folder's real
// path, which its owner reaches, never the link in the member's own drive map: a folder the group
// cannot enter (made at umask 077) is asked opened; one of the superuser's is asked of the
// administrator, who alone may change it.
TEST_F(TeamFolder, AClosedFolderIsNamedWithWhomToAskByItsRealPath) {
  fs::create_directories(drives.root() / "c");
  const auto linked = drives.root() / "c" / "team";  // the member's map reaches the team's folder by a link
  fs::create_directory_symlink(folder, linked);
  struct Case {
    const char* folder;
    uid_t owner;
    mode_t mode;
    std::function<std::string()> told;
    std::string expected;
  };
  const auto unentered = [&] { return base::unentered_folder_reason(linked); };
  const auto closed = [&] { return base::closed_folder_reason(linked); };
  const Case cases[] = {
      {"made at umask 077", kOwner, 02700, unentered,
       "the folder C:\\team is user 4141's, and you may not open it: ask user 4141 to let the group read, "
       "write and open it (chmod g+rwx " +
           folder.string() + ")"},
      {"the group may read, not write", kOwner, 02750, unentered, ""},
      {"not writable by the group", kOwner, 02755, closed,
       "its folder C:\\team is user 4141's, and you may not write in it: ask user 4141 to let the group "
       "write in it (chmod g+w " +
           folder.string() + ")"},
      {"the superuser's", 0, 02755, closed,
       "its folder C:\\team is root's, and you may not write in it: ask the administrator to let the group "
       "write in it (chmod g+w " +
           folder.string() + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    ::chown(folder.c_str(), c.owner, kTeam);
    ::chmod(folder.c_str(), c.mode);
    EXPECT_EQ(refusal_as_member(told, [&] { throw std::runtime_error(c.told()); }), c.expected);
  }
}

// A member's private file in the administrator's team folder, which the team writes as it is meant to:
// the mend is the administrator's, and never "chmod go-w" of the folder, which a member cannot run and
// which, run, would shut the team out.
TEST_F(TeamFolder, AFileInTheAdministratorsTeamFolderIsMendedByTheAdministrator) {
  const auto shared = drives.root() / "shared";
  fs::create_directories(shared);
  ::chown(shared.c_str(), 0, kTeam);
  ::chmod(shared.c_str(), 02775);
  const auto file = shared / "users.db";
  std::ofstream(file) << "db";
  ::chown(file.c_str(), kMember.uid, kMember.group);
  ::chmod(file.c_str(), 0600);
  const base::PrivateFileWords words{"the users database", "put a password of their own in it",
                                     "put a users database of their own in its place",
                                     ", or name a users database of your own in OXV_USERS_DB"};
  EXPECT_EQ(refusal_as_member(told,
                              [&] {
                                try {
                                  base::open_private_file(file, O_RDONLY, words);
                                } catch (const base::RuntimeError& e) {
                                  throw std::runtime_error(e.description());
                                }
                              }),
            "The users database " + file.string() + " could be changed by other users: the folder " +
                shared.string() +
                " on its way can be written by other users than its owner, so any of them could put a users "
                "database of their own in its place. It is not used until that is mended: the administrator "
                "can keep the users database in a folder only the administrator writes, or name a users "
                "database of your own in OXV_USERS_DB.");
}

// A lock another member's command holds past the wait: the refusal names the lock and its holder, the
// program, its process and its user, as this computer lists them.
TEST_F(TeamFolder, AHeldLockIsRefusedNamingItAndItsHolder) {
  std::ofstream(folder / "big.dm") << "input";
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::prctl(PR_SET_NAME, "dmcmd");
    if (::setgroups(kSecond.listed.size(), kSecond.listed.data()) != 0 || ::setgid(kSecond.group) != 0 ||
        ::setuid(kSecond.uid) != 0)
      ::_exit(9);
    const base::WriterLock lock(folder / "big.dm");
    char c = 'h';
    if (::write(ready[1], &c, 1) != 1 || ::read(done[0], &c, 1) != 1) ::_exit(8);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  const auto before = base::set_writer_lock_wait(std::chrono::milliseconds(300));
  EXPECT_EQ(
      refusal_as_member(told, [&] { const base::WriterLock taken(folder / "big.dm"); }),
      "file big.dm is in use by another command and was not free after 0.3 seconds: its lock big.dm.lock "
      "is held by dmcmd (process " +
          std::to_string(holder) + ") of user 4244");
  base::set_writer_lock_wait(before);
  ASSERT_EQ(::write(done[1], &c, 1), 1);
  ::waitpid(holder, nullptr, 0);
  for (const int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// A person's file at the name of a file's writers' lock (a member's note kept as notes.txt.lock, a file
// of zero bytes) is no lock: a member writing the file waits for it, is refused naming it and whose it
// is, and the file stays byte for byte. The lock the engine made, left by a writer of another member's
// that was killed, carries the engine's mark: it is taken, and removed once the write is done.
TEST_F(TeamFolder, APersonsFileAtALocksNameIsRefusedAndKeptAndTheEnginesOwnIsTaken) {
  struct Case {
    const char* file;
    std::string lock_bytes;  // what the person's file at the lock's name holds
  };
  const Case cases[] = {
      {"notes.txt", "Ben: the assays of hole DH7 come back on Monday; keep it."},
      {"domtype.txt", std::string(17, '\0')},
      {"x.dm", ""},
      // As long as a lock of the engine's may be, unless its inode makes it that very length.
      {"y.dm", std::string(1024, '\0')},
  };
  const auto before = base::set_writer_lock_wait(std::chrono::milliseconds(200));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto lock = folder / (std::string(c.file) + ".lock");
    std::ofstream(lock, std::ios::binary) << c.lock_bytes;
    if (struct stat status{};
        ::stat(lock.c_str(), &status) == 0 && base::writers_lock_length(status.st_ino) == status.st_size)
      std::ofstream(lock, std::ios::binary | std::ios::app) << '\0';
    const std::string kept = bytes_of(lock);
    ::chown(lock.c_str(), kSecond.uid, kTeam);
    ::chmod(lock.c_str(), 0664);
    EXPECT_EQ(
        refusal_as_member(told, [&] { base::write_file(folder / c.file, "the member's\r\n"); }),
        std::string("file ") + c.file + " cannot be locked: " + c.file +
            ".lock is a file of user 4244's, not a lock of this program's, and was still there after 0.2 "
            "seconds; it is left as it is, and " +
            c.file + " can be written once " + c.file + ".lock is renamed or moved away");
    EXPECT_EQ(bytes_of(lock), kept);
    EXPECT_FALSE(fs::exists(folder / c.file));
  }

  // The engine's own lock of z.dm, left by the other member's writer killed while it held it.
  const pid_t killed = ::fork();
  if (killed == 0) {
    if (::setgroups(kSecond.listed.size(), kSecond.listed.data()) != 0 || ::setgid(kSecond.group) != 0 ||
        ::setuid(kSecond.uid) != 0)
      ::_exit(9);
    const base::WriterLock taken(folder / "z.dm");
    ::_exit(0);  // no destructor removes the lock
  }
  int status = 0;
  ::waitpid(killed, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(folder / "z.dm.lock"));
  EXPECT_EQ(refusal_as_member(told, [&] { base::write_file(folder / "z.dm", "the member's\r\n"); }), "");
  EXPECT_TRUE(fs::exists(folder / "z.dm"));
  EXPECT_FALSE(fs::exists(folder / "z.dm.lock"));
  base::set_writer_lock_wait(before);
}

// A writer of another user's holds the lock of big.dm, made private by an earlier build (umask 077): a
// member who may not open it waits for it as for any held lock, takes it once its holder lets it go,
// and is refused, naming it and whose it is, when it is still there after the wait. Never passed by.
TEST_F(TeamFolder, AnotherUsersPrivateLockIsWaitedOnAndThenRefusedNamingIt) {
  std::ofstream(folder / "big.dm") << "input";
  const auto lock = folder / "big.dm.lock";
  std::ofstream{lock};
  ::chown(lock.c_str(), kOutsider, kOutsiders);
  ::chmod(lock.c_str(), 0600);
  const int held = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  const auto before = base::set_writer_lock_wait(std::chrono::milliseconds(300));
  EXPECT_EQ(
      refusal_as_member(told, [&] { const base::WriterLock taken(folder / "big.dm"); }),
      "file big.dm is in use by another command and was not free after 0.3 seconds: its lock big.dm.lock "
      "is user 4343's, which you may not read, so whether a command of user 4343 still works on the "
      "file cannot be told; when none does, ask user 4343 to remove big.dm.lock");

  // Let go while the member waits: removed, then unlocked, as its holder ends.
  base::set_writer_lock_wait(std::chrono::seconds(20));
  const auto asked = std::chrono::steady_clock::now();
  const pid_t member = start_as(kMember, 022, told, [&] {
    const base::WriterLock taken(folder / "big.dm");
    if (std::chrono::steady_clock::now() - asked < std::chrono::milliseconds(200))
      throw std::runtime_error("the lock was taken while its holder held it");
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::unlink(lock.c_str());
  ::close(held);
  EXPECT_EQ(refusal_of(member, told), "");
  base::set_writer_lock_wait(before);
}

// Two members writing one file, one at umask 077, each taking its lock 2,000 times: neither is ever
// inside the lock while the other is, and no member ever finds the lock file closed to them (a lock is
// readable by all from the moment it has its name).
TEST_F(TeamFolder, TwoMembersOneAtUmask077AreNeverInsideEachOthersLock) {
  const auto inside = folder / "inside";
  const auto lock = folder / "x.dm.lock";
  const auto take_turns = [&] {
    int found = 0;
    for (int i = 0; i < 2000; ++i) {
      const base::WriterLock taken(folder / "x.dm");
      const int mine = ::open(inside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (mine < 0) {
        ++found;
        continue;
      }
      ::close(mine);
      ::unlink(inside.c_str());
    }
    if (found > 0)
      throw std::runtime_error("the other was found inside the lock " + std::to_string(found) + " times");
  };
  const auto done = answers / "done";
  const pid_t looker = start_as(kSecond, 022, answers / "looker.txt", [&] {
    int closed = 0;
    while (!fs::exists(done)) {
      const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0)
        ::close(fd);
      else if (errno == EACCES)
        ++closed;
    }
    if (closed > 0)
      throw std::runtime_error("the lock file was found closed " + std::to_string(closed) + " times");
  });
  const pid_t first = start_as(kMember, 077, answers / "first.txt", take_turns);
  const pid_t second = start_as(kSecond, 022, answers / "second.txt", take_turns);
  EXPECT_EQ(refusal_of(first, answers / "first.txt"), "");
  EXPECT_EQ(refusal_of(second, answers / "second.txt"), "");
  std::ofstream{done};
  EXPECT_EQ(refusal_of(looker, answers / "looker.txt"), "");
}

// One who is no member of the team but may open its folder (o+rx) locks what they can of the project:
// the folder, alone or shared, and the lock file a member's program left when it died. No member's
// workbench is kept from holding the project, and no member's command line from writing in it; the
// lock file the member's program makes is open to the team alone (0660), so the outsider cannot lock it.
TEST_F(TeamFolder, AnOutsidersLockKeepsNoMemberOut) {
  struct Case {
    const char* outsider_does;
    bool member_died_holding;  // a member's program died holding the project, leaving its lock file
    int folder_lock;           // the flock the outsider takes on the folder, 0: none
  };
  const Case cases[] = {
      {"flock -x on the folder", false, LOCK_EX},
      {"flock -s on the folder", false, LOCK_SH},
      {"every lock it can take on a dead member's lock file, and flock -x on the folder", true, LOCK_EX},
  };
  const auto lock_file = folder / base::kProjectLockFileName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outsider_does);
    if (c.member_died_holding) {
      const pid_t died = start_as(kSecond, 022, told, [&] {
        const base::ProjectLock lock(folder, {"BEN", "ws-02", 2, "07:00:00"});
        if (lock.held()) ::kill(::getpid(), SIGKILL);
      });
      ::waitpid(died, nullptr, 0);
      ASSERT_TRUE(fs::exists(lock_file));
      EXPECT_EQ(mode_of(lock_file), 0660);
    }
    const pid_t outsider = start_outsider([&] {
      const int file = ::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
      if (file >= 0) {
        ::flock(file, LOCK_EX | LOCK_NB);
        struct flock range {};
        range.l_type = F_RDLCK;
        ::fcntl(file, F_OFD_SETLK, &range);
      }
      return lock_folder(c.folder_lock);
    });
    ASSERT_GT(outsider, 0) << "the outsider could not lock the folder";
    EXPECT_EQ(refusal_as_member(told,
                                [&] {
                                  if (const auto why = base::project_hold_refusal(folder); !why.empty())
                                    throw std::runtime_error("a command line is refused: " + why);
                                  const base::ProjectLock lock(folder, {"ANA", "ws-01", 1, "08:00:00"});
                                  if (!lock.held())
                                    throw std::runtime_error(
                                        "not held: " + lock.refusal() +
                                        (lock.holder() ? base::holder_text(*lock.holder()) : std::string()));
                                }),
              "");
    end_outsider(outsider);
    fs::remove(lock_file);
  }
}

// A member's command line holds its part of the project's hold for as long as its command writes,
// whatever an outsider locks: with the outsider's flock on the folder passed by, its lock of the lock
// file still keeps another member's workbench out, which is told a command line is writing. Once the
// command has ended that workbench takes the project, and the command has left no lock file behind.
TEST_F(TeamFolder, AMembersCommandLineHoldsThePartOfTheHoldAWorkbenchSeesWhateverAnOutsiderLocks) {
  struct Case {
    const char* outsider_does;
    int folder_lock;  // the flock the outsider takes on the folder, 0: none
  };
  const Case cases[] = {
      {"nothing", 0},
      {"flock -x on the folder", LOCK_EX},
      {"flock -s on the folder", LOCK_SH},
  };
  const auto lock_file = folder / base::kProjectLockFileName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outsider_does);
    const pid_t outsider = c.folder_lock ? start_outsider([&] { return lock_folder(c.folder_lock); }) : 0;
    ASSERT_GE(outsider, 0) << "the outsider could not lock the folder";
    int shared[2], ended[2];
    ASSERT_EQ(::pipe(shared), 0);
    ASSERT_EQ(::pipe(ended), 0);
    const pid_t command = start_as(kMember, 022, answers / "command.txt", [&] {
      ::prctl(PR_SET_NAME, "dmcmd");
      const base::ProjectShare share(folder);
      const char answer = share.refusal().empty() ? 's' : 'r';
      char end = 0;
      if (::write(shared[1], &answer, 1) != 1 || ::read(ended[0], &end, 1) != 1 || answer != 's')
        throw std::runtime_error("the command line is refused: " + share.refusal());
    });
    char answer = 0;
    ASSERT_EQ(::read(shared[0], &answer, 1), 1);
    const auto workbench = [&] {
      const base::ProjectLock lock(folder, {"BEN", "ws-02", 2, "09:00:00"});
      if (lock.held()) throw std::runtime_error("held");
      if (lock.command_line_writing()) throw std::runtime_error("not held: a command line is writing");
      throw std::runtime_error("not held: " + lock.refusal() +
                               (lock.holder() ? base::holder_text(*lock.holder()) : std::string()));
    };
    EXPECT_EQ(refusal_as(kSecond, 022, told, workbench), "not held: a command line is writing");
    const char end = 'e';
    ASSERT_EQ(::write(ended[1], &end, 1), 1);
    EXPECT_EQ(refusal_of(command, answers / "command.txt"), "");
    EXPECT_FALSE(fs::exists(lock_file)) << "left by the command";
    EXPECT_EQ(refusal_as(kSecond, 022, told, workbench), "held");
    if (outsider > 0) end_outsider(outsider);
    for (int fd : {shared[0], shared[1], ended[0], ended[1]}) ::close(fd);
  }
}

// A write that failed is told as what it met: a quota used up is the user's share, not a full disk.
TEST(WriteFailures, EachIsToldAsWhatItIs) {
  EXPECT_EQ(base::failure_reason(EDQUOT), "your disk quota is used up (Disk quota exceeded)");
  EXPECT_EQ(base::failure_reason(ENOSPC), "the disk is full (No space left on device)");
}

}  // namespace
