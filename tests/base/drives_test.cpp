#include "base/drives.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "base/errors.h"
#include "support/error_of.h"
#include "support/temp_drives.h"

using namespace base;
namespace fs = std::filesystem;
using testing_support::error_of;
using testing_support::TempDrives;

namespace {

TEST(Drives, DriveLettersMapToFolders) {
  TempDrives drives;
  EXPECT_EQ(resolve("C:\\Program Files\\OXV\\c.def"),
            drives.root() / "c" / "Program Files" / "OXV" / "c.def");
  drive_folder('d');
  EXPECT_EQ(resolve("d:/data/x.csv"), drives.root() / "d" / "data" / "x.csv");
  drive_folder('e');
  EXPECT_EQ(mapped_drives(), (std::vector<char>{'c', 'd', 'e'}));
}

TEST(Drives, ADriveTheMapDoesNotHoldIsRefusedNotMade) {
  TempDrives drives;
  for (const char* path : {"Q:\\x.dm", "q:out", "Q:\\"}) {
    SCOPED_TRACE(path);
    try {
      resolve(path);
      ADD_FAILURE() << "accepted";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), 68);
      EXPECT_EQ(e.description(), "drive Q: does not exist");
    }
  }
  EXPECT_THROW(ch_dir("q:\\"), RuntimeError);
  EXPECT_FALSE(std::filesystem::exists(drives.root() / "q"));
  EXPECT_EQ(mapped_drives(), (std::vector<char>{'c'}));
}

TEST(Drives, ExistingNamesMatchWithoutRegardToCase) {
  TempDrives drives;
  drives.write("c:\\Proj\\BHA.dm", "x");
  EXPECT_EQ(resolve("C:\\PROJ\\bha.DM"), drives.root() / "c" / "Proj" / "BHA.dm");
  EXPECT_TRUE(file_exists("c:\\proj\\bha.dm"));
  // A new name keeps the case it was given.
  EXPECT_EQ(resolve("c:\\proj\\New.Txt"), drives.root() / "c" / "Proj" / "New.Txt");
}

// A path is matched from the deepest folder that stands with every name as given; the names below it
// are matched without regard to case, whichever of its names differ from those on disk.
TEST(Drives, NamesAsGivenAndNamesInAnotherCaseMeetAnywhereInThePath) {
  TempDrives drives;
  drives.write("c:\\Proj\\Sub\\BHA.dm", "x");
  drives.write("c:\\Proj\\keep.dm", "x");
  drive_folder('d');
  const fs::path c = drives.root() / "c";
  const std::pair<const char*, fs::path> cases[] = {
      {"C:\\Proj\\Sub\\BHA.dm", c / "Proj" / "Sub" / "BHA.dm"},    // every name as given
      {"C:\\Proj\\Sub\\bha.dm", c / "Proj" / "Sub" / "BHA.dm"},    // the last in another case
      {"C:\\Proj\\SUB\\BHA.dm", c / "Proj" / "Sub" / "BHA.dm"},    // a folder in another case
      {"C:\\PROJ\\Sub\\BHA.dm", c / "Proj" / "Sub" / "BHA.dm"},    // the first, the rest as given
      {"C:\\proj\\sub\\bha.DM", c / "Proj" / "Sub" / "BHA.dm"},    // all in another case
      {"C:\\Proj\\Sub\\new.dm", c / "Proj" / "Sub" / "new.dm"},    // a new name in a folder as given
      {"C:\\proj\\SUB\\New.dm", c / "Proj" / "Sub" / "New.dm"},    // a new name in folders matched
      {"C:\\Proj\\Gone\\NEW.dm", c / "Proj" / "Gone" / "NEW.dm"},  // a new folder
      {"C:\\Proj\\KEEP.dm\\x", c / "Proj" / "keep.dm" / "x"},      // below a file
      {"C:\\Fresh\\x.dm", c / "Fresh" / "x.dm"},
      {"D:\\x\\y.dm", drives.root() / "d" / "x" / "y.dm"},
      {"C:\\", c},
  };
  for (const auto& [path, host] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(resolve(path).native(), host.native());
  }
}

TEST(Drives, CurrentDirectoryPerDrive) {
  TempDrives drives;
  drives.make_dir("c:\\Proj\\sub");
  drives.make_dir("d:\\other");
  EXPECT_EQ(cur_dir(), "C:\\");
  ch_dir("c:\\proj");
  EXPECT_EQ(cur_dir(), "C:\\Proj");  // the folder's own spelling
  EXPECT_EQ(resolve("bha.dm"), drives.root() / "c" / "Proj" / "bha.dm");
  EXPECT_EQ(resolve("sub\\..\\x"), drives.root() / "c" / "Proj" / "x");
  // Changing the directory of another drive does not change the current drive.
  ch_dir("d:\\other");
  EXPECT_EQ(cur_drive(), 'c');
  EXPECT_EQ(cur_dir('d'), "D:\\other");
  EXPECT_EQ(resolve("d:y.txt"), drives.root() / "d" / "other" / "y.txt");
  ch_drive("D:\\");
  EXPECT_EQ(cur_dir(), "D:\\other");
  EXPECT_EQ(resolve("\\top.txt"), drives.root() / "d" / "top.txt");
}

