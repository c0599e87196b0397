// scripts/install-demo in a team's folder at umask 002: the demo's project files and the site's (site
// profile 6's zone list and prototypes) and the installation's settings are made as the program makes
// its files, 0666 less the umask and in the folder's group, whatever mode their source has, so that
// every member can change the demo's settings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;

constexpr gid_t kTeam = 4240;

TEST(InstallDemo, InstalledFilesAreMadeAsTheProgramMakesFiles) {
  testing_support::TempDrives scratch;
  const fs::path drives = scratch.root() / "team";
  fs::create_directories(drives / "c");
  for (const auto& folder : {drives, drives / "c"}) {
    ASSERT_EQ(::chown(folder.c_str(), ::geteuid(), kTeam), 0);
    ::chmod(folder.c_str(), 02775);
  }
  const std::string line = "umask 002 && OXV_DRIVES='" + drives.string() + "' OXV_USERS_DB='" +
                           (scratch.root() / "users.db").string() + "' OXV_SITE_PROFILE=6 '" +
                           OXV_SOURCE_DIR + "/scripts/install-demo' '" + OXV_BUILD_DIR + "' >'" +
                           (scratch.root() / "said.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(line.c_str()), 0) << "see " << (scratch.root() / "said.txt");

  // The settings the second member changes, and every other file installed but the programs.
  const std::vector<fs::path> settings = {drives / "c/oxvdemo/domtype.txt",
                                          drives / "c/oxvdemo/reef_4.txt",
                                          drives / "c/oxvdemo/cur_cutoff.txt",
                                          drives / "c/oxvdemo/default_sg.txt",
                                          drives / "c/oxvdemo/prop_orig_defaults.txt",
                                          drives / "c/Program Files/OXV/defaults.txt"};
  for (const auto& file : settings) EXPECT_TRUE(fs::is_regular_file(file)) << file;
  int looked_at = 0;
  for (const auto& entry : fs::recursive_directory_iterator(drives / "c")) {
    if (!entry.is_regular_file() || entry.path().extension() == ".exe") continue;
    SCOPED_TRACE(entry.path().string());
    struct stat status {};
    ASSERT_EQ(::lstat(entry.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(status.st_gid, kTeam);
    ++looked_at;
  }
  EXPECT_GT(looked_at, 100) << "the demo's files were installed";
}

}  // namespace
