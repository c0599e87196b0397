// The project is changed only by the program that holds it, whatever way in the change comes by: a
// Tables window edits OXV.mdb through the data binding, never through a step, and is refused all the
// same while another program holds the project, or when the folder this program holds was replaced
// under it; the grid shows the stored value again. What this program does for itself in the
// project (the stamp of a run's start, the sweep of work files) waits for the hold too, and taking a
// replaced folder leaves no lock file of this program's naming it as ended. Nothing is removed there
// either (a table deleted, a command's work file, the temporary files, a failed step's clean-up), and
// the gate knows the folder by what the disk makes of it, not by its name alone.
#include "base/project_gate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/removal.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine.h"
#include "shared/project_clock.h"
#include "shared/step_outcome.h"
#include "shared/work_files.h"
#include "shell/frm_main.h"
#include "shell/project_database.h"
#include "shell/project_hold.h"
#include "shell/project_settings.h"
#include "shell/temporary_files.h"
#include "shell/view_access.h"
#include "shell/view_vpard.h"
#include "shell/view_vparp.h"
#include "shell_fixture.h"
#include "support/error_of.h"
#include "support/held_project.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What a command sent to the package, as the workbench's steps send it, is refused with ("" when it
// is carried out).
std::string command_refusal(const std::string& text) {
  return testing_support::error_told(
      [&] { platform::create_datamine(platform::kDatamineApplication)->ParseCommand(text); });
}

// The dialogs as the test driver answers them, with `meanwhile` done while the question that begins
// with `question` is open, before it is answered: what another user does while the person reads it.
class WhileAsked : public dialogs::Backend {
 public:
  WhileAsked(forms::TestDriver& driver, std::string question, std::function<void()> meanwhile)
      : driver_(driver), question_(std::move(question)), meanwhile_(std::move(meanwhile)) {
    dialogs::set_backend(this);
  }
  ~WhileAsked() override { dialogs::set_backend(&driver_); }
  int message(const dialogs::Message& message) override {
    if (message.text.starts_with(question_) && meanwhile_) std::exchange(meanwhile_, nullptr)();
    return driver_.message(message);
  }
  std::optional<std::string> input(const dialogs::InputRequest& request) override {
    return driver_.input(request);
  }
  std::optional<std::string> open_file(const dialogs::OpenFileRequest& request) override {
    return driver_.open_file(request);
  }
  std::optional<std::string> pick_folder(const dialogs::FolderRequest& request) override {
    return driver_.pick_folder(request);
  }
  void notice(const dialogs::Notice& notice) override { driver_.notice(notice); }
  void withdraw_notices() override { driver_.withdraw_notices(); }

 private:
  forms::TestDriver& driver_;
  std::string question_;
  std::function<void()> meanwhile_;
};

