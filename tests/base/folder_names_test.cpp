#include "base/folder_names.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/drives.h"
#include "support/temp_drives.h"

namespace fs = std::filesystem;
using testing_support::TempDrives;

namespace {

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  base::for_each_name_in(folder, [&](std::string_view name) {
    names.emplace(name);
    return true;
  });
  return names;
}

void make_file(const fs::path& path) {
  std::ofstream(path) << "x";
}

// The names of a folder looked through before are kept between looks: every change made since, by
// any means, shows in the next look, as a reading of the folder would show it.
TEST(FolderNames, ChangesMadeBehindTheLooksShowInTheNext) {
  TempDrives drives;
  const auto folder = drives.root() / "proj";
  fs::create_directories(folder);
  make_file(folder / "a.dm");
  make_file(folder / "b.dm");
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"a.dm", "b.dm"}));

  make_file(folder / "c.dm");
  std::remove((folder / "a.dm").c_str());
  std::rename((folder / "b.dm").c_str(), (folder / "B.DM").c_str());
  fs::create_directory(folder / "sub");
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"B.DM", "c.dm", "sub"}));

  // Renamed over a name that stays; made and removed again between two looks.
  std::rename((folder / "c.dm").c_str(), (folder / "B.DM").c_str());
  make_file(folder / "gone.dm");
  std::remove((folder / "gone.dm").c_str());
  fs::remove(folder / "sub");
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"B.DM"}));

  // The folder removed and another made in its place: the new folder's names.
  fs::remove_all(folder);
  EXPECT_EQ(names_in(folder), (std::set<std::string>{}));
  fs::create_directories(folder);
  make_file(folder / "new.dm");
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"new.dm"}));
  // Moved away, the folder's path names another.
  fs::rename(folder, drives.root() / "moved");
  fs::create_directories(folder);
  EXPECT_EQ(names_in(folder), (std::set<std::string>{}));
  EXPECT_EQ(names_in(drives.root() / "moved"), (std::set<std::string>{"new.dm"}));
}

std::set<std::string> names_in(const fs::path& folder, std::size_t shortest, std::size_t longest) {
  std::set<std::string> names;
  base::for_each_name_in(folder, shortest, longest, [&](std::string_view name) {
    names.emplace(name);
    return true;
  });
  return names;
}

// A look at the names of some lengths only gives those of the folder as a reading shows it, before
// and after changes, at each edge of the lengths asked for.
TEST(FolderNames, ALookByLengthGivesTheNamesOfThoseLengths) {
  TempDrives drives;
  const auto folder = drives.root() / "proj";
  fs::create_directories(folder);
  for (const char* name : {"a", "bb", "BB", "cc", "ddd", "Ddd", "eeee", "_tmp.dm", "_TMP.DM", "_tmp1.dm"})
    make_file(folder / name);
  const auto read_by_length = [&](std::size_t shortest, std::size_t longest) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const auto name = entry.path().filename().string();
      if (name.size() >= shortest && name.size() <= longest) names.insert(name);
    }
    return names;
  };
  const std::pair<std::size_t, std::size_t> lengths[] = {{0, 0}, {1, 1}, {2, 2},   {2, 3},   {3, 7},
                                                         {7, 7}, {8, 8}, {4, 100}, {9, 100}, {3, 2}};
  for (int round = 0; round < 2; ++round) {
    for (const auto& [shortest, longest] : lengths) {
      SCOPED_TRACE(std::to_string(round) + ": " + std::to_string(shortest) + " to " +
                   std::to_string(longest));
      EXPECT_EQ(names_in(folder, shortest, longest), read_by_length(shortest, longest));
    }
    make_file(folder / "ff");
    std::remove((folder / "BB").c_str());
    std::rename((folder / "ddd").c_str(), (folder / "dddd").c_str());
  }
}

// More folders than are kept: each look still sees its folder as it is.
TEST(FolderNames, ManyFoldersLookedThroughInTurn) {
  TempDrives drives;
  for (int round = 0; round < 3; ++round)
    for (int k = 0; k < 20; ++k) {
      const auto folder = drives.root() / ("f" + std::to_string(k));
      fs::create_directories(folder);
      make_file(folder / ("r" + std::to_string(round) + ".dm"));
      std::set<std::string> expected;
      for (int r = 0; r <= round; ++r) expected.insert("r" + std::to_string(r) + ".dm");
      EXPECT_EQ(names_in(folder), expected) << folder;
    }
}

// The watch queues (inotify) open in this process.
std::vector<int> watch_queues() {
  std::vector<int> queues;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(entry.path(), ec).string() == "anon_inode:inotify")
      queues.push_back(std::stoi(entry.path().filename().string()));
  }
  return queues;
}

// A folder looked through once, as by a short process that runs one command, is only read: no watch
// queue is opened, which the kernel takes a pause to close when the process ends. A second look
// follows it. Looked at in a process of its own, which starts without a queue of its own.
TEST(FolderNames, AFolderIsFollowedFromItsSecondLookOn) {
  TempDrives drives;
  const auto folder = drives.root() / "once";
  fs::create_directories(folder);
  make_file(folder / "a.dm");
  const pid_t child = fork();
  if (child == 0) {
    for (const int inherited : watch_queues()) ::close(inherited);  // the test program's own
    const bool first_read = names_in(folder) == std::set<std::string>{"a.dm"};
    const auto after_first = watch_queues().size();
    make_file(folder / "b.dm");
    const bool second_read = names_in(folder) == std::set<std::string>{"a.dm", "b.dm"};
    const auto after_second = watch_queues().size();
    _exit(first_read && second_read && after_first == 0 && after_second == 1 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A name made in another case than a command gives it is found by the drive map the moment it is
// there, and a name removed is no longer found.
TEST(FolderNames, TheDriveMapFindsNamesAsTheyComeAndGo) {
  TempDrives drives;
  drives.make_dir("c:\\proj");
  const auto folder = drives.root() / "c" / "proj";
  EXPECT_EQ(base::resolve("c:\\proj\\wstm.dm"), folder / "wstm.dm");
  make_file(folder / "WSTM.dm");
  EXPECT_EQ(base::resolve("c:\\proj\\wstm.dm"), folder / "WSTM.dm");
  std::remove((folder / "WSTM.dm").c_str());
  EXPECT_EQ(base::resolve("c:\\proj\\wstm.dm"), folder / "wstm.dm");
}

}  // namespace
