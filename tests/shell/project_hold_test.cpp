// Two programs on one project: the first to open it holds it; the second is told who holds it and
// since when, and starts no step that writes there, while what it only looks at stays open. When the
// first lets the project go the second may write; when the first dies holding it, the second takes it
// over and is told whose it was.
#include "shell/project_hold.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "base/channels.h"
#include "base/project_lock.h"
#include "base/writer_lock.h"
#include "platform/dialogs.h"
#include "shell/database_copy_tool.h"
#include "shell/frm_main.h"
#include "shell/menu_commands.h"
#include "shell/step_actions.h"
#include "shell/step_registry.h"
#include "shell_fixture.h"
#include "support/held_project.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;

// The first program: a process of its own that opens the project as the program does at start, holds
// it until told, and then ends as it is told to (letting the project go, or killed holding it).
class FirstProgram {
 public:
  explicit FirstProgram(const std::string& user) {
    int ready[2], done[2];
    if (::pipe(ready) != 0 || ::pipe(done) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(done[1]);
      g_user_name = user;
      shell::hold_project("c:\\proj");
      char c = 'r';
      if (::write(ready[1], &c, 1) != 1) ::_exit(2);
      // Ends when the test says so: the test's end of the pipe closes.
      while (::read(done[0], &c, 1) > 0) {
      }
      shell::let_project_go();
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    done_ = done[1];
    char c = 0;
    ready_ = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
  }
  ~FirstProgram() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    end();
  }
  bool ready() const { return pid_ > 0 && ready_; }
  pid_t pid() const { return pid_; }
  // The program closes: it lets the project go.
  void close() { end(); }
  // The program dies holding the project.
  void kill() {
    ::kill(pid_, SIGKILL);
    end();
  }

 private:
  void end() {
    if (done_ >= 0) ::close(done_);
    done_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int done_ = -1;
  bool ready_ = false;
};

class TwoPrograms : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::clear_step_registry();
    // A step that writes in the project.
    shell::register_step_routine("m_write_step", [this] {
      ++runs;
      base::open_channel(1, "c:\\proj\\varmod.csv", base::OpenMode::Output);
      base::print(1, {"written"});
      base::close_channel(1);
    });
    g_project_dir = "c:\\proj";
    g_user_name = "EVE";
    // This program holds nothing before the first program opens the project.
    shell::let_project_go();
  }
  void TearDown() override {
    shell::let_project_go();
    shell::clear_step_registry();
    ShellTest::TearDown();
  }
  void take_writing_step() {
    shell::take_step([](shell::Steps& s) { s.call("m_write_step"); });
  }
  int runs = 0;
};

TEST_F(TwoPrograms, TheSecondIsToldWhoHoldsTheProjectAndWritesNothingThere) {
  FirstProgram first("GEO");
  ASSERT_TRUE(first.ready());
  const std::string held = "The project c:\\proj is open in another program: GEO on WS-07 (process " +
                           std::to_string(first.pid()) + ") since ";

  // Opening the project tells the person at once.
  shell::hold_project("c:\\proj");
  ASSERT_EQ(driver.notices().size(), 1u);
  EXPECT_EQ(driver.notices()[0].text.rfind(held, 0), 0u) << driver.notices()[0].text;

  // A step that writes is not started, and says why.
  driver.answer(dialogs::vbOK);
  take_writing_step();
  ASSERT_EQ(driver.message_texts().size(), 1u);
  const std::string told = driver.message_texts()[0];
  EXPECT_EQ(told.rfind(held, 0), 0u) << told;
  EXPECT_NE(
      told.find(". Steps that write in the project cannot be started here until it is closed there; its "
                "files can still be looked at."),
      std::string::npos)
      << told;
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(fs::exists(base::resolve("c:\\proj\\varmod.csv")));

  // Once the first program has closed, the step runs here, and nothing is said of the first.
  const auto notices = driver.notices().size();
  first.close();
  take_writing_step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(drives.read("c:\\proj\\varmod.csv"), "written\r\n");
  EXPECT_EQ(driver.notices().size(), notices);
}

