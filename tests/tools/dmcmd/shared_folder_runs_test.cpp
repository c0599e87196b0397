// Two dmcmd runs in one folder at once: each journal remark stands under its own command line, and a
// reading command never waits on what is not a plain file (a pipe a writer never opens).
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

}  // namespace
