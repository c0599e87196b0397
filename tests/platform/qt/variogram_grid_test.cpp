// The parameter grids as the view draws them over the demo project's rows, with a screenshot to look
// at, and a cell typed into and committed with Return as a person does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdlib>
#include <string>

#include "estimation/frm_krig.h"
#include "platform/databinding/data_binding.h"
#include "platform/qt/screenshot.h"
#include "qt_fixture.h"
#include "shell/project_database.h"
#include "support/step_project.h"
#include "support/temp_drives.h"
#include "variography/frm_variogram.h"
#include "variography/frm_vgramr.h"

namespace {

class VariogramGrid : public QtViewTest {
 protected:
  VariogramGrid() {
    testing_support::open_step_project(drives);
    platform::install_data_binding();
    shell::create_project_database("C:\\proj\\OXV.mdb");
    // The demo's own parameter rows, put in as the demo's installation puts them.
    const std::string fill =
        "python3 " OXV_SOURCE_DIR "/scripts/demo-parameters.py " + drives.root().string() + "/c/proj/OXV.mdb";
    EXPECT_EQ(std::system(fill.c_str()), 0) << fill;
  }
  ~VariogramGrid() override { forms::set_binder(nullptr); }
  testing_support::TempDrives drives;
};

TEST_F(VariogramGrid, ThePlaneOfReefGridHoldsTheDemoRows) {
  forms::instance<frm_vgramr>().Option1.set_value(true);
  auto& f = forms::instance<frm_variogram>();
  f.show();
  auto* window = view.window(f);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Variogram Parameters for Plane of Reef");
  auto* grid = widget<QTableView>(f.DBGrid1);
  ASSERT_NE(grid, nullptr);
  // Reefs A1 (AU and CMGT), B and C (AU), two domains each: eight rows, the first of A1, domain 1, AU.
  ASSERT_EQ(grid->model()->rowCount(), 8);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "REEF");
  EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "A1");
  EXPECT_TRUE(qtview::save_screenshot(view, f, OXV_SCREENSHOT_DIR "/frm_variogram.png"));
}

// Return commits the cell being typed in every parameter grid, also on a form whose buttons sit in
// the same window (the kriging form's Apply and Exit): the value reaches the table.
TEST_F(VariogramGrid, ReturnCommitsTheCellBeingTyped) {
  forms::instance<frm_vgramr>().Option1.set_value(true);
  struct Case {
    forms::Form* form;
    forms::DBGrid* grid;
    const char* column;
  };
  auto& variogram = forms::instance<frm_variogram>();
  auto& krig = forms::instance<frm_krig>();
  const Case cases[] = {{&variogram, &variogram.DBGrid1, "LAG"}, {&krig, &krig.DBGrid1, "SDIST1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form->caption());
    c.form->show();
    auto* grid = widget<QTableView>(*c.grid);
    ASSERT_NE(grid, nullptr);
    QWidget* window = grid->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const int column = c.grid->rows()->column_index(c.column);
    ASSERT_GE(column, 0);
    // Through the window system, as a person's keys come: the window's shortcuts see them first.
    QWindow* handle = window->windowHandle();
    grid->scrollTo(grid->model()->index(0, column));
    const QPoint cell =
        grid->viewport()->mapTo(window, grid->visualRect(grid->model()->index(0, column)).center());
    QTest::mouseClick(handle, Qt::LeftButton, {}, cell);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, cell);  // opens the cell's editor
    QTest::keyClick(handle, Qt::Key_A, Qt::ControlModifier);
    for (const char* key = "37"; *key; ++key) QTest::keyClick(handle, *key);
    QTest::keyClick(handle, Qt::Key_Return);
    EXPECT_EQ(c.grid->rows()->value(0, column).value_or("(Null)"), "37");
    c.form->unload();
  }
}

// A row added with Insert is filled cell by cell where the person types: the view keeps them on it as
// each cell is committed, and does not send them back to the last stored row (the data control's
// current record) while the row is not stored.
TEST_F(VariogramGrid, AnInsertedRowKeepsThePersonOnItWhileTheyFillIt) {
  forms::instance<frm_vgramr>().Option1.set_value(true);
  auto& f = forms::instance<frm_variogram>();
  f.show();
  auto* grid = widget<QTableView>(f.DBGrid1);
  ASSERT_NE(grid, nullptr);
  QWidget* window = grid->window();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QWindow* handle = window->windowHandle();
  grid->setCurrentIndex(grid->model()->index(0, 0));
  QTest::keyClick(handle, Qt::Key_Insert);
  ASSERT_EQ(grid->model()->rowCount(), 9);
  for (int column = 0; column < 2; ++column) {
    grid->scrollTo(grid->model()->index(8, column));
    const QPoint cell =
        grid->viewport()->mapTo(window, grid->visualRect(grid->model()->index(8, column)).center());
    QTest::mouseClick(handle, Qt::LeftButton, {}, cell);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, cell);
    QTest::keyClick(handle, column == 0 ? Qt::Key_D : Qt::Key_1);
    QTest::keyClick(handle, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().row(), 8) << "column " << column;
  }
  EXPECT_EQ(f.DBGrid1.rows()->row_count(), 8) << "nothing is stored before every needed cell holds a value";
  EXPECT_EQ(grid->model()->index(8, 0).data().toString(), "d");
  EXPECT_TRUE(f.DBGrid1.delete_row(8));  // dropped without a question: nothing of it is stored
  f.unload();
}

}  // namespace