// Every file of a folder with its content, to see that nothing was written, made or removed there.
std::map<std::string, std::string> folder_files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), folder).string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

// The menu commands that write in the project without starting a workflow step are refused as a step
// is, before they ask anything: the holder is named, and not a file of the project changes.
TEST_F(TwoPrograms, MenuCommandsThatWriteInTheProjectAreRefusedWithTheHolderNamed) {
  drives.write("c:\\proj\\_tscratch.dm", "scratch");  // what "Delete Temporary Files" would delete
  drives.write("c:\\proj\\domtype.txt", " 1\r\n");
  FirstProgram first("GEO");
  ASSERT_TRUE(first.ready());
  const std::string held = "The project c:\\proj is open in another program: GEO on WS-07 (process " +
                           std::to_string(first.pid()) + ") since ";
  const auto before = folder_files(base::resolve("c:\\proj"));
  g_domain_type = 1;
  const char* const writing_commands[] = {"mnuDeleteTempFiles",
                                          "mnuUpdateMDB",
                                          "mnugadf",
                                          "mnusdfsf",
                                          "mnugapf",
                                          "mnuManageMasterDirectory",
                                          "mnudefaults",
                                          "mnupdef",
                                          "mnudefreef",
                                          "mnudomper",
                                          "mnudomsol",
                                          "mnusp",
                                          "mnurp",
                                          "mnugdc"};
  for (const char* command : writing_commands) {
    SCOPED_TRACE(command);
    const auto told = driver.message_texts().size();
    driver.answer(dialogs::vbOK);
    // Nothing else is answered: a question asked or a form shown would fail loudly.
    ASSERT_TRUE(shell::run_menu_command(forms::instance<frmMain>(), command));
    ASSERT_EQ(driver.message_texts().size(), told + 1);
    EXPECT_EQ(driver.message_texts().back().rfind(held, 0), 0u) << driver.message_texts().back();
    EXPECT_EQ(folder_files(base::resolve("c:\\proj")), before);
    EXPECT_EQ(g_domain_type, 1);
  }

  // Once the first program has closed, the same command writes here.
  first.close();
  driver.expect_message("All processes will use stacked perimeters for selection and processing");
  ASSERT_TRUE(shell::run_menu_command(forms::instance<frmMain>(), "mnusp"));
  EXPECT_EQ(g_domain_type, 3);
  // The domain type as it has always been written, with the blank of its sign.
  EXPECT_EQ(drives.read("c:\\proj\\domtype.txt"), " 3\r\n");
}

TEST_F(TwoPrograms, AProjectLeftHeldByAProgramThatDiedIsTakenOverWithAWord) {
  FirstProgram first("GEO");
  ASSERT_TRUE(first.ready());
  const pid_t pid = first.pid();
  first.kill();

  take_writing_step();
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(driver.notices().size(), 1u);
  const std::string word = driver.notices()[0].text;
  EXPECT_EQ(word.rfind("The project c:\\proj was left open by GEO on WS-07 (process " + std::to_string(pid) +
                           ") since ",
                       0),
            0u)
      << word;
  EXPECT_NE(word.find(", which has ended; it is open here now."), std::string::npos) << word;
}

TEST_F(TwoPrograms, ThisProgramHoldingTheProjectNamesItsUserComputerAndProcessInTheLockFile) {
  take_writing_step();
  EXPECT_EQ(runs, 1);
  const std::string lock = drives.read("c:\\proj\\oxv_project.lock");
  EXPECT_EQ(lock.rfind("user=EVE\ncomputer=WS-07\nprocess=" + std::to_string(::getpid()) + "\nsince=", 0), 0u)
      << lock;
  // Letting it go removes the file: a file that stays names a program that died.
  shell::let_project_go();
  EXPECT_FALSE(fs::exists(base::resolve("c:\\proj\\oxv_project.lock")));
}

