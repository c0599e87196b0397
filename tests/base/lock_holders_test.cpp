// Who holds a lock is named once per process: the database engine holds several byte ranges of its
// file at a time, each a line of the kernel's list, and a holder is one program whatever it holds.
#include "base/lock_holders.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;

class LockHolders : public ::testing::Test {
 protected:
  testing_support::TempDrives drives;
  fs::path file = drives.root() / "OXV.mdb";
  int fd = -1;

  void SetUp() override {
    std::ofstream(file) << "0123456789";
    fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
  }
  void TearDown() override { ::close(fd); }

  // Locks `length` bytes from `start` for reading or writing, as the engine does.
  void lock_range(short kind, off_t start, off_t length) const {
    struct flock range {};
    range.l_type = kind;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    ASSERT_EQ(::fcntl(fd, F_SETLK, &range), 0);
  }
};

TEST_F(LockHolders, AProcessHoldingSeveralRangesIsOneHolderWritingIfAnyRangeIsWritten) {
  lock_range(F_RDLCK, 0, 2);
  lock_range(F_WRLCK, 4, 1);
  lock_range(F_RDLCK, 7, 3);
  struct stat status {};
  ASSERT_EQ(::fstat(fd, &status), 0);

  const auto holders = base::record_lock_holders(status);
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0].process, ::getpid());
  EXPECT_TRUE(holders[0].writing);
}

TEST_F(LockHolders, AFlockHolderIsNamedOnceWithItsProgram) {
  ASSERT_EQ(::flock(fd, LOCK_SH), 0);
  std::ifstream comm("/proc/self/comm");
  std::string program;
  std::getline(comm, program);

  const auto holders = base::lock_holders(fd);
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0].process, ::getpid());
  EXPECT_EQ(holders[0].program, program);
  EXPECT_FALSE(holders[0].writing);
}

}  // namespace
