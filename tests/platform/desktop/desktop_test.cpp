// The settings store, the registry of a Linux desktop, starting programs and opening documents.
#include "platform/desktop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/login_names.h"
#include "support/temp_drives.h"

namespace {

class Desktop : public ::testing::Test {
 protected:
  void SetUp() override { desktop::set_settings_dir((drives.root() / "config").string()); }
  void TearDown() override { desktop::set_settings_dir({}); }
  testing_support::TempDrives drives;
};

TEST_F(Desktop, SettingsAreKeptBySectionAndKey) {
  EXPECT_FALSE(desktop::get_setting("Kovestra", "Settings", "MainLeft"));
  ASSERT_TRUE(desktop::save_setting("Kovestra", "Settings", "MainLeft", "120"));
  ASSERT_TRUE(desktop::save_setting("Kovestra", "Other", "MainLeft", "7"));
  ASSERT_TRUE(desktop::save_setting("Kovestra", "Settings", "MainTop", "240"));
  ASSERT_TRUE(desktop::save_setting("Kovestra", "settings", "mainleft", "360"));
  EXPECT_EQ(desktop::get_setting("Kovestra", "Settings", "MainLeft"), "360");
  EXPECT_EQ(desktop::get_setting("Kovestra", "Settings", "MainTop"), "240");
  EXPECT_EQ(desktop::get_setting("Kovestra", "Other", "MainLeft"), "7");
  EXPECT_FALSE(desktop::get_setting("Other program", "Settings", "MainLeft"));
  std::ifstream ini(drives.root() / "config" / "Kovestra.ini");
  const std::string text((std::istreambuf_iterator<char>(ini)), {});
  EXPECT_EQ(text, "[Settings]\nMainLeft=360\nMainTop=240\n[Other]\nMainLeft=7\n");
}

TEST_F(Desktop, TheRegistryIsAbsent) {
  EXPECT_FALSE(desktop::registry_value(desktop::Hive::LocalMachine,
                                       "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH"));
}

TEST_F(Desktop, OnlyExistingExecutableProgramsStart) {
  drives.write("C:\\tools\\plain.txt", "text");
  EXPECT_FALSE(desktop::start_program({"C:\\tools\\plain.txt"}, desktop::WindowStyle::NormalFocus));
  EXPECT_FALSE(desktop::start_program({"C:\\tools\\missing.exe"}, desktop::WindowStyle::NormalFocus));
  EXPECT_FALSE(desktop::start_program({}, desktop::WindowStyle::NormalFocus));
  const auto program = base::resolve("C:\\tools\\run.sh");
  { std::ofstream(program) << "#!/bin/sh\nexit 0\n"; }
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  EXPECT_TRUE(desktop::start_program({"C:\\tools\\run.sh", "one argument; not a shell"},
                                     desktop::WindowStyle::MinimizedNoFocus));
}

// A program another user could replace is not started: the program and every folder on its way belong
// to this user or the administrator and nobody else may write them (a folder above may be writable by
// all with the sticky bit, as /tmp is). The refusal names the file or folder and how to mend it; the
// program never runs.
TEST_F(Desktop, AProgramAnotherUserCouldReplaceIsNotStarted) {
  namespace fs = std::filesystem;
  constexpr uid_t kOtherUser = 65534;  // nobody
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& program)> spoil;  // what another user could do
    std::string said;  // a part of the refusal; "" when it starts
  };
  const auto tools = base::resolve("C:\\Program Files\\OXV");
  const Case cases[] = {
      {"its own, in folders of its own", [](auto&, auto&) {}, ""},
      {"a folder above writable by all, with the sticky bit",
       [&](auto&, auto&) { ::chmod(tools.c_str(), 01777); }, ""},
      {"its folder writable by the user's own private group, no other user's",
       [](const fs::path& folder, auto&) {
         ASSERT_EQ(::chown(folder.c_str(), ::geteuid(), ::getegid()), 0);
         ::chmod(folder.c_str(), 0775);
       },
       ""},
      {"its folder writable by a group other users have",
       [](const fs::path& folder, auto&) {
         ASSERT_EQ(::chown(folder.c_str(), ::geteuid(), kOtherUser), 0);
         ::chmod(folder.c_str(), 0775);
       },
       "can be written by other users than its owner, so any of them could put a program of their own in its "
       "place, to be run as you. It is not used until that is mended: chmod go-w "},
      {"a folder above writable by all", [&](auto&, auto&) { ::chmod(tools.c_str(), 0777); },
       "The program " + (tools / "Quenlow" / "Quenlow.exe").string() +
           " could be changed by other users: the folder " + tools.string() + " on its way can be written"},
      {"the program writable by all", [](auto&, const fs::path& program) { ::chmod(program.c_str(), 0777); },
       "could change it to run what they like as you"},
      {"a folder above and the program writable by all: both told at once",
       [&](auto&, const fs::path& program) {
         ::chmod(tools.c_str(), 0777);
         ::chmod(program.c_str(), 0777);
       },
       "to be run as you. It can be written by other users than its owner, so any of them could change it to "
       "run what they like as you. It is not used until all of that is mended: chmod go-w " +
           tools.string() + "; chmod go-w " + (tools / "Quenlow" / "Quenlow.exe").string()},
      // Several places alike, told in one sentence: the program is named once, each folder once.
      {"two folders on its way another user's",
       [&](const fs::path& folder, auto&) {
         ASSERT_EQ(::chown(tools.c_str(), kOtherUser, kOtherUser), 0);
         ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
       },
       "The program " + (tools / "Quenlow" / "Quenlow.exe").string() +
           " could be changed by other users: the folders " + tools.string() + " and " +
           (tools / "Quenlow").string() +
           " on its way belong to the user nobody, not to you (root) or the administrator, so nobody could "
           "put "
           "a program of their own in its place, to be run as you. It is not used until all of that is "
           "mended: "
           "the administrator can give them to you (chown root " +
           tools.string() + " " + (tools / "Quenlow").string() + ")."},
      {"the program another user's",
       [](auto&, const fs::path& program) { ASSERT_EQ(::chown(program.c_str(), kOtherUser, kOtherUser), 0); },
       "belongs to the user nobody"},
      {"a link to a program in a folder writable by all",
       [&](const fs::path& folder, const fs::path& program) {
         const auto open = drives.root() / "open";
         fs::create_directories(open);
         ::chmod(open.c_str(), 0777);
         fs::rename(program, open / "Quenlow.exe");
         fs::create_symlink(open / "Quenlow.exe", program);
         (void)folder;
       },
       "The program " + (tools / "Quenlow" / "Quenlow.exe").string() + ", which leads to " +
           (drives.root() / "open" / "Quenlow.exe").string() +
           ", could be changed by other users: the folder " + (drives.root() / "open").string() +
           " on its way can be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.said).find("nobody") != std::string::npos && ::geteuid() != 0) continue;
    if (std::string(c.name).find("private group") != std::string::npos &&
        !base::group_of_this_user_alone(::getegid()))
      continue;
    fs::remove_all(drives.root() / "open");
    fs::remove_all(tools);
    const auto folder = tools / "Quenlow";
    fs::create_directories(folder);
    ::chmod(tools.c_str(), 0755);
    ::chmod(folder.c_str(), 0755);
    const auto program = folder / "Quenlow.exe";
    const auto ran = drives.root() / "ran";
    fs::remove(ran);
    { std::ofstream(program) << "#!/bin/sh\ntouch '" + ran.string() + "'\n"; }
    ::chmod(program.c_str(), 0755);
    c.spoil(folder, program);
    std::string said;
    bool started = false;
    try {
      started = desktop::start_program({"C:\\Program Files\\OXV\\Quenlow\\Quenlow.exe", "DEMO"},
                                       desktop::WindowStyle::MinimizedFocus);
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), base::err::kPermissionDenied);
      said = e.description();
    }
    if (c.said.empty()) {
      EXPECT_TRUE(started) << said;
      for (int i = 0; i < 500 && !fs::exists(ran); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_TRUE(fs::exists(ran));
    } else {
      EXPECT_FALSE(started);
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_FALSE(fs::exists(ran)) << "the program ran";
    }
  }
}

