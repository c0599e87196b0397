// Two dmcmd runs in one folder at once: each journal remark stands under its own command line, and a
// reading command never waits on what is not a plain file (a pipe a writer never opens), nor reads
// through a link another member put there to a file of the reader's that the planter may not read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "support/as_user.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SharedFolderRuns : public ::testing::Test {
 protected:
  SharedFolderRuns() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("dmcmd-runs-" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  ~SharedFolderRuns() override { fs::remove_all(dir_); }

  // The shell line that runs dmcmd in the folder with these arguments.
  std::string dmcmd_line(const std::string& args) const {
    return std::string(DMCMD_PATH) + " -C '" + dir_.string() + "' " + args;
  }

  fs::path dir_;
};

// Each run deletes a file of its own that is not there, 300 times: the remark "file gone_a was not
// there" must follow a line of "delete &IN=gone_a", never one of the other run's.
TEST_F(SharedFolderRuns, EachJournalRemarkStandsUnderItsOwnCommandLine) {
  for (const char* name : {"a", "b"}) {
    std::ofstream commands(dir_ / (std::string(name) + ".txt"));
    for (int i = 0; i < 300; ++i) commands << "delete &IN=gone_" << name << "\n";
  }
  const auto both = dmcmd_line("< '" + (dir_ / "a.txt").string() + "' & ") +
                    dmcmd_line("< '" + (dir_ / "b.txt").string() + "'; wait");
  ASSERT_EQ(std::system(both.c_str()), 0);
  std::istringstream journal(read_file(dir_ / "dmjournal.txt"));
  std::string line, command;
  int remarks = 0, misplaced = 0;
  while (std::getline(journal, line)) {
    if (!line.starts_with("   ")) {
      command = line;
      continue;
    }
    ++remarks;
    const auto name = line.substr(line.find("gone_"), 6);
    if (!command.ends_with("delete &IN=" + name + "\r")) ++misplaced;
  }
  EXPECT_EQ(remarks, 600);
  EXPECT_EQ(misplaced, 0);
}

// A pipe at the name of what a command reads: refused at once, with the name, instead of waiting for
// a writer that never comes.
TEST_F(SharedFolderRuns, AReadingCommandRefusesWhatIsNotAPlainFile) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe.dm").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir_ / "pipe.asc").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir_ / "pipe.mac").c_str(), 0600), 0);
  const std::pair<const char*, const char*> cases[] = {
      {"--dump pipe", "file pipe.dm cannot be read: it is not a file"},
      {"'inpddf &OUT=x @PRINT=0 pipe.asc'", "file pipe.asc cannot be read: it is not a file"},
      {"\"xrun 'pipe.mac'\"", "file pipe.mac cannot be read: it is not a file"},
  };
  for (const auto& [args, told] : cases) {
    SCOPED_TRACE(args);
    // Ten seconds at most: the command that waits is ended (exit 124).
    const auto line = "timeout 10 " + dmcmd_line(args) + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    std::string said;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) said += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find(told), std::string::npos) << said;
  }
}

// The team's folder, where another member replaced the text a command reads by a link to the reader's
// own private rows (0600 in a 0700 home): inpfil refuses, naming the link and its maker, and copies
// nothing into the folder, where the planter could read it. The members are child processes of user
// ids of their own; where the test cannot take them, it is skipped, saying so.
TEST_F(SharedFolderRuns, ACommandReadsNothingThroughALinkAnotherMemberPlanted) {
  constexpr gid_t kTeam = 4240;
  const testing_support::TestUser reader{4242, 4242, {kTeam}}, planter{4244, 4244, {kTeam}};
  ::chown(dir_.c_str(), 0, kTeam);
  ::chmod(dir_.c_str(), 02775);
  const fs::path home = dir_.string() + "-home";
  fs::create_directories(home);
  std::ofstream(home / "private.csv") << "PRIVATE,31\r\n";
  ::chown((home / "private.csv").c_str(), reader.uid, reader.group);
  ::chmod((home / "private.csv").c_str(), 0600);
  ::chown(home.c_str(), reader.uid, reader.group);
  ::chmod(home.c_str(), 0700);
  const auto planted = testing_support::answer_as(planter, [&] {
    fs::create_symlink(home / "private.csv", dir_ / "ddcol.csv");
    return std::string("planted");
  });
  if (planted != "planted") {
    fs::remove_all(home);
    GTEST_SKIP() << "this test cannot act as another user (it does not run as root)";
  }
  const auto said = testing_support::answer_as(reader, [&] {
    const auto line = dmcmd_line(
        "\"inpfil &OUT=copied @PRINT=0 '' 'BHID' 'A' '8' '' '' 'AU' '' '' '' '!' 'Y' "
        "'ddcol.csv'\" 2>&1");
    FILE* pipe = popen(line.c_str(), "r");
    std::string printed;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) printed += buffer;
    return std::to_string(WEXITSTATUS(pclose(pipe))) + " " + printed;
  });
  fs::remove_all(home);
  ASSERT_TRUE(said);
  EXPECT_TRUE(said->starts_with("1 ")) << *said;
  EXPECT_NE(said->find("file ddcol.csv cannot be read: it is a link to " + (home / "private.csv").string() +
                       ", which its maker user 4244 may not read"),
            std::string::npos)
      << *said;
  EXPECT_FALSE(fs::exists(dir_ / "copied.dm"))
      << "the reader's private rows were copied into the team's folder";
}

}  // namespace

namespace {

// A project another member made at umask 077, which the group cannot open: dmcmd names it, whose it is
// and the command to ask them for, by the folder's real path, whether it is given by a drive letter of
// the member's own drive map (whose drive C is a link to the team's folder) or by its host path;
// never "Path not found" or a file system's error, and nothing is run.
TEST_F(SharedFolderRuns, AProjectTheGroupCannotOpenIsNamedWithWhomToAsk) {
  constexpr gid_t kTeam = 4240;
  const testing_support::TestUser member{4242, 4242, {kTeam}};
  ::chown(dir_.c_str(), 0, kTeam);
  ::chmod(dir_.c_str(), 02775);
  const auto closed = dir_ / "closed";
  fs::create_directories(closed);
  ::chown(closed.c_str(), 4141, kTeam);
  ::chmod(closed.c_str(), 02700);
  // The member's own drive map: drive C is the team's folder.
  const fs::path drives = dir_.string() + "-drives";
  fs::create_directories(drives);
  fs::create_directory_symlink(dir_, drives / "c");
  const std::string asked =
      "the folder %s is user 4141's, and you may not open it: ask user 4141 to let the "
      "group read, write and open it (chmod g+rwx " +
      closed.string() + "). Nothing was run";
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\closed", "C:\\closed"},
      {closed.string(), closed.string()},
  };
  for (const auto& [dir, shown] : cases) {
    SCOPED_TRACE(dir);
    const auto said = testing_support::answer_as(member, [&] {
      const auto line = "OXV_DRIVES='" + drives.string() + "' " + std::string(DMCMD_PATH) + " -C '" + dir +
                        "' 'copy &IN=a &OUT=b' 2>&1";
      FILE* pipe = popen(line.c_str(), "r");
      std::string printed;
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) printed += buffer;
      return std::to_string(WEXITSTATUS(pclose(pipe))) + " " + printed;
    });
    if (!said) GTEST_SKIP() << "this test cannot act as another user (it does not run as root)";
    auto expected = asked;
    expected.replace(expected.find("%s"), 2, shown);
    EXPECT_EQ(*said, "1 dmcmd: " + expected + "\n");
  }
  fs::remove_all(drives);
}

}  // namespace