class ProjectGate : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    platform::install_data_binding();
    g_project_dir = "c:\\proj";
    forms::instance<frmMain>().show();
    shell::create_project_database(shell::project_database_path());
    // The main window took the project as it loaded: each test says who holds it.
    shell::let_project_go();
  }
  void TearDown() override {
    shell::let_project_go();
    ShellTest::TearDown();
  }
  fs::path folder() const { return base::resolve("c:\\proj"); }
  fs::path database() const { return folder() / "OXV.mdb"; }

  // The project folder renamed away and another put at its name, holding `files` (each holding its
  // name), as another user of the folder above may do while this program holds the project.
  fs::path replace_folder(const std::vector<std::string>& files) {
    const fs::path moved = folder().string() + "-moved";
    fs::rename(folder(), moved);
    for (const auto& name : files) drives.write("c:\\proj\\" + name, name);
    return moved;
  }

  // One row in each table the Tables windows show: texts "A1", numbers 5.
  void one_row_in_each_table() {
    auto db = platform::open_database(shell::project_database_path());
    for (const auto& table : db->table_names()) {
      const auto def = db->table_def(table);
      std::string names, marks;
      std::vector<platform::Value> values;
      for (const auto& field : def.fields) {
        names += (names.empty() ? "" : ", ") + platform::quote_identifier(field.name);
        marks += marks.empty() ? "?" : ", ?";
        const bool text = field.type == platform::FieldType::Text || field.type == platform::FieldType::Memo;
        values.emplace_back(text ? platform::Value("A1") : platform::Value(5));
      }
      db->execute(
          "INSERT INTO " + platform::quote_identifier(def.name) + " (" + names + ") VALUES (" + marks + ")",
          values);
    }
  }

  // Every Tables window, opened as the menu opens it.
  struct Window {
    std::string name;
    std::function<shell::ParameterTableViewer&()> open;
  };
  std::vector<Window> every_table_window() {
    std::vector<Window> windows;
    for (std::int16_t code = 1; code <= 9; ++code)
      windows.push_back(
          {"view_access " + shell::access_table(code), [code]() -> shell::ParameterTableViewer& {
             g_op_code = code;
             auto& v = forms::instance<view_access>();
             v.show();
             return v;
           }});
    windows.push_back({"view_vparp", []() -> shell::ParameterTableViewer& {
                         auto& v = forms::instance<view_vparp>();
                         v.show();
                         return v;
                       }});
    windows.push_back({"view_vpard", []() -> shell::ParameterTableViewer& {
                         auto& v = forms::instance<view_vpard>();
                         v.show();
                         return v;
                       }});
    return windows;
  }

  // Edits, Inserts and Deletes in every window: each refused with `words`, the grid showing what is
  // stored, OXV.mdb byte for byte as it was.
  void every_change_refused(const std::string& words) {
    const std::string before = bytes_of(database());
    for (const auto& window : every_table_window()) {
      SCOPED_TRACE(window.name);
      auto& v = window.open();
      ASSERT_NE(v.DBGrid1.rows(), nullptr);
      ASSERT_EQ(v.DBGrid1.rows()->row_count(), 1);
      const int last = static_cast<int>(v.DBGrid1.rows()->columns().size()) - 1;
      const auto stored = v.DBGrid1.rows()->value(0, last);

      // An edit: told by cell, the value shown again as stored.
      driver.answer(dialogs::vbOK);
      EXPECT_FALSE(v.DBGrid1.edit_cell(0, last, std::string("6")));
      ASSERT_FALSE(driver.message_texts().empty());
      EXPECT_THAT(driver.message_texts().back(), HasSubstr("could not take \"6\": " + words));
      EXPECT_EQ(v.DBGrid1.rows()->value(0, last), stored);

      // An Insert: the data control adds the row a grid's Insert stores.
      EXPECT_THAT(testing_support::error_told([&] { v.Data1.add_row(); }), HasSubstr(words));
      EXPECT_EQ(v.DBGrid1.rows()->row_count(), 1);

      // A Delete: view_access's button after its question, or the grid's own.
      v.Data1.set_current_row(0);
      if (auto* access = dynamic_cast<view_access*>(&v)) {
        driver.answer(dialogs::vbYes);
        driver.answer(dialogs::vbOK);
        driver.click(access->Command2);
        EXPECT_THAT(driver.message_texts().back(), HasSubstr(words));
      } else {
        EXPECT_THAT(testing_support::error_told([&] { v.Data1.delete_current(); }), HasSubstr(words));
      }
      EXPECT_EQ(v.DBGrid1.rows()->row_count(), 1);
      v.unload();
      EXPECT_EQ(bytes_of(database()), before) << "OXV.mdb changed";
    }
  }
};

TEST_F(ProjectGate, NoTablesWindowChangesTheDatabaseOfAProjectAnotherProgramHolds) {
  one_row_in_each_table();
  testing_support::HeldProject other(folder());
  ASSERT_TRUE(other.held());
  shell::hold_project("c:\\proj");
  ASSERT_EQ(driver.notices().size(), 1u);  // told at once who holds it
  every_change_refused(
      "OXV.mdb was not changed: the project c:\\proj is open in another program: GEO on ws-07 "
      "(process " +
      std::to_string(other.process()) + ") since 06:10:00, and only that program may change it.");

  // Once the other program has let the project go, the same window's edit is stored: the project is
  // this program's now.
  other.let_go();
  g_op_code = 2;
  auto& v = forms::instance<view_access>();
  v.show();
  const int last = static_cast<int>(v.DBGrid1.rows()->columns().size()) - 1;
  EXPECT_TRUE(v.DBGrid1.edit_cell(0, last, std::string("6")));
  auto rs = platform::open_database(shell::project_database_path())->open_recordset("spar");
  EXPECT_EQ(rs->value(last).number(), 6);
}

