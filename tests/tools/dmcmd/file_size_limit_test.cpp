// Under a file-size limit (ulimit -f) dmcmd is not killed between a cut write and its mend: a write
// past the limit is told as a full disk, and nothing is left half-written, neither an output (the
// one before stays, no temporary file is left) nor a journal line (the next entry starts a line of
// its own).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/datamine/table.h"

namespace {

namespace fs = std::filesystem;
using platform::dm::FieldType;
using platform::dm::Table;

constexpr rlim_t kLimit = 16 * 1024;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FileSizeLimit : public ::testing::Test {
 protected:
  FileSizeLimit() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("dmcmd-fsize-" + std::to_string(rd()));
    fs::create_directories(dir_);
    // 3,000 records of two numbers: 48,000 bytes of values, far past the 16 KiB limit.
    Table big({{"N", FieldType::Numeric, 0}, {"AU", FieldType::Numeric, 0}});
    big.resize(3000);
    for (std::size_t r = 0; r < big.rows(); ++r) big.set_number(0, r, static_cast<double>(r));
    platform::dm::write_table_file(dir_ / "big.dm", big);
    Table old({{"KEPT", FieldType::Numeric, 0}});
    old.resize(1);
    platform::dm::write_table_file(dir_ / "out.dm", old);
  }
  ~FileSizeLimit() override { fs::remove_all(dir_); }

  // dmcmd -C DIR `command` under the limit (when `limited`): what it said, and how it ended
  // ("exit N", or "killed by signal N").
  std::pair<std::string, std::string> dmcmd(const std::string& command, bool limited) const {
    const auto said = dir_.parent_path() / (dir_.filename().string() + ".said");
    const pid_t child = ::fork();
    if (child == 0) {
      const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, 2);
      const rlimit limit{kLimit, kLimit};
      if (limited && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
      const std::string dir = dir_.string();
      ::execl(DMCMD_PATH, DMCMD_PATH, "-C", dir.c_str(), command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto text = read_file(said);
    fs::remove(said);
    return {text, WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                    : "killed by signal " + std::to_string(WTERMSIG(status))};
  }

  fs::path dir_;
};

TEST_F(FileSizeLimit, AWritePastTheLimitIsToldAsTheLimitAndNothingIsHalfWritten) {
  const auto out_before = read_file(dir_ / "out.dm");
  const auto [said, end] = dmcmd("copy &IN=big &OUT=out", true);
  EXPECT_EQ(end, "exit 1");
  EXPECT_NE(
      said.find("file out.dm cannot be written: the file-size limit of 16384 bytes set for this program "
                "(ulimit -f) is reached"),
      std::string::npos)
      << said;
  EXPECT_EQ(read_file(dir_ / "out.dm"), out_before);
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"big.dm", "dmjournal.txt", "out.dm"}));

  // The journal one line short of the limit: the next entry cannot be added whole and is taken back.
  const std::string journal = read_file(dir_ / "dmjournal.txt");
  std::string filled = journal;
  while (filled.size() + 40 < kLimit) filled += "12-16-2026 06:00:00 delete &IN=earlier\r\n";
  std::ofstream(dir_ / "dmjournal.txt", std::ios::binary | std::ios::trunc) << filled;
  // Its line of 20 + 11 + 100 + 2 bytes cannot fit in the 40 to 80 bytes left.
  const auto [said_full, end_full] = dmcmd("delete &IN=" + std::string(100, 'g'), true);
  EXPECT_EQ(end_full, "exit 1");
  EXPECT_NE(said_full.find("the file-size limit of 16384 bytes set for this program (ulimit -f) is reached"),
            std::string::npos)
      << said_full;
  EXPECT_TRUE(read_file(dir_ / "dmjournal.txt") == filled) << "no line cut short";

  // Without the limit the next entry starts a line of its own.
  EXPECT_EQ(dmcmd("delete &IN=gone", false).second, "exit 0");
  const auto after = read_file(dir_ / "dmjournal.txt");
  ASSERT_GT(after.size(), filled.size());
  EXPECT_TRUE(after.substr(0, filled.size()) == filled);
  EXPECT_NE(after.find("delete &IN=gone\r\n", filled.size()), std::string::npos);
}

}  // namespace
