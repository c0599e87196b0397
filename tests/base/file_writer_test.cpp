// The one writer of the workbench's files, directly and through the file channels: what another user
// planted at an output's name (a link, a second name of a file) and a file its owner made read-only
// are refused with the reason and left as they were; a file replaced keeps its permissions; a write
// killed half-way leaves the old file, and the next writer clears what it left; appends add.
#include "base/file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "support/small_disk.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDrives;

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// The runtime error a statement raised ("" when none).
std::string error_of(const std::function<void()>& statement, int* number = nullptr) {
  try {
    statement();
  } catch (const base::RuntimeError& e) {
    if (number) *number = e.number();
    return e.description();
  }
  return {};
}

// The names in a folder other than those listed.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void writable_again(const fs::path& path) {
  std::error_code ignored;
  if (!fs::is_symlink(path, ignored))
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
}

class FileWriterTest : public ::testing::Test {
 protected:
  TempDrives drives;
  fs::path folder = base::drive_folder('c');
  fs::path victim = folder / "notes.txt";  // the file a planted name points at
  fs::path output = folder / "varmod.csv";
  void SetUp() override { put(victim, "the user's own notes\r\n"); }
  void TearDown() override {
    // A test that made files read-only gives them back, so the folder can go.
    for (const auto& entry : fs::directory_iterator(folder)) writable_again(entry.path());
  }
};

// What may stand at an output's name, and what the writer says of it.
struct Planted {
  const char* what;
  std::function<void(const fs::path& output, const fs::path& victim)> plant;
  const char* reason;
};

