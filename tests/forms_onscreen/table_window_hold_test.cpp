// A Tables window of a workbench that does not hold the project, as a person edits it: a value typed
// into a cell with real key presses is refused naming the program that holds the project, the cell
// shows the stored value again, and OXV.mdb stays byte for byte as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QtTest/QTest>
#include <fstream>
#include <iterator>

#include "base/drives.h"
#include "forms_onscreen/onscreen_fixture.h"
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
  auto* grid = widget<QTableWidget>(window.DBGrid1);
  const int column = window.DBGrid1.rows()->column_index("SDIST3");
  ASSERT_GE(column, 0);
  ASSERT_GE(grid->rowCount(), 1);
  const QString stored = grid->item(0, column)->text();
  ASSERT_EQ(stored, "1");

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(0, column)).center());
  for (const char key : std::string("6")) QTest::keyClick(QApplication::focusWidget(), key);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();

  ASSERT_FALSE(recorded.said.empty());
  EXPECT_THAT(
      recorded.said.back(),
      ::testing::HasSubstr("could not take \"6\": OXV.mdb was not changed: the project C:\\proj is open in "
                           "another program: GEO on ws-07 (process " +
                           std::to_string(other.process()) + ") since 06:10:00"));
  EXPECT_EQ(grid->item(0, column)->text(), stored);
  EXPECT_EQ(bytes_of(folder / "OXV.mdb"), before);
}

}  // namespace