TEST_F(TwoPrograms, ALinkPlantedAtTheLockFileIsNotFollowedAndNoStepWrites) {
  drives.write("c:\\proj\\notes.txt", "the user's own notes\r\n");
  fs::create_symlink(base::resolve("c:\\proj\\notes.txt"),
                     base::resolve("c:\\proj").string() + "/oxv_project.lock");
  driver.answer(dialogs::vbOK);
  take_writing_step();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(drives.read("c:\\proj\\notes.txt"), "the user's own notes\r\n");
  ASSERT_EQ(driver.message_texts().size(), 1u);
  // Told as what it is: nobody holds the project, the link keeps it from being held.
  EXPECT_EQ(
      driver.message_texts()[0],
      "The project c:\\proj cannot be held here: its lock file oxv_project.lock is a link (the workbench "
      "makes a plain file there). Steps that write in the project cannot be started until that is mended; "
      "its files can still be looked at.");
}

// A project held here without this program's name in its lock file is told each time it is taken:
// other programs that find it held cannot name this one.
TEST_F(TwoPrograms, AHoldWhoseNameCannotBeWrittenIsToldEachTime) {
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    {
      const testing_support::SmallDisk full(0);
      shell::hold_project("c:\\proj");
    }
    ASSERT_EQ(driver.notices().size(), static_cast<std::size_t>(time));
    EXPECT_EQ(driver.notices().back().text,
              "The project c:\\proj is open here. Your name could not be written in its lock file "
              "oxv_project.lock (the file-size limit of 0 bytes set for this program (ulimit -f) is "
              "reached), so other programs that find the project "
              "held name whoever "
              "that file names as its holder, not you.");
    shell::let_project_go();
  }
}

}  // namespace

