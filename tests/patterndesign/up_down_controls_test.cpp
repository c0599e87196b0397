// The arrows beside the bench-design forms' number boxes: what a click does to each box, at the ends
// of its range, from a typed value and (for the colour boxes) when the arrows belong to no box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "patterndesign/qy_bhp.h"
#include "patterndesign/qy_pbh.h"
#include "patterndesign/qy_pd.h"

namespace {

// One click on the arrows of `box` with `typed` in it, and what the box shows afterwards.
struct Click {
  forms::UpDown* arrows;
  forms::TextBox* box;
  std::string typed;
  bool up;
  std::string shown;
};

void expect_clicks(const std::vector<Click>& clicks) {
  for (const auto& c : clicks) {
    c.box->set_text(c.typed);
    c.up ? c.arrows->up() : c.arrows->down();
    EXPECT_EQ(c.box->text(), c.shown)
        << c.arrows->display_name() << " on \"" << c.typed << "\"" << (c.up ? " up" : " down");
  }
}

// The arrows sit against the right edge of the box, in the box's container, as tall as the box.
void expect_beside(const forms::UpDown& arrows, const forms::TextBox& box) {
  EXPECT_EQ(arrows.left(), box.left() + box.width()) << arrows.display_name();
  EXPECT_EQ(arrows.top(), box.top()) << arrows.display_name();
  EXPECT_EQ(arrows.height(), box.height()) << arrows.display_name();
  EXPECT_EQ(arrows.container(), box.container()) << arrows.display_name();
  EXPECT_EQ(arrows.container_tab(), box.container_tab()) << arrows.display_name();
}

using UpDownControls = pattern_testing::DesignFormTest;

TEST_F(UpDownControls, BenchViewStepsTheBenchByTenWithinTheMinesLevels) {
  auto& view = forms::instance<qy_pd>();
  expect_beside(view.UpDown1, view.Text1);
  expect_beside(view.UpDown2, view.Text2);
  EXPECT_EQ(view.Text1.text(), "3890") << "the design value stays until a click";
  expect_clicks({
      {&view.UpDown1, &view.Text1, "3890", true, "3900"},
      {&view.UpDown1, &view.Text1, "3890", false, "3880"},
      {&view.UpDown1, &view.Text1, "3965", true, "3970"},  // 3975 is above the top level
      {&view.UpDown1, &view.Text1, "3970", true, "3970"},
      {&view.UpDown1, &view.Text1, "2505", false, "2500"},  // 2495 is below the lowest
      {&view.UpDown1, &view.Text1, "2500", false, "2500"},
      {&view.UpDown1, &view.Text1, "3890.5", true, "3900"},  // 3890.5 -> 3890 (half to even), + 10
      {&view.UpDown1, &view.Text1, "abc", true, "2500"},     // no number: 0 + 10, raised to 2500
      {&view.UpDown2, &view.Text2, "0", true, "1"},
      {&view.UpDown2, &view.Text2, "0", false, "0"},
      {&view.UpDown2, &view.Text2, "99", true, "99"},
  });
}

TEST_F(UpDownControls, ProjectNumberArrowsRenumberThePerimeterIdAndStatusStaysOneOrTwo) {
  auto& form = forms::instance<qy_bhp>();
  expect_beside(form.UpDown1, form.Text2);
  expect_beside(form.UpDown2, form.Text1);
  form.Label5.set_caption("3960");
  expect_clicks({
      {&form.UpDown1, &form.Text2, "0001", true, "2"},
      {&form.UpDown1, &form.Text2, "1", false, "1"},
      {&form.UpDown1, &form.Text2, "999", true, "999"},
      {&form.UpDown1, &form.Text2, "12", true, "13"},
      {&form.UpDown2, &form.Text1, "1", true, "2"},
      {&form.UpDown2, &form.Text1, "2", true, "2"},
      {&form.UpDown2, &form.Text1, "2", false, "1"},
      {&form.UpDown2, &form.Text1, "1", false, "1"},
  });
  // The change of the number box keeps the ID: "13" is two characters, so one 0 goes between
  // the bench and the number.
  EXPECT_EQ(form.Label4.caption(), "3960013");
  form.Text2.set_text("9");
  form.UpDown1.up();
  EXPECT_EQ(form.Label4.caption(), "3960010");  // "10": 3960 & "0" & "10"
}

TEST_F(UpDownControls, PatternDesignArrowsStepTheirBoxesAndTheColourArrowsStepNone) {
  auto& form = forms::instance<qy_pbh>();
  const std::vector<std::pair<forms::UpDown*, forms::TextBox*>> pairs{
      {&form.UpDown1, &form.Text1},  {&form.UpDown5, &form.Text9}, {&form.UpDown2, &form.Text4},
      {&form.UpDown3, &form.Text5},  {&form.UpDown4, &form.Text6}, {&form.UpDown7, &form.Text11},
      {&form.UpDown8, &form.Text12}, {&form.UpDown6, &form.Text10}};
  for (const auto& [arrows, box] : pairs) expect_beside(*arrows, *box);
  expect_clicks({
      {&form.UpDown1, &form.Text1, "3960", true, "3970"},
      {&form.UpDown1, &form.Text1, "3970", true, "3970"},
      {&form.UpDown1, &form.Text1, "3960", false, "3950"},
      {&form.UpDown5, &form.Text9, "0", false, "-1"},
      {&form.UpDown5, &form.Text9, "-90", false, "-90"},
      {&form.UpDown5, &form.Text9, "90", true, "90"},
      {&form.UpDown2, &form.Text4, "10", true, "11"},
      {&form.UpDown2, &form.Text4, "1", false, "1"},
      {&form.UpDown2, &form.Text4, "90", true, "90"},
      {&form.UpDown3, &form.Text5, "2", false, "1"},
      {&form.UpDown3, &form.Text5, "1", false, "1"},
      {&form.UpDown3, &form.Text5, "500", true, "500"},
      {&form.UpDown4, &form.Text6, "2", false, "1"},
      {&form.UpDown4, &form.Text6, "0", false, "0"},
      {&form.UpDown4, &form.Text6, "499", true, "500"},
      {&form.UpDown6, &form.Text10, "0", true, "1"},
      {&form.UpDown6, &form.Text10, "0", false, "0"},
      {&form.UpDown6, &form.Text10, "359", true, "359"},
      // The colour arrows belong to no box: the typed colours stay.
      {&form.UpDown7, &form.Text11, "3", true, "3"},
      {&form.UpDown7, &form.Text11, "3", false, "3"},
      {&form.UpDown8, &form.Text12, "0", true, "0"},
  });
  EXPECT_EQ(form.UpDown7.buddy(), nullptr);
  EXPECT_EQ(form.UpDown8.buddy(), nullptr);
}

}  // namespace
