// Every form of the program as it comes on the screen: no title, caption, tab, box or list item a
// person reads holds the name a control was designed under ("Text4", "Label38") or a designer's
// default name ("Form1", "Command3", "Tab 3", "Title"). A box starts empty or with a value that means
// something; a caption is a word.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <set>

#include "base/errors.h"
#include "forms_onscreen/onscreen_fixture.h"
#include "platform/forms/data_controls.h"
#include "platform/forms/designer_names.h"

namespace {

using forms_onscreen::OnScreen;
using DesignNames = OnScreen;

using forms::designer_default_name;

// What a control shows a person in words: its caption, its text, its items, its tabs.
std::vector<std::string> shown_texts(forms::Control& c) {
  std::vector<std::string> texts;
  auto items = [&](const auto& list) {
    for (const forms::ListItem& item : list.items()) texts.push_back(item.text);
  };
  if (auto* x = dynamic_cast<forms::Label*>(&c)) texts.push_back(x->caption());
  if (auto* x = dynamic_cast<forms::Frame*>(&c)) texts.push_back(x->caption());
  if (auto* x = dynamic_cast<forms::CommandButton*>(&c)) texts.push_back(x->caption());
  if (auto* x = dynamic_cast<forms::CheckBox*>(&c)) texts.push_back(x->caption());
  if (auto* x = dynamic_cast<forms::OptionButton*>(&c)) texts.push_back(x->caption());
  if (auto* x = dynamic_cast<forms::Menu*>(&c)) texts.push_back(x->caption());
  if (auto* x = dynamic_cast<forms::Data*>(&c)) texts.push_back(x->caption());
  if (auto* x = dynamic_cast<forms::DBGrid*>(&c)) texts.push_back(x->caption());
  if (auto* x = dynamic_cast<forms::TextBox*>(&c)) texts.push_back(x->text());
  if (auto* x = dynamic_cast<forms::ComboBox*>(&c)) {
    texts.push_back(x->text());
    items(*x);
  }
  if (auto* x = dynamic_cast<forms::ListBox*>(&c)) items(*x);
  if (auto* x = dynamic_cast<forms::TabControl*>(&c))
    for (int i = 0; i < x->tabs(); ++i) texts.push_back(x->tab_caption(i));
  return texts;
}

// On the screen as designed: the control and every container it sits in are visible.
bool shown(const forms::Control& control) {
  for (const forms::Control* at = &control; at; at = at->container())
    if (!at->visible()) return false;
  return true;
}

// "Text4 shows \"Text4\"": each text a person reads on the form that is a design name, its own or
// another's.
std::vector<std::string> design_names_shown(forms::Form& form) {
  std::set<std::string> names{form.name()};
  for (forms::Control* c : form.controls()) {
    names.insert(c->name());
    names.insert(c->display_name());
  }
  auto is_design_name = [&](const std::string& text) {
    return names.count(text) > 0 || designer_default_name(text);
  };
  std::vector<std::string> faults;
  if (is_design_name(form.caption())) faults.push_back("the title shows \"" + form.caption() + "\"");
  for (forms::Control* c : form.controls()) {
    if (!shown(*c)) continue;
    for (const std::string& text : shown_texts(*c))
      if (!text.empty() && is_design_name(text))
        faults.push_back(c->display_name() + " shows \"" + text + "\"");
  }
  return faults;
}

TEST(DesignNameRule, TellsDesignNamesAndDesignerDefaultsFromWords) {
  struct Case {
    const char* text;
    bool design_name;
  };
  for (const Case& c : std::vector<Case>{{"Form1", true},
                                         {"Text12", true},
                                         {"Label134", true},
                                         {"Tab 3", true},
                                         {"Command3", true},
                                         {"Title", true},
                                         {"Combo1", true},
                                         {"Text", false},
                                         {"Tab 3 holes", false},
                                         {"Minimum Mining Cut", false},
                                         {"AU", false},
                                         {"10", false}})
    EXPECT_EQ(designer_default_name(c.text), c.design_name) << c.text;
}

TEST_F(DesignNames, NoFormShowsADesignNameWhereAPersonReadsAWordOrAValue) {
  const auto names = forms::registered_forms();
  ASSERT_THAT(names, ::testing::IsSupersetOf({"FRM_FLAGMIN", "frmMain", "kna", "frm_recon_tail"}))
      << "every library is linked, as the program links them";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    forms::reset_runtime();
    forms::Form* form = forms::find_form(name);
    ASSERT_NE(form, nullptr);
    try {
      form->show();
    } catch (const base::RuntimeError& e) {
      ADD_FAILURE() << name << " could not be shown: " << e.description();
      continue;
    }
    QCoreApplication::processEvents();
    for (const std::string& fault : design_names_shown(*form)) ADD_FAILURE() << name << ": " << fault;
  }
}

}  // namespace
