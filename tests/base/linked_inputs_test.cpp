// What a member of a team reads through a link another member put in the team's folder: the link is
// followed only where its maker could have read what it leads to himself, and one that leads nowhere
// is told as a link. And what is not a file at an input's name is refused at once, as not a file.
//
// The members are played by child processes that take user and group ids of their own (the tests run
// as the superuser); where that cannot be, the tests are skipped, saying so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/channels.h"
#include "base/drives.h"
#include "support/as_user.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestUser;

// Ids no user of the machine has, so the words name them by number. The team's folder belongs to one
// member (kOwner) and the team's group.
constexpr gid_t kTeam = 4240;
const TestUser kOwner{4141, 4141, {kTeam}};
const TestUser kReader{4242, 4242, {kTeam}};
const TestUser kPlanter{4244, 4244, {kTeam}};

constexpr const char* kCannotActAsAnother = "this test cannot act as another user (it does not run as root)";

// The first line of a file as a channel opened For Input reads it, or why it was refused.
std::string first_line(const std::string& windows_path) {
  base::open_channel(1, windows_path, base::OpenMode::Input);
  const std::string line = base::line_input(1);
  base::close_channel(1);
  return line;
}

class LinkedInputs : public ::testing::Test {
 protected:
  LinkedInputs() {
    drives.make_dir("c:\\team");
    // The team's folder: setgid 2775, its owner one member, its group the team's.
    ::chown(team.c_str(), kOwner.uid, kTeam);
    ::chmod(team.c_str(), 02775);
    // The reader's own points, which only the reader may read: 0600 in a 0700 home.
    fs::create_directory(home);
    std::ofstream(home / "points.asc") << "private\r\n";
    ::chown(home.c_str(), kReader.uid, kReader.group);
    ::chmod(home.c_str(), 0700);
    ::chown((home / "points.asc").c_str(), kReader.uid, kReader.group);
    ::chmod((home / "points.asc").c_str(), 0600);
    // Notes anybody may read.
    fs::create_directory(open);
    std::ofstream(open / "notes.asc") << "open\r\n";
  }

  // Puts a link to `target` at `name` in the team's folder as `maker`; false when that cannot be done.
  bool plant(const TestUser& maker, const std::string& name, const fs::path& target) {
    const auto made = testing_support::answer_as(maker, [&] {
      fs::create_symlink(target, team / name);
      return std::string("made");
    });
    return made == "made";
  }

  testing_support::TempDrives drives;
  fs::path team = base::resolve("c:\\team");
  fs::path home = drives.root() / "home";
  fs::path open = drives.root() / "open";
};

TEST_F(LinkedInputs, ALinkIsReadThroughOnlyWhereItsMakerCouldHaveReadWhatItLeadsTo) {
  struct Case {
    const char* link;
    TestUser maker;
    fs::path target;
    std::string read;  // what the reader reads, or the refusal
  };
  const fs::path points = home / "points.asc";
  const Case cases[] = {
      // The reader's own link, to their own points.
      {"own.asc", kReader, points, "private"},
      // The folder's owner made it: the kernel's rule for shared folders follows it, whatever it
      // leads to (the owner may remove and replace anything in the folder anyway).
      {"owners.asc", kOwner, points, "private"},
      // Another member's link to what that member may read himself (0644 in a 0755 folder).
      {"notes.asc", kPlanter, open / "notes.asc", "open"},
      // Another member's link to the reader's private points, which that member may not read: the
      // home is 0700 and the reader's, so user 4244 may not even search it.
      {"planted.asc", kPlanter, points,
       "file planted.asc cannot be read: it is a link to " + points.string() +
           ", which its maker user 4244 may not read: a link is followed only to what its maker may read"},
      // A link to nothing is a link, not a missing file.
      {"gone.asc", kPlanter, team / "nothing.asc",
       "file gone.asc cannot be read: it is a link to " + (team / "nothing.asc").string() +
           ", which does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    if (!plant(c.maker, c.link, c.target)) GTEST_SKIP() << kCannotActAsAnother;
    const auto read =
        testing_support::answer_as(kReader, [&] { return first_line("c:\\team\\" + std::string(c.link)); });
    ASSERT_TRUE(read) << kCannotActAsAnother;
    EXPECT_EQ(*read, c.read);
  }
}

// A pipe would keep a reader waiting for a writer that never comes; a folder holds no lines. Both are
// told as not a file, where "File not found" would send the person looking for a file that is there.
TEST_F(LinkedInputs, AnInputThatIsNotAFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((team / "pipe.asc").c_str(), 0666), 0);
  fs::create_directory(team / "folder.asc");
  for (const char* name : {"pipe.asc", "folder.asc"}) {
    SCOPED_TRACE(name);
    try {
      first_line("c:\\team\\" + std::string(name));
      ADD_FAILURE() << "read";
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), 75);
      EXPECT_EQ(e.description(), "file " + std::string(name) + " cannot be read: it is not a file");
    }
  }
}

}  // namespace
