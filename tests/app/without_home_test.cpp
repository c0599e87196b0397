// The workbench started without the variables that name this user's own folders: it says so and
// stops, and puts nothing in a folder that others share.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_drives.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

TEST(ProgramWithoutHome, SaysSoAndStopsWithoutTouchingASharedFolder) {
  testing_support::TempDrives scratch;
  const fs::path said = scratch.root() / "stderr.txt";
  // This test's environment without HOME, the XDG folders and the drive map's folder.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool dropped = false;
    for (const char* name : {"HOME=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "OXV_DRIVES=",
                             "OXV_USERS_DB=", "OXV_INSTANCES_DIR=", "OXV_SETTINGS_DIR="})
      dropped = dropped || entry.starts_with(name);
    if (!dropped) env.push_back(entry);
  }
  env.push_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = OXV_PROGRAM;
  std::vector<char*> argv{program.data(), nullptr};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const bool shared_before = fs::exists("/tmp/.local/share/oxv");
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
  ::posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(said);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(
      text,
      "oxv cannot start: Neither XDG_DATA_HOME nor HOME is set: there is no folder of this user's own for "
      "the workbench's data. Set HOME and start the program again.\n");
  if (!shared_before) {
    EXPECT_FALSE(fs::exists("/tmp/.local/share/oxv"));
  }
}

}  // namespace
