// The open-file dialog and the folder picker show the drive map's folders by their Windows paths, list
// the files of the chosen type with their size and date in full, and answer with a Windows path.
#include "platform/qt/open_file_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>
#include <functional>

#include "qt_fixture.h"
#include "support/temp_drives.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class OpenFileDialogs : public QtViewTest {
 protected:
  OpenFileDialogs() {
    drives.write("C:\\oxvdemo\\BHA.dm", std::string(2048, 'x'));
    drives.write("C:\\oxvdemo\\cur_cutoff.txt", "6\r\n");
    drives.make_dir("C:\\oxvdemo\\old runs");
    base::ch_dir("C:\\oxvdemo");
  }
  // Runs `user` on the dialog once it is on the screen, then the dialog's answer.
  std::optional<std::string> open(dialogs::OpenFileRequest request,
                                  const std::function<void(qtview::OpenFileDialog&)>& user) {
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<qtview::OpenFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      user(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    return dialogs.open_file(request);
  }
  // The files listed, once the folder has been read.
  static QStringList listed(qtview::OpenFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>();
    const QAbstractItemModel* model = tree->model();
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(tree->rootIndex()) > 0; }));
    QTest::qWait(50);
    QStringList names;
    for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r)
      names << model->index(r, 0, tree->rootIndex()).data().toString();
    names.sort();
    return names;
  }
  static void type_and_open(qtview::OpenFileDialog& dialog, const QString& name) {
    QLineEdit* box = dialog.findChild<QLineEdit*>();
    box->setText(name);
    QTest::keyClick(box, Qt::Key_Return);
  }

  testing_support::TempDrives drives;
};

TEST_F(OpenFileDialogs, ShowTheFolderByItsWindowsPathAndListTheChosenTypeInFull) {
  const auto answer =
      open({.title = "Select file", .filter = "Datamine Files (*.dm)|*.dm|All Files (*.*)|*.*"},
           [](qtview::OpenFileDialog& dialog) {
             EXPECT_EQ(dialog.folder(), "C:\\oxvdemo");
             auto* look_in = dialog.findChildren<QComboBox*>().front();
             EXPECT_EQ(look_in->currentText().trimmed(), "C:\\oxvdemo");
             EXPECT_FALSE(look_in->currentText().contains('/')) << "no host folder shows";
             EXPECT_EQ(listed(dialog), QStringList({"BHA.dm", "old runs"}));
             // A caption's '&' marks the access key of its box, never drawn as a letter.
             for (QLabel* caption : dialog.findChildren<QLabel*>())
               if (caption->text().contains('&')) {
                 EXPECT_NE(caption->buddy(), nullptr) << caption->text().toStdString();
               }
             // Size, type and date each as wide as the widest text it shows.
             auto* tree = dialog.findChild<QTreeView*>();
             const QAbstractItemModel* model = tree->model();
             for (int column = 1; column <= 3; ++column) {
               int widest = 0;
               for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r)
                 widest = std::max(widest, tree->fontMetrics().horizontalAdvance(
                                               model->index(r, column, tree->rootIndex()).data().toString()));
               EXPECT_GT(tree->header()->sectionSize(column), widest) << "column " << column;
             }
           });
  EXPECT_EQ(answer, std::nullopt) << "cancelled";
}

TEST_F(OpenFileDialogs, AnswerWithTheWindowsPathOfTheFileTypedChosenOrOpened) {
  // A name typed in another case: the file as it is named.
  EXPECT_EQ(open({.filter = "All Files (*.*)|*.*"}, [](auto& d) { type_and_open(d, "bha.DM"); }),
            "C:\\oxvdemo\\BHA.dm");
  // A folder typed is entered; a file in it chosen from there.
  drives.write("C:\\oxvdemo\\old runs\\bha.dm", "");
  EXPECT_EQ(open({.filter = "All Files (*.*)|*.*"},
                 [](auto& d) {
                   type_and_open(d, "old runs");
                   EXPECT_EQ(d.folder(), "C:\\oxvdemo\\old runs");
                   type_and_open(d, "bha.dm");
                 }),
            "C:\\oxvdemo\\old runs\\bha.dm");
  // A click on a file's size (not its name) chooses the file, named in the box, which Open opens: the
  // box once took the size, "2.00 KiB", and Open said that no such file was there.
  EXPECT_EQ(open({.filter = "All Files (*.*)|*.*"},
                 [](qtview::OpenFileDialog& d) {
                   listed(d);
                   auto* tree = d.findChild<QTreeView*>();
                   const QAbstractItemModel* model = tree->model();
                   QModelIndex size;
                   for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r)
                     if (model->index(r, 0, tree->rootIndex()).data().toString() == "BHA.dm")
                       size = model->index(r, 1, tree->rootIndex());
                   ASSERT_TRUE(size.isValid());
                   QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(size).center());
                   EXPECT_EQ(d.findChild<QLineEdit*>()->text().toStdString(), "BHA.dm");
                   for (QPushButton* button : d.findChildren<QPushButton*>())
                     if (button->text() == "&Open") QTest::mouseClick(button, Qt::LeftButton);
                 }),
            "C:\\oxvdemo\\BHA.dm");
  // A full Windows path.
  EXPECT_EQ(open({}, [](auto& d) { type_and_open(d, "C:\\oxvdemo\\cur_cutoff.txt"); }),
            "C:\\oxvdemo\\cur_cutoff.txt");
}

TEST_F(OpenFileDialogs, TheFolderPickerAnswersWithTheFolderShownOrTyped) {
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<qtview::OpenFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    type_and_open(*dialog, "old runs");
  });
  EXPECT_EQ(dialogs.pick_folder({.title = "Project folder", .initial_dir = "C:\\oxvdemo"}),
            "C:\\oxvdemo\\old runs");
}

TEST(FilterPairs, EachDescriptionWithItsPatternsEveryNameForStarDotStar) {
  EXPECT_THAT(qtview::filter_pairs("Text (*.txt)|*.txt|Datamine (*.dm;*.DM)|*.dm;*.DM|All (*.*)|*.*"),
              ElementsAre(Pair("Text (*.txt)", ElementsAre("*.txt")),
                          Pair("Datamine (*.dm;*.DM)", ElementsAre("*.dm", "*.DM")),
                          Pair("All (*.*)", ElementsAre("*"))));
  EXPECT_TRUE(qtview::filter_pairs("").empty());
}

}  // namespace
