// The view keeps widgets and models in step both ways, runs modal shows in a nested loop, hosts
// child windows in the background window and shows message boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include "qt_fixture.h"
#include "support/shell_windows.h"

using ::testing::ElementsAre;

namespace {

std::vector<std::string> events;

class frm_entry : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_entry";
  frm_entry() : Form(form_name) {
    set_caption("Entry");
    move(0, 0, 4500, 3000);
    Text1.set_geometry({120, 120, 2000, 300});
    Check1.set_caption("Rotated");
    Check1.set_tool_tip_text("Tick when the data are rotated");
    Check1.set_geometry({120, 600, 2000, 300});
    Frame1.set_geometry({120, 1000, 3000, 1200});
    for (int i : {1, 3}) {
      Option.add(i).set_container(Frame1);
      Option[i].set_geometry({120, 240 + 300 * i, 1500, 300});
    }
    Command1.set_caption("&Apply");
    Command1.set_geometry({3000, 2400, 1200, 375});
    mnuFile.set_caption("&File");
    mnuExit.set_caption("E&xit");
    mnuExit.set_parent(mnuFile);

    Text1.on(forms::Event::Change, [this] { events.push_back("Text1_Change " + Text1.text()); });
    Check1.on(forms::Event::Click,
              [this] { events.push_back("Check1_Click " + std::to_string(Check1.value())); });
    Option.on(forms::Event::Click, [](int i) { events.push_back("Option_Click " + std::to_string(i)); });
    Command1.on(forms::Event::Click, [this] { hide(); });
    mnuExit.on(forms::Event::Click, [this] { unload(); });
  }
  forms::TextBox Text1{*this, "Text1"};
  forms::CheckBox Check1{*this, "Check1"};
  forms::Frame Frame1{*this, "Frame1"};
  forms::ControlArray<forms::OptionButton> Option{*this, "Option"};
  forms::CommandButton Command1{*this, "Command1"};
  forms::Menu mnuFile{*this, "mnuFile"};
  forms::Menu mnuExit{*this, "mnuExit"};

 protected:
  void Form_QueryUnload(std::int16_t&, std::int16_t mode) override {
    events.push_back("QueryUnload " + std::to_string(mode));
  }
};

class frm_child : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_child";
  frm_child() : Form(form_name) {
    set_caption("Reefs");
    set_style({.kind = forms::FormKind::MdiChild});
    move(300, 300, 3000, 2000);
  }
};

// A step panel: a child window with a fixed border and no minimise or maximise button.
class frm_panel : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_panel";
  frm_panel() : Form(form_name) {
    set_caption("Panel");
    set_style({.border_style = forms::BorderStyle::FixedSingle,
               .min_button = false,
               .max_button = false,
               .kind = forms::FormKind::MdiChild});
    move(0, 0, 3000, 2000);
  }
};

// The background window that holds the child windows, as the other tests of this program register it.
forms::Form& background_window() {
  testing_support::register_shell_windows();
  return *forms::find_form("MDIForm1");
}

class View : public QtViewTest {
 protected:
  void SetUp() override { events.clear(); }
  frm_entry& f = forms::instance<frm_entry>();
};

TEST_F(View, ControlsSitAtTheirTwipPlacesInsideTheirContainers) {
  f.show();
  EXPECT_EQ(widget(f.Text1)->geometry(), QRect(8, 8, 133, 20));
  EXPECT_EQ(widget(f.Option[3])->parentWidget(), widget(f.Frame1));
  EXPECT_EQ(widget(f.Option[3])->geometry(), QRect(8, 76, 100, 20));
}

TEST_F(View, ModelChangesReachTheWidgets) {
  f.show();
  f.Text1.set_text("AU");
  f.Check1.set_value(forms::vbChecked);
  f.Option[3].set_value(true);
  f.Command1.set_enabled(false);
  f.Text1.set_visible(false);
  EXPECT_EQ(widget<QLineEdit>(f.Text1)->text(), "AU");
  EXPECT_TRUE(widget<QCheckBox>(f.Check1)->isChecked());
  EXPECT_TRUE(widget<QRadioButton>(f.Option[3])->isChecked());
  EXPECT_FALSE(widget<QRadioButton>(f.Option[1])->isChecked());
  EXPECT_FALSE(widget(f.Command1)->isEnabled());
  EXPECT_FALSE(widget(f.Text1)->isVisible());
}

