// The blast-hole database form's grid as a person fills it: "Add New" clicked, a click into the new
// row's first cell, then each value typed and Tab pressed, with real key presses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QtTest/QTest>

#include "forms_onscreen/onscreen_fixture.h"
#include "sitesuite/menu_import/bh_database.h"
#include "sitesuite/menu_import/site_database.h"

namespace {

using forms_onscreen::OnScreen;

class DatabaseGrid : public OnScreen {
 protected:
  void SetUp() override {
    g_site_profile = 6;
    create_site_database("C:\\proj\\gcs_database.mdb");
    form.show();
    QApplication::setActiveWindow(view.top_widget(form)->window());
  }
  bh_database& form = forms::instance<bh_database>();
};

TEST_F(DatabaseGrid, TabMovesAlongTheCellsOfTheRowBeingTyped) {
  form.SSTab1.set_tab(0);                                    // "Collar"
  QTest::mouseClick(widget(form.Command9), Qt::LeftButton);  // "Add New"
  auto* grid = widget<QTableView>(form.DBGrid[1]);
  ASSERT_EQ(grid->model()->rowCount(), 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(0, 0)).center());
  // Each key goes where the keyboard focus is at that moment, as a person's keys do: the first key of
  // a value opens the cell's editor, which takes the keys after it.
  const auto press = [](auto key) { QTest::keyClick(QApplication::focusWidget(), key); };
  const char* typed[] = {"B3970-009", "1000.5", "2000", "3970"};
  for (const char* value : typed) {
    for (const char* c = value; *c; ++c) press(*c);
    press(Qt::Key_Tab);
  }

  // One row, each value in its own field: BHID, XCOLLAR, YCOLLAR, ZCOLLAR.
  forms::DataSource* collars = form.Data[1].recordset();
  ASSERT_EQ(collars->row_count(), 1);
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(collars->value(0, column).value_or("(Null)"), typed[column]) << collars->columns()[column];
  EXPECT_EQ(grid->currentIndex().column(), 4) << "the cell after the last one typed";
}

}  // namespace