// A program its owner (the administrator) let others run but not read (chmod 711) starts for a user
// who is not its owner.
TEST_F(Desktop, AnExecuteOnlyProgramStarts) {
  namespace fs = std::filesystem;
  constexpr uid_t kMember = 4242;
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can act as a second user here";
  const auto tools = base::resolve("C:\\Program Files\\OXV");
  fs::create_directories(tools);
  for (auto folder = tools; folder != drives.root().parent_path(); folder = folder.parent_path())
    ::chmod(folder.c_str(), 0755);
  const auto program = tools / "Quenlow.exe";
  const auto ran = drives.root() / "shared" / "ran";
  fs::create_directories(ran.parent_path());
  ::chmod(ran.parent_path().c_str(), 0777);
  // A script is read by its interpreter: the program is a copy of the system's touch, run as it is.
  fs::copy_file("/usr/bin/touch", program);
  ::chmod(program.c_str(), 0711);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(kMember) != 0 || ::setuid(kMember) != 0) ::_exit(3);
    int code = 4;
    try {
      code = desktop::start_program({"C:\\Program Files\\OXV\\Quenlow.exe", ran.string()},
                                    desktop::WindowStyle::MinimizedFocus)
                 ? 0
                 : 1;
    } catch (const base::RuntimeError& e) {
      std::fprintf(stderr, "%s\n", e.description().c_str());
      code = 2;
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not started, 2: refused";
  for (int i = 0; i < 500 && !fs::exists(ran); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(ran)) << "the program ran";
}

