// Checking results in the design window on the offscreen screen, by real mouse and key events: a
// file opened through the open-file dialog, hidden and shown again in the list of loaded objects,
// opened as a table, sorted and searched; a model cell queried; a string digitised with a typed
// vertex and a snap seen before the click; a step's model coloured as the step asks; a step's task
// opening on what the step loaded.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "canvas_pixel.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/designwindow/window_files_fixture.h"
#include "platform/datamine/dm_fixture.h"
#include "platform/qt/design_object_list.h"
#include "platform/qt/design_query_panel.h"
#include "platform/qt/design_window_host.h"
#include "platform/qt/design_window_view.h"
#include "platform/qt/open_file_dialog.h"
#include "platform/qt/table_view_window.h"
#include "qt_fixture.h"

namespace {

using platform::dm::design_window;
using platform::dm::Vector3;

class DesignWindowChecking : public QtViewTest {
 protected:
  DesignWindowChecking() {
    platform::set_design_window_host(&host);
    project.run("unload-all-data");
    window_testing::write_window_files(project);
    host.show();
    window().resize(1300, 850);
    QCoreApplication::processEvents();
  }
  ~DesignWindowChecking() override {
    platform::set_design_window_host(nullptr);
    project.run("unload-all-data");
  }

  qtview::DesignWindowView& window() { return host.view(); }
  qtview::DesignCanvas& canvas() { return window().canvas(); }
  QPoint pixel(const Vector3& p) { return canvas_pixel(canvas(), p); }
  // Chooses a menu's item with the mouse: the menu's title in the menu bar, then the item;
  // `before` runs just before the item is clicked.
  void choose(const QString& menu_title, const QString& item_name, const std::function<void()>& before = {}) {
    QMenuBar* bar = window().menuBar();
    QAction* menu_action = nullptr;
    for (auto* a : bar->actions())
      if (a->text().remove('&') == menu_title) menu_action = a;
    ASSERT_NE(menu_action, nullptr) << menu_title.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu_action).center());
    QMenu* menu = menu_action->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QAction* item = menu->findChild<QAction*>(item_name);
    ASSERT_NE(item, nullptr) << item_name.toStdString();
    if (before) before();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  }
  // Clicks the button of a tool bar's action by its text.
  void click_tool(const QString& text) {
    for (auto* bar : window().findChildren<QToolBar*>())
      for (auto* action : bar->actions())
        if (action->text() == text) {
          QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
          return;
        }
    ADD_FAILURE() << "no tool " << text.toStdString();
  }
  // The list's line of an object, by the name it shows.
  QTreeWidgetItem* listed(const QString& name) {
    auto* list = window().objects().list();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (list->topLevelItem(i)->text(0) == name) return list->topLevelItem(i);
    return nullptr;
  }
  // Opens a file as the user does: File, Open file..., its name typed into the dialog, Enter.
  void open_through_dialog(const QString& name) {
    choose("File", "open_file", [name] {
      QTimer::singleShot(0, [name] {
        auto* dialog = dynamic_cast<qtview::OpenFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->folder(), "C:\\proj") << "the dialog shows the project's Windows path";
        auto* box = dialog->findChild<QLineEdit*>();
        box->setText(name);
        QTest::keyClick(box, Qt::Key_Return);
      });
    });
    QCoreApplication::processEvents();
  }
  std::size_t cells_drawn() { return canvas().scene().cells.size(); }
  // The model "blocks" loaded, chosen in the object list and opened with its "Table" button.
  qtview::TableViewWindow* open_blocks_as_table() {
    project.run("open-model-file &blocks '1.0' 'yes'");
    window().refresh();
    auto* list = window().objects().list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(listed("blocks")).center());
    QTest::mouseClick(window().findChild<QPushButton*>("object_table"), Qt::LeftButton);
    qtview::TableViewWindow* table = nullptr;
    for (auto* child : window().findChildren<QWidget*>())
      if (auto* t = dynamic_cast<qtview::TableViewWindow*>(child)) table = t;
    return table;
  }

  dm_testing::DatamineProject project;
  qtview::DesignWindowHost host;
};

// The model opened by hand through the dialog: listed, framed, the plan at its 1150 m, its cells
// drawn; unticked in the list (a click on its line, then Space) it is not drawn, ticked again it is.
TEST_F(DesignWindowChecking, AFileOpenedThroughTheDialogIsListedAndCanBeHiddenAndShown) {
  open_through_dialog("blocks.dm");
  ASSERT_EQ(design_window().model, "blocks");
  QTreeWidgetItem* item = listed("blocks");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->checkState(0), Qt::Checked);
  const double z = canvas().camera().origin()[2];
  EXPECT_TRUE(z >= 1145 && z < 1155) << z;
  EXPECT_EQ(cells_drawn(), 4u);

  auto* list = window().objects().list();
  for (const auto state : {Qt::Unchecked, Qt::Checked}) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(listed("blocks")).center());
    QTest::keyClick(list, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(listed("blocks")->checkState(0), state);
    EXPECT_EQ(cells_drawn(), state == Qt::Checked ? 4u : 0u);
  }
}