TEST(Drives, BadPathsAreRefused) {
  TempDrives drives;
  const char* refused[] = {"c:\\..\\etc\\passwd", "..\\x", "/etc/passwd", "c:\\a\\..\\..\\b"};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    try {
      resolve(path);
      ADD_FAILURE() << "accepted";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), err::kBadFileName);
    }
  }
  EXPECT_THROW(ch_dir("c:\\missing"), RuntimeError);
  EXPECT_THROW(ch_drive("q"), RuntimeError);
  EXPECT_THROW(windows_path("/etc/passwd"), RuntimeError);
  EXPECT_THROW(windows_path(drives.root()), RuntimeError);  // the map's own folder is no drive
  EXPECT_THROW(windows_path(drives.root() / "notes"), RuntimeError);
}

TEST(Drives, WildcardsFollowTheDosRules) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"_t*.*", "_T1.dm", true},  {"_t*.*", "_tmp", true},    {"_t*.*", "x_t.dm", false},
      {"*.*", "anything", true},  {"*.dm", "BHA.DM", true},   {"*.dm", "bha.dmx", false},
      {"b?a.dm", "bha.dm", true}, {"b?a.dm", "ba.dm", false}, {"reef_4.txt", "REEF_4.TXT", true},
  };
  for (const auto& [pattern, name, match] : cases) {
    SCOPED_TRACE(std::string(pattern) + " " + name);
    EXPECT_EQ(wildcard_match(pattern, name), match);
  }
}

TEST(Drives, FileStatements) {
  TempDrives drives;
  drives.write("c:\\p\\_T1.dm", "1");
  drives.write("c:\\p\\_tmp.csv", "2");
  drives.write("c:\\p\\keep.dm", "3");
  EXPECT_EQ(matching_files("c:\\p\\_t*.*"), (std::vector<std::string>{"_T1.dm", "_tmp.csv"}));
  kill("c:\\p\\_t*.*");
  EXPECT_EQ(matching_files("c:\\p\\*.*"), (std::vector<std::string>{"keep.dm"}));
  EXPECT_THROW(kill("c:\\p\\_t*.*"), RuntimeError);
  // A file its owner made read-only is kept from a delete as from every writer.
  drives.write("c:\\p\\mine.dm", "4");
  fs::permissions(resolve("c:\\p\\mine.dm"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    kill("c:\\p\\mine.dm");
    ADD_FAILURE() << "the read-only file was deleted";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), 75);
    EXPECT_EQ(error.description(), "file mine.dm cannot be deleted: it is read-only");
  }
  EXPECT_EQ(drives.read("c:\\p\\mine.dm"), "4");
  file_copy("c:\\p\\KEEP.dm", "c:\\p\\copy.dm");
  EXPECT_EQ(drives.read("c:\\p\\copy.dm"), "3");
  EXPECT_THROW(file_copy("c:\\p\\none.dm", "c:\\p\\x.dm"), RuntimeError);
  rename_path("c:\\p\\copy.dm", "c:\\p\\moved.dm");
  EXPECT_FALSE(file_exists("c:\\p\\copy.dm"));
  EXPECT_EQ(file_len("c:\\p\\moved.dm"), 1u);
  mk_dir("c:\\p\\sub");
  EXPECT_TRUE(dir_exists("C:\\P\\SUB"));
  EXPECT_THROW(mk_dir("c:\\p\\sub"), RuntimeError);
  EXPECT_EQ(windows_path(drives.root() / "c" / "p" / "keep.dm"), "C:\\p\\keep.dm");
}

// A folder reached through a link in the map is named by the link, as the person chose it, whether
// the link leads out of the map or to another folder of it; a ".." after a link is taken where it
// really leads.
TEST(Drives, AFolderReachedThroughALinkKeepsTheNameItWasReachedBy) {
  TempDrives drives;
  const auto outside = drives.root() / "elsewhere" / "project";
  std::filesystem::create_directories(outside);
  drives.make_dir("C:\\real\\proj");
  std::filesystem::create_directory_symlink(outside, drives.root() / "c" / "oxvdemo");
  std::filesystem::create_directory_symlink(drives.root() / "c" / "real" / "proj",
                                            drives.root() / "c" / "alias");
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {resolve("C:\\oxvdemo"), "C:\\oxvdemo"},
      {resolve("C:\\oxvdemo\\A1dom_per.dm"), "C:\\oxvdemo\\A1dom_per.dm"},
      {resolve("C:\\alias"), "C:\\alias"},
      {drives.root() / "c" / "alias" / ".." / "x", "C:\\real\\x"},
  };
  for (const auto& [host, windows] : cases) {
    SCOPED_TRACE(host.string());
    EXPECT_EQ(windows_path(host), windows);
  }
  EXPECT_THROW(windows_path(drives.root() / "c" / "oxvdemo" / ".." / "x"), RuntimeError)
      << "it leads to a folder beside the project, outside the map";
  ch_dir("C:\\oxvdemo");
  EXPECT_EQ(cur_dir(), "C:\\oxvdemo");
}

