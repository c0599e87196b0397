// A Tables window of a workbench that does not hold the project, as a person edits it: a value typed
// into a cell with real key presses is refused naming the program that holds the project, the cell
// shows the stored value again, and OXV.mdb stays byte for byte as it was. A window over a large table
// keeps both: it is scrolled to its last row, read late, whose edit is stored or refused as any is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QtTest/QTest>
#include <fstream>
#include <iterator>
#include <optional>

#include "base/drives.h"
#include "forms_onscreen/onscreen_fixture.h"
#include "platform/database.h"
#include "shell/project_hold.h"
#include "shell/view_access.h"
#include "support/held_project.h"

namespace {

using forms_onscreen::OnScreen;

std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class TableWindowHold : public OnScreen {
 protected:
  TableWindowHold() { dialogs::set_backend(&recorded); }
  ~TableWindowHold() override { shell::let_project_go(); }
  forms_onscreen::RecordingAnswers recorded;
};

TEST_F(TableWindowHold, AnEditTypedWhileAnotherProgramHoldsTheProjectIsRefusedAndTheCellShowsTheStoredValue) {
  const auto folder = base::resolve("C:\\proj");
  testing_support::HeldProject other(folder);
  ASSERT_TRUE(other.held());
  shell::hold_project("C:\\proj");
  const std::string before = bytes_of(folder / "OXV.mdb");

  g_op_code = 2;  // Tables > Search Parameters (SPAR)
  auto& window = forms::instance<view_access>();
  window.show();
  QApplication::setActiveWindow(view.top_widget(window)->window());
  auto* grid = widget<QTableView>(window.DBGrid1);
  const int column = window.DBGrid1.rows()->column_index("SDIST3");
  ASSERT_GE(column, 0);
  ASSERT_GE(grid->model()->rowCount(), 1);
  const QString stored = grid->model()->index(0, column).data().toString();
  ASSERT_EQ(stored, "1");

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(0, column)).center());
  for (const char key : std::string("6")) QTest::keyClick(QApplication::focusWidget(), key);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();

  ASSERT_FALSE(recorded.said.empty());
  EXPECT_THAT(
      recorded.said.back(),
      ::testing::HasSubstr("could not take \"6\": OXV.mdb was not changed: the project C:\\proj is open in "
                           "another program: GEO on ws-07 (process " +
                           std::to_string(other.process()) + ") since 06:10:00"));
  EXPECT_EQ(grid->model()->index(0, column).data().toString(), stored);
  EXPECT_EQ(bytes_of(folder / "OXV.mdb"), before);
}

// The porosity window over a table of 10,000 rows, as a person scrolls it: it shows the first rows,
// Ctrl+End reaches the last, and a value typed there is stored in that row, or refused as any edit
// is while another program holds the project.
constexpr int kRows = 10000;

void fill_porosity_table(int rows) {
  // MATERIAL m1 ... m10000, PCODE the number's remainder by 6 (the codes 0 to 5), DISSOL 1, every
  // reef's SG 2.5: each row its own key.
  auto db = platform::open_database("C:\\proj\\OXV.mdb");
  const auto fields = db->table_def("porosity_ruvessa").fields;
  std::string values = "'m' || i, i % 6, 1";
  for (std::size_t f = 3; f < fields.size(); ++f) values += ", 2.5";
  db->execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
      "INSERT INTO porosity_ruvessa SELECT " +
          values + " FROM n",
      {platform::Value(rows)});
}

double stored_dissolution(const std::string& material) {
  auto rs = platform::open_database("C:\\proj\\OXV.mdb")
                ->open_recordset("SELECT DISSOL FROM porosity_ruvessa WHERE MATERIAL = ?", {material});
  return rs->value(0).number();
}