// The Query tool clicked on the cell of record 4 (AU 4) reads its fields; on nothing, says so.
TEST_F(DesignWindowChecking, TheQueryShowsTheFieldsOfTheCellClicked) {
  project.run("open-model-file &blocks '1.0' 'yes'");
  click_tool("Zoom all");
  click_tool("Query");
  QTest::mouseClick(&canvas(), Qt::LeftButton, {}, pixel({1016, 2016, 1150}));
  auto& query = window().query();
  EXPECT_EQ(query.title()->text(), "Cell of blocks, record 4");
  const auto* fields = query.fields();
  ASSERT_EQ(fields->rowCount(), 7);
  EXPECT_EQ(fields->item(6, 0)->text(), "AU");
  EXPECT_EQ(fields->item(6, 1)->text(), "4");
  QTest::mouseClick(&canvas(), Qt::LeftButton, {}, pixel({1021, 2010, 1150}));
  EXPECT_EQ(query.title()->text(), "Nothing there: click on a string, a point, a hole or a cell.");
  // A cell's answer goes when a step unloads its model.
  QTest::mouseClick(&canvas(), Qt::LeftButton, {}, pixel({1016, 2016, 1150}));
  project.run("unload-all-data");
  QCoreApplication::processEvents();
  EXPECT_EQ(query.fields()->rowCount(), 0);
}

// Digitising: a vertex typed as "X Y" (at the plan's 1150 m), one as "X,Y,Z"; the cursor near a
// vertex of pera marks the vertex it snaps to before the click, and the click puts the vertex there.
TEST_F(DesignWindowChecking, AVertexTypedWhileDigitisingAndASnapSeenBeforeTheClick) {
  project.run("get-all-strings &pera ''");
  project.run("zoom-all-graphics");
  QCoreApplication::processEvents();
  click_tool("Digitise");
  auto* typed = window().findChild<QLineEdit*>("typed_xyz");
  ASSERT_NE(typed, nullptr);
  for (const char* text : {"1005 1990", "1015,1990,1160", "north"}) {
    typed->setFocus();
    QTest::keyClicks(typed, text);
    QTest::keyClick(typed, Qt::Key_Return);
  }
  EXPECT_EQ(typed->text(), "north") << "a text that is no vertex stays to be corrected";
  const QPoint near = pixel({1010, 2000, 1150}) + QPoint(3, 2);
  QTest::mouseMove(&canvas(), near);
  ASSERT_TRUE(canvas().snap());
  EXPECT_EQ(*canvas().snap(), (Vector3{1010, 2000, 1150}));
  QTest::mouseClick(&canvas(), Qt::LeftButton, {}, near);
  QTest::keyClick(&canvas(), Qt::Key_Return);
  ASSERT_TRUE(design_window().digitising == std::nullopt);
  const auto& w = design_window();
  const auto last = w.all_strings().back();
  std::vector<Vector3> vertices;
  for (std::size_t r = last.first; r < last.first + last.count; ++r)
    vertices.push_back({w.strings.number(static_cast<std::size_t>(w.strings.find("XP")), r),
                        w.strings.number(static_cast<std::size_t>(w.strings.find("YP")), r),
                        w.strings.number(static_cast<std::size_t>(w.strings.find("ZP")), r)});
  EXPECT_EQ(vertices, (std::vector<Vector3>{{1005, 1990, 1150}, {1015, 1990, 1160}, {1010, 2000, 1150}}));
}

