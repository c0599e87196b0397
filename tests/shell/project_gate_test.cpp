// The project is changed only by the program that holds it, whatever way in the change comes by: a
// Tables window edits OXV.mdb through the data binding, never through a step, and is refused all the
// same while another program holds the project, or when the folder this program holds was replaced
// under it; the grid shows the stored value again. What this program does for itself in the
// project (the stamp of a run's start, the sweep of work files) waits for the hold too, and taking a
// replaced folder leaves no lock file of this program's naming it as ended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/drives.h"
#include "base/errors.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "shared/project_clock.h"
#include "shared/work_files.h"
#include "shell/frm_main.h"
#include "shell/project_database.h"
#include "shell/project_hold.h"
#include "shell/project_settings.h"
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
