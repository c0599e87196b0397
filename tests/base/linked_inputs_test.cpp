// What a member of a team reads through a link another member put in the team's folder: the link is
// followed only where its maker could have read what it leads to himself, and one that leads nowhere
// is told as a link. And what is not a file at an input's name is refused at once, as not a file.
//
// The members are played by child processes that take user and group ids of their own (the tests run
// as the superuser); where that cannot be, the tests are skipped, saying so.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "base/walked_names.h"
#include "base/writer_lock.h"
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
    std::string read_as;  // the name read, below the team's folder
    std::string read;     // what the reader reads, or the refusal
  };
  const fs::path points = home / "points.asc";
  const std::string not_followed =
      ", which its maker user 4244 may not read: a link is followed only to what "
      "its maker may read";
  const Case cases[] = {
      // The reader's own link, to their own points.
      {"own.asc", kReader, points, "own.asc", "private"},
      // The folder's owner made it: he may remove and replace what is in the folder, not read what
      // only the reader may, so his link is judged as anybody's.
      {"owners.asc", kOwner, points, "owners.asc",
       "file owners.asc cannot be read: it is a link to " + points.string() +
           ", which its maker user 4141 may not read: a link is followed only to what its maker may read"},
      // Another member's link to what that member may read himself (0644 in a 0755 folder).
      {"notes.asc", kPlanter, open / "notes.asc", "notes.asc", "open"},
      // Another member's link to the reader's private points, which that member may not read: the
      // home is 0700 and the reader's, so user 4244 may not even search it.
      {"planted.asc", kPlanter, points, "planted.asc",
       "file planted.asc cannot be read: it is a link to " + points.string() + not_followed},
      // A folder on the way made a link to the reader's home: the file's own name is no link, the
      // folder's is, and it is judged as well.
      {"data", kPlanter, home, "data\\points.asc",
       "file points.asc cannot be read: its folder data is a link to " + home.string() + not_followed},
      // A member's folder link to a folder the team may read keeps working.
      {"shared", kPlanter, open, "shared\\notes.asc", "open"},
      // A link to nothing is a link, not a missing file.
      {"gone.asc", kPlanter, team / "nothing.asc", "gone.asc",
       "file gone.asc cannot be read: it is a link to " + (team / "nothing.asc").string() +
           ", which does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    if (!plant(c.maker, c.link, c.target)) GTEST_SKIP() << kCannotActAsAnother;
    const auto read =
        testing_support::answer_as(kReader, [&] { return first_line("c:\\team\\" + c.read_as); });
    ASSERT_TRUE(read) << kCannotActAsAnother;
    EXPECT_EQ(*read, c.read);
  }
}