TEST_F(TableWindowHold, ALargeTableIsScrolledToItsLastRowWhoseEditIsStoredOrRefusedAsAnyEdit) {
  const struct {
    const char* holder;
    double stored;  // DISSOL of m10000 after "7" is typed into it
    const char* said;
  } cases[] = {
      {"another program", 1,
       "could not take \"7\": OXV.mdb was not changed: the project C:\\proj is open in "
       "another program: GEO on ws-07"},
      {"this workbench", 7, ""},
  };
  fill_porosity_table(kRows);
  const auto folder = base::resolve("C:\\proj");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holder);
    recorded.said.clear();
    std::optional<testing_support::HeldProject> other;
    if (std::string(c.holder) == "another program") {
      other.emplace(folder);
      ASSERT_TRUE(other->held());
    }
    shell::hold_project("C:\\proj");

    g_op_code = 5;  // Tables > Porosity Table (Ruvessa)
    auto& window = forms::instance<view_access>();
    window.show();
    QApplication::setActiveWindow(view.top_widget(window)->window());
    auto* grid = widget<QTableView>(window.DBGrid1);
    QAbstractItemModel* rows = grid->model();
    ASSERT_EQ(rows->rowCount(), kRows);
    EXPECT_EQ(rows->index(0, 0).data().toString(), "m1");
    EXPECT_EQ(grid->rowAt(0), 0) << "the first row is shown";

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const QModelIndex last = rows->index(kRows - 1, 2);  // DISSOL of the last row
    ASSERT_EQ(grid->currentIndex().row(), kRows - 1);
    // Ctrl+End goes to the last row's last cell.
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex()).center()))
        << "the last row is shown";
    EXPECT_EQ(rows->index(kRows - 1, 0).data().toString(), "m10000");
    EXPECT_EQ(last.data().toString(), "1");

    const std::string before = bytes_of(folder / "OXV.mdb");
    grid->scrollTo(last);  // back along the row to DISSOL
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(last).center());
    QTest::keyClick(QApplication::focusWidget(), '7');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(stored_dissolution("m10000"), c.stored);
    EXPECT_EQ(last.data().toString(), QString::number(c.stored));
    if (*c.said) {
      ASSERT_FALSE(recorded.said.empty());
      EXPECT_THAT(recorded.said.back(), ::testing::HasSubstr(c.said));
      EXPECT_EQ(bytes_of(folder / "OXV.mdb"), before);
    }
    window.unload();
    shell::let_project_go();
  }
}

// A key typed into the large porosity window is checked against every row, read or not: one another
// row holds, early or late in the table, is refused naming that row's place; a key of its own is stored
// in the row typed into. Each row of the fill is keyed (MATERIAL m<i>, PCODE i % 6).
TEST_F(TableWindowHold, AKeyTypedIntoALargeTableIsCheckedAgainstEveryRow) {
  fill_porosity_table(kRows);
  const auto doubles = [](int row, int holder, const std::string& key) {
    return "Row " + std::to_string(row) + " of porosity_ruvessa would hold the key of row " +
           std::to_string(holder) + " (" + key +
           "): the table keeps one row per key, so that a run never has two to choose from. The value was "
           "not stored.";
  };
  const struct {
    const char* what;
    int row, column;  // the cell typed into: MATERIAL 0, PCODE 1
    const char* typed;
    std::string said;   // "" when the value is stored
    const char* shown;  // the cell afterwards
  } cases[] = {
      // 9,997 = 6 x 1,666 + 1 and 1 = 6 x 0 + 1: rows 1 and 9,997 both have PCODE 1.
      {"the key of a row of the last page", 0, 0, "M9997 ", doubles(1, 9997, "MATERIAL M9997, PCODE 1"),
       "m1"},
      // 10,000 = 6 x 1,666 + 4 and 10 = 6 + 4: rows 10,000 and 10 both have PCODE 4.
      {"the key of a row of the first page", kRows - 1, 0, "m10", doubles(kRows, 10, "MATERIAL m10, PCODE 4"),
       "m10000"},
      {"a code that makes a key of its own", kRows - 1, 1, "2", "", "2"},
      {"a material that makes a key of its own", 0, 0, "m10001", "", "m10001"},
  };
  g_op_code = 5;  // Tables > Porosity Table (Ruvessa)
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    recorded.said.clear();
    auto& window = forms::instance<view_access>();
    window.show();
    const bool stored = c.said.empty();
    EXPECT_EQ(window.DBGrid1.edit_cell(c.row, c.column, std::string(c.typed)), stored);
    if (stored) {
      EXPECT_TRUE(recorded.said.empty());
    } else {
      ASSERT_EQ(recorded.said.size(), 1u);
      EXPECT_EQ(recorded.said.back(), c.said);
    }
    EXPECT_EQ(window.DBGrid1.rows()->value(c.row, c.column), c.shown);
    window.unload();
  }
}

}  // namespace