// A map of one drive held in the process: drive C is a folder of this machine itself, its paths are
// found and named from that folder as in a map of drive folders, and no other letter is mapped (not
// even by a folder of that name in it).
TEST(Drives, AMapOfOneDriveIsTheFolderItself) {
  TempDrives drives;
  const fs::path folder = drives.root() / "Project", elsewhere = drives.root() / "elsewhere";
  fs::create_directories(folder / "Sub");
  fs::create_directories(folder / "d");
  fs::create_directories(elsewhere);
  std::ofstream(folder / "Sub" / "BHA.dm") << "x";
  fs::create_directory_symlink(elsewhere, folder / "link");            // leads out of the folder
  fs::create_directory_symlink(folder / "Sub", drives.root() / "in");  // leads into it from outside
  map_one_drive(folder);
  ASSERT_TRUE(one_drive_mapped());

  const std::pair<const char*, fs::path> resolved[] = {
      {"C:\\", folder},
      {"c:\\sub\\bha.DM", folder / "Sub" / "BHA.dm"},
      {"\\Sub\\new.dm", folder / "Sub" / "new.dm"},
      {"link\\x.dm", folder / "link" / "x.dm"},
      {"Sub\\..\\top.dm", folder / "top.dm"},
  };
  for (const auto& [path, host] : resolved) {
    SCOPED_TRACE(path);
    EXPECT_EQ(resolve(path).native(), host.native());
  }

  const std::pair<fs::path, std::optional<std::string>> named[] = {
      {folder, "C:\\"},
      {folder / "Sub" / "BHA.dm", "C:\\Sub\\BHA.dm"},
      {folder / "link" / "x.dm", "C:\\link\\x.dm"},          // by the link's name, as written
      {drives.root() / "in" / "BHA.dm", "C:\\Sub\\BHA.dm"},  // where the link outside leads
      {folder / "link" / ".." / "Sub", std::nullopt},        // ".." after the link: beside the folder
      {elsewhere / "x.dm", std::nullopt},
      {drives.root(), std::nullopt},
      {drives.root() / "c", std::nullopt},  // the map of drive folders is left
  };
  for (const auto& [host, windows] : named) {
    SCOPED_TRACE(host.string());
    EXPECT_EQ(windows_path_in_map(host), windows);
    EXPECT_EQ(error_of([&] { windows_path(host); }), windows ? 0 : err::kBadFileName);
  }

  EXPECT_EQ(mapped_drives(), std::vector<char>{'c'});
  EXPECT_EQ(drive_folder('C'), folder);
  const std::pair<const char*, std::function<void()>> refused[] = {
      {"a path on D:", [] { resolve("D:\\x.dm"); }},    {"D:'s root", [] { resolve("d:\\"); }},
      {"the current drive D:", [] { ch_drive("D:"); }}, {"a directory on D:", [] { ch_dir("D:\\"); }},
      {"D:'s folder", [] { drive_folder('d'); }},
  };
  for (const auto& [what, action] : refused) {
    SCOPED_TRACE(what);
    EXPECT_EQ(error_of(action), 68);
  }
  EXPECT_EQ(error_of([] { resolve("C:\\..\\x"); }), err::kBadFileName);

  ch_dir("c:\\SUB");
  EXPECT_EQ(cur_dir(), "C:\\Sub");
  EXPECT_EQ(resolve("bha.dm"), folder / "Sub" / "BHA.dm");
  EXPECT_EQ(error_of([] { resolve("..\\..\\x"); }), err::kBadFileName);
  EXPECT_EQ(matching_files("*.dm"), std::vector<std::string>{"BHA.dm"});

  // Setting a map of drive folders leaves the one drive: C:\ is the map's again.
  set_drives_root(drives.root());
  EXPECT_FALSE(one_drive_mapped());
  EXPECT_EQ(cur_dir(), "C:\\");
  EXPECT_EQ(resolve("C:\\x.dm"), drives.root() / "c" / "x.dm");
  EXPECT_EQ(windows_path_in_map(folder / "Sub"), std::nullopt);
}

}  // namespace
