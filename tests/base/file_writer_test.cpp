// The one writer of the workbench's files, directly and through the file channels: what another user
// planted at an output's name (a link, a second name of a file) and a file its owner made read-only
// are refused with the reason and left as they were; a file replaced keeps its permissions; a write
// killed half-way leaves the old file, and the next writer clears what it left; appends add.
#include "base/file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "support/full_disk.h"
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

// A write that does not fit leaves the file as it was, whichever way it is made: the part that fitted
// is taken back, and the writer says why, as what it met: a full disk (a real one, a small file system
// of its own) as a full disk, a file-size limit (ulimit -f: 1,000 bytes more than the log held) as that
// limit, with its size, since freeing space on the disk would not help.
TEST_F(FileWriterTest, AWriteThatDoesNotFitLeavesTheFileAsItWasAndSaysWhatItMet) {
  const std::string before = "12-31-2026 09:05:03 copy  &IN=bha &OUT=_tmp\r\n";
  const std::string entry(5000, 'x');
  const std::string big(200'000, 'y');
  struct Case {
    const char* name;
    std::function<std::string(const fs::path&)> write;  // answers why the write failed
  };
  const Case cases[] = {
      {"a file writer",
       [&](const fs::path& log) {
         return error_of([&] {
           base::FileWriter out(log, base::WriteMode::Append);
           out.write("short, fits\r\n");
           out.write(entry);
           out.write(big);
         });
       }},
      {"append_file",
       [&](const fs::path& log) { return error_of([&] { base::append_file(log, entry + big); }); }},
      {"try_append (a journal)", [&](const fs::path& log) { return base::try_append(log, entry + big); }},
      {"write_file (replacing)",
       [&](const fs::path& log) { return error_of([&] { base::write_file(log, big); }); }},
  };
  const auto limit = std::to_string(before.size() + 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool names_file = std::string(c.name) != "try_append (a journal)";
    const auto log = folder / "dmjournal.txt";
    put(log, before);
    std::string why;
    {
      const testing_support::SmallDisk disk(before.size() + 1000);
      why = c.write(log);
    }
    EXPECT_NE(
        why.find("the file-size limit of " + limit + " bytes set for this program (ulimit -f) is reached"),
        std::string::npos)
        << why;
    EXPECT_EQ(why.find("disk is full"), std::string::npos) << why;
    if (names_file) {
      EXPECT_NE(why.find("file dmjournal.txt cannot be written"), std::string::npos) << why;
    }
    std::string kept = bytes_of(log);
    EXPECT_TRUE(kept == before || kept == before + "short, fits\r\n") << kept.size() << " bytes";

    // The same on a disk of 64 KiB that the write fills.
    const auto on_disk = testing_support::on_full_disk(64 * 1024, [&](const fs::path& disk) {
      const auto there = disk / "dmjournal.txt";
      put(there, before);
      const std::string said = c.write(there);
      const std::string left = bytes_of(there);
      // Whole writes only: those of the file writer that fitted stay, the one cut short is taken back.
      const bool whole =
          left == before || left == before + "short, fits\r\n" || left == before + "short, fits\r\n" + entry;
      return said + "|" + (whole ? "kept" : "changed");
    });
    if (!on_disk) GTEST_SKIP() << testing_support::kNoFullDisk;
    EXPECT_NE(on_disk->find("the disk is full (No space left on device)"), std::string::npos) << *on_disk;
    EXPECT_EQ(on_disk->find("file-size limit"), std::string::npos) << *on_disk;
    if (names_file) {
      EXPECT_NE(on_disk->find("file dmjournal.txt cannot be written"), std::string::npos) << *on_disk;
    }
    EXPECT_TRUE(on_disk->ends_with("|kept")) << *on_disk;
  }
}

// An append takes no lock another program can hold: a reader of the journal that locks it (any user
// who may read it may) holds no command up. Today's appenders take their turn without waiting.
TEST_F(FileWriterTest, AnAppendDoesNotWaitForALockAReaderHolds) {
  const auto log = folder / "dmjournal.txt";
  put(log, "12-31-2026 09:05:03 copy  &IN=bha &OUT=_tmp\r\n");
  struct Case {
    const char* name;
    int lock;
  };
  for (const Case& c : {Case{"a shared lock", LOCK_SH}, Case{"an exclusive lock", LOCK_EX}}) {
    SCOPED_TRACE(c.name);
    const int reader = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::flock(reader, c.lock), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(base::try_append(log, "12-31-2026 09:05:04 delete &IN=_tmp\r\n"), "");
    base::append_file(log, "12-31-2026 09:05:04 delete &IN=_tmp2\r\n");
    const auto waited = std::chrono::steady_clock::now() - start;
    ::close(reader);
    // Two appends of a line each: well under the second an appender that waited would lose.
    EXPECT_LT(waited, std::chrono::milliseconds(500));
  }
  EXPECT_NE(bytes_of(log).find("&IN=_tmp2\r\n"), std::string::npos);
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
