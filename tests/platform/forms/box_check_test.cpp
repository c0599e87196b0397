// Value boxes declare what they accept; a button that writes or runs checks them first and, on a box
// that breaks its rule, names it by its caption, marks it, shows its page and runs nothing.
#include "platform/forms/box_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/forms.h"
#include "platform/forms/asked_answer.h"
#include "support/form_driver.h"

namespace {

using forms::BoxRule;

TEST(BoxRule, TellsWhatEachRuleAcceptsAndWhatItWants) {
  const BoxRule above = BoxRule::number_above(0, 25);
  const BoxRule from = BoxRule::number_from(-90, 90);
  const BoxRule whole = BoxRule::whole_from(1, 100000);
  const BoxRule name =
      BoxRule::name([](std::string_view t) { return t == "AU" || t == "CU"; }, "a grade field");
  struct Case {
    const BoxRule* rule;
    const char* text;
    bool holds;
  };
  const Case cases[] = {
      {&above, "2.71", true}, {&above, " 2.71 ", true},  // blanks around a number are no fault
      {&above, "25", true},   {&above, "25.0001", false}, {&above, "0", false},
      {&above, "-1", false},  {&above, "abc", false},     {&above, "", false},
      {&above, "   ", false}, {&above, "1e308", false},   {&above, "2.71t", false},
      {&above, "nan", false}, {&above, "inf", false},     {&from, "-90", true},
      {&from, "90", true},    {&from, "-90.5", false},    {&from, "0", true},
      {&whole, "1", true},    {&whole, "100000", true},   {&whole, "100001", false},
      {&whole, "0", false},   {&whole, "2.5", false},     {&whole, "1e308", false},
      {&name, "AU", true},    {&name, "au", false},       {&name, " AU", false},  // a name as typed
      {&name, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.rule->holds(c.text), c.holds);
  }
  EXPECT_TRUE(above.or_empty().holds(""));
  EXPECT_FALSE(above.or_empty().holds("0"));
  EXPECT_EQ(above.wanted(), "a number above 0 and at most 25");
  EXPECT_EQ(from.wanted(), "a number from -90 to 90");
  EXPECT_EQ(whole.wanted(), "a whole number from 1 to 100000");
  EXPECT_EQ(whole.or_empty().wanted(), "a whole number from 1 to 100000, or nothing");
  // Empty until a run needs the value, which then refuses it in its own words: not offered.
  EXPECT_TRUE(whole.or_empty_until_run().holds(""));
  EXPECT_FALSE(whole.or_empty_until_run().holds("0"));
  EXPECT_EQ(whole.or_empty_until_run().wanted(), "a whole number from 1 to 100000");
  EXPECT_EQ(name.wanted(), "a grade field");
}

// A rule that finds what is wrong with a text says it beside what the box must hold, in the box's
// message and in an input box's; a text it refuses for no reason of its own is told by what it wants.
TEST(BoxRule, ARefusalWithAReasonSaysIt) {
  const BoxRule rule = BoxRule::name_unless(
      [](std::string_view t) -> std::optional<std::string> {
        if (t == "OXV.mdb") return "OXV.mdb is the project's database";
        if (t.find('/') != std::string_view::npos) return std::string();
        return std::nullopt;
      },
      "a file name");
  EXPECT_TRUE(rule.holds("x.csv"));
  EXPECT_FALSE(rule.holds("OXV.mdb"));
  EXPECT_FALSE(rule.holds("a/b"));
  EXPECT_FALSE(rule.holds(""));
  EXPECT_EQ(rule.refusal("OXV.mdb"), "OXV.mdb is the project's database");
  EXPECT_EQ(rule.refusal("a/b"), std::nullopt);
  EXPECT_EQ(rule.refusal("x.csv"), std::nullopt);
  EXPECT_EQ(rule.or_empty().refusal(""), std::nullopt);
  const dialogs::InputRequest request{"Output name ", {}, ""};
  EXPECT_EQ(
      forms::refused_answer_message(request, rule, "OXV.mdb"),
      "\"OXV.mdb\" is no answer to \"Output name\": OXV.mdb is the project's database. It must be a file "
      "name. Type it again, or press Cancel.");
  EXPECT_EQ(
      forms::refused_answer_message(request, rule, "a/b"),
      "\"a/b\" is no answer to \"Output name\": it must be a file name. Type it again, or press Cancel.");
}

// A form with two pages of boxes, a box without a rule, a hidden box, a disabled box and a password
// box.
class frm_boxes : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_boxes";
  frm_boxes() : Form(form_name) {
    set_caption("Block Sizes");
    Pages.add_tab("Start");
    Pages.add_tab("Grade");
    Size.set_container(Pages, 0);
    Size.set_text("2");
    forms::accepts(Size, BoxRule::number_above(0, 10000), "X Cell Size (Start)");
    Cells.set_container(Pages, 1);
    Cells.set_text("700");
    forms::accepts(Cells, BoxRule::whole_from(1, 100000), "No cells in X (Grade)");
    Hidden.set_visible(false);
    Hidden.set_text("abc");
    forms::accepts(Hidden, BoxRule::number_from(0, 1), "Hidden");
    Unused.set_enabled(false);  // a name this mode does not read
    Unused.set_text("");
    forms::accepts(Unused, BoxRule::number_from(0, 1), "Unused");
    Secret.set_password_char('*');
    Secret.set_text("long enough");
    forms::accepts(Secret,
                   BoxRule::name([](std::string_view t) { return t.size() >= 8; }, "at least 8 characters"),
                   "New Password");
    for (const char* month : {"1", "2", "3"}) Month.add_item(month);
    Month.set_text("2");
    forms::accepts(Month, BoxRule::whole_from(1, 12), "Month");
    forms::checks_boxes(Save, "The settings were not saved.");
    Save.on(forms::Event::Click, [this] { ++saves; });
    Copy.on(forms::Event::Click, [this] { ++copies; });
  }
  forms::TabControl Pages{*this, "Pages"};
  forms::TextBox Size{*this, "Size"};
  forms::TextBox Cells{*this, "Cells"};
  forms::TextBox Notes{*this, "Notes"};
  forms::TextBox Hidden{*this, "Hidden"};
  forms::TextBox Unused{*this, "Unused"};
  forms::TextBox Secret{*this, "Secret"};
  forms::ComboBox Month{*this, "Month"};  // takes typed text as well as its items
  forms::CommandButton Save{*this, "Save"};
  forms::CommandButton Copy{*this, "Copy"};
  int saves = 0, copies = 0;
};
const bool registered = forms::register_form<frm_boxes>();

