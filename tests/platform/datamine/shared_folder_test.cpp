// A project folder shared with other users and other writers: a link planted at a name the engine
// writes leaves the link's target untouched, a second writer of a file waits for the first or is
// refused with a message, the leftovers of a killed writer go with the next run of that output, and
// names up to the longest a file can have are written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/scratch_names.h"
#include "base/writer_lock.h"
#include "command_checks.h"
#include "platform/datamine/sorted_table_writer.h"
#include "platform/datamine/table_spool.h"
#include "support/as_user.h"

namespace {

namespace fs = std::filesystem;
using base::AtomicFile;
using base::ScratchKind;
using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using Texts = std::vector<std::string>;

class SharedFolder : public ::testing::Test {
 protected:
  SharedFolder() {
    project.write_table("bha", {"BHID:A8", "AU"}, {{"DH1", "2"}, {"DH2", "10"}});
    project.write_table("out", {"BHID:A8"}, {{"EARLIER"}});
    // A file of the user's elsewhere, which a link in the project folder points to.
    fs::create_directories(base::resolve("C:\\elsewhere"));
    dm_testing::write_text("C:\\elsewhere\\precious.txt", "precious");
  }
  fs::path at(const std::string& name) const { return folder / name; }
  std::string precious() const {
    std::ifstream in(victim, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  DatamineProject project;
  fs::path folder = base::resolve("C:\\proj");
  fs::path victim = base::resolve("C:\\elsewhere\\precious.txt");
};

// Tags chosen by the test, so that a link can be planted at the first name a writer tries.
std::string planted_tag() {
  return "plantedlink0";
}
std::string next_tag() {
  static int n = 0;
  return n++ % 2 == 0 ? planted_tag() : "freshname001";
}

TEST_F(SharedFolder, APlantedLinkLeavesItsTargetUntouched) {
  // At the journal, as a symbolic link and as a second name of the file (each in a project folder of
  // its own): the command is carried out, the caller hears that the journal cannot be written, and
  // the file the link names keeps its bytes.
  const std::pair<const char*, void (*)(const fs::path&, const fs::path&)> journals[] = {
      {"C:\\proj", [](const fs::path& to, const fs::path& link) { fs::create_symlink(to, link); }},
      {"C:\\proj2", [](const fs::path& to, const fs::path& link) { fs::create_hard_link(to, link); }},
  };
  for (const auto& [dir, plant] : journals) {
    SCOPED_TRACE(dir);
    fs::create_directories(base::resolve(dir));
    base::ch_dir(dir);
    project.write_table("bha", {"BHID:A8"}, {{"DH1"}});
    plant(victim, base::resolve("dmjournal.txt"));
    expect_rejected(project, "copy &IN=bha &OUT=a",
                    "copy was carried out, but the journal " + std::string(dir) +
                        "\\dmjournal.txt cannot be written (it is a link)");
    EXPECT_EQ(project.column("a", "BHID"), (Texts{"DH1"}));
    EXPECT_EQ(precious(), "precious");
    fs::remove(base::resolve("dmjournal.txt"));
  }
  base::ch_dir("C:\\proj");
  project.write_table("bha", {"BHID:A8", "AU"}, {{"DH1", "2"}, {"DH2", "10"}});

  // At the name the writer of out.dm takes first: it takes another, and writes through no link.
  fs::create_symlink(victim, base::scratch_path(at("out.dm"), ScratchKind::Part, planted_tag()));
  {
    AtomicFile file(at("out.dm"), ScratchKind::Part, next_tag);
    EXPECT_EQ(fs::path(file.temporary()).filename(), "out.dm.part-freshname001");
    file.write("new", 3);
    file.commit();
  }
  EXPECT_EQ(project.read_text("out.dm"), "new");
  EXPECT_EQ(precious(), "precious");
  // At the names earlier versions wrote to (NAME.dm.partPID): nothing uses them any more.
  fs::create_symlink(victim, at("out.dm.part" + std::to_string(::getpid())));
  project.run("copy &IN=bha &OUT=out");
  EXPECT_EQ(project.column("out", "BHID"), (Texts{"DH1", "DH2"}));
  EXPECT_EQ(precious(), "precious");

  // At the lock file: the command is refused and writes nothing.
  fs::create_symlink(victim, at("out.dm.lock"));
  expect_rejected(project, "copy &IN=bha &OUT=out {AU>5}",
                  "copy failed: file out.dm cannot be locked: out.dm.lock is a link");
  EXPECT_EQ(project.column("out", "BHID"), (Texts{"DH1", "DH2"}));
  EXPECT_EQ(precious(), "precious");
}

// A member replacing a file in another member's project made at umask 022 (the folder 2755, the file and
// the journal 0644, all that member's): the one who made them is asked once for the folder, the file and
// the journal, and the folder is named once.
TEST_F(SharedFolder, AMemberIsAskedOnceForTheFileItsFolderAndTheJournal) {
  constexpr gid_t kTeam = 4240;
  constexpr uid_t kMaker = 4141;
  const testing_support::TestUser member{4242, 4242, {kTeam}};
  project.run("copy &IN=bha &OUT=out");
  for (const char* name : {"bha.dm", "out.dm", "dmjournal.txt"}) {
    ::chown(at(name).c_str(), kMaker, kTeam);
    ::chmod(at(name).c_str(), 0644);
  }
  ::chown(folder.c_str(), kMaker, kTeam);
  ::chmod(folder.c_str(), 02755);
  const auto said = testing_support::answer_as(member, [&] {
    project.run("copy &IN=bha &OUT=out");
    return std::string("carried out");
  });
  if (!said) GTEST_SKIP() << "this test cannot act as another user (it does not run as root)";
  const auto real = fs::canonical(folder).string();
  EXPECT_EQ(*said,
            "Datamine command copy failed: file out.dm cannot be written, nor can the journal "
            "C:\\proj\\dmjournal.txt: made by user 4141, as its folder C:\\proj is; you may read them, not "
            "write them: ask user 4141 to let the group write them (chmod g+w " +
                real + " " + real + "/out.dm " + real + "/dmjournal.txt)");
}

// An output its owner made read-only is refused with the reason and left as it was, whichever
// writer of the engine would write it: a table streamed out, sorted, written whole (dmedit writes its
// own input), or a text file. An output that may be written keeps its permissions.
TEST_F(SharedFolder, AReadOnlyOutputIsRefusedAndAReplacedOneKeepsItsPermissions) {
  struct Case {
    const char* writer;
    const char* output;  // the file as it stands in the folder
    const char* command;
  };
  const Case cases[] = {
      {"streamed", "out.dm", "copy &IN=bha &OUT=out"},
      {"sorted", "out.dm", "sortx &IN=bha &OUT=out *KEY1=AU @ORDER=2"},
      {"written whole", "out.dm", "dmedit &IN=out @ECHO=0 @PRINT=0 'C' 'BHID' 'HOLE' 'E'"},
      {"text", "out.csv", "output &IN=bha *F1=BHID @CSV=1 @NODD=1 'out.csv'"},
  };
  const auto mode = [&](const char* name) { return fs::status(at(name)).permissions() & fs::perms::all; };
  const auto bytes = [&](const char* name) {
    std::ifstream in(at(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  constexpr auto kShared =
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    project.write_table("out", {"BHID:A8"}, {{"EARLIER"}});
    dm_testing::write_text("out.csv", "EARLIER\n");
    fs::permissions(at(c.output), kReadOnly);
    const std::string before = bytes(c.output);
    expect_rejected(project, c.command,
                    "file " + std::string(c.output) + " cannot be written: it is read-only");
    EXPECT_EQ(bytes(c.output), before);
    EXPECT_EQ(mode(c.output), kReadOnly);

    fs::permissions(at(c.output), kShared);
    project.run(c.command);
    EXPECT_NE(bytes(c.output), before);
    EXPECT_EQ(mode(c.output), kShared);
  }
  EXPECT_EQ(project.file_names(), (Texts{"bha.dm", "dmjournal.txt", "out.csv", "out.dm"}))
      << "nothing is left beside";
}

// A writer of out.dm holding its lock in another process (here: the lock file, with the engine's mark,
// locked through a descriptor of its own, which conflicts as another process's would): a command waits
// for it, and is refused when it has waited too long; once it is free the command runs.
TEST_F(SharedFolder, ACommandWaitsForAnotherWriterOfItsFileAndIsRefusedWhenItWaitedTooLong) {
  const int other = ::open(at("out.dm.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  struct stat made {};
  ASSERT_EQ(::fstat(other, &made), 0);
  ASSERT_EQ(::ftruncate(other, base::writers_lock_length(made.st_ino)), 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  const auto before = base::set_writer_lock_wait(std::chrono::milliseconds(200));
  expect_rejected(project, "copy &IN=bha &OUT=out",
                  "copy failed: file out.dm is in use by another command and was not free after 0.2 seconds");
  expect_rejected(project, "copy &IN=out &OUT=c", "file out.dm is in use by another command");
  EXPECT_EQ(project.column("out", "BHID"), (Texts{"EARLIER"}));
  // Freed as its holder ends: removed, then unlocked.
  ::unlink(at("out.dm.lock").c_str());
  ::close(other);
  project.run("copy &IN=bha &OUT=out");
  base::set_writer_lock_wait(before);
  EXPECT_EQ(project.column("out", "BHID"), (Texts{"DH1", "DH2"}));
  EXPECT_EQ(project.file_names(), (Texts{"bha.dm", "dmjournal.txt", "out.dm"})) << "no lock file is left";
}

// Scratch files of out.dm left by writers that were killed while they wrote (a sort run, a spool and
// the output itself) go with the next command that writes out.dm. Files that only look alike, and
// one a live writer holds, stay.
TEST_F(SharedFolder, TheLeftoversOfAKilledWriterGoWithTheNextRunOfThatOutput) {
  const pid_t writer = ::fork();
  if (writer == 0) {
    const std::vector<platform::dm::Field> fields = {{"BHID", platform::dm::FieldType::Alpha, 8}};
    platform::dm::TableFileWriter part(at("out.dm"), fields), sort(at("out.dm"), fields, ScratchKind::Sort),
        spool(at("out.dm"), fields, ScratchKind::Spool);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(writer, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const Texts look_alikes = {"out.dm.part-short",
                             "out.dm.partial",
                             "outer.dm.part-aaaaaaaaaaaa",
                             "out.dm.part-AAAAAAAAAAAA",
                             "out.dm.part-aaaaaaaaaaaa.csv",
                             "out.dm.tmp-aaaaaaaaaaaa"};
  for (const auto& name : look_alikes) dm_testing::write_text(name, "someone's");
  fs::create_symlink(victim, at("out.dm.sort-linklinklink"));
  dm_testing::write_text("out.dm.spool-nobodyholds1", "");
  dm_testing::write_text("out.dm.spool-heldbywriter", "");
  const int held = ::open(at("out.dm.spool-heldbywriter").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // bha.dm, out.dm; out.dm.lock and a scratch file from each killed writer; the look-alikes.
  EXPECT_EQ(project.file_names().size(), 2 + 1 + 3 + look_alikes.size() + 3);

  project.run("copy &IN=bha &OUT=out");
  ::close(held);
  Texts kept = look_alikes;
  // A file of the pattern that nobody holds ("nobodyholds1") is a leftover too.
  for (const char* name :
       {"bha.dm", "dmjournal.txt", "out.dm", "out.dm.sort-linklinklink", "out.dm.spool-heldbywriter"})
    kept.push_back(name);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(project.file_names(), kept);
  EXPECT_EQ(precious(), "precious");
}

// An output whose name is as long as a file name can be (255 bytes with ".dm") is written, sorted
// through runs and spooled: the scratch names are cut to fit, and none is left behind.
TEST_F(SharedFolder, NamesAsLongAsAFileCanHaveAreWritten) {
  const platform::dm::Table records({{"K", platform::dm::FieldType::Numeric, 0}});
  for (const std::size_t length : {240u, 243u, 247u, 252u}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    project.run("copy &IN=bha &OUT=" + name);
    EXPECT_EQ(project.column(name, "BHID"), (Texts{"DH1", "DH2"}));
    auto table = records;
    table.resize(100);
    for (std::size_t r = 0; r < 100; ++r) table.set_number(0, r, static_cast<double>(100 - r));
    std::vector<std::size_t> all(100);
    std::iota(all.begin(), all.end(), std::size_t{0});
    platform::dm::SortedTableWriter sorted(at(name + ".dm"), table.fields(), {0}, false, 100, 8 * 30);
    sorted.add(table, all);
    platform::dm::TableSpool spool(at(name + ".dm"), table.fields());
    spool.append(table);
    EXPECT_GT(sorted.run_files().size(), 1u);
    for (const auto& run : sorted.run_files()) EXPECT_LE(run.filename().string().size(), 255u);
    sorted.commit();
    EXPECT_EQ(project.column(name, "K").front(), "1");
  }
  EXPECT_EQ(project.file_names().size(), 3u + 4u);
}

}  // namespace
