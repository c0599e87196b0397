// The copy tool puts the installation's database into a project: created when missing, replaced when
// asked to, kept otherwise, and always with every project table.
#include "dbcopy/database_copy.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/drives.h"
#include "platform/database.h"
#include "shell/project_database.h"
#include "support/held_project.h"
#include "support/planted_outputs.h"
#include "support/temp_drives.h"

namespace {

constexpr const char* kInstall = "C:\\Program Files\\OXV";
constexpr const char* kProject = "C:\\proj";

class DatabaseCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    drives.make_dir(kInstall);
    drives.make_dir(kProject);
    shell::create_installation_database(std::string(kInstall) + "\\OXV.mdb");
    auto install = platform::open_database(std::string(kInstall) + "\\OXV.mdb");
    install->execute("INSERT INTO master_files_general VALUES (?)", {"nsr_macro.mac"});
  }
  int run(std::vector<std::string> args) {
    out.str({});
    err.str({});
    return dbcopy::run(args, out, err);
  }
  // The names in master_files_general of the project's OXV.mdb: the mark of the installation's copy.
  std::vector<std::string> copied_marks() {
    auto db = platform::open_database(std::string(kProject) + "\\OXV.mdb");
    if (!db->table_exists("master_files_general")) return {};
    std::vector<std::string> names;
    auto rows = db->open_recordset("master_files_general");
    for (; !rows->eof(); rows->move_next()) names.push_back(rows->value(0).text());
    return names;
  }

  testing_support::TempDrives drives;
  std::ostringstream out, err;
};

TEST_F(DatabaseCopy, CreatesTheProjectDatabaseWithEveryProjectTable) {
  ASSERT_EQ(run({"GEO", kInstall, kProject, "1"}), 0) << err.str();
  EXPECT_EQ(copied_marks(), std::vector<std::string>{"nsr_macro.mac"});
  auto db = platform::open_database(std::string(kProject) + "\\OXV.mdb");
  for (const auto& layout : shell::project_tables())
    EXPECT_TRUE(db->table_exists(layout.name)) << layout.name;
  EXPECT_FALSE(base::file_exists(std::string(kProject) + "\\OXV.mdb.part"));
}

TEST_F(DatabaseCopy, ReplacesOnlyWhenAskedTo) {
  shell::create_project_database(std::string(kProject) + "\\oxv.mdb");
  ASSERT_EQ(run({"GEO", kInstall, kProject, "1"}), 0);
  EXPECT_TRUE(copied_marks().empty()) << "mode 1 keeps the project's own database";
  ASSERT_EQ(run({"GEO", kInstall, kProject, "0"}), 0) << err.str();
  EXPECT_EQ(copied_marks(), std::vector<std::string>{"nsr_macro.mac"});
  EXPECT_EQ(base::matching_files(std::string(kProject) + "\\*.*"), std::vector<std::string>{"oxv.mdb"});
}

TEST_F(DatabaseCopy, RefusesBadArgumentsAndMissingFolders) {
  EXPECT_EQ(run({"GEO", kInstall, kProject}), 2);
  EXPECT_EQ(run({"GEO", kInstall, kProject, "2"}), 2);
  EXPECT_EQ(run({"GEO", "C:\\nowhere", kProject, "0"}), 1);
  EXPECT_NE(err.str().find("C:\\nowhere\\OXV.mdb"), std::string::npos);
  EXPECT_EQ(run({"GEO", kInstall, "C:\\gone", "0"}), 1);
  EXPECT_NE(err.str().find("C:\\gone"), std::string::npos);
}

TEST_F(DatabaseCopy, AFailedCopyLeavesTheOldDatabase) {
  drives.write(std::string(kInstall) + "\\OXV.mdb", "not a database");
  drives.write(std::string(kProject) + "\\OXV.mdb", "the project's own");
  EXPECT_EQ(run({"GEO", kInstall, kProject, "0"}), 1);
  EXPECT_EQ(drives.read(std::string(kProject) + "\\OXV.mdb"), "the project's own");
  EXPECT_FALSE(base::file_exists(std::string(kProject) + "\\OXV.mdb.part"));
}

// A project database the user made read-only, or a link another user planted at its name, is not
// replaced: the tool says why and leaves it (and the file a link names) as it was.
TEST_F(DatabaseCopy, AReadOnlyOrLinkedProjectDatabaseIsToldAndKept) {
  const std::string target = std::string(kProject) + "\\OXV.mdb";
  for (const auto& planted : testing_support::kPlantedOutputs) {
    SCOPED_TRACE(planted.reason);
    testing_support::plant(drives, target, planted);
    EXPECT_EQ(run({"GEO", kInstall, kProject, "0"}), 1);
    EXPECT_EQ(err.str(), std::string("oxv-dbcopy: file OXV.mdb cannot be written: ") + planted.reason + "\n");
    EXPECT_EQ(drives.read(target), planted.kept);
    EXPECT_FALSE(base::file_exists(target + ".part"));
    testing_support::clear_planted(target);
  }
}

// A project another program holds (a workbench) is refused, the holder named, and its database kept
// byte for byte; once that program has let it go, the same call puts the installation's copy in place.
TEST_F(DatabaseCopy, AProjectAWorkbenchHoldsIsRefusedNamingTheHolder) {
  const std::string target = std::string(kProject) + "\\OXV.mdb";
  drives.write(target, "the project's own");
  testing_support::HeldProject workbench(base::resolve(kProject));
  ASSERT_TRUE(workbench.held());
  struct Case {
    const char* mode;
    const char* name;
  };
  for (const Case c : {Case{"0", "replace"}, Case{"1", "create when missing"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run({"GEO", kInstall, kProject, c.mode}), 1);
    EXPECT_EQ(
        err.str(),
        "oxv-dbcopy: the project C:\\proj cannot be written: it is open in another program: GEO on ws-07 "
        "(process " +
            std::to_string(workbench.process()) + ") since 06:10:00. C:\\proj\\OXV.mdb was not changed.\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(drives.read(target), "the project's own");
  }
  workbench.let_go();
  ASSERT_EQ(run({"GEO", kInstall, kProject, "0"}), 0) << err.str();
  EXPECT_EQ(copied_marks(), std::vector<std::string>{"nsr_macro.mac"});
}

}  // namespace