// The model's file opened as a table from the list: the fields with their types, the records sorted
// by AU from its title (again: the other way), record 3 found by its number.
TEST_F(DesignWindowChecking, AFileOfTheListOpensAsATableSortedAndSearched) {
  qtview::TableViewWindow* table = open_blocks_as_table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->windowTitle(), "Table - blocks");
  QTableView* view = table->view();
  EXPECT_EQ(view->model()->headerData(6, Qt::Horizontal).toString(), "AU\nN");
  const auto column_of_au = [&](int row) { return view->model()->index(row, 6).data().toString(); };
  const auto records = [&] {
    QStringList shown;
    for (int r = 0; r < view->model()->rowCount(); ++r)
      shown << view->model()->headerData(r, Qt::Vertical).toString() + ":" + column_of_au(r);
    return shown;
  };
  EXPECT_EQ(records(), (QStringList{"1:0.5", "2:1", "3:2", "4:4"}));
  const auto current_record = [&] {
    return view->model()->headerData(view->currentIndex().row(), Qt::Vertical).toString();
  };
  auto* go_to = table->findChild<QSpinBox*>("go_to");
  go_to->setFocus();
  go_to->selectAll();
  QTest::keyClicks(go_to, "3");
  QTest::keyClick(go_to, Qt::Key_Return);
  EXPECT_EQ(current_record(), "3");
  auto* header = view->horizontalHeader();
  const QPoint au_title(header->sectionViewportPosition(6) + header->sectionSize(6) / 2,
                        header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, au_title);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, au_title);
  EXPECT_EQ(records(), (QStringList{"4:4", "3:2", "2:1", "1:0.5"})) << "a second click sorts the other way";
  EXPECT_EQ(current_record(), "3") << "the record chosen stays chosen";
  QTest::mouseClick(table->findChild<QPushButton*>("file_order"), Qt::LeftButton);
  EXPECT_EQ(records(), (QStringList{"1:0.5", "2:1", "3:2", "4:4"}));
  table->close();
}

// The table opens inside the screen and keeps the design window's title bar, menu and tool rows in sight:
// here the window stands where the window manager put it in a walk by mouse, on the right of the screen
// from near its top, leaving 317 pixels free on its left, too few for the table's 900.
TEST_F(DesignWindowChecking, ATableOpensInsideTheScreenClearOfTheToolRows) {
  window().setGeometry(317, 40, 1280, 860);
  QCoreApplication::processEvents();
  qtview::TableViewWindow* table = open_blocks_as_table();
  ASSERT_NE(table, nullptr);
  QCoreApplication::processEvents();
  const QRect shown = table->frameGeometry();
  EXPECT_TRUE(table->screen()->availableGeometry().contains(shown))
      << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
  std::vector<QWidget*> rows{window().menuBar()};
  for (auto* bar : window().findChildren<QToolBar*>()) rows.push_back(bar);
  for (QWidget* row : rows) {
    const QRect at(row->mapToGlobal(QPoint(0, 0)), row->size());
    EXPECT_FALSE(shown.intersects(at)) << "the table covers " << row->objectName().toStdString();
  }
  table->close();
}

// A step's percentile-fill 'DIP' chooses DIP for "Model by", over the first grade the window takes.
TEST_F(DesignWindowChecking, APercentileFillChoosesTheFieldInModelBy) {
  project.write_table("dips", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC", "AU", "DIP"},
                      {{"1005", "2005", "1150", "10", "10", "10", "1", "12"},
                       {"1015", "2005", "1150", "10", "10", "10", "2", "30"}});
  project.run("open-model-file &dips '1.0' 'yes'");
  QCoreApplication::processEvents();
  auto* model_by = window().findChild<QComboBox*>("model_by");
  EXPECT_EQ(model_by->currentText(), "AU");
  project.run("percentile-fill 'DIP' '8.0'");
  QCoreApplication::processEvents();
  EXPECT_EQ(model_by->currentText(), "DIP");
  EXPECT_EQ(canvas().scene().cell_colours.field(), "DIP");
}

// The window looked at pera; a step then loads a model 4 km away, at 300 m, and hands the window
// over: the task opens on the model, the plan within it, every cell on the screen. The window brought
// up after the step loaded pera again shows pera.
TEST_F(DesignWindowChecking, AStepsTaskOpensOnWhatTheStepLoaded) {
  project.run("get-all-strings &pera ''");
  click_tool("Zoom all");
  project.write_table("far", {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"},
                      {{"5005", "9005", "300", "10", "10", "20"}, {"5015", "9005", "300", "10", "10", "20"}});
  project.run("unload-all-data");
  project.run("open-model-file &far '1.0' 'yes'");
  QTimer::singleShot(20, [&] {
    const double z = canvas().camera().origin()[2];
    EXPECT_TRUE(z >= 290 && z < 310) << z;
    ASSERT_EQ(cells_drawn(), 2u);
    for (const auto& corner : canvas().scene().cells[0].corners) {
      const QPoint at = pixel(corner);
      EXPECT_TRUE(canvas().rect().contains(at)) << at.x() << " " << at.y();
    }
    QTest::mouseClick(window().done_button(), Qt::LeftButton);
  });
  host.run({.kind = platform::UserTaskKind::look, .prompt = "Check the model"});

  // Brought up again (View, Design Window) after the step loaded pera back: framed on pera.
  project.run("unload-all-data");
  project.run("get-all-strings &pera ''");
  host.show();
  for (const Vector3& corner : {Vector3{1000, 2000, 1150}, Vector3{1010, 2020, 1150}})
    EXPECT_TRUE(canvas().rect().contains(pixel(corner)));
}

}  // namespace
