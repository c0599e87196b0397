// The parameter table windows over the project database: the table of each code, the missing
// database, Delete through the recordset, and the grid and buttons following the window's size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "shared/project_database_file.h"
#include "shell/frm_main.h"
#include "shell/project_database.h"
#include "shell/view_access.h"
#include "shell/view_vpard.h"
#include "shell/view_vparp.h"
#include "shell_fixture.h"

namespace {

class ParameterTables : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    platform::install_data_binding();
    forms::instance<frmMain>().show();
  }
  // A project database whose Grade table holds these variables, in this order.
  void project_database_with_grades(const std::vector<std::string>& grades) {
    shell::create_project_database(shell::project_database_path());
    auto db = platform::open_database(shell::project_database_path());
    for (const auto& g : grades)
      db->execute("INSERT INTO \"Grade\" (\"INTERP\") VALUES (?)", {platform::Value(g)});
  }
  std::vector<std::string> grades_stored() {
    auto rs = platform::open_database(shell::project_database_path())->open_recordset("Grade");
    std::vector<std::string> out;
    if (rs->record_count() == 0) return out;
    for (rs->move_first(); !rs->eof(); rs->move_next()) out.push_back(rs->value(0).text());
    return out;
  }
  std::vector<std::string> grades_shown(view_access& v) {
    std::vector<std::string> out;
    for (int r = 0; r < v.DBGrid1.rows()->row_count(); ++r) out.push_back(*v.DBGrid1.rows()->value(r, 0));
    return out;
  }
};

TEST_F(ParameterTables, EachCodeBindsItsTableOfTheProjectDatabase) {
  shell::create_project_database(shell::project_database_path());
  const std::pair<std::int16_t, const char*> cases[] = {
      {1, "grade"},
      {2, "spar"},
      {3, "oreblkdef"},
      {4, "ktop_cut"},
      {5, "porosity_ruvessa"},
      {6, "porosity_tolma"},
      {7, "porosity_wendaro"},
      {8, "Sg_qy"},
      {9, "Sg_kelbrun"},
      {0, ""},
      {10, ""},
  };
  for (const auto& [code, table] : cases) {
    SCOPED_TRACE(code);
    g_op_code = code;
    auto& v = forms::instance<view_access>();
    v.load();
    EXPECT_EQ(v.Data1.record_source(), table);
    EXPECT_EQ(v.DBGrid1.rows() != nullptr, *table != '\0');
    EXPECT_EQ(v.caption(), "Search Parameter Table ");
    v.unload();
  }
  const std::pair<forms::Form*, const char*> twins[] = {{&forms::instance<view_vparp>(), "vgrampar_p"},
                                                        {&forms::instance<view_vpard>(), "vgrampar_d"}};
  for (const auto& [form, table] : twins) {
    auto& v = dynamic_cast<shell::ParameterTableViewer&>(*form);
    v.load();
    EXPECT_EQ(v.Data1.record_source(), table);
    EXPECT_NE(v.DBGrid1.rows(), nullptr);
    EXPECT_EQ(v.style().start_up_position, forms::StartUpPosition::CenterScreen);
  }
}

TEST_F(ParameterTables, WithoutTheProjectDatabaseTheWindowSaysSoAndOpensEmpty) {
  const std::string missing(kProjectDatabaseMissing);
  const std::pair<std::int16_t, const char*> cases[] = {{1, ""}, {2, "spar"}, {3, "oreblkdef"}, {9, ""}};
  for (const auto& [code, source] : cases) {
    SCOPED_TRACE(code);
    g_op_code = code;
    driver.expect_message(missing);
    auto& v = forms::instance<view_access>();
    v.load();
    EXPECT_EQ(driver.shown().back().style, dialogs::vbOKOnly);
    EXPECT_EQ(v.Data1.record_source(), source);
    EXPECT_EQ(v.Data1.database_name(), "");
    EXPECT_EQ(v.DBGrid1.rows(), nullptr);
    v.unload();
  }
  g_op_code = 0;
  forms::instance<view_access>().load();  // no test, no message, no table
  driver.expect_message(missing);
  EXPECT_EQ(forms::instance<view_vparp>().Data1.record_source(), "");
}

