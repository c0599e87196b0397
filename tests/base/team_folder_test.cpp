// A project folder a team shares: files are made as the person's umask says (0666 less the mask), so
// that at umask 002 in a setgid group folder every member can write over what another made; a scratch
// file is private while it is written; a refusal for want of permission says whose the file is and
// what to ask; a dead writer's lock of another user, private, keeps nobody from a file.
//
// Other users are played by a child process that takes a user and group id of its own (the tests run
// as the superuser); where it cannot, those cases are left out.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/atomic_file.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/writer_lock.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;

// Ids no user of the machine has: a member of the team, and another user outside it.
constexpr uid_t kMember = 4242;
constexpr gid_t kTeam = 4242;
constexpr uid_t kOutsider = 4343;
constexpr gid_t kOutsiders = 4343;

mode_t mode_of(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

gid_t group_of(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_gid : 0;
}

// Runs `act` under the umask given, setting the one before back.
void with_umask(mode_t mask, const std::function<void()>& act) {
  const mode_t before = ::umask(mask);
  act();
  ::umask(before);
}

// The text `act` was refused with, as user kMember of group kTeam in a process of its own: written to
// `told` ("" when it was not refused).
std::string refusal_as_member(const fs::path& told, const std::function<void()>& act) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::string text;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kTeam) != 0 || ::setuid(kMember) != 0) ::_exit(9);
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
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child could not run as another user";
  std::ifstream in(told);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TeamFolder : public ::testing::Test {
 protected:
  TeamFolder() {
    fs::create_directories(folder);
    // The team's folder: setgid 2775, its group the team's.
    ::chown(folder.c_str(), 0, kTeam);
    ::chmod(folder.c_str(), 02777);
  }
  testing_support::TempDrives drives;
  fs::path folder = drives.root() / "team";
  fs::path told = folder / "told.txt";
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
      with_umask(mask, [&] { c.make(file); });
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

// What a member is told of a file they may not write, by who made it and how: the owner's "no" stays
// "read-only"; a file only its maker may write names the maker and what to ask.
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
      {"another group's", 0644, kOutsiders,
       "made by user 4343; you may read it, not write it: ask user 4343 to give it to your group and "
       "let the group write it (chgrp 4242 B.dm; chmod g+w B.dm)"},
      {"private to its maker", 0600, kOutsiders,
       "made by user 4343; you may neither read nor write it: ask user 4343 to give it to your group "
       "and let the group write it (chgrp 4242 B.dm; chmod g+w B.dm)"},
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
}

// A writer of another user's, killed, left its lock private (umask 077): a member who reads the file
// is not kept from it.
TEST_F(TeamFolder, AnotherUsersDeadPrivateLockKeepsNobodyFromTheFile) {
  std::ofstream(folder / "big.dm") << "input";
  std::ofstream(folder / "big.dm.lock");
  ::chown((folder / "big.dm.lock").c_str(), kOutsider, kOutsiders);
  ::chmod((folder / "big.dm.lock").c_str(), 0600);
  EXPECT_EQ(refusal_as_member(told, [&] { const base::WriterLock lock(folder / "big.dm"); }), "");
}

// A write that failed is told as what it met: a quota used up is the user's share, not a full disk.
TEST(WriteFailures, EachIsToldAsWhatItIs) {
  EXPECT_EQ(base::failure_reason(EDQUOT), "your disk quota is used up (Disk quota exceeded)");
  EXPECT_EQ(base::failure_reason(ENOSPC), "the disk is full (No space left on device)");
}

}  // namespace
