// The forms as a person uses them: real mouse clicks and key presses, sent where a person would click
// (to whatever widget lies under that point of the window), reach the controls of the form model.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest/QTest>

#include "blockmodels/frm_prop.h"
#include "forms_onscreen/onscreen_fixture.h"
#include "gradecontrol/frm_flag.h"
#include "shared/code_tables.h"
#include "shared/frm_reefs.h"
#include "shared/sel_proj_area.h"

namespace {

using forms_onscreen::OnScreen;

// A click at a point of `widget` goes to the widget a person would hit there: the deepest visible
// child of the window at that point.
QWidget* click_at(QWidget* widget, QPoint point) {
  QWidget* window = widget->window();
  const QPoint in_window = widget->mapTo(window, point);
  QWidget* hit = window->childAt(in_window);
  if (!hit) hit = window;
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, in_window));
  return hit;
}

std::vector<int> ticked_reefs() {
  std::vector<int> ticked;
  auto& reefs = forms::instance<frm_reefs>();
  for (int i = 1; i <= kReefCount; ++i)
    if (reefs.rcb[i].value() == forms::vbChecked) ticked.push_back(i);
  return ticked;
}

class OriginsForm : public OnScreen {
 protected:
  void SetUp() override {
    form.show();
    QApplication::setActiveWindow(view.top_widget(form)->window());
  }
  QLineEdit* box(int index) { return widget<QLineEdit>(form.Text1[index]); }
  FRM_PROP& form = forms::instance<FRM_PROP>();
};

// Box index = 20 * tab + 10 * frame + field: the X origin of the unrotated block of each tab, and
// the number of cells in Z of its rotated block.
constexpr int unrotated_x_origin(int tab) {
  return 20 * tab + 1;
}
constexpr int rotated_cells_in_z(int tab) {
  return 20 * tab + 19;
}

TEST_F(OriginsForm, EachTabShowsItsOwnBoxesAndAClickIntoABoxLetsTheUserTypeIntoIt) {
  QTabBar* bar = widget(form.SSTab1)->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->count(), 4);
  for (int tab = 0; tab < 4; ++tab) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    click_at(bar, bar->tabRect(tab).center());
    EXPECT_EQ(form.SSTab1.tab(), tab);
    for (int other = 0; other < 4; ++other) {
      EXPECT_EQ(box(unrotated_x_origin(other))->isVisible(), other == tab);
      EXPECT_EQ(box(rotated_cells_in_z(other))->isVisible(), other == tab);
    }
    for (int index : {unrotated_x_origin(tab), rotated_cells_in_z(tab)}) {
      QLineEdit* edit = box(index);
      EXPECT_EQ(click_at(edit, edit->rect().center()), edit) << "nothing covers box " << index;
      EXPECT_EQ(QApplication::focusWidget(), edit) << "the click gave box " << index << " the focus";
      QTest::keySequence(edit, QKeySequence::SelectAll);
      QTest::keyClicks(edit, QString::fromStdString("-4510" + std::to_string(tab)));
      EXPECT_EQ(form.Text1[index].text(), "-4510" + std::to_string(tab));
    }
  }
  // Typing went only into the boxes clicked into: the start block's Y origin keeps its design value.
  EXPECT_EQ(form.Text1[2].text(), FRM_PROP::kDesignYOrigin);
  EXPECT_EQ(form.Text1[unrotated_x_origin(0)].text(), "-45100");
  EXPECT_EQ(form.Text1[unrotated_x_origin(3)].text(), "-45103");
}

// As the steps show it: beside the origins form, whose start prototype a pit's preset fills.
class ProjectAreaForm : public OnScreen {
 protected:
  void SetUp() override {
    forms::instance<FRM_PROP>().show();
    form.show();
    QApplication::setActiveWindow(view.top_widget(form)->window());
    combo = widget<QComboBox>(form.Combo1);
    ASSERT_NE(combo, nullptr);
  }
  sel_proj_area& form = forms::instance<sel_proj_area>();
  QComboBox* combo = nullptr;
};

TEST_F(ProjectAreaForm, FocusLeavingTheComboChoosesNothing) {
  ASSERT_EQ(form.Combo1.text(), "Ruvessa") << "the load shows the first pit without choosing it";
  click_at(combo, combo->rect().center() - QPoint(combo->width() / 4, 0));
  EXPECT_TRUE(combo->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  combo->clearFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(combo->hasFocus());
  EXPECT_EQ(form.Combo1.list_index(), -1);
  EXPECT_THAT(ticked_reefs(), ::testing::IsEmpty()) << "no pit's reefs were ticked";
  EXPECT_EQ(forms::instance<FRM_PROP>().Text1[4].text(), "2") << "the start prototype keeps its X cell size";
}

TEST_F(ProjectAreaForm, ChoosingAPitWithTheArrowKeysOrTheMouseAppliesItsPreset) {
  // Down from no choice: the first pit, then the second.
  click_at(combo, combo->rect().center() - QPoint(combo->width() / 4, 0));
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(form.Combo1.text(), "Tolma");
  EXPECT_EQ(g_project_area, "Tolma");
  EXPECT_THAT(ticked_reefs(), ::testing::ElementsAre(13, 15, 16, 25, 27, 30, 35, 36, 39));
  auto& origins = forms::instance<FRM_PROP>();
  EXPECT_EQ(origins.Text1[1].text(), "-41000");
  EXPECT_EQ(origins.Text1[2].text(), "-2911000");

  // The list opened and the third pit clicked.
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(list->isVisible());
  QTest::qWait(QApplication::doubleClickInterval() + 50);  // a click as the list opens chooses nothing
  const QRect item = list->visualRect(list->model()->index(2, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  EXPECT_EQ(form.Combo1.text(), "Yssel");
  EXPECT_EQ(g_project_area, "Yssel");
  EXPECT_THAT(ticked_reefs(), ::testing::ElementsAre(4, 8, 9, 10, 12, 13, 14, 17, 19, 25, 35));
  EXPECT_EQ(origins.Text1[1].text(), "-52000");
}

// "Add Reef Codes" of the grade-control options is an option on its own: a click chooses it and cannot
// clear it again, a double click does, so that the step can be taken out of the chain by mouse.
TEST_F(OnScreen, ADoubleClickTakesAddReefCodesOffTheGradeControlOptions) {
  auto& form = forms::instance<frm_flag>();
  form.show();
  QApplication::setActiveWindow(view.top_widget(form)->window());
  auto* option = widget<QRadioButton>(form.Option5);
  ASSERT_NE(option, nullptr);
  // On the round indicator, at the option's left.
  const QPoint indicator(option->height() / 2, option->height() / 2);
  EXPECT_EQ(click_at(option, indicator), option) << "nothing covers the option";
  EXPECT_TRUE(form.Option5.value());
  click_at(option, indicator);
  EXPECT_TRUE(form.Option5.value()) << "a second click keeps it chosen";
  QTest::mouseDClick(option, Qt::LeftButton, {}, indicator);
  EXPECT_FALSE(form.Option5.value());
  EXPECT_FALSE(option->isChecked());
}

}  // namespace