class BoxCheck : public testing_support::FormsTest {
 protected:
  frm_boxes& form() { return forms::instance<frm_boxes>(); }
};

TEST_F(BoxCheck, DesignValuesPassAndTheHandlerRuns) {
  form().show();
  form().Notes.set_text("anything at all");  // a box without a rule takes any text
  EXPECT_EQ(forms::refused_box(form()), nullptr) << "the hidden and the disabled box are not read";
  form().Save.click();
  EXPECT_EQ(form().saves, 1);
}

TEST_F(BoxCheck, ARefusedBoxIsNamedMarkedAndShownAndNothingRuns) {
  form().show();
  form().Cells.set_text("1e308");
  driver.expect_message(
      "The box \"No cells in X (Grade)\" of the Block Sizes form must hold a whole number from 1 to 100000 "
      "(it holds \"1e308\"). The settings were not saved.");
  form().Save.click();
  EXPECT_EQ(form().saves, 0);
  EXPECT_TRUE(forms::box_marked(form().Cells));
  EXPECT_FALSE(forms::box_marked(form().Size));
  EXPECT_EQ(form().Pages.tab(), 1) << "the page of the refused box is shown";

  // The first refused box in the form's order is the one named; the earlier mark goes.
  form().Size.set_text("-10");
  driver.expect_message(
      "The box \"X Cell Size (Start)\" of the Block Sizes form must hold a number above 0 and at most 10000 "
      "(it holds \"-10\"). The settings were not saved.");
  form().Save.click();
  EXPECT_TRUE(forms::box_marked(form().Size));
  EXPECT_FALSE(forms::box_marked(form().Cells));
  EXPECT_EQ(form().Pages.tab(), 0);

  // Mended boxes lose their mark as their text changes, and the button runs.
  form().Size.set_text("5");
  EXPECT_FALSE(forms::box_marked(form().Size));
  form().Cells.set_text("70");
  form().Save.click();
  EXPECT_EQ(form().saves, 1);
  // A button that neither writes nor runs is not held back by the boxes.
  form().Size.set_text("abc");
  form().Copy.click();
  EXPECT_EQ(form().copies, 1);
}

TEST_F(BoxCheck, APasswordIsNeverShownBack) {
  form().show();
  form().Secret.set_text("ab");
  driver.expect_message(
      "The box \"New Password\" of the Block Sizes form must hold at least 8 characters. The settings were "
      "not "
      "saved.");
  form().Save.click();
  EXPECT_EQ(form().saves, 0);
  for (const auto& text : driver.message_texts()) EXPECT_EQ(text.find("\"ab\""), std::string::npos);
}

// A combo box that takes typed text is checked as a text box is; choosing an item takes its mark off.
TEST_F(BoxCheck, ATypedComboTextIsCheckedAsABoxIs) {
  form().show();
  form().Month.set_text("13");
  driver.expect_message(
      "The box \"Month\" of the Block Sizes form must hold a whole number from 1 to 12 (it holds \"13\"). "
      "The "
      "settings were not saved.");
  form().Save.click();
  EXPECT_EQ(form().saves, 0);
  EXPECT_TRUE(forms::box_marked(form().Month));
  form().Month.set_list_index(2);
  EXPECT_FALSE(forms::box_marked(form().Month));
  form().Save.click();
  EXPECT_EQ(form().saves, 1);
}

TEST_F(BoxCheck, AFormCalledByItsDesignNameIsNotNamed) {
  form().show();
  form().set_caption("Form1");
  form().Size.set_text("");
  EXPECT_EQ(forms::refused_box_message(*forms::refused_box(form()), "Nothing ran."),
            "The box \"X Cell Size (Start)\" must hold a number above 0 and at most 10000 (it holds \"\"). "
            "Nothing ran.");
}

}  // namespace