TEST_F(View, ToolTipsShowTheDesignTextAndFollowChanges) {
  f.show();
  EXPECT_EQ(widget(f.Check1)->toolTip(), "Tick when the data are rotated");
  EXPECT_EQ(widget(f.Text1)->toolTip(), "") << "a control without a tip shows none";
  f.Check1.set_tool_tip_text("Rotated about the reef strike");
  f.Text1.set_tool_tip_text("Reef code");
  EXPECT_EQ(widget(f.Check1)->toolTip(), "Rotated about the reef strike");
  EXPECT_EQ(widget(f.Text1)->toolTip(), "Reef code");
  f.unload();
  f.show();
  EXPECT_EQ(widget(f.Check1)->toolTip(), "Tick when the data are rotated");
  EXPECT_EQ(widget(f.Text1)->toolTip(), "");
}

TEST_F(View, UserActionsReachTheModelAndRaiseItsEvents) {
  f.show();
  QTest::keyClicks(widget(f.Text1), "CW");
  widget<QCheckBox>(f.Check1)->click();
  widget<QRadioButton>(f.Option[3])->click();
  EXPECT_EQ(f.Text1.text(), "CW");
  EXPECT_EQ(f.Check1.value(), forms::vbChecked);
  EXPECT_THAT(events, ElementsAre("Text1_Change C", "Text1_Change CW", "Check1_Click 1", "Option_Click 3"));
  widget<QPushButton>(f.Command1)->click();
  EXPECT_FALSE(f.visible());
  EXPECT_FALSE(view.window(f)->isVisible());
}

TEST_F(View, EnterPressesTheDefaultButtonAndTabFollowsTheTabIndex) {
  f.Command1.set_default(true);
  f.Check1.set_tab_index(0);
  f.Text1.set_tab_index(1);
  f.Option[1].set_tab_index(2);
  f.Option[3].set_tab_index(3);
  f.Command1.set_tab_index(4);
  f.show();
  QWidget* window = view.window(f);
  QApplication::setActiveWindow(window);
  widget(f.Check1)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), widget(f.Text1));
  QTest::keyClick(widget(f.Text1), Qt::Key_Return);
  EXPECT_FALSE(f.visible()) << "Command1 hides the form";
}

TEST_F(View, MenusShowTheirItemsAndChooseThem) {
  f.show();
  QMenuBar* bar = view.window(f)->menuBar();
  ASSERT_EQ(bar->actions().size(), 1);
  QAction* file = bar->actions().front();
  EXPECT_EQ(file->text(), "&File");
  ASSERT_EQ(file->menu()->actions().size(), 1);
  QAction* exit = file->menu()->actions().front();
  f.mnuExit.set_enabled(false);
  EXPECT_FALSE(exit->isEnabled());
  f.mnuExit.set_enabled(true);
  exit->trigger();
  EXPECT_FALSE(f.loaded());
}

TEST_F(View, AModalShowWaitsInANestedLoopUntilTheFormHides) {
  QTimer::singleShot(0, [&] {
    QTest::keyClicks(widget(f.Text1), "x");
    widget<QPushButton>(f.Command1)->click();
  });
  f.show(forms::Modality::Modal);
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(f.Text1.text(), "x");
  EXPECT_EQ(view.window(f)->windowModality(), Qt::NonModal);
}

TEST_F(View, ClosingTheWindowAsksTheFormAndUnloadsIt) {
  f.show();
  view.window(f)->close();
  EXPECT_THAT(events, ElementsAre("QueryUnload 0"));
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(view.window(f), nullptr);
}

TEST_F(View, ChildWindowsLiveInTheBackgroundWindowAndCloseWithIt) {
  forms::Form& background = background_window();
  auto& child = forms::instance<frm_child>();
  child.show();
  ASSERT_NE(view.window(background), nullptr);
  QMdiArea* area = view.window(background)->mdi_area();
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->subWindowList().size(), 1);
  EXPECT_EQ(area->subWindowList().front()->widget(), view.window(child));
  EXPECT_EQ(area->subWindowList().front()->windowTitle(), "Reefs");

  background.unload();
  EXPECT_FALSE(child.loaded());
  EXPECT_EQ(view.window(child), nullptr);
}