// A database that is there but cannot be used is no missing database: the window says what stands
// there, where "not found" would send the person looking for a file while a link holds its name, and
// it is not opened: an empty grid after the refusal would pass for an empty table.
TEST_F(ParameterTables, ADatabaseThatCannotBeUsedIsToldAndItsWindowNotOpened) {
  const auto database = base::resolve(shell::project_database_path());
  const auto nowhere = database.parent_path() / "moved" / "OXV.mdb";
  struct Case {
    std::function<void()> plant;
    std::string told;
  };
  const Case cases[] = {
      {[&] { std::filesystem::create_symlink(nowhere, database); },
       "The database " + shell::project_database_path() + " cannot be used: OXV.mdb is a link to " +
           nowhere.string() + ", which does not exist."},
      {[&] {
         shell::create_project_database(shell::project_database_path());
         ASSERT_EQ(::mkfifo((database.string() + "-journal").c_str(), 0644), 0);
       },
       "The database " + shell::project_database_path() +
           " cannot be used: file OXV.mdb-journal cannot be read: it is not a file."},
  };
  for (const auto& c : cases) {
    for (const std::int16_t code : {2, 4}) {
      std::filesystem::remove(database);
      std::filesystem::remove(database.string() + "-journal");
      c.plant();
      g_op_code = code;
      driver.answer(dialogs::vbOK);
      auto& v = forms::instance<view_access>();
      v.show();
      const auto told = driver.message_texts();
      ASSERT_FALSE(told.empty());
      EXPECT_EQ(told.back(), c.told);
      EXPECT_FALSE(v.loaded()) << c.told;
      v.unload();
    }
  }
}

TEST_F(ParameterTables, DeleteRemovesTheCurrentRecordAndTheNextOneBecomesCurrent) {
  project_database_with_grades({"AU", "CW", "CMGT", "AG"});
  g_op_code = 1;
  auto& v = forms::instance<view_access>();
  v.show();
  v.Data1.set_current_row(1);
  driver.answer(dialogs::vbYes);
  driver.click(v.Command2);
  EXPECT_THAT(grades_stored(), ::testing::ElementsAre("AU", "CMGT", "AG"));
  EXPECT_THAT(grades_shown(v), ::testing::ElementsAre("AU", "CMGT", "AG"));
  EXPECT_EQ(v.Data1.current_row(), 1) << "CMGT, the record after the deleted one";

  v.Data1.set_current_row(2);
  driver.answer(dialogs::vbYes);
  driver.click(v.Command2);
  EXPECT_THAT(grades_stored(), ::testing::ElementsAre("AU", "CMGT"));
  EXPECT_EQ(v.Data1.current_row(), 1) << "the last record, CMGT";

  driver.answer(dialogs::vbYes);
  driver.click(v.Command2);
  EXPECT_THAT(grades_stored(), ::testing::ElementsAre("AU"));
  EXPECT_EQ(v.Data1.current_row(), 0);
}

