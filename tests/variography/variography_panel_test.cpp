// The variography form and its parameter grid: the table and caption per option, the angles taken
// from the search parameters, the keys of the grid, rows added and deleted, and what "Apply" runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text_rules.h"
#include "panel_fixture.h"
#include "platform/forms/keyed_rows.h"
#include "shared/frm_reefs.h"
#include "shell/step_registry.h"
#include "variography/frm_variogram.h"
#include "variography/frm_vgrampar.h"
#include "variography/frm_vgramr.h"

namespace {

using variography_test::PanelTest;
using Rotation = std::vector<double>;

class VariographyPanel : public PanelTest {
 protected:
  void TearDown() override {
    shell::clear_step_registry();
    PanelTest::TearDown();
  }
  frm_vgramr& options() { return forms::instance<frm_vgramr>(); }
  frm_variogram& grid() { return forms::instance<frm_variogram>(); }
};

TEST_F(VariographyPanel, EachTableOptionBindsTheGridToItsTableAndSparBoth) {
  make_database();
  struct Case {
    bool downhole;
    const char* caption;
    const char* table;
  };
  // "Plane of Reef" is set at design: the first click is the switch to "Downhole".
  for (const Case c : {Case{true, "Variogram Parameters for Downhole", "Vgrampar_d"},
                       Case{false, "Variogram Parameters for Plane of Reef", "Vgrampar_p"},
                       Case{true, "Variogram Parameters for Downhole", "Vgrampar_d"}}) {
    SCOPED_TRACE(c.table);
    // Clicking the option re-creates the grid, bound anew.
    (c.downhole ? options().Option2 : options().Option1).set_value(true);
    ASSERT_TRUE(grid().visible());
    EXPECT_EQ(grid().caption(), c.caption);
    EXPECT_EQ(grid().Data1.record_source(), c.table);
    EXPECT_EQ(grid().Data1.database_name(), "c:\\proj\\OXV.mdb");
    EXPECT_EQ(grid().Data2.record_source(), "Spar");
    EXPECT_NE(grid().DBGrid1.rows(), nullptr);
  }
  // A grid loaded while "Downhole" is set (the next run after Escape) binds by the option too.
  grid().key_down(forms::vbKeyEscape, 0);
  EXPECT_FALSE(grid().loaded());
  grid().load();
  EXPECT_EQ(grid().Data1.record_source(), "Vgrampar_d");
}

TEST_F(VariographyPanel, WithoutTheProjectDatabaseTheGridSaysSoOnceAndStaysUnbound) {
  driver.expect_message(kProjectDatabaseMissing);
  grid().show();
  EXPECT_EQ(grid().DBGrid1.rows(), nullptr);
  EXPECT_EQ(grid().caption(), "Variogram Parameters");
  // "Downhole" re-creates it: the grid's own load says it, once.
  driver.expect_message(kProjectDatabaseMissing);
  options().Option2.set_value(true);
  EXPECT_EQ(grid().DBGrid1.rows(), nullptr);
  // The copy of angles then ends in its handler, told to the error log only.
  options().Command3.click();
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 340);
  EXPECT_EQ(error_log->entries()[0].unit_name, "frm_vgram.frm");
}