namespace {

// A program killed in the middle of a step leaves its work files in the project; the next program
// that holds the project removes the "_tmp..." ones written before it took it, at its first step that
// writes there (not as it takes the folder), and leaves a file a person may have named "_t..." as a
// step's result in an earlier session.
TEST_F(TwoPrograms, TheFirstStepRemovesTheWorkFilesAKilledProgramLeft) {
  drives.write("c:\\proj\\_tmp.dm", "left by a killed step");
  drives.write("c:\\proj\\_TMPcheck2.csv", "left by a killed step");
  drives.write("c:\\proj\\_trial.dm", "a result named so");
  drives.write("c:\\proj\\assay.dm", "the project's own");
  // What a writer of assay.dm killed while it wrote left: its lock, with the engine's mark, and its half
  // output.
  const auto folder = base::resolve("c:\\proj");
  if (::fork() == 0) {
    const base::WriterLock lock(folder / "assay.dm");
    drives.write("c:\\proj\\assay.dm.part-aaaaaaaaaaaa", "half an output");
    ::_exit(0);  // no destructor removes the lock
  }
  ::wait(nullptr);
  for (const char* left : {"assay.dm.lock", "assay.dm.part-aaaaaaaaaaaa"})
    fs::last_write_time(folder / left, fs::file_time_type::clock::now() - std::chrono::hours(1));
  shell::hold_project("c:\\proj");
  EXPECT_TRUE(base::file_exists("c:\\proj\\_tmp.dm")) << "swept as the folder was taken";
  take_writing_step();
  ASSERT_EQ(runs, 1);
  EXPECT_FALSE(fs::exists(folder / "assay.dm.lock"));
  EXPECT_FALSE(fs::exists(folder / "assay.dm.part-aaaaaaaaaaaa"));
  // Counted in the project's journal, on a line of its own after its date and time.
  EXPECT_NE(drives.read("c:\\proj\\dmjournal.txt")
                .find(" removed: 1 writers' lock (assay.dm.lock) and 1 scratch file left by programs that "
                      "ended\r\n"),
            std::string::npos)
      << drives.read("c:\\proj\\dmjournal.txt");
  EXPECT_FALSE(base::file_exists("c:\\proj\\_tmp.dm"));
  EXPECT_FALSE(base::file_exists("c:\\proj\\_TMPcheck2.csv"));
  EXPECT_EQ(drives.read("c:\\proj\\_trial.dm"), "a result named so");
  EXPECT_EQ(drives.read("c:\\proj\\assay.dm"), "the project's own");
}

constexpr const char* kReplaced =
    "The project c:\\proj is no longer the folder this program opened: it was renamed or removed, and "
    "another "
    "folder stands at its name. The step was not started, and nothing was written or removed in what now "
    "stands there. If the folder now at that name is the project you mean to work in, open it again: choose "
    "it again in the project's folder list, or start the workbench anew.";

// The project folder moved away while this program held it, and another made under its name that
// another program took (a hold a person undid): no step writes in the other program's project; the
// person is told what happened, and once they open the project again, who holds it.
TEST_F(TwoPrograms, AStepIsNotStartedInAProjectTakenAfterTheHoldWasUndone) {
  take_writing_step();
  ASSERT_EQ(runs, 1);
  const auto folder = base::resolve("c:\\proj");
  fs::rename(folder, folder.string() + "-moved");
  fs::create_directory(folder);
  // Another program takes the new folder.
  testing_support::HeldProject other(folder);
  ASSERT_TRUE(other.held());
  driver.answer(dialogs::vbOK);
  take_writing_step();
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(driver.message_texts().size(), 1u);
  EXPECT_EQ(driver.message_texts()[0], kReplaced);
  shell::hold_project("c:\\proj");
  ASSERT_EQ(driver.notices().size(), 1u);
  EXPECT_NE(driver.notices()[0].text.find(" is open in another program: GEO on ws-07 (process " +
                                          std::to_string(other.process()) + ") since 06:10:00."),
            std::string::npos)
      << driver.notices()[0].text;
  // Its lock file is left as it is: this program's hold let go removes only a file of its own.
  EXPECT_NE(drives.read("c:\\proj\\oxv_project.lock").find("user=GEO"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "varmod.csv"));
  fs::remove_all(folder.string() + "-moved");
}

// The project folder renamed away between two steps and another folder, or a link to one, put at its
// name by someone who may write the folder above (nobody holds it): the step stops with what happened,
// and nothing in the folder now at the name is swept (another member's dead leftovers, work files) or
// written. Opening the project again takes that folder.
TEST_F(TwoPrograms, AStepStopsWhenTheProjectsNameNamesAnotherFolder) {
  struct Case {
    const char* put_there;
    std::function<void(const fs::path& folder, const fs::path& other)> plant;
    const char* what;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& folder, const fs::path& other) { fs::rename(other, folder); },
       "another folder stands at its name"},
      {"a link",
       [](const fs::path& folder, const fs::path& other) { fs::create_directory_symlink(other, folder); },
       "a link to another place stands at its name"},
  };
  const auto folder = base::resolve("c:\\proj");
  const auto other = base::resolve("c:\\other");
  const std::string kLeftovers[] = {"assay.dm.part-aaaaaaaaaaaa", "assay.dm.lock", "_tmp1.dm"};
  auto& main = forms::instance<frmMain>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.put_there);
    main.Dir1.set_path("c:\\proj");
    take_writing_step();
    ASSERT_EQ(runs, 1);
    const auto shown_before = driver.message_texts().size();
    fs::rename(folder, folder.string() + "-moved");
    fs::create_directory(other);
    for (const auto& name : kLeftovers) std::ofstream(other / name);
    c.plant(folder, other);
    driver.answer(dialogs::vbOK);
    take_writing_step();
    EXPECT_EQ(runs, 1) << "the step did not start";
    ASSERT_EQ(driver.message_texts().size(), shown_before + 1);
    EXPECT_NE(
        driver.message_texts().back().find(std::string("is no longer the folder this program opened: it was "
                                                       "renamed or removed, and ") +
                                           c.what + ". The step was not started"),
        std::string::npos)
        << driver.message_texts().back();
    for (const auto& name : kLeftovers) EXPECT_TRUE(fs::exists(folder / name)) << name << " was swept";
    EXPECT_FALSE(fs::exists(folder / "varmod.csv"));
    EXPECT_FALSE(fs::exists(folder / "oxv_project.lock"));

    // The person opens the project again by choosing it again in the main window's folder list, where
    // it is the folder shown: the folder at its name is theirs now.
    main.Dir1.choose(main.Dir1.path());
    EXPECT_EQ(g_project_dir, "C:\\proj");
    take_writing_step();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(fs::exists(folder / "varmod.csv"));

    shell::let_project_go();
    fs::remove_all(folder);  // a link: the link only
    fs::remove_all(other);
    fs::rename(folder.string() + "-moved", folder);
    runs = 0;
  }
}

