// The main window's folder list as a person uses it: a double click on an entry chooses that folder.
// Another user may remove a listed folder before it is clicked; the folder shown may be chosen again.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "forms_onscreen/onscreen_fixture.h"
#include "shell/frm_main.h"

namespace {

using forms_onscreen::OnScreen;

class MainFolderList : public OnScreen {
 protected:
  MainFolderList() {
    dialogs::set_backend(&told);
    drives.make_dir("C:\\proj\\pits");
    drives.make_dir("C:\\proj\\stopes");
    main.show();
    main.Dir1.set_path("C:\\proj");
  }
  QListWidget* list() { return widget<QListWidget>(main.Dir1); }
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (int i = 0; i < list()->count(); ++i) out.push_back(list()->item(i)->text().trimmed().toStdString());
    return out;
  }
  void double_click(const std::string& entry) {
    const auto found = list()->findItems(QString::fromStdString(entry), Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1) << entry;
    // Through the window system, as a person's clicks come: a click, then the double click.
    QWidget* window = list()->window();
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    const QPoint at = list()->viewport()->mapTo(window, list()->visualItemRect(found.front()).center());
    QTest::mouseClick(handle, Qt::LeftButton, {}, at);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
  }

  forms_onscreen::RecordingAnswers told;
  frmMain& main = forms::instance<frmMain>();
};

// Removed by another user after the list was shown: the person is told plainly and sees the list as
// it is now; the project and the folder shown stay, and nothing ends.
TEST_F(MainFolderList, AFolderRemovedBeforeItIsClickedIsToldAndTheListShownAfresh) {
  ASSERT_EQ(shown(), (std::vector<std::string>{"C:\\", "proj", "pits", "stopes"}));
  std::filesystem::remove(base::resolve("C:\\proj\\pits"));
  told.said.clear();
  double_click("pits");
  ASSERT_EQ(told.said.size(), 1u);
  EXPECT_EQ(
      told.said[0],
      "The folder C:\\proj\\pits is no longer there: it was removed or renamed after the list was shown. "
      "The list now shows the folders that are there.");
  EXPECT_EQ(shown(), (std::vector<std::string>{"C:\\", "proj", "stopes"}));
  EXPECT_EQ(main.Dir1.path(), "C:\\proj");
  EXPECT_EQ(g_project_dir, "C:\\proj");
  EXPECT_TRUE(main.visible());

  // A folder still there is chosen as before.
  double_click("stopes");
  EXPECT_EQ(main.Dir1.path(), "C:\\proj\\stopes");
  EXPECT_EQ(g_project_dir, "C:\\proj\\stopes");
}

// The folder shown, chosen again, is taken again: the project's name written afresh where the
// program keeps it (another program's entry in between is put right), and its folders listed as the
// disk holds them now.
TEST_F(MainFolderList, TheFolderShownChosenAgainIsTakenAgainAndListedAfresh) {
  g_project_dir = "C:\\other";
  std::filesystem::remove(base::resolve("C:\\proj\\pits"));
  double_click("proj");
  EXPECT_EQ(main.Dir1.path(), "C:\\proj");
  EXPECT_EQ(g_project_dir, "C:\\proj");
  EXPECT_EQ(shown(), (std::vector<std::string>{"C:\\", "proj", "stopes"}));
}

}  // namespace