TEST_F(VariographyPanel, AnglesComeFromTheLastMatchingSparRow) {
  make_database();
  // Spar angles then axes: SANGLE1, SANGLE2, SANGLE3, SAXIS1, SAXIS2, SAXIS3.
  spar_row("A1", 1, 1, "AU", {10, 20, 30, 3, 1, 2});
  spar_row("B", 2, 1, "AU", {40, 50, 60, 3, 1, 3});
  spar_row("A1", 1, 1, "AU", {11, 21, 31, 3, 2, 1});  // a second row of the same key: it wins
  spar_row("B", 2, 1, "CMGT", {70, 80, 90, 1, 2, 3});
  // Parameter rows hold ANGLE1, AXIS1, ANGLE2, AXIS2, ANGLE3, AXIS3; the dip domain is text here.
  const Rotation before{5, 1, 6, 1, 7, 1};
  struct Case {
    const char* reef;
    int domain;
    const char* dip_domain;
    const char* variable;
    Rotation after;
  };
  const Case cases[] = {
      // Text "1" matches dip domain 1; of the two A1 rows the later one gives 11/3, 21/2, 31/1.
      {"A1", 1, "1", "AU", {11, 3, 21, 2, 31, 1}},
      // One match: SANGLE1..3 40, 50, 60 with SAXIS1..3 3, 1, 3, interleaved as angle, axis.
      {"B", 2, "1", "AU", {40, 3, 50, 1, 60, 3}},
      {"B", 2, "1", "CMGT", {70, 1, 80, 2, 90, 3}},
      // No Spar row for these keys: the angles stay.
      {"C", 1, "1", "AU", before},
      {"B", 2, "2", "AU", before},
      {"B", 1, "1", "AU", before},
      {"a1", 1, "1", "AU", before},  // reef codes compare with case
  };
  for (const Case& c : cases) parameter_row("Vgrampar_p", c.reef, c.domain, c.dip_domain, c.variable, before);
  grid().show();
  options().Command3.click();
  const auto stored = rotations("Vgrampar_p");
  ASSERT_EQ(stored.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string(cases[i].reef) + " " + cases[i].dip_domain + " " + cases[i].variable);
    EXPECT_EQ(stored[i], cases[i].after);
    // The grid shows what the table holds.
    EXPECT_EQ(grid().DBGrid1.rows()->value(static_cast<int>(i), 14), base::number_text(cases[i].after[0]));
  }
  EXPECT_TRUE(error_log->entries().empty());

  // After a switch to "Downhole" the copy works on Vgrampar_d.
  parameter_row("Vgrampar_d", "B", 2, 1, "AU", before);
  options().Option2.set_value(true);
  options().Command3.click();
  EXPECT_EQ(rotations("Vgrampar_d"), (std::vector<Rotation>{{40, 3, 50, 1, 60, 3}}));
}

TEST_F(VariographyPanel, AnEmptySparTableEndsTheCopyInItsHandler) {
  make_database();
  parameter_row("Vgrampar_p", "A1", 1, "1", "AU", {5, 1, 6, 1, 7, 1});
  options().Command3.click();  // loads the grid as needed
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 340);
  EXPECT_EQ(rotations("Vgrampar_p"), (std::vector<Rotation>{{5, 1, 6, 1, 7, 1}}));
}

TEST_F(VariographyPanel, KeysMoveThroughTheParameterRows) {
  make_database();
  for (const char* reef : {"A1", "B", "C"})
    parameter_row("Vgrampar_p", reef, 1, "1", "AU", {0, 3, 0, 1, 0, 2});
  struct Case {
    const char* what;
    int from;
    std::int16_t key;
    std::int16_t shift;
    int to;
    int beeps;
  };
  const Case cases[] = {
      {"Down on the last row", 2, forms::vbKeyDown, 0, 2, 1},
      {"Up on the first row", 0, forms::vbKeyUp, 0, 0, 1},
      {"Down", 0, forms::vbKeyDown, 0, 1, 0},
      {"Page Down", 1, forms::vbKeyPageDown, 0, 2, 0},
      {"Up", 2, forms::vbKeyUp, 0, 1, 0},
      {"Ctrl+Down", 0, forms::vbKeyDown, forms::vbCtrlMask, 2, 0},
      {"Ctrl+Page Up", 2, forms::vbKeyPageUp, forms::vbCtrlMask, 0, 0},
      {"Shift+Down", 0, forms::vbKeyDown, forms::vbShiftMask, 1, 0},
      {"Ctrl+Shift+Down is no Ctrl move", 0, forms::vbKeyDown, forms::vbCtrlMask | forms::vbShiftMask, 1, 0},
      {"End", 0, forms::vbKeyEnd, 0, 2, 0},
      {"Home", 2, forms::vbKeyHome, 0, 0, 0},
      {"another key", 1, 65, 0, 1, 0},
  };
  grid().show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid().Data1.set_current_row(c.from);
    const int beeps = driver.beeps();
    g_next_left = 300;
    g_next_top = 200;
    const bool consumed = grid().key_down(c.key, c.shift);
    EXPECT_EQ(grid().Data1.current_row(), c.to);
    EXPECT_EQ(driver.beeps() - beeps, c.beeps);
    EXPECT_EQ(consumed, c.key != 65);  // keys the form does not handle reach the grid
    EXPECT_EQ(grid().left(), 300);     // every key places the form first
    EXPECT_EQ(grid().top(), 200);
  }
  grid().key_down(forms::vbKeyEscape, 0);
  EXPECT_FALSE(grid().loaded());
}