// A desktop whose document opener is a script of the test's: found in PATH before any opener of the
// machine, it notes the file it was given and then does what the test says.
class Opener : public ::testing::Test {
 protected:
  void SetUp() override {
    bin = drives.root() / "bin";
    std::filesystem::create_directories(bin);
    release = bin / "release";
    handed = bin / "handed";
    ASSERT_EQ(::mkfifo(release.c_str(), 0600), 0);
    old_path = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
  }
  void TearDown() override {
    desktop::set_late_failure_reporter(nullptr);
    ::setenv("PATH", old_path.c_str(), 1);
    // Lets an opener that waits end (opening the pipe fails until one waits on it).
    for (int i = 0; i < 400; ++i) {
      const int fd = ::open(release.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        (void)!::write(fd, "\n", 1);
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void write_opener(const std::string& then) const {
    // The note is written aside and moved into place, so a reader never finds it created but still empty.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << handed.string()
                                    << ".part' && mv '" << handed.string() << ".part' '" << handed.string()
                                    << "'\n"
                                    << then << "\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  }
  std::string handed_file() const {
    for (int i = 0; i < 2000 && !std::filesystem::exists(handed); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(handed);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  testing_support::TempDrives drives;
  std::filesystem::path bin, release, handed;
  std::string old_path;
};

// The opener is given the file as its one argument and not waited for: an opener that waits for its
// viewer (as xdg-open does without a desktop session) leaves the call back at once, and one that fails
// (no viewer for the kind) is told to the person once it has ended, not by the call.
TEST_F(Opener, ADocumentIsHandedOverWithoutWaitingForTheOpener) {
  drives.write("C:\\proj\\recon.xlsx", "workbook");
  struct Case {
    const char* what;
    std::string then;  // what the opener does once it has the file
    bool fails;
  };
  const Case cases[] = {{"waits for its viewer", "read line < '" + release.string() + "'", false},
                        {"finds no viewer", "exit 3", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(handed);
    write_opener(c.then);
    std::promise<std::string> told;
    desktop::set_late_failure_reporter([&told](const std::string& text) { told.set_value(text); });
    auto opened =
        std::async(std::launch::async, [] { return desktop::open_document("C:\\proj\\recon.xlsx"); });
    // A call that waited for the opener would still be waiting long after it started.
    ASSERT_EQ(opened.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the call waited";
    EXPECT_TRUE(opened.get());
    EXPECT_EQ(handed_file(), base::resolve("C:\\proj\\recon.xlsx").string());
    auto failure = told.get_future();
    if (c.fails) {
      ASSERT_EQ(failure.wait_for(std::chrono::seconds(20)), std::future_status::ready);
      EXPECT_EQ(failure.get(), "The desktop found no program to open C:\\proj\\recon.xlsx with.");
    } else {
      EXPECT_EQ(failure.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    }
    desktop::set_late_failure_reporter(nullptr);
  }
  EXPECT_FALSE(desktop::open_document("C:\\proj\\missing.xlsx"))
      << "a file that is not there is not handed over";
}

// The program's table view takes the CSV tables (any case of ".csv"), the desktop's viewer every other
// kind; without a table view CSV files go to the desktop's viewer too.
TEST_F(Opener, CsvTablesOpenInTheProgramsTableView) {
  write_opener("exit 0");
  drives.write("C:\\proj\\res_log.csv", "table");
  drives.write("C:\\proj\\WHITTLE_LOG.CSV", "table");
  drives.write("C:\\proj\\log_gg.txt", "log");
  std::vector<std::string> viewed;
  desktop::set_table_viewer([&viewed](const std::string& path) {
    viewed.push_back(path);
    return true;
  });
  EXPECT_TRUE(desktop::open_document("C:\\proj\\res_log.csv"));
  EXPECT_TRUE(desktop::open_document("C:\\proj\\WHITTLE_LOG.CSV"));
  EXPECT_EQ(viewed, (std::vector<std::string>{"C:\\proj\\res_log.csv", "C:\\proj\\WHITTLE_LOG.CSV"}));
  EXPECT_TRUE(desktop::open_document("C:\\proj\\log_gg.txt"));
  EXPECT_EQ(handed_file(), base::resolve("C:\\proj\\log_gg.txt").string());
  EXPECT_EQ(viewed.size(), 2u);
  desktop::set_table_viewer(nullptr);
  std::filesystem::remove(handed);
  EXPECT_TRUE(desktop::open_document("C:\\proj\\res_log.csv"));
  EXPECT_EQ(handed_file(), base::resolve("C:\\proj\\res_log.csv").string());
}

}  // namespace