// The folder this program holds renamed away and another put at its name, with an OXV.mdb of its own:
// the windows show that database but change nothing in it, and say what happened.
TEST_F(ProjectGate, NoTablesWindowChangesTheDatabaseOfAFolderPutWhereTheProjectWas) {
  one_row_in_each_table();
  shell::hold_project("c:\\proj");
  ASSERT_TRUE(driver.notices().empty());
  const fs::path moved = folder().string() + "-moved";
  fs::rename(folder(), moved);
  fs::create_directory(folder());
  fs::copy_file(moved / "OXV.mdb", database());
  every_change_refused(
      "OXV.mdb was not changed: the project c:\\proj is no longer the folder this program opened: it was "
      "renamed or removed, and another folder stands at its name; nothing is written there until the "
      "project is opened again.");
  fs::remove_all(moved);
}

// A workbench that does not hold the project neither stamps a run's start in it nor sweeps the work
// files the holder's steps write there.
TEST_F(ProjectGate, AProgramThatDoesNotHoldTheProjectStampsAndSweepsNothingThere) {
  testing_support::HeldProject other(folder());
  ASSERT_TRUE(other.held());
  shell::hold_project("c:\\proj");
  int stamps = 0;
  set_project_stamp_hook([&](const fs::path&) { ++stamps; });
  const auto before = fs::file_time_type::clock::now() - std::chrono::hours(1);
  drives.write("c:\\proj\\_tmpholder.dm", "the holder's step is writing this");
  project_time_now(folder());
  remove_work_files(folder(), before);
  remove_work_files_left_before(folder(), fs::file_time_type::clock::now() + std::chrono::hours(1));
  set_project_stamp_hook(nullptr);
  EXPECT_EQ(stamps, 0);
  EXPECT_FALSE(fs::exists(folder() / "_tmprun_start"));
  EXPECT_EQ(drives.read("c:\\proj\\_tmpholder.dm"), "the holder's step is writing this");
}

// This program held the project; the folder was moved away and another put at its name, which the
// person opened: the folder moved away keeps no lock file naming this program, so that opening it
// again later is not told this very program "has ended".
TEST_F(ProjectGate, TakingAReplacedFolderLeavesNoLockFileOfThisProgramBehind) {
  shell::hold_project("c:\\proj");
  const fs::path moved = folder().string() + "-moved";
  fs::rename(folder(), moved);
  fs::create_directory(folder());
  shell::hold_project("c:\\proj");
  EXPECT_TRUE(fs::exists(folder() / "oxv_project.lock"));
  EXPECT_FALSE(fs::exists(moved / "oxv_project.lock"));

  // The first folder put back: opened again, with no word of a program that ended.
  fs::remove_all(folder());
  fs::rename(moved, folder());
  shell::hold_project("c:\\proj");
  EXPECT_TRUE(driver.notices().empty()) << driver.notices().front().text;
}

