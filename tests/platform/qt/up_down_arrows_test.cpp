// The arrows of an up-down control on the screen: each press steps the number its box holds, also
// when the program or the user has changed the box since the last press.
#include <gtest/gtest.h>

#include <QSpinBox>
#include <QtTest/QTest>

#include "platform/forms/up_down.h"
#include "qt_fixture.h"

namespace {

class frm_number : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_number";
  frm_number() : Form(form_name) {
    set_caption("Number");
    move(0, 0, 3000, 1500);
    Text1.set_geometry({120, 120, 1095, 315});
    Text1.set_text("1");
    UpDown1.set_geometry({1215, 120, 255, 315});
    UpDown1.set_buddy(Text1);
    UpDown1.set_range(1, 999);
  }
  forms::TextBox Text1{*this, "Text1"};
  forms::UpDown UpDown1{*this, "UpDown1"};
};

using UpDownArrows = QtViewTest;

TEST_F(UpDownArrows, EachPressStepsTheNumberTheBoxHoldsNow) {
  auto& f = forms::instance<frm_number>();
  f.show();
  auto* arrows = widget<QSpinBox>(f.UpDown1);
  ASSERT_NE(arrows, nullptr);
  struct Press {
    const char* in_box;  // set by the program before the press ("" leaves the box as it is)
    Qt::Key key;
    const char* shown;
  };
  // The control's value starts at its lowest, 1: a box set to 4 by the program still steps down.
  for (const Press& p :
       {Press{"4", Qt::Key_Down, "3"}, Press{"", Qt::Key_Down, "2"}, Press{"", Qt::Key_Up, "3"},
        Press{"999", Qt::Key_Up, "999"}, Press{"1", Qt::Key_Down, "1"}, Press{"500", Qt::Key_Up, "501"}}) {
    if (*p.in_box) f.Text1.set_text(p.in_box);
    QTest::keyClick(arrows, p.key);
    EXPECT_EQ(f.Text1.text(), p.shown) << p.in_box << (p.key == Qt::Key_Up ? " up" : " down");
  }
}

}  // namespace