TEST_F(View, AChildWindowSitsAtItsTwipPlaceInTheBackgroundWindowAndFollowsMoves) {
  forms::Form& background = background_window();
  auto& child = forms::instance<frm_child>();
  child.show();
  QMdiArea* area = view.window(background)->mdi_area();
  ASSERT_EQ(area->subWindowList().size(), 1);
  QMdiSubWindow* sub = area->subWindowList().front();
  QCoreApplication::processEvents();
  EXPECT_EQ(sub->pos(), QPoint(20, 20));
  EXPECT_EQ(view.window(child)->size(), QSize(200, 133)) << "the client area at its twip size";
  EXPECT_EQ(child.left(), 300) << "laying the window out moves nothing in the model";
  EXPECT_EQ(child.top(), 300);

  child.move(1500, 600);  // as a load placing itself at the shared position does
  QCoreApplication::processEvents();
  EXPECT_EQ(sub->pos(), QPoint(100, 40));
  EXPECT_EQ(view.window(child)->size(), QSize(200, 133));
  EXPECT_EQ(child.left(), 1500);
  EXPECT_EQ(child.top(), 600);

  sub->move(50, 10);  // the user drags the child window
  QCoreApplication::processEvents();
  EXPECT_EQ(child.left(), 750);
  EXPECT_EQ(child.top(), 150);
  EXPECT_EQ(child.width(), 3000);
}

TEST_F(View, AChildWindowsFrameHasTheTitleBarButtonsOfItsDesign) {
  background_window();  // the frames are those of child windows in it
  forms::instance<frm_child>().show();
  forms::instance<frm_panel>().show();
  auto frame_flags = [&](const forms::Form& f) { return view.top_widget(f)->windowFlags(); };
  EXPECT_TRUE(frame_flags(forms::instance<frm_child>()).testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(frame_flags(forms::instance<frm_child>()).testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(frame_flags(forms::instance<frm_panel>()).testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(frame_flags(forms::instance<frm_panel>()).testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(frame_flags(forms::instance<frm_panel>()).testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(View, ButtonsAndBoxesOfTheirOwnColourArePaintedInIt) {
  constexpr forms::Color kGreen = 0x0000C000;  // &H0000C000&: blue 0, green C0, red 0
  f.Command1.set_back_color(kGreen);
  f.Check1.set_back_color(forms::kWhite);
  f.show();
  EXPECT_EQ(widget(f.Command1)->palette().color(QPalette::Button), QColor(0, 0xC0, 0));
  EXPECT_TRUE(widget(f.Check1)->autoFillBackground());
  EXPECT_EQ(widget(f.Check1)->palette().color(widget(f.Check1)->backgroundRole()), QColor(Qt::white));
  EXPECT_FALSE(widget(f.Option[1])->autoFillBackground())
      << "a box in the system colour shows what lies beneath";

  f.Check1.set_back_color(0x0000FF00);  // a finished step's box turns green
  EXPECT_EQ(widget(f.Check1)->palette().color(widget(f.Check1)->backgroundRole()), QColor(0, 0xFF, 0));

  // Disabled, a button of its own text colour shows its caption greyed, as every disabled one does.
  f.Command1.set_fore_color(0x000000FF);  // red
  f.Command1.set_enabled(false);
  const QPalette palette = widget(f.Command1)->palette();
  EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(0xFF, 0, 0));
  EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText),
            QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
}

TEST_F(View, TopmostFormsStayOnTop) {
  f.show();
  ASSERT_TRUE(forms::make_topmost("Entry"));
  EXPECT_TRUE(view.window(f)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(view.window(f)->isVisible());
}

TEST_F(View, MessageBoxesShowTheirButtonsAndReturnTheAnswer) {
  QString shown_text, shown_title;
  Qt::TextFormat format = Qt::AutoText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown_text = box->text();
    format = box->textFormat();
    shown_title = box->windowTitle();
    EXPECT_EQ(box->buttons().size(), 2);
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(dialogs::msg_box("Start DataMine now?", dialogs::vbYesNo), dialogs::vbNo);
  EXPECT_EQ(shown_text, "Start DataMine now?");
  EXPECT_EQ(format, Qt::PlainText) << "texts are shown as they are, never as markup";
  EXPECT_EQ(shown_title, QString::fromStdString(dialogs::application_title()));
}

}  // namespace
