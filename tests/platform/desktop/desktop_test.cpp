// The settings store, the registry of a Linux desktop, starting programs and opening documents.
#include "platform/desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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

// Without a desktop session the opener runs the viewer itself and ends with it: the caller is back at
// once (after a short look at whether the opener failed), whatever the viewer does; an opener that
// fails at once (no viewer for the kind) answers false.
TEST_F(Desktop, OpeningADocumentWaitsNotForItsViewer) {
  drives.write("C:\\proj\\help.chm", "ITSF");
  const auto bin = drives.root() / "bin";
  std::filesystem::create_directories(bin);
  const char* old_path = std::getenv("PATH");
  const std::string kept = old_path ? old_path : "";
  setenv("PATH", (bin.string() + ":" + kept).c_str(), 1);
  struct Case {
    const char* opener;  // the script standing in for xdg-open
    bool opened;
  };
  const Case cases[] = {{"#!/bin/sh\nsleep 10\n", true}, {"#!/bin/sh\nexit 3\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opener);
    { std::ofstream(bin / "xdg-open") << c.opener; }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(desktop::open_document("C:\\proj\\help.chm"), c.opened);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
  setenv("PATH", kept.c_str(), 1);
}

}  // namespace
