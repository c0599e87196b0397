// dmcmd keeps out of a project a workbench holds wherever it is started from: every folder a command
// may write in is checked as it resolves on disk (a folder below the project with "..\", the parent
// folder, another folder by a drive path, a link to the project in the map or in a folder of this
// machine, a file named as an answer), and each command read from standard input is checked when it
// comes to be run, not once before the first.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "base/project_lock.h"
#include "base/writer_lock.h"
#include "platform/datamine/table.h"
#include "support/dmcmd_run.h"
#include "support/held_project.h"

namespace {

namespace fs = std::filesystem;
using platform::dm::FieldType;
using platform::dm::Table;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A drive map whose C:\proj is the project (with assay.dm and a folder "sub"), C:\elsewhere another
// folder (with its own assay.dm and a link "p" to the project), and a folder of this machine outside
// the map holding a link "p" to the project.
class HeldFolders : public ::testing::Test {
 protected:
  HeldFolders() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("dmcmd-held-" + std::to_string(rd()));
    fs::create_directories(project() / "sub");
    fs::create_directories(root_ / "c" / "elsewhere");
    fs::create_directories(host());
    Table assay({{"BHID", FieldType::Alpha, 8}, {"AU", FieldType::Numeric, 0}});
    assay.resize(1);
    assay.set_text(0, 0, "DH1");
    assay.set_number(1, 0, 2.5);
    platform::dm::write_table_file(project() / "assay.dm", assay);
    platform::dm::write_table_file(root_ / "c" / "elsewhere" / "assay.dm", assay);
    fs::create_directory_symlink(project(), root_ / "c" / "elsewhere" / "p");
    fs::create_directory_symlink(project(), host() / "p");
  }
  ~HeldFolders() override { fs::remove_all(root_); }

  fs::path project() const { return root_ / "c" / "proj"; }
  fs::path host() const { return root_ / "host"; }