// Folders the person passes through in the main window's folder list on the way to the project (C:\, a
// team's folder above it) are held for a moment each, and nothing in them is swept: not another member's
// work file of an hour ago, not what a killed writer left. The project is swept at its first step that
// writes, of this user's own work files and killed writers' leftovers; another member's work file stays.
TEST_F(TwoPrograms, AFolderPassedOnTheWayIsNotSweptAndAnotherMembersWorkFileStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another member here";
  constexpr uid_t kOtherMember = 4343;
  const auto root = base::resolve("c:\\");
  const auto folder = base::resolve("c:\\proj");
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const auto leave = [&](const fs::path& file, uid_t owner) {
    std::ofstream(file) << "left";
    ::chown(file.c_str(), owner, owner);
    fs::last_write_time(file, an_hour_ago);
  };
  for (const auto& in : {root, folder}) {
    leave(in / "_tmpb.dm", kOtherMember);
    leave(in / "_tmpmine.dm", ::geteuid());
    leave(in / "assay.dm.part-aaaaaaaaaaaa", kOtherMember);
  }
  auto& main = forms::instance<frmMain>();
  main.Dir1.choose("C:\\");
  main.Dir1.choose("C:\\proj");
  ASSERT_EQ(g_project_dir, "C:\\proj");
  for (const char* name : {"_tmpb.dm", "_tmpmine.dm", "assay.dm.part-aaaaaaaaaaaa"}) {
    EXPECT_TRUE(fs::exists(root / name)) << "C:\\" << name << " was swept on the way";
    EXPECT_TRUE(fs::exists(folder / name)) << name << " was swept before a step wrote in the project";
  }
  take_writing_step();
  ASSERT_EQ(runs, 1);
  EXPECT_TRUE(fs::exists(folder / "_tmpb.dm")) << "another member's work file was swept";
  EXPECT_FALSE(fs::exists(folder / "_tmpmine.dm"));
  EXPECT_FALSE(fs::exists(folder / "assay.dm.part-aaaaaaaaaaaa"));
  for (const char* name : {"_tmpb.dm", "_tmpmine.dm", "assay.dm.part-aaaaaaaaaaaa"}) {
    EXPECT_TRUE(fs::exists(root / name)) << "C:\\" << name << " was swept";
    fs::remove(root / name);
  }
}

}  // namespace