// The Delete button of the Tables menu's windows asks first, naming the row, No the default: No (and
// Esc, which answers the default) leaves OXV.mdb byte for byte as it was.
TEST_F(ParameterTables, DeleteAsksNamingTheRowAndNoKeepsTheDatabaseAsItWas) {
  shell::create_project_database(shell::project_database_path());
  {
    auto db = platform::open_database(shell::project_database_path());
    db->execute("INSERT INTO \"Grade\" (\"INTERP\") VALUES ('AU')", {});
    db->execute(
        "INSERT INTO \"Spar\" (\"REEF\", \"DOMAIN\", \"DIPDOMAIN\", \"INTERP\") VALUES ('A1', 1, 2, 'AU')",
        {});
    db->execute(
        "INSERT INTO \"Ktop_cut\" (\"REEF\", \"DOMAIN\", \"INTERP\", \"TOPCUT\") VALUES ('B', 3, 'AU', 30)",
        {});
  }
  const auto database_bytes = [] {
    std::ifstream in(shell::project_database_path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const struct {
    std::int16_t code;  // Estimation Parameters, Search Parameters, Krig Top-Cut
    const char* question;
  } cases[] = {
      {1, "Delete row 1 (INTERP AU"},
      {2, "Delete row 1 (REEF A1, DOMAIN 1, DIPDOMAIN 2, INTERP AU) from spar?"},
      {4, "Delete row 1 (REEF B, DOMAIN 3, INTERP AU) from ktop_cut?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    g_op_code = c.code;
    auto& v = forms::instance<view_access>();
    v.show();
    v.Data1.set_current_row(0);
    const std::string before = database_bytes();
    const std::size_t seen = driver.message_texts().size();
    driver.answer(dialogs::vbNo);
    driver.click(v.Command2);
    ASSERT_EQ(driver.message_texts().size(), seen + 1);
    EXPECT_THAT(driver.message_texts()[seen], ::testing::StartsWith(c.question));
    EXPECT_EQ(driver.shown().back().style,
              dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2);
    EXPECT_EQ(database_bytes(), before);
    EXPECT_EQ(v.DBGrid1.rows()->row_count(), 1);
    v.unload();
  }
}

// The Estimation Parameters grid keeps its variables as the other parameter grids keep their keys:
// a variable is never emptied, and none is stored twice as the grid compares them (case and blanks
// around it not counted). Descriptive Stats would otherwise build "=Log(DOM0_ALL1_A1_au )" from a
// second AU, and a step looping over the variables would meet a row without one.
TEST_F(ParameterTables, TheEstimationVariablesKeepOneRowPerVariable) {
  const auto doubles = [](int row, const char* key) {
    return "Row " + std::to_string(row) + " of grade would hold the key of row 1 (INTERP " + key +
           "): the table keeps one row per key, so that a run never has two to choose from. The value was "
           "not stored.";
  };
  struct Case {
    const char* what;
    std::function<void(view_access&)> act;
    std::vector<std::string> told;
    std::vector<std::string> stored;
  };
  const auto typed = [](const char* value, bool taken) {
    return [=](view_access& v) { EXPECT_EQ(v.DBGrid1.edit_cell(1, 0, std::string(value)), taken); };
  };
  const Case cases[] = {
      {"row 2's variable emptied",
       typed("", false),
       {"The cell INTERP of row 2 of grade is the row's key and cannot be emptied: a row is found by it. The "
        "value was not stored."},
       {"AU", "CMGT"}},
      {"row 2's variable emptied but for blanks",
       typed("  ", false),
       {"The cell INTERP of row 2 of grade is the row's key and cannot be emptied: a row is found by it. The "
        "value was not stored."},
       {"AU", "CMGT"}},
      {"AU again with a blank after it", typed("au ", false), {doubles(2, "au")}, {"AU", "CMGT"}},
      {"AU again in small letters", typed("Au", false), {doubles(2, "Au")}, {"AU", "CMGT"}},
      {"another variable", typed("CU", true), {}, {"AU", "CU"}},
      // Stored as it is compared: never "cu " beside a later "CU".
      {"another variable with blanks around it", typed(" cu ", true), {}, {"AU", "cu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    project_database_with_grades({"AU", "CMGT"});
    g_op_code = 1;
    auto& v = forms::instance<view_access>();
    v.show();
    for (const std::string& text : c.told) driver.expect_message(text);
    c.act(v);
    v.unload();
    EXPECT_THAT(grades_stored(), ::testing::ElementsAreArray(c.stored));
    EXPECT_TRUE(driver.unused_answers().empty());
    std::filesystem::remove(base::resolve(shell::project_database_path()));
  }
}

TEST_F(ParameterTables, DeleteErrorsAreShownAndTheWindowStaysOpen) {
  // A value that looks like SQL is only a value.
  project_database_with_grades({"X'); DROP TABLE \"Grade\"; --"});
  g_op_code = 1;
  auto& v = forms::instance<view_access>();
  v.show();
  driver.answer(dialogs::vbYes);
  driver.expect_message("No current record.");  // the only record goes, then there is no last one
  driver.click(v.Command2);
  EXPECT_TRUE(grades_stored().empty());
  EXPECT_TRUE(platform::open_database(shell::project_database_path())->table_exists("Grade"));
  driver.expect_message("No current record.");  // an empty table: nothing to delete
  driver.click(v.Command2);
  EXPECT_TRUE(v.visible());
  EXPECT_EQ(driver.shown().back().style, dialogs::vbOKOnly);
}

TEST_F(ParameterTables, ARecordTheDatabaseRefusesToDeleteStaysAndTheRefusalIsShown) {
  project_database_with_grades({"AU", "CW"});
  platform::open_database(shell::project_database_path())
      ->execute(
          "CREATE TRIGGER keep_grades BEFORE DELETE ON \"Grade\" BEGIN SELECT RAISE(ABORT, "
          "'The grade is in use'); END",
          {});
  g_op_code = 1;
  auto& v = forms::instance<view_access>();
  v.show();
  v.Data1.set_current_row(1);
  driver.answer(dialogs::vbYes);
  driver.answer(dialogs::vbOK);  // the database's own description of the refusal
  driver.click(v.Command2);
  ASSERT_EQ(driver.message_texts().size(), 2u);
  EXPECT_FALSE(driver.message_texts()[1].empty());
  EXPECT_EQ(driver.shown().back().style, dialogs::vbOKOnly);
  EXPECT_THAT(grades_stored(), ::testing::ElementsAre("AU", "CW"));
  EXPECT_THAT(grades_shown(v), ::testing::ElementsAre("AU", "CW"));
  EXPECT_EQ(v.Data1.current_row(), 1) << "the refused record stays current";
  EXPECT_TRUE(v.visible());
}

TEST_F(ParameterTables, TheGridAndButtonsFollowTheWindowsSize) {
  shell::create_project_database(shell::project_database_path());
  g_op_code = 1;
  auto& v = forms::instance<view_access>();
  v.show();
  v.move(0, 0, 12000, 9000);
  EXPECT_EQ(v.DBGrid1.width(), 12000 - 500);
  EXPECT_EQ(v.DBGrid1.height(), 9000 - 1830);
  const int top = v.DBGrid1.top() + v.DBGrid1.height() + 100;
  EXPECT_EQ(v.Command1.left(), 6000 - 100 - v.Command1.width());
  EXPECT_EQ(v.Command2.left(), 6000 + 100 + v.Command2.width());
  EXPECT_EQ(v.Command1.top(), top);
  EXPECT_EQ(v.Command2.top(), top);

  v.move(0, 0, 400, 1000);  // too small for a grid: everything stays
  EXPECT_EQ(v.DBGrid1.width(), 11500);
  EXPECT_EQ(v.Command1.top(), top);

  auto& plane = forms::instance<view_vparp>();
  plane.show();
  plane.move(100, 100, 10000, 7000);
  EXPECT_EQ(plane.DBGrid1.width(), 9500);
  EXPECT_EQ(plane.DBGrid1.height(), 7000 - 1830);
  EXPECT_EQ(plane.Command1.left(), 5000 - plane.Command1.width() / 2);
  EXPECT_EQ(plane.Command1.top(), plane.DBGrid1.top() + plane.DBGrid1.height() + 100);
  driver.click(plane.Command1);
  EXPECT_FALSE(plane.loaded());
}

// A cell of a parameter table holds what its field accepts wherever the table is edited: a value its
// rule refuses is told by column and row and never reaches the project database; a sound value is
// stored.
TEST_F(ParameterTables, ACellTakesOnlyWhatItsFieldAccepts) {
  shell::create_project_database(shell::project_database_path());
  auto db = platform::open_database(shell::project_database_path());
  db->execute(
      "INSERT INTO \"Spar\" (\"REEF\", \"DOMAIN\", \"DIPDOMAIN\", \"INTERP\", \"SMETHOD\", \"SDIST1\") "
      "VALUES ('A1', 1, 1, 'AU', 2, 100)",
      {});
  db->execute(
      "INSERT INTO \"Vgrampar_p\" (\"REEF\", \"DOMAIN\", \"DIPDOMAIN\", \"INTERP\", \"LAG\", \"NLAGS\") "
      "VALUES ('A1', 1, 1, 'AU', 20, 10)",
      {});
  db->execute(
      "INSERT INTO \"Ktop_cut\" (\"REEF\", \"DOMAIN\", \"INTERP\", \"TOPCUT\") VALUES ('A1', 1, 'AU', 30)",
      {});
  db->execute("INSERT INTO \"Sg_qy\" (\"REEF\", \"DENSITY\") VALUES ('A1', 2.7)", {});
  db->execute(
      "INSERT INTO \"porosity_ruvessa\" (\"MATERIAL\", \"PCODE\", \"DISSOL\", \"A1\") VALUES ('P0', 0, 0, "
      "2.7)",
      {});
  db.reset();
  const auto stored = [](const char* table, const char* column) {
    auto rs = platform::open_database(shell::project_database_path())->open_recordset(table);
    rs->move_first();
    for (int f = 0; f < rs->field_count(); ++f)
      if (base::iequals(rs->fields()[static_cast<std::size_t>(f)].name, column)) return rs->value(f).text();
    return std::string("<no field>");
  };
  const auto refused = [](const char* column, const char* form, const char* wanted, const char* typed) {
    return std::string("The cell ") + column + " of row 1 of the " + form + " form must hold " + wanted +
           " (it was given \"" + typed + "\"). The value was not stored.";
  };
  constexpr const char* kPlane = "Variogram Parameters for Plane";
  constexpr const char* kTable = "Search Parameter Table";
  struct Case {
    std::int16_t op_code;  // 0: the variogram parameters of the plane
    const char* table;
    const char* column;
    const char* typed;
    std::string refusal;  // empty: stored
  };
  const Case cases[] = {
      {0, "Vgrampar_p", "LAG", "0", refused("LAG", kPlane, "a number above 0 and at most 10000", "0")},
      {0, "Vgrampar_p", "NLAGS", "1000000",
       refused("NLAGS", kPlane, "a whole number from 1 to 1000", "1000000")},
      {0, "Vgrampar_p", "NLAGS", "2.5", refused("NLAGS", kPlane, "a whole number from 1 to 1000", "2.5")},
      {0, "Vgrampar_p", "LAG", "25", ""},
      {2, "Spar", "SDIST1", "-50", refused("SDIST1", kTable, "a number above 0 and at most 10000", "-50")},
      {2, "Spar", "SDIST1", "", refused("SDIST1", kTable, "a number above 0 and at most 10000", "")},
      {2, "Spar", "SMETHOD", "3", refused("SMETHOD", kTable, "1 (a box) or 2 (an ellipsoid)", "3")},
      {2, "Spar", "SDIST1", "150", ""},
      // The keys' domain numbers are whole: a text or a fraction is refused, never rounded into
      // another domain's row (-5.5 would be kept as -6).
      {0, "Vgrampar_p", "DOMAIN", "abc", refused("DOMAIN", kPlane, "a whole number from 0 to 99", "abc")},
      {0, "Vgrampar_p", "DOMAIN", "-5.5", refused("DOMAIN", kPlane, "a whole number from 0 to 99", "-5.5")},
      {2, "Spar", "DIPDOMAIN", "2.5", refused("DIPDOMAIN", kTable, "a whole number from 0 to 99", "2.5")},
      {4, "Ktop_cut", "DOMAIN", "100", refused("DOMAIN", kTable, "a whole number from 0 to 99", "100")},
      {0, "Vgrampar_p", "DOMAIN", "3", ""},
      // A text the project database itself refuses (the reef field holds 20 characters) is told in a
      // sentence, not as a raw run-time error.
      {2, "Spar", "REEF", "ABCDEFGHIJKLMNOPQRSTU",
       "The cell REEF of row 1 of the Search Parameter Table form could not take \"ABCDEFGHIJKLMNOPQRSTU\": "
       "The "
       "field 'REEF' is too small to accept the amount of data you attempted to add.  Try inserting or "
       "pasting "
       "less data. The value was not stored."},
      {4, "Ktop_cut", "TOPCUT", "abc",
       refused("TOPCUT", kTable, "a number above 0 and at most 1000000", "abc")},
      {8, "Sg_qy", "DENSITY", "0", refused("DENSITY", kTable, "a number above 0 and at most 25", "0")},
      {8, "Sg_qy", "DENSITY", "2.85", ""},
      // A porosity table: its rows are read in order as codes 0 to 5, each with a dissolution value and
      // each reef's SG.
      {5, "porosity_ruvessa", "DISSOL", "-7", refused("DISSOL", kTable, "a number from 0 to 100", "-7")},
      {5, "porosity_ruvessa", "DISSOL", "1e308",
       refused("DISSOL", kTable, "a number from 0 to 100", "1e308")},
      {5, "porosity_ruvessa", "A1", "-2.7", refused("A1", kTable, "a number above 0 and at most 25", "-2.7")},
      {5, "porosity_ruvessa", "PCODE", "4.5", refused("PCODE", kTable, "a whole number from 0 to 5", "4.5")},
      {5, "porosity_ruvessa", "DISSOL", "2", ""},
      {5, "porosity_ruvessa", "A1", "2.65", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column + " = " + c.typed);
    g_op_code = c.op_code;
    shell::ParameterTableViewer& v =
        c.op_code == 0 ? static_cast<shell::ParameterTableViewer&>(forms::instance<view_vparp>())
                       : forms::instance<view_access>();
    v.load();
    const int column = v.DBGrid1.rows()->column_index(c.column);
    ASSERT_GE(column, 0);
    const std::string before = stored(c.table, c.column);
    if (!c.refusal.empty()) driver.expect_message(c.refusal);
    EXPECT_EQ(v.DBGrid1.edit_cell(0, column, std::string(c.typed)), c.refusal.empty());
    EXPECT_EQ(stored(c.table, c.column), c.refusal.empty() ? std::string(c.typed) : before);
    v.unload();
  }
}

}  // namespace