// A whole Vgrampar_p row: REEF C, DOMAIN 1, DIPDOMAIN 1, INTERP AU, LAG 30, NLAGS 10, AZIMUTH 0,
// HTOL 22, DIP 0, VTOL 5, NHANG 1, HANGINC 10, NVANG 1, VANGINC 10, ANGLE1 0, AXIS1 3, ANGLE2 0,
// AXIS2 1, ANGLE3 0, AXIS3 2, TOPCUT 99999.
const char* const kWholeRow[21] = {"C",  "1", "1",  "AU", "30", "10", "0", "22", "0", "5",    "1",
                                   "10", "1", "10", "0",  "3",  "0",  "1", "0",  "2", "99999"};

TEST_F(VariographyPanel, TheGridAddsAndDeletesParameterRows) {
  make_database();
  parameter_row("Vgrampar_p", "A1", 1, "1", "AU", {0, 3, 0, 1, 0, 2});
  parameter_row("Vgrampar_p", "B", 1, "1", "AU", {0, 3, 0, 1, 0, 2});
  grid().show();
  ASSERT_TRUE(grid().DBGrid1.add_row());
  // The added row is stored once every cell the table needs holds a value: it then becomes the current
  // record.
  for (int column = 0; column < 21; ++column)
    ASSERT_TRUE(grid().DBGrid1.edit_cell(2, column, kWholeRow[column]));
  EXPECT_EQ(grid().Data1.current_row(), 2);
  driver.expect_message(
      "Delete row 1 (REEF A1, DOMAIN 1, DIPDOMAIN 1, INTERP AU) from Vgrampar_p? It goes from the database "
      "at "
      "once and cannot be brought back.",
      dialogs::vbYes);
  ASSERT_TRUE(grid().DBGrid1.delete_row(0));
  auto rs = platform::open_database(project_database_file())->open_recordset("Vgrampar_p");
  std::vector<std::string> reefs;
  for (rs->move_first(); !rs->eof(); rs->move_next()) reefs.push_back(rs->value(0).text());
  EXPECT_EQ(reefs, (std::vector<std::string>{"B", "C"}));
}