namespace {

// The main window loads afresh after most steps. A project folder renamed away while this program held
// it, and another put at its name, is not taken by that load: the person is told once, whichever way the
// load reaches the project (the current directory already there, or left elsewhere by a step so that
// the folder list moves to the project), and the folder now at the name stays as it was until the
// person opens it by choosing it in the folder list.
TEST_F(TwoPrograms, TheMainWindowsLoadKeepsItsHoldWhenTheProjectFolderWasReplaced) {
  struct Case {
    const char* name;
    const char* current;  // the current directory when the window loads again
  };
  const Case cases[] = {
      {"the current directory is the project", "C:\\proj"},
      {"a step left the current directory elsewhere", "C:\\"},
  };
  const auto folder = base::resolve("c:\\proj");
  const auto moved = folder.parent_path() / "proj-moved";
  const std::string told =
      "The project c:\\proj is no longer the folder this program opened: it was renamed or removed, and "
      "another folder stands at its name. This program keeps to the folder it opened: nothing is written or "
      "removed in what now stands there, and no step that writes in the project starts. If the folder now at "
      "that name is the project you mean to work in, open it again: choose it again in the project's folder "
      "list, or start the workbench anew.";
  auto& main = forms::instance<frmMain>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As the installation names the project (choosing it in the list rewrites it as the disk spells it).
    drives.write("C:\\Program Files\\OXV\\defaults.txt", "c:\\\r\nc:\\proj\r\n");
    main.show();
    ASSERT_TRUE(fs::exists(folder / "oxv_project.lock"));
    fs::rename(folder, moved);
    fs::create_directory(folder);
    drives.write("c:\\proj\\assay.dm", "the other folder's own");
    const auto replacement = folder_files(folder);
    const auto shown_before = driver.message_texts().size();

    for (int load = 1; load <= 2; ++load) {
      SCOPED_TRACE(load);
      main.unload();
      base::ch_dir(c.current);
      if (load == 1) driver.expect_message(told);
      main.show();
      // Told at the first load only; the folder at the name is neither taken nor swept.
      EXPECT_EQ(driver.message_texts().size(), shown_before + 1);
      EXPECT_EQ(folder_files(folder), replacement);
      EXPECT_TRUE(fs::exists(moved / "oxv_project.lock")) << "the hold of the folder opened is kept";
    }

    // The person opens the folder now at the name: it is the project from now on.
    main.Dir1.choose(main.Dir1.path());
    EXPECT_TRUE(fs::exists(folder / "oxv_project.lock"));
    take_writing_step();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(drives.read("c:\\proj\\varmod.csv"), "written\r\n");

    main.unload();
    shell::let_project_go();
    fs::remove_all(folder);
    fs::rename(moved, folder);
    runs = 0;
  }
}

}  // namespace

namespace {

// The database copy tool is refused a project a workbench holds: the workbench lets its lock go before
// it starts the tool, a step meanwhile is refused as the tool works there (it shares the project as a
// command line does), and the next step after the tool has ended takes the project back.
TEST_F(TwoPrograms, TheDatabaseCopyToolStartsWithTheProjectFreeAndAStepTakesItBack) {
  take_writing_step();
  ASSERT_EQ(runs, 1);
  const auto folder = base::resolve("c:\\proj");
  std::string refusal_at_start = "(not started)";
  desktop::set_program_starter([&](const std::vector<std::string>&, desktop::WindowStyle) {
    refusal_at_start = base::project_hold_refusal(folder);
    return true;
  });
  ASSERT_TRUE(shell::start_database_copy_tool(shell::DatabaseCopy::CreateMissing));
  EXPECT_EQ(refusal_at_start, "") << "the tool would find the project held";
  {
    const base::ProjectShare tool(folder);
    ASSERT_EQ(tool.refusal(), "");
    driver.answer(dialogs::vbOK);
    take_writing_step();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(driver.message_texts().size(), 1u);
    EXPECT_EQ(driver.message_texts()[0].rfind("The project C:\\proj cannot be held here: a command line is "
                                              "writing in it",
                                              0),
              0u)
        << driver.message_texts()[0];
  }
  take_writing_step();
  EXPECT_EQ(runs, 2);
  EXPECT_NE(drives.read("c:\\proj\\oxv_project.lock").find("process=" + std::to_string(::getpid())),
            std::string::npos);
}

}  // namespace