const Planted kPlanted[] = {
    {"a link to another file", [](const fs::path& o, const fs::path& v) { fs::create_symlink(v, o); },
     "it is a link"},
    {"a link to nothing yet",
     [](const fs::path& o, const fs::path& v) { fs::create_symlink(v.string() + ".new", o); },
     "it is a link"},
    {"a second name of another file",
     [](const fs::path& o, const fs::path& v) { fs::create_hard_link(v, o); }, "it is a link"},
    {"a file its owner made read-only",
     [](const fs::path& o, const fs::path&) {
       put(o, "kept\r\n");
       fs::permissions(o, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     "it is read-only"},
    {"a folder", [](const fs::path& o, const fs::path&) { fs::create_directory(o); }, "it is not a file"},
};

// The ways a file is written: replaced or appended to through a writer, or made whole beside it by
// another writer (a database) and put in its place.
struct Way {
  const char* name;
  std::function<void(const fs::path& output)> write;
};

const Way kWays[] = {
    {"replaced",
     [](const fs::path& output) {
       base::FileWriter out(output, base::WriteMode::Replace);
       out.write("step output\r\n");
       out.commit();
     }},
    {"appended",
     [](const fs::path& output) {
       base::FileWriter out(output, base::WriteMode::Append);
       out.write("step output\r\n");
       out.commit();
     }},
    {"put in place",
     [](const fs::path& output) {
       const fs::path made = output.string() + ".made";
       put(made, "step output\r\n");
       base::put_in_place(made, output);
     }},
};

TEST_F(FileWriterTest, WhatIsPlantedAtAnOutputIsRefusedWithTheReasonAndLeftAsItWas) {
  for (const auto& planted : kPlanted) {
    for (const auto& way : kWays) {
      SCOPED_TRACE(std::string(planted.what) + ", " + way.name);
      fs::remove_all(output);
      planted.plant(output, victim);
      const auto before = fs::symlink_status(output).type();
      const auto kept = fs::is_regular_file(fs::symlink_status(output)) ? bytes_of(output) : "";
      int number = 0;
      EXPECT_EQ(error_of([&] { way.write(output); }, &number),
                std::string("file varmod.csv cannot be written: ") + planted.reason);
      EXPECT_EQ(number, base::err::kPathFileAccessError);
      EXPECT_EQ(bytes_of(victim), "the user's own notes\r\n");
      EXPECT_FALSE(fs::exists(victim.string() + ".new"));
      EXPECT_EQ(fs::symlink_status(output).type(), before);
      if (!kept.empty()) {
        EXPECT_EQ(bytes_of(output), kept);
      }
      writable_again(output);
      fs::remove(output.string() + ".made");
    }
  }
}

TEST_F(FileWriterTest, AChannelOpenedOnALinkIsRefusedAndTheLinkedFileKeepsItsBytes) {
  fs::create_symlink(victim, output);
  for (const auto mode : {base::OpenMode::Output, base::OpenMode::Append}) {
    int number = 0;
    EXPECT_EQ(error_of([&] { base::open_channel(3, "c:\\varmod.csv", mode); }, &number),
              "file varmod.csv cannot be written: it is a link");
    EXPECT_EQ(number, base::err::kPathFileAccessError);
    EXPECT_FALSE(base::channel_open(3));
  }
  EXPECT_EQ(bytes_of(victim), "the user's own notes\r\n");
}

TEST_F(FileWriterTest, AReplacedFileKeepsItsPermissionsAndANewOneIsMade) {
  put(output, "old\r\n");
  fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write);
  base::write_file(output, "new\r\n");
  EXPECT_EQ(bytes_of(output), "new\r\n");
  EXPECT_EQ(fs::status(output).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);

  // A file made whole by another writer takes the old file's permissions too.
  put(folder / "varmod.csv.made", "put\r\n");
  base::put_in_place(folder / "varmod.csv.made", output);
  EXPECT_EQ(bytes_of(output), "put\r\n");
  EXPECT_EQ(fs::status(output).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);

  base::write_file(folder / "fresh.txt", "made\r\n");
  EXPECT_EQ(bytes_of(folder / "fresh.txt"), "made\r\n");
  // Nothing is left beside them: no scratch file, no lock.
  EXPECT_EQ(names_in(folder), (std::vector<std::string>{"fresh.txt", "notes.txt", "varmod.csv"}));
}

TEST_F(FileWriterTest, AFileOpenedForOutputIsReplacedWhenItsChannelIsClosed) {
  put(output, "the last run's models\r\n");
  base::open_channel(4, "c:\\varmod.csv", base::OpenMode::Output);
  base::print(4, {"1,2,3"});
  EXPECT_EQ(base::lof(4), 7u);
  // Until the channel is closed the old file is whole: a run cut short leaves it so.
  EXPECT_EQ(bytes_of(output), "the last run's models\r\n");
  base::close_channel(4);
  EXPECT_EQ(bytes_of(output), "1,2,3\r\n");
}

TEST_F(FileWriterTest, AppendsAddToTheFileAndMakeItWhenAbsent) {
  base::append_file(folder / "log.txt", "first\r\n");
  base::append_file(folder / "log.txt", "second\r\n");
  base::open_channel(2, "c:\\log.txt", base::OpenMode::Append);
  EXPECT_EQ(base::lof(2), 15u);
  base::print(2, {"third"});
  base::close_channel(2);
  EXPECT_EQ(bytes_of(folder / "log.txt"), "first\r\nsecond\r\nthird\r\n");
  EXPECT_EQ(base::try_append(folder / "log.txt", "fourth\r\n"), "");
  fs::create_symlink(victim, folder / "linked.txt");
  EXPECT_EQ(base::try_append(folder / "linked.txt", "x"), "it is a link");
  EXPECT_EQ(bytes_of(victim), "the user's own notes\r\n");
}

// An append that does not fit on the disk leaves the file as it was, whichever way it is made: the
// part that fitted is taken back, and the writer says why.
TEST_F(FileWriterTest, AnAppendThatDoesNotFitLeavesTheFileAsItWas) {
  const std::string before = "12-31-2026 09:05:03 copy  &IN=bha &OUT=_tmp\r\n";
  const std::string entry(5000, 'x');
  struct Case {
    const char* name;
    std::function<std::string(const fs::path&)> append;  // answers why the append failed
  };
  const Case cases[] = {
      {"a file writer",
       [&](const fs::path& log) {
         return error_of([&] {
           base::FileWriter out(log, base::WriteMode::Append);
           out.write("short, fits\r\n");
           out.write(entry);
         });
       }},
      {"append_file", [&](const fs::path& log) { return error_of([&] { base::append_file(log, entry); }); }},
      {"try_append (a journal)", [&](const fs::path& log) { return base::try_append(log, entry); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto log = folder / "dmjournal.txt";
    put(log, before);
    std::string why;
    {
      // Room for the short line and 1,000 bytes more: the entry goes out in part, then meets the end.
      const testing_support::SmallDisk disk(before.size() + 1000);
      why = c.append(log);
    }
    EXPECT_NE(why.find("File too large"), std::string::npos) << why;
    const std::string kept = bytes_of(log);
    EXPECT_TRUE(kept == before || kept == before + "short, fits\r\n") << kept.size() << " bytes";
  }
}

// A write killed half-way, whether through a channel or directly: the child process writes more than
// any buffer holds and ends without closing, as a killed program does.
TEST_F(FileWriterTest, AWriteKilledHalfWayLeavesTheOldFileAndTheNextWriterClearsWhatItLeft) {
  const std::string big(300'000, 'x');
  for (const bool through_channel : {true, false}) {
    SCOPED_TRACE(through_channel ? "channel" : "writer");
    put(output, "the last run's models\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (through_channel) {
        base::open_channel(1, "c:\\varmod.csv", base::OpenMode::Output);
        base::print(1, {big});
        ::_exit(0);
      }
      base::FileWriter out(output, base::WriteMode::Replace);
      out.write(big);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(bytes_of(output), "the last run's models\r\n");
    // The killed writer's scratch file is there until the next writer of the file clears it.
    EXPECT_GT(names_in(folder).size(), 2u);
    base::write_file(output, "next run\r\n");
    EXPECT_EQ(bytes_of(output), "next run\r\n");
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{"notes.txt", "varmod.csv"}));
  }
}

TEST_F(FileWriterTest, AFileCopiedOverALinkIsRefusedAndTheLinkedFileKeepsItsBytes) {
  put(folder / "source.txt", "copied\r\n");
  fs::create_symlink(victim, output);
  int number = 0;
  EXPECT_EQ(error_of([] { base::file_copy("c:\\source.txt", "c:\\varmod.csv"); }, &number),
            "file varmod.csv cannot be written: it is a link");
  EXPECT_EQ(bytes_of(victim), "the user's own notes\r\n");
  base::file_copy("c:\\source.txt", "c:\\copy.txt");
  EXPECT_EQ(bytes_of(folder / "copy.txt"), "copied\r\n");
}

}  // namespace