// The grid keeps one row per reef, domain, dip domain and variable: a key cell that would make a
// row another's double is refused naming that row, a key cell is never emptied, a row is deleted only
// after a Yes to the question naming it, and an added row is stored only once every cell the table
// needs holds a value (closed before, it leaves nothing and the person is told which cells are empty).
TEST_F(VariographyPanel, TheGridKeepsOneRowPerKey) {
  using Rows = std::vector<std::string>;
  const auto doubles = [](int row, int holder, const char* key) {
    return "Row " + std::to_string(row) + " of Vgrampar_p would hold the key of row " +
           std::to_string(holder) + " (" + key +
           "): the table keeps one row per key, so that a run never has two to choose from. The value was "
           "not "
           "stored.";
  };
  const auto question = [](int row, const char* key) {
    return "Delete row " + std::to_string(row) + " (" + key +
           ") from Vgrampar_p? It goes from the database at once and cannot be brought back.";
  };
  struct Message {
    std::string text;
    int answer;
  };
  struct Case {
    const char* what;
    std::function<void(frm_variogram&)> act;
    std::vector<Message> told;
    Rows stored;  // REEF/DOMAIN/DIPDOMAIN/INTERP LAG of each row, in table order
  };
  const auto typed = [](int row, int column, const char* value, bool taken) {
    return [=](frm_variogram& g) { EXPECT_EQ(g.DBGrid1.edit_cell(row, column, std::string(value)), taken); };
  };
  const auto add_then = [](std::vector<std::pair<int, const char*>> cells, bool last_taken) {
    return [=](frm_variogram& g) {
      ASSERT_TRUE(g.DBGrid1.add_row());
      for (std::size_t k = 0; k < cells.size(); ++k)
        EXPECT_EQ(g.DBGrid1.edit_cell(2, cells[k].first, std::string(cells[k].second)),
                  k + 1 < cells.size() || last_taken);
    };
  };
  // Rows B/2/1/AU (LAG 25) and B/3/1/AU (LAG 25).
  const char* kSecond = "REEF B, DOMAIN 3, DIPDOMAIN 1, INTERP AU";
  const Case cases[] = {
      {"the second row's domain typed to the first's",
       typed(1, 1, "2", false),
       {{doubles(2, 1, "REEF B, DOMAIN 2, DIPDOMAIN 1, INTERP AU"), dialogs::vbOK}},
       {"B/2/1/AU 25", "B/3/1/AU 25"}},
      {"a domain read as the same number",
       typed(1, 1, "2.0", false),
       {{doubles(2, 1, "REEF B, DOMAIN 2.0, DIPDOMAIN 1, INTERP AU"), dialogs::vbOK}},
       {"B/2/1/AU 25", "B/3/1/AU 25"}},
      {"the first row's domain typed to the second's",
       typed(0, 1, "3", false),
       {{doubles(1, 2, kSecond), dialogs::vbOK}},
       {"B/2/1/AU 25", "B/3/1/AU 25"}},
      {"another domain is a row of its own", typed(1, 1, "4", true), {}, {"B/2/1/AU 25", "B/4/1/AU 25"}},
      {"a value beside the key", typed(1, 4, "40", true), {}, {"B/2/1/AU 25", "B/3/1/AU 40"}},
      {"Delete answered No",
       [](frm_variogram& g) { EXPECT_FALSE(g.DBGrid1.delete_row(1)); },
       {{question(2, kSecond), dialogs::vbNo}},
       {"B/2/1/AU 25", "B/3/1/AU 25"}},
      {"Delete answered Yes",
       [](frm_variogram& g) { EXPECT_TRUE(g.DBGrid1.delete_row(1)); },
       {{question(2, kSecond), dialogs::vbYes}},
       {"B/2/1/AU 25"}},
      {"Insert left with part of its key, the window closed",
       add_then({{0, "C"}, {4, "30"}, {1, "1"}}, true),
       {{"Row 3 of Vgrampar_p was not stored: its cells DIPDOMAIN, INTERP, NLAGS, AZIMUTH, HTOL, DIP, VTOL, "
         "NHANG, HANGINC, NVANG, VANGINC, ANGLE1, AXIS1, ANGLE2, AXIS2, ANGLE3, AXIS3, TOPCUT are empty. A "
         "row "
         "is stored only when every cell the table needs holds a value; nothing of it is in the database.",
         dialogs::vbOK}},
       {"B/2/1/AU 25", "B/3/1/AU 25"}},
      {"Insert with its key whole and its parameters empty, the window closed",
       add_then({{0, "C"}, {1, "1"}, {2, "1"}, {3, "AU"}, {4, "30"}}, true),
       {{"Row 3 of Vgrampar_p was not stored: its cells NLAGS, AZIMUTH, HTOL, DIP, VTOL, NHANG, HANGINC, "
         "NVANG, VANGINC, ANGLE1, AXIS1, ANGLE2, AXIS2, ANGLE3, AXIS3, TOPCUT are empty. A row is stored "
         "only "
         "when every cell the table needs holds a value; nothing of it is in the database.",
         dialogs::vbOK}},
       {"B/2/1/AU 25", "B/3/1/AU 25"}},
      {"Insert filled",
       [](frm_variogram& g) {
         ASSERT_TRUE(g.DBGrid1.add_row());
         for (int column = 0; column < 21; ++column)
           EXPECT_TRUE(g.DBGrid1.edit_cell(2, column, kWholeRow[column]));
       },
       {},
       {"B/2/1/AU 25", "B/3/1/AU 25", "C/1/1/AU 30"}},
      {"a key cell emptied",
       typed(1, 0, "", false),
       {{"The cell REEF of row 2 of Vgrampar_p is part of the row's key and cannot be emptied: two rows "
         "would "
         "share what is left of it. The value was not stored.",
         dialogs::vbOK}},
       {"B/2/1/AU 25", "B/3/1/AU 25"}},
      {"Insert given a stored row's key",
       add_then({{0, "b"}, {1, "3"}, {2, "1"}, {3, "AU"}}, false),
       {{doubles(3, 2, "REEF b, DOMAIN 3, DIPDOMAIN 1, INTERP AU"), dialogs::vbOK},
        {"Row 3 of Vgrampar_p was not stored: its cells INTERP, LAG, NLAGS, AZIMUTH, HTOL, DIP, VTOL, NHANG, "
         "HANGINC, NVANG, VANGINC, ANGLE1, AXIS1, ANGLE2, AXIS2, ANGLE3, AXIS3, TOPCUT are empty. A row is "
         "stored only when every cell the table needs holds a value; nothing of it is in the database.",
         dialogs::vbOK}},
       {"B/2/1/AU 25", "B/3/1/AU 25"}},
      {"an added row dropped with Delete",
       [&](frm_variogram& g) {
         add_then({{0, "C"}}, true)(g);
         EXPECT_TRUE(g.DBGrid1.delete_row(2));  // nothing of it is stored: no question
         EXPECT_EQ(forms::detail::shown_row_count(g.DBGrid1), 2);
       },
       {},
       {"B/2/1/AU 25", "B/3/1/AU 25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(base::resolve(project_database_file()));
    make_database();
    parameter_row("Vgrampar_p", "B", 2, "1", "AU", {0, 3, 0, 1, 0, 2});
    parameter_row("Vgrampar_p", "B", 3, "1", "AU", {0, 3, 0, 1, 0, 2});
    grid().show();
    for (const Message& m : c.told) driver.expect_message(m.text, m.answer);
    c.act(grid());
    grid().unload();
    Rows stored;
    auto rs = platform::open_database(project_database_file())->open_recordset("Vgrampar_p");
    for (rs->move_first(); !rs->eof(); rs->move_next())
      stored.push_back(rs->value(0).text() + "/" + rs->value(1).text() + "/" + rs->value(2).text() + "/" +
                       rs->value(3).text() + " " + rs->value(4).text());
    EXPECT_EQ(stored, c.stored);
  }
}

TEST_F(VariographyPanel, ApplyWithoutAReefSaysOnlyThat) {
  bool ran = false;
  shell::register_step_routine("m_variogram_model_p021", [&] { ran = true; });
  driver.expect_message("You have not selected any reefs");
  options().show();
  options().Command1.click();
  EXPECT_FALSE(ran);
}

TEST_F(VariographyPanel, ApplyRunsTheRoutineOfTheChosenKindByName) {
  std::vector<std::string> calls;
  for (const char* name : {"m_variogram_model_p021", "m_scalevar_p090", "m_restore_var_p089"})
    shell::register_step_routine(name, [&calls, name] { calls.push_back(name); });
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  struct Case {
    forms::OptionButton frm_vgramr::*option;
    const char* routine;
  };
  for (const Case c :
       {Case{&frm_vgramr::Option4, "m_variogram_model_p021"},
        Case{&frm_vgramr::Option5, "m_variogram_model_p021"}, Case{&frm_vgramr::Option3, "m_scalevar_p090"},
        Case{&frm_vgramr::Option6, "m_restore_var_p089"}}) {
    calls.clear();
    (options().*c.option).set_value(true);
    options().Command1.click();
    EXPECT_EQ(calls, std::vector<std::string>{c.routine});
  }
  // Apply leaves the form as it is.
  EXPECT_TRUE(options().loaded());
}

TEST_F(VariographyPanel, AnErrorInTheRunIsShownWithItsDescription) {
  shell::register_step_routine("m_variogram_model_p021",
                               [] { base::raise_error(3021, "No current record."); });
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  driver.expect_message("The following error occurred: No current record.");
  options().Command1.click();
}

TEST_F(VariographyPanel, RotationOptionsSetTheFlagAndTheLoadFollowsIt) {
  g_rotated = kTrue;
  options().show();
  EXPECT_TRUE(options().Option8.value());
  options().Option7.set_value(true);
  EXPECT_EQ(g_rotated, kFalse);
  options().Option8.set_value(true);
  EXPECT_EQ(g_rotated, kTrue);
}

TEST_F(VariographyPanel, TheInputParameterSheetNamesReefAndDomain) {
  g_current_reef = "A1";
  g_op_code = 2;
  auto& sheet = forms::instance<frm_vgrampar>();
  sheet.show();
  EXPECT_EQ(sheet.Label17.caption(), "Reef A1");
  EXPECT_EQ(sheet.Label18.caption(), "Domain  2");  // the number with its leading blank
  EXPECT_EQ(sheet.Text1[0].text(), "25");
  EXPECT_EQ(sheet.Text1[11].text(), "3");
  sheet.Command1.click();
  EXPECT_FALSE(sheet.visible());
}

}  // namespace