  // dmcmd -C DIR (folder `folder`) reading its commands from the pipe returned, what it says on
  // standard error going to said_file(); its first line (a copy of assay to first) has been run when
  // this returns, unless it took longer than 5 s.
  FILE* dmcmd_reading_commands(const std::string& dir, const fs::path& folder) const {
    const auto command = "OXV_DRIVES='" + root_.string() + "' " + DMCMD_PATH + " -C '" + dir +
                         "' >/dev/null 2>'" + said_file().string() + "'";
    FILE* input = popen(command.c_str(), "w");
    if (!input) return nullptr;
    std::fputs("copy &IN=assay &OUT=first\n", input);
    std::fflush(input);
    for (int i = 0; i < 500 && !fs::exists(folder / "first.dm"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return input;
  }
  fs::path said_file() const { return root_ / "said.txt"; }

  // dmcmd -C C:\proj running `command`, what it says going to said_file(), once it is at work: it has
  // checked its folders, journaled the command's line and opened `lock`, the lock of an output's writers,
  // to wait there (the test holds that lock: a command in the middle of its work whatever its length).
  // Its process; -1 when it did not come to wait within 10 s.
  pid_t dmcmd_waiting_on(const fs::path& lock, const std::string& command) const {
    const auto said_path = said_file();
    const pid_t process = ::fork();
    if (process == 0) {
      ::setenv("OXV_DRIVES", root_.c_str(), 1);
      const int said = ::open(said_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(said, 2);
      ::execl(DMCMD_PATH, "dmcmd", "-C", "C:\\proj", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // dmcmd itself (not the child before it becomes dmcmd, which has this process's files).
    const auto waiting = [&] {
      std::error_code ec;
      if (fs::read_symlink("/proc/" + std::to_string(process) + "/exe", ec) != fs::path(DMCMD_PATH))
        return false;
      for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", ec))
        if (fs::read_symlink(fd.path(), ec) == lock) return true;
      return false;
    };
    for (int i = 0; i < 1000 && !waiting(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waiting()) return process;
    ::kill(process, SIGKILL);
    ::waitpid(process, nullptr, 0);
    return -1;
  }

  // dmcmd -C DIR with `args`, in this drive map, fed `input`: what it said on standard error, and
  // its exit code.
  std::pair<std::string, int> dmcmd(const std::string& dir, const std::string& args,
                                    const std::string& input = "") const {
    const auto run =
        testing_support::run_dmcmd({dir, args, input, testing_support::DmcmdKeeps::Errors, root_.string()});
    return {run.printed, run.code};
  }

  // What the project holds, each file with its content.
  std::map<std::string, std::string> project_files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(project()))
      if (entry.is_regular_file()) files[entry.path().filename().string()] = read_file(entry.path());
    return files;
  }

  fs::path root_;
};

TEST_F(HeldFolders, ACommandWritingInAHeldProjectFromAnywhereIsRefusedAndWritesNothing) {
  // A work file of the project's, which a command naming it as its output would first remove.
  fs::copy_file(project() / "assay.dm", project() / "_tmp1.dm");
  testing_support::HeldProject workbench(project());
  ASSERT_TRUE(workbench.held());
  const auto before = project_files();
  const std::string holder = "it is open in another program: GEO on ws-07 (process " +
                             std::to_string(workbench.process()) + ") since 06:10:00";
  struct Case {
    const char* name;
    std::string dir;
    std::string command;
    std::string shown;  // how the project is named
  };
  const Case cases[] = {
      {"a work file of it as the output", "C:\\elsewhere", "copy &IN=assay &OUT=C:\\proj\\_tmp1", "C:\\proj"},
      {"from a folder below it, by ..\\", "C:\\proj\\sub", "copy &IN=..\\assay &OUT=..\\x_f", "C:\\proj"},
      {"from its parent folder", "C:\\", "copy &IN=proj\\assay &OUT=proj\\x_g", "C:\\proj"},
      {"from another folder, by a drive path", "C:\\elsewhere", "copy &IN=assay &OUT=C:\\proj\\x_h",
       "C:\\proj"},
      {"through a link in the drive map", "C:\\elsewhere", "copy &IN=assay &OUT=p\\x_i", "C:\\proj"},
      {"through a link in a folder outside the map", host().string(), "copy &IN=p\\assay &OUT=x_j",
       project().string()},
      // Named by its host path, not as dmcmd's own map of that folder names it (C:\c\proj).
      {"from a folder outside the map that holds it", root_.string(),
       "copy &IN=c\\proj\\assay &OUT=c\\proj\\x_l", project().string()},
      {"a text file named as an answer", "C:\\elsewhere",
       "output &IN=assay *F1=BHID @CSV=1 @NODD=0 @ECHO=0 'C:\\proj\\x_k.csv'", "C:\\proj"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [said, code] = dmcmd(c.dir, "\"" + c.command + "\"");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(said, "dmcmd: Datamine command " + c.command.substr(0, c.command.find(' ')) +
                        " was not run: the project " + c.shown + " cannot be written: " + holder +
                        ". Its files can still be looked at (dmcmd -C DIR --dump NAME).\n");
    EXPECT_EQ(project_files(), before);
  }
}

// A member's drive T is a link to the team's folder, which lies outside the drive map: a project there
// that a workbench holds is named by the drive letter the person reached it by, not by the team folder's
// host path, which they never typed - whether dmcmd started in it or a file named it by its drive path.
TEST_F(HeldFolders, AProjectOnADriveLinkedOutOfTheMapIsNamedByItsDriveLetter) {
  const auto team_project = host() / "team" / "proj2";
  fs::create_directories(team_project);
  fs::copy_file(project() / "assay.dm", team_project / "assay.dm");
  fs::create_directory_symlink(host() / "team", root_ / "t");
  testing_support::HeldProject workbench(team_project);
  ASSERT_TRUE(workbench.held());
  const std::string held =
      "the project T:\\proj2 cannot be written: it is open in another program: GEO on ws-07 "
      "(process " +
      std::to_string(workbench.process()) + ") since 06:10:00. ";
  struct Case {
    const char* dir;
    const char* command;
    std::string said;
  };
  const Case cases[] = {
      {"T:\\proj2", "copy &IN=assay &OUT=x_t",
       "dmcmd: " + held + "Nothing was run; its files can still be looked at (dmcmd -C DIR --dump NAME).\n"},
      {"C:\\elsewhere", "copy &IN=assay &OUT=T:\\proj2\\x_t",
       "dmcmd: Datamine command copy was not run: " + held +
           "Its files can still be looked at (dmcmd -C DIR --dump NAME).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    const auto [said, code] = dmcmd(c.dir, "\"" + std::string(c.command) + "\"");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(said, c.said);
    EXPECT_FALSE(fs::exists(team_project / "x_t.dm"));
  }
}

// A workbench that opens the project while a command writes there is refused, and the command's output
// lands in a project nobody else took. The command is kept at work by a writer of its output in this
// process (it waits for that writer's lock, its folders checked): a command in the middle of its work
// whatever its length.
TEST_F(HeldFolders, AWorkbenchIsRefusedWhileACommandWritesAndTheOutputLandsInAProjectNobodyTook) {
  std::optional<base::WriterLock> writer(std::in_place, project() / "out.dm");
  const pid_t command = dmcmd_waiting_on(project() / "out.dm.lock", "copy &IN=assay &OUT=out");
  ASSERT_GT(command, 0);

  {
    // Ends before the writer lets go: the holder's process has this process's files, the writer's
    // lock among them.
    testing_support::HeldProject workbench(project());
    EXPECT_FALSE(workbench.held()) << "a workbench took the project while a command wrote in it";
    const base::ProjectLock here(project(), {"EVE", "ws-09", 99, "07:00:00"});
    EXPECT_FALSE(here.held());
    EXPECT_TRUE(here.command_line_writing());
  }
  writer.reset();
  int status = 0;
  ::waitpid(command, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << read_file(said_file());
  EXPECT_TRUE(fs::exists(project() / "out.dm"));
  // Once the command has ended the project is free again.
  EXPECT_TRUE(testing_support::HeldProject(project()).held());
}

// A command read from standard input after the workbench took the project: the first line ran while
// the project was free, the second is refused.
TEST_F(HeldFolders, EachCommandFromStandardInputIsCheckedWhenItComesToBeRun) {
  FILE* input = dmcmd_reading_commands("C:\\proj", project());
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(fs::exists(project() / "first.dm")) << "the first line is run as soon as it is read";
  testing_support::HeldProject workbench(project());
  ASSERT_TRUE(workbench.held());
  std::fputs("copy &IN=assay &OUT=second\n", input);
  const int status = pclose(input);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(fs::exists(project() / "second.dm"));
  EXPECT_EQ(read_file(said_file()),
            "dmcmd: Datamine command copy was not run: the project C:\\proj cannot be written: it is open in "
            "another program: GEO on ws-07 (process " +
                std::to_string(workbench.process()) +
                ") since 06:10:00. Its files can still be looked at (dmcmd -C DIR --dump NAME).\n");
}

// The folder dmcmd started in renamed away between two commands read from standard input, and another
// folder put at its name: the second command is refused with what happened, the folder named as DIR
// names it, and nothing is written in either folder (not even the journal's line).
TEST_F(HeldFolders, ACommandIsRefusedWhenTheFolderStartedInWasReplaced) {
  fs::copy_file(project() / "assay.dm", host() / "assay.dm");
  const std::pair<std::string, fs::path> started[] = {
      {"C:\\proj", project()},
      {host().string(), host()},  // outside the map: by its host path, not as C:\ of its own map
  };
  for (const auto& [dir, folder] : started) {
    SCOPED_TRACE(dir);
    FILE* input = dmcmd_reading_commands(dir, folder);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(fs::exists(folder / "first.dm"));
    const auto moved = folder.parent_path() / (folder.filename().string() + "-moved");
    fs::rename(folder, moved);
    fs::create_directory(folder);
    fs::copy_file(moved / "assay.dm", folder / "assay.dm");
    // The other folder's own work file, which the command names as its output.
    fs::copy_file(moved / "assay.dm", folder / "_tmp1.dm");
    std::fputs("copy &IN=assay &OUT=_tmp1\n", input);
    const int status = pclose(input);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(fs::exists(folder / "_tmp1.dm")) << "removed before the command was refused";
    EXPECT_FALSE(fs::exists(moved / "_tmp1.dm"));
    EXPECT_FALSE(fs::exists(folder / "dmjournal.txt")) << "no line journaled in the folder now at the name";
    EXPECT_EQ(
        read_file(said_file()),
        "dmcmd: Datamine command copy was not run: the project " + dir +
            " cannot be written: it is no longer the folder this command line started in: it was renamed "
            "or removed, and another folder stands at its name. Nothing more was run, and nothing was "
            "written in what now stands there.\n");
  }
}

// The folder dmcmd started in renamed away while a command is at work, and another folder put at its
// name (one a workbench holds among them): the command writes nothing in the folder now at the name, not
// even a lock or a journal line, and puts no output in place once the swap is done, as what it made after
// it may hold the other folder's records; it says what it put in place, and where that and its journal
// went. The command is held at work by a writer of an output in this process, so the folder is swapped
// at the same point every time: before the copy's output is made, or between the two lines of a macro.
TEST_F(HeldFolders, ACommandWhoseFolderIsSwappedWhileItWorksWritesNothingInTheNewOne) {
  const std::string moved_words =
      "the project C:\\proj is no longer the folder this command line started in: it was renamed or removed, "
      "and another folder stands at its name. ";
  const std::string nothing_there = " Nothing was written in what now stands at C:\\proj.\n";
  struct Case {
    const char* name;
    const char* command;
    const char* held_output;  // the output whose writer's lock holds the command at work
    bool held_by_a_workbench;
    std::string said;
    std::vector<std::string> put_in_place;  // in the folder started in, now at C:\proj-moved
  };
  // The copy is held before its output is made: it puts nothing in place.
  const std::string copy_told =
      "dmcmd: Datamine command copy failed: file out.dm cannot be written: its folder was renamed or removed "
      "before it could be put in place; " +
      moved_words +
      "The command put no output in place; its journal is in the folder it started in, now at "
      "C:\\proj-moved." +
      nothing_there;
  const Case cases[] = {
      {"another folder", "copy &IN=assay &OUT=out", "out.dm", false, copy_told, {}},
      {"another folder a workbench holds", "copy &IN=assay &OUT=out", "out.dm", true, copy_told, {}},
      {"between a macro's lines",
       "xrun 'm.mac'",
       "second.dm",
       false,
       "dmcmd: Datamine command xrun failed: macro file m.mac line 2: Datamine command copy failed: file "
       "second.dm cannot be written: its folder was renamed or removed before it could be put in place; " +
           moved_words +
           "The command put first.dm in place in the folder it started in, now at C:\\proj-moved, with its "
           "journal." +
           nothing_there,
       {"first.dm"}},
  };
  std::ofstream(project() / "m.mac") << "!copy &IN=assay &OUT=first\n!copy &IN=assay &OUT=second\n";
  const auto moved = root_ / "c" / "proj-moved";
  const auto other_folder = root_ / "c" / "proj-new";
  Table other({{"BHID", FieldType::Alpha, 8}, {"AU", FieldType::Numeric, 0}});
  other.resize(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The other folder is made, and held, before this process locks anything: the holder's process has
    // this process's files, and would hold the writer's lock too.
    fs::create_directory(other_folder);
    platform::dm::write_table_file(other_folder / "assay.dm", other);
    std::optional<testing_support::HeldProject> workbench;
    if (c.held_by_a_workbench) {
      workbench.emplace(other_folder);
      ASSERT_TRUE(workbench->held());
    }
    std::optional<base::WriterLock> writer(std::in_place, project() / c.held_output);
    const pid_t command = dmcmd_waiting_on(project() / (std::string(c.held_output) + ".lock"), c.command);
    ASSERT_GT(command, 0);

    fs::rename(project(), moved);
    fs::rename(other_folder, project());
    const auto replacement = project_files();
    writer.reset();
    int status = 0;
    ::waitpid(command, &status, 0);

    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(project_files(), replacement) << "written in the folder now at the name";
    EXPECT_FALSE(fs::exists(project() / (std::string(c.held_output) + ".lock")));
    EXPECT_EQ(read_file(said_file()), c.said);
    for (const char* output : {"out.dm", "first.dm", "second.dm"}) {
      const bool put =
          std::find(c.put_in_place.begin(), c.put_in_place.end(), output) != c.put_in_place.end();
      EXPECT_EQ(fs::exists(moved / output), put) << output;
    }
    const auto journal = read_file(moved / "dmjournal.txt");
    EXPECT_NE(journal.find(std::string(" ") + c.command + "\r\n"), std::string::npos) << journal;
    EXPECT_NE(journal.find("   rejected: "), std::string::npos) << journal;

    workbench.reset();
    fs::remove_all(project());
    fs::rename(moved, project());
    for (const char* made : {"dmjournal.txt", "first.dm"}) fs::remove(project() / made);
  }
}

// The command line works in the folder it keeps, by its descriptor; a drive map named relative to
// where dmcmd was started is still the map it reads from and writes in, and a folder below the project
// and the parent folder are reached from there too.
TEST_F(HeldFolders, ADriveMapNamedRelativeToWhereDmcmdStartsIsReadAndWrittenWhereItLies) {
  // Started in the folder that holds the map, which is named by its last name alone.
  const auto started_in = fs::current_path();
  fs::current_path(root_.parent_path());
  const auto run = testing_support::run_dmcmd(
      {"C:\\proj",
       "'copy &IN=assay &OUT=here' 'copy &IN=assay &OUT=sub\\below' 'copy &IN=assay &OUT=..\\above'", "",
       testing_support::DmcmdKeeps::Errors, root_.filename().string()});
  fs::current_path(started_in);

  EXPECT_EQ(run.printed, "");
  EXPECT_EQ(run.code, 0);
  for (const auto& output :
       {project() / "here.dm", project() / "sub" / "below.dm", root_ / "c" / "above.dm"}) {
    SCOPED_TRACE(output.string());
    ASSERT_TRUE(fs::exists(output));
    EXPECT_EQ(platform::dm::read_table_file(output).rows(), 1u);
  }
}

// C:\proj and C:\PROJ side by side are two folders: a command line kept in C:\proj copies what C:\PROJ
// holds to C:\PROJ, and C:\proj's file of the same name is left as it was.
TEST_F(HeldFolders, AFolderWhoseNameDiffersInCaseAloneIsAnotherFolder) {
  const auto upper = root_ / "c" / "PROJ";
  fs::create_directory(upper);
  Table three({{"BHID", FieldType::Alpha, 8}});
  three.resize(3);
  platform::dm::write_table_file(project() / "a.dm", three);
  Table one({{"BHID", FieldType::Alpha, 8}});
  one.resize(1);
  platform::dm::write_table_file(upper / "one.dm", one);
  const auto [said, code] = dmcmd("C:\\proj", "'copy &IN=C:\\PROJ\\one &OUT=C:\\PROJ\\a'");
  EXPECT_EQ(code, 0) << said;
  EXPECT_EQ(platform::dm::read_table_file(project() / "a.dm").rows(), 3u) << "C:\\proj\\a was written";
  ASSERT_TRUE(fs::exists(upper / "a.dm"));
  EXPECT_EQ(platform::dm::read_table_file(upper / "a.dm").rows(), 1u);
}

// The folder a command line keeps exchanged with another, over and over, while command lines delete
// and copy there: whatever moment the exchange comes at, each works in the folder it keeps (the one
// its journal line went to) or is refused; nothing is removed from the other folder, read from it or
// put in it.
TEST_F(HeldFolders, ACommandLineWhoseFolderIsExchangedOverAndOverNeverReachesTheOtherFolder) {
  const auto other = root_ / "c" / "other";
  fs::create_directory(other);
  constexpr int kRuns = 100;
  // The project's tables hold one row, the other folder's two; both hold x<i>.
  Table one({{"BHID", FieldType::Alpha, 8}, {"AU", FieldType::Numeric, 0}});
  one.resize(1);
  Table two = one;
  two.resize(2);
  for (const auto& [folder, table] : {std::pair{project(), &one}, std::pair{other, &two}}) {
    platform::dm::write_table_file(folder / "assay.dm", *table);
    for (int i = 0; i < kRuns; ++i)
      platform::dm::write_table_file(folder / ("x" + std::to_string(i) + ".dm"), *table);
  }
  const auto project_path = project();
  const pid_t swapper = ::fork();
  if (swapper == 0) {
    while (true) ::renameat2(AT_FDCWD, project_path.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
  }
  for (int i = 0; i < kRuns; ++i) {
    const auto n = std::to_string(i);
    dmcmd("C:\\proj", "'delete &IN=x" + n + "' 'copy &IN=assay &OUT=c" + n + "'");
  }
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  // Each folder is told by its own tables' rows, wherever the exchanges left it.
  const auto rows_in = [](const fs::path& folder) {
    return platform::dm::read_table_file(folder / "assay.dm").rows();
  };
  const std::map<std::size_t, fs::path> by_rows{{rows_in(project()), project()}, {rows_in(other), other}};
  int reached_other = 0;
  for (const auto& [rows, folder] : by_rows) {
    const auto journal = read_file(folder / "dmjournal.txt");
    const auto& elsewhere = by_rows.at(rows == 1 ? 2 : 1);
    for (int i = 0; i < kRuns; ++i) {
      const auto n = std::to_string(i);
      // A command line whose journal went to this folder kept this folder.
      if (journal.find(" delete &IN=x" + n + "\r\n") == std::string::npos) continue;
      if (!fs::exists(elsewhere / ("x" + n + ".dm"))) ++reached_other;
      if (fs::exists(elsewhere / ("c" + n + ".dm"))) ++reached_other;
      if (fs::exists(folder / ("c" + n + ".dm")) &&
          platform::dm::read_table_file(folder / ("c" + n + ".dm")).rows() != rows)
        ++reached_other;
    }
  }
  EXPECT_EQ(reached_other, 0) << "files of the other folder removed, read or written";
}

}  // namespace
