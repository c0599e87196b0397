// The settings store, the registry of a Linux desktop, starting programs and opening documents.
#include "platform/desktop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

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

}  // namespace

namespace {

// A desktop whose document opener never ends by itself: it notes the file it was given and then waits
// until the test lets it go. PATH finds it before any opener of the machine.
class StuckOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto bin = drives.root() / "bin";
    std::filesystem::create_directories(bin);
    release = bin / "release";
    handed = bin / "handed";
    ASSERT_EQ(::mkfifo(release.c_str(), 0600), 0);
    const auto opener = bin / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << handed.string() << "'\nread line < '"
                          << release.string() << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    old_path = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", old_path.c_str(), 1);
    // Lets the opener end once it waits (opening the pipe fails until it does).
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
  testing_support::TempDrives drives;
  std::filesystem::path release, handed;
  std::string old_path;
};

TEST_F(StuckOpener, ADocumentIsHandedOverWithoutWaitingForTheOpener) {
  drives.write("C:\\proj\\recon.xlsx", "workbook");
  auto opened = std::async(std::launch::async, [] { return desktop::open_document("C:\\proj\\recon.xlsx"); });
  // A call that waited for the opener would still be waiting when the opener has long been started.
  ASSERT_EQ(opened.wait_for(std::chrono::seconds(20)), std::future_status::ready)
      << "the call waited for the opener";
  EXPECT_TRUE(opened.get());
  for (int i = 0; i < 2000 && !std::filesystem::exists(handed); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(handed);
  const std::string argument((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(argument, base::resolve("C:\\proj\\recon.xlsx").string())
      << "the opener got the file as its one argument";

  EXPECT_FALSE(desktop::open_document("C:\\proj\\missing.xlsx"))
      << "a file that is not there is not handed over";
}

}  // namespace