// What a member sees of the team's folder in its listings and when asking whether a file is there: a
// name is shown, and its file is there, only where the walk of a reader would reach it. A folder link
// to the member's own private folder (which its maker may not search) shows neither the folder nor
// anything in it, though the member may read that folder herself; a link the maker may follow shows
// what it leads to; a pipe is listed as a pipe and is no file.
TEST_F(LinkedInputs, AListingShowsOnlyWhatAReaderWouldReach) {
  struct Case {
    const char* name;
    const TestUser* maker;  // of the link planted at the name; nullptr: a pipe made there
    fs::path target;
    std::string seen;  // as the reader sees it: how it is listed, whether it is there, what is in it
  };
  const Case cases[] = {
      {"data", &kPlanter, home, "not listed; absent"},
      {"shared", &kPlanter, open, "listed as a folder; there; holding notes.asc"},
      {"planted.asc", &kPlanter, home / "points.asc", "not listed; absent"},
      {"owners.asc", &kOwner, home / "points.asc", "not listed; absent"},
      {"notes.asc", &kPlanter, open / "notes.asc", "listed as a file; there"},
      {"pipe.asc", nullptr, {}, "listed as a pipe; absent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.maker == nullptr)
      ASSERT_EQ(::mkfifo((team / c.name).c_str(), 0666), 0);
    else if (!plant(*c.maker, c.name, c.target))
      GTEST_SKIP() << kCannotActAsAnother;
    const auto seen = testing_support::answer_as(kReader, [&] {
      const std::string windows = "c:\\team\\" + std::string(c.name);
      std::string listed = "not listed";
      for (const auto& entry : base::list_folder(team).names)
        if (entry.name == c.name)
          listed = S_ISDIR(entry.status.st_mode)    ? "listed as a folder"
                   : S_ISREG(entry.status.st_mode)  ? "listed as a file"
                   : S_ISFIFO(entry.status.st_mode) ? "listed as a pipe"
                                                    : "listed as something else";
      const auto files = base::matching_files("c:\\team\\*.*");
      if ((std::find(files.begin(), files.end(), c.name) != files.end()) != (listed == "listed as a file"))
        return "matched as a file: " + std::to_string(files.size()) + " names";
      const bool there = base::file_exists(windows) || base::dir_exists(windows);
      std::string seen = listed + (there ? "; there" : "; absent");
      if (base::dir_exists(windows))
        for (const auto& name : base::matching_files(windows + "\\*.*")) seen += "; holding " + name;
      return seen;
    });
    ASSERT_TRUE(seen) << kCannotActAsAnother;
    EXPECT_EQ(*seen, c.seen);
  }
  // Nor is a file behind the folder link there: asked its length, the reader is told of the link.
  const auto inside = testing_support::answer_as(kReader, [&] {
    const bool there = base::file_exists("c:\\team\\data\\points.asc");
    return std::string(there ? "there" : "absent") + "; " +
           std::to_string(base::file_len("c:\\team\\data\\points.asc"));
  });
  ASSERT_TRUE(inside) << kCannotActAsAnother;
  EXPECT_EQ(*inside, "file points.asc cannot be read: its folder data is a link to " + home.string() +
                         ", which its maker user 4244 may not read: a link is followed only to what its "
                         "maker may read");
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

// A member's output written through a folder on its way that another member made a link to the
// writer's private folder: refused, naming the link, and the private file there is left as it was.
TEST_F(LinkedInputs, AnOutputIsNotWrittenThroughAFolderLinkItsMakerMayNotReach) {
  std::ofstream(home / "s.txt") << "mine\r\n";
  ::chown((home / "s.txt").c_str(), kReader.uid, kReader.group);
  if (!plant(kPlanter, "out", home)) GTEST_SKIP() << kCannotActAsAnother;
  const auto said = testing_support::answer_as(kReader, [&] {
    base::write_file(team / "out" / "s.txt", "overwritten\r\n");
    return std::string("written");
  });
  ASSERT_TRUE(said) << kCannotActAsAnother;
  EXPECT_EQ(*said,
            "file s.txt cannot be written: its folder out is a link to " + home.string() +
                ", which its maker user 4244 may not read: a link is followed only to what its maker may "
                "read");
  EXPECT_EQ(base::read_whole_file(home / "s.txt", "s.txt"), "mine\r\n");
  // Nor is a folder made there.
  const auto made = testing_support::answer_as(kReader, [&] {
    base::mk_dir("c:\\team\\out\\sub");
    return std::string("made");
  });
  ASSERT_TRUE(made) << kCannotActAsAnother;
  EXPECT_EQ(*made,
            "folder sub cannot be made: its folder out is a link to " + home.string() +
                ", which its maker user 4244 may not read: a link is followed only to what its maker may "
                "read");
  EXPECT_FALSE(fs::exists(home / "sub"));
  // Nor a writers' lock, which a command takes on its output before it writes, made there while held.
  const auto locked = testing_support::answer_as(kReader, [&] {
    const base::WriterLock lock(team / "out" / "s.txt");
    return std::string(fs::exists(home / "s.txt.lock") ? "lock made behind the link" : "none made");
  });
  ASSERT_TRUE(locked) << kCannotActAsAnother;
  EXPECT_EQ(*locked, "none made");
}

// A file the group may read by its mode, whose access list keeps the link's maker out by name
// (u:4244:---): his link to it is not followed, as the system would not let him read it himself.
TEST_F(LinkedInputs, AnAccessListThatKeepsTheMakerOutIsHeldAgainstHisLink) {
  const fs::path kept = open / "kept.asc";
  std::ofstream(kept) << "kept\r\n";
  ::chown(kept.c_str(), kReader.uid, kTeam);
  ::chmod(kept.c_str(), 0640);
  // The list as the system keeps it: a version, then (tag, permissions, id) for the owner (rw-), the
  // named user 4244 (---), the owning group (r--), the mask (r--) and the others (---).
  const auto entry = [](std::vector<unsigned char>& list, unsigned tag, unsigned perm, std::uint32_t id) {
    for (const unsigned value : {tag & 0xFFu, tag >> 8u, perm & 0xFFu, perm >> 8u})
      list.push_back(static_cast<unsigned char>(value & 0xFFu));
    for (int shift = 0; shift < 32; shift += 8) list.push_back(static_cast<unsigned char>(id >> shift));
  };
  std::vector<unsigned char> list{2, 0, 0, 0};
  constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  entry(list, 0x01, 6, kNoId);
  entry(list, 0x02, 0, kPlanter.uid);
  entry(list, 0x04, 4, kNoId);
  entry(list, 0x10, 4, kNoId);
  entry(list, 0x20, 0, kNoId);
  if (::setxattr(kept.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
    GTEST_SKIP() << "this file system keeps no access lists";
  // Without the list the planter's group would let him read it: the list alone keeps him out, and he
  // is told so rather than asked to have the group let him.
  const auto himself =
      testing_support::answer_as(kPlanter, [&] { return base::read_whole_file(kept, "kept.asc"); });
  if (!plant(kPlanter, "acl.asc", kept) || !himself) GTEST_SKIP() << kCannotActAsAnother;
  ASSERT_EQ(
      *himself,
      "file kept.asc cannot be read: made by user 4242; an access list set on it keeps you from reading "
      "it: ask user 4242 to let you read it (setfacl -m u:4244:r kept.asc)");
  const auto read = testing_support::answer_as(kReader, [&] { return first_line("c:\\team\\acl.asc"); });
  ASSERT_TRUE(read) << kCannotActAsAnother;
  EXPECT_EQ(*read,
            "file acl.asc cannot be read: it is a link to " + kept.string() +
                ", which its maker user 4244 may not read: a link is followed only to what its maker may "
                "read");
}

// A folder on the link's way exchanged, over and over, with a link to the reader's private folder
// (which its maker may not search) while the reader reads through the link thousands of times: no
// read ever returns the private file, whatever moment the exchange comes at.
TEST_F(LinkedInputs, AFolderSwappedOnALinksWayNeverLeadsAReaderWhereItsMakerMayNotGo) {
  // The reader's private folder holds a file anybody could read, were the folder not closed.
  std::ofstream(home / "pts.asc") << "private\r\n";
  ::chown((home / "pts.asc").c_str(), kReader.uid, kReader.group);
  ::chmod((home / "pts.asc").c_str(), 0644);
  // The planter's way: w/d holds his own pts.asc; w/x is his link to the reader's home; the link
  // c:\team\pts.asc leads through w/d.
  const auto way = team / "w";
  const auto made = testing_support::answer_as(kPlanter, [&] {
    fs::create_directories(way / "d");
    std::ofstream(way / "d" / "pts.asc") << "decoy\r\n";
    fs::create_symlink(home, way / "x");
    fs::create_symlink(way / "d" / "pts.asc", team / "pts.asc");
    return std::string("made");
  });
  if (made != "made") GTEST_SKIP() << kCannotActAsAnother;
  const pid_t swapper = ::fork();
  if (swapper == 0) {
    if (::setgroups(kPlanter.listed.size(), kPlanter.listed.data()) != 0 || ::setgid(kPlanter.group) != 0 ||
        ::setuid(kPlanter.uid) != 0)
      ::_exit(3);
    while (true) ::renameat2(AT_FDCWD, (way / "d").c_str(), AT_FDCWD, (way / "x").c_str(), RENAME_EXCHANGE);
  }
  const auto read = testing_support::answer_as(kReader, [&] {
    int privately = 0;
    for (int i = 0; i < 5000; ++i) {
      base::InputFile in(team / "pts.asc");
      if (in.is_open() && in.read_all() == "private\r\n") ++privately;
    }
    return std::to_string(privately);
  });
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  ASSERT_TRUE(read) << kCannotActAsAnother;
  EXPECT_EQ(*read, "0") << "reads of the private file";
}

}  // namespace