// In a workbench another program's hold keeps out, nothing of the project is removed, whichever way
// the removal comes: the package's delete and del, the removal of a command's work output before the
// command is sent, Delete Temporary Files. Each is refused with the gate's words naming the file, and
// the command is told as failed or not sent, never as carried out.
TEST_F(ProjectGate, NothingIsRemovedFromAProjectAnotherProgramHolds) {
  testing_support::HeldProject other(folder());
  ASSERT_TRUE(other.held());
  shell::hold_project("c:\\proj");
  ASSERT_EQ(driver.notices().size(), 1u);  // told at once who holds it
  base::ch_dir("c:\\proj");
  const std::string refusal = "the project c:\\proj is open in another program: GEO on ws-07 (process " +
                              std::to_string(other.process()) +
                              ") since 06:10:00, and only that program may change it";
  struct Case {
    const char* remover;
    const char* file;
    std::function<std::string()> remove;
    std::string told;
  };
  // The command's journal, in the held project too, cannot be written for the same reason: told once.
  const std::string journal = ", nor can the journal C:\\proj\\dmjournal.txt be written: ";
  const Case cases[] = {
      {"delete", "res.dm", [] { return command_refusal("delete  &IN=res @CONFIRM=0"); },
       "440 Datamine command delete failed: file res cannot be deleted" + journal + refusal},
      {"del", "res.dm", [] { return command_refusal("del  &IN=res"); },
       "440 Datamine command del failed: file res cannot be deleted" + journal + refusal},
      {"delete of a work file", "_tmpkeep.dm", [] { return command_refusal("delete  &IN=_tmpkeep"); },
       "440 Datamine command delete failed: file _tmpkeep cannot be deleted" + journal + refusal},
      {"a command's work output", "_tmp.dm", [] { return command_refusal("copy  &IN=res &OUT=_tmp"); },
       "75 Datamine command copy was not sent: file _tmp cannot be deleted: " + refusal},
      {"Delete Temporary Files", "_t1.csv", [] { return shell::delete_temporary_files("c:\\proj").refused; },
       "file _t1.csv cannot be deleted: " + refusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remover);
    drives.write(std::string("c:\\proj\\") + c.file, "the holder's");
    EXPECT_THAT(c.remove(), ::testing::StartsWith(c.told));
    EXPECT_EQ(drives.read(std::string("c:\\proj\\") + c.file), "the holder's");
  }
}

// A work file whose delete was refused while another program held the project is still there once that
// program has let the project go and this one has taken it at the next change it asks the gate for:
// taking the project removes nothing (what killed programs left is swept at the first step).
TEST_F(ProjectGate, AWorkFileWhoseDeleteWasRefusedStaysWhenTheProjectIsTakenAgain) {
  drives.write("c:\\proj\\_tmpkeep.dm", "kept");
  testing_support::HeldProject other(folder());
  ASSERT_TRUE(other.held());
  shell::hold_project("c:\\proj");
  base::ch_dir("c:\\proj");
  EXPECT_THAT(command_refusal("delete  &IN=_tmpkeep"),
              ::testing::StartsWith(
                  "440 Datamine command delete failed: file _tmpkeep cannot be deleted, nor can the "
                  "journal C:\\proj\\dmjournal.txt be written: the project c:\\proj is open in another "
                  "program: GEO on ws-07"));
  other.let_go();
  EXPECT_EQ(base::project_write_refusal(folder() / "varmod.csv"), "")
      << "the project is this program's again";
  EXPECT_EQ(drives.read("c:\\proj\\_tmpkeep.dm"), "kept");
}

// The folder this program holds renamed away and another put at its name while a question or a step
// is open: what stands there now is not this program's project, and nothing of it is removed. Delete
// Temporary Files, answered Yes after the folder was replaced, deletes none of its "_t" files; a
// command sent then removes no work file; a step that failed takes away no file of its output's name
// (older than the run) that stands there now.
TEST_F(ProjectGate, NothingIsRemovedFromAFolderPutWhereTheProjectWas) {
  // The project as the main window names it (C:\proj), in the words and in the hold.
  const std::string replaced =
      "the project " + g_project_dir +
      " is no longer the folder this program opened: it was renamed or removed, and another folder stands at "
      "its name; nothing is written there until the project is opened again";
  const std::vector<std::string> replacements = {"_t1.dm", "_tmp.dm", "rt_out.dm"};
  fs::path moved;

  // Delete Temporary Files, from the menu: the project held when it is chosen, replaced while its
  // question is open.
  shell::hold_project(g_project_dir);
  {
    const WhileAsked asked(driver, "This option will delete", [&] { moved = replace_folder(replacements); });
    driver.answer(dialogs::vbYes);
    driver.expect_message("No temporary file was deleted from " + g_project_dir +
                          ": file _t1.dm cannot be deleted: " + replaced + ".");
    driver.click(forms::instance<frmMain>().menu_item("mnuDeleteTempFiles", 1234));
  }
  EXPECT_EQ(drives.read("c:\\proj\\_t1.dm"), "_t1.dm");
  EXPECT_EQ(drives.read("c:\\proj\\_tmp.dm"), "_tmp.dm");

  // A command of a step whose window was open when the folder was replaced.
  base::ch_dir("c:\\proj");
  EXPECT_EQ(command_refusal("copy  &IN=res &OUT=_tmp"),
            "75 Datamine command copy was not sent: file _tmp cannot be deleted: " + replaced);
  EXPECT_EQ(drives.read("c:\\proj\\_tmp.dm"), "_tmp.dm");

  // A run that began in the project, with no rt_out there, and ended on an error after the folder was
  // replaced: the older rt_out of the folder now there stays.
  fs::remove_all(folder());
  fs::rename(moved, folder());
  shell::hold_project(g_project_dir);
  {
    StepOutcome run("Rotate Data");
    run.replace(StepOutput{"rt_out.dm"});
    moved = replace_folder(replacements);
    const auto written = fs::last_write_time(folder() / "rt_out.dm");
    fs::last_write_time(folder() / "rt_out.dm", written - std::chrono::hours(1));
  }
  EXPECT_EQ(drives.read("c:\\proj\\rt_out.dm"), "rt_out.dm");

  // The folder now there opened as the project, and a run begun in it: the work file that stood in
  // it when the run above ended was none of that run's, and stays.
  shell::hold_project(g_project_dir);
  { const StepOutcome next("Rotate Data"); }
  EXPECT_EQ(drives.read("c:\\proj\\_t1.dm"), "_t1.dm");
  fs::remove_all(moved);
}

// Another program holds the project. The same folder reached by another name, another drive letter
// mapped to it or a link to it, is the project all the same: nothing is written or removed there
// through it. A folder beside it is not the project.
TEST_F(ProjectGate, TheProjectReachedByAnotherNameIsTheProject) {
  drives.write("c:\\proj\\sub\\kept.csv", "the holder's");
  drives.write("c:\\proj\\kept.csv", "the holder's");
  fs::create_directory_symlink(drives.root() / "c", drives.root() / "d");  // drive D is drive C's folder
  fs::create_directory_symlink(folder(), base::resolve("c:\\") / "link");
  drives.make_dir("c:\\other");
  testing_support::HeldProject other(folder());
  ASSERT_TRUE(other.held());
  shell::hold_project("c:\\proj");
  ASSERT_EQ(driver.notices().size(), 1u);
  const std::string refusal = "the project c:\\proj is open in another program: GEO on ws-07 (process " +
                              std::to_string(other.process()) +
                              ") since 06:10:00, and only that program may change it";
  struct Case {
    const char* path;
    bool project;
  };
  const Case cases[] = {
      {"c:\\proj", true},    // by its own name
      {"d:\\proj", true},    // another drive letter mapped to the same folder
      {"c:\\link", true},    // a link to the folder
      {"d:\\link", true},    // both
      {"c:\\other", false},  // a folder beside it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string folder_path = c.path;
    const auto written = base::resolve(folder_path + "\\new.csv");
    EXPECT_EQ(testing_support::error_told([&] { base::write_file(written, "mine"); }),
              c.project ? "75 file new.csv cannot be written: " + refusal : "");
    for (const char* kept : {"kept.csv", "sub\\kept.csv"}) {
      const auto removal = base::remove_file(base::resolve(folder_path + "\\" + kept));
      EXPECT_EQ(removal.why_not, c.project ? refusal : "") << kept;
    }
  }
  EXPECT_EQ(drives.read("c:\\proj\\kept.csv"), "the holder's");
  EXPECT_EQ(drives.read("c:\\proj\\sub\\kept.csv"), "the holder's");
  EXPECT_FALSE(fs::exists(folder() / "new.csv"));
}

// The folder chosen could not be remembered for the next start: the person is told so.
TEST_F(ProjectGate, AFolderThatCannotBeRememberedIsTold) {
  const auto defaults = base::resolve("C:\\Program Files\\OXV\\defaults.txt");
  fs::remove(defaults);
  fs::create_directory(defaults);  // nothing can be written at its name
  driver.answer(dialogs::vbOK);
  shell::write_project_location("C:\\proj2");
  ASSERT_EQ(driver.message_texts().size(), 1u);
  EXPECT_THAT(
      driver.message_texts()[0],
      ::testing::StartsWith("The project folder C:\\proj2 is open, but it could not be remembered for "
                            "the next start: "));
}

}  // namespace
