#include "shared/frm_zbl_data.h"

#include <gtest/gtest.h>

#include "base/drives.h"
#include "selection_fixture.h"
#include "shared/code_tables.h"

namespace {

class ZblDataTest : public testing_support::SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    for (const char* name : {"a_mod.dm", "b_mod.dm", "notes.txt"})
      drives.write(std::string("c:\\proj\\") + name, "");
    drives.make_dir("c:\\proj\\empty");
    base::ch_dir("c:\\proj");
  }
  frm_zbl_data& form() { return forms::instance<frm_zbl_data>(); }
  static std::vector<std::string> items(const forms::ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.list_count(); ++i) out.push_back(list.list(i));
    return out;
  }
  void choose_code(const std::string& code) {
    for (int i = 0; i < form().Combo1.list_count(); ++i)
      if (form().Combo1.list(i) == code) return form().Combo1.set_list_index(i);
    FAIL() << code;
  }
};

TEST_F(ZblDataTest, SiteProfile1OffersTheFixedCodes) {
  g_site_profile = 1;
  form().load();
  EXPECT_EQ(form().Combo1.list_count(), 39);
  EXPECT_EQ(form().Combo1.list(36), "");  // index 37, the empty code
  EXPECT_EQ(g_current_reef, "A");
  EXPECT_EQ(form().Combo1.text(), "") << "no code is offered until the person picks one";
}

TEST_F(ZblDataTest, EveryChosenFileKeepsOneCodeInStep) {
  g_site_profile = 1;
  form().load();
  EXPECT_EQ(form().File1.list_count(), 2);  // Datamine files only
  choose_code("B1");
  form().Command5.click();  // select all
  form().Command3.click();
  form().File1.set_selected(0, true);
  form().Combo1.set_text("C");  // typed: no item of its own
  driver.answer(dialogs::vbOK);
  form().Command3.click();  // the same file again: told, listed once, its code kept
  EXPECT_EQ(items(form().List1), (std::vector<std::string>{"C:\\proj\\a_mod.dm", "C:\\proj\\b_mod.dm"}));
  EXPECT_EQ(items(form().List2), (std::vector<std::string>{"B1", "B1"}));
  EXPECT_FALSE(form().File1.selected(0));

  // A code chosen from the list goes to the files selected in List1.
  form().List1.set_selected(0, false);
  form().List1.set_selected(1, true);
  choose_code("G");
  EXPECT_EQ(items(form().List2), (std::vector<std::string>{"B1", "G"}));

  form().List1.set_selected(1, true);
  form().Command4.click();  // remove the selected file with its code
  EXPECT_EQ(items(form().List1), (std::vector<std::string>{"C:\\proj\\a_mod.dm"}));
  EXPECT_EQ(items(form().List2), (std::vector<std::string>{"B1"}));
  form().List1.set_selected(0, false);
  form().Command4.click();  // nothing selected: nothing removed
  EXPECT_EQ(form().List1.list_count(), 1);

  form().Dir1.set_path("c:\\proj\\empty");
  EXPECT_EQ(form().File1.list_count(), 0);
  form().Command5.click();
  form().Command3.click();
  EXPECT_EQ(form().List1.list_count(), 1);
}

// The person adds files with ">" and picks their reef code before or after; adding a file the list
// holds already is told and leaves one entry with its code.
TEST_F(ZblDataTest, CodeChosenAfterAddingGoesToTheAddedFilesAndEachFileIsListedOnce) {
  const std::string a = "C:\\proj\\a_mod.dm", b = "C:\\proj\\b_mod.dm";
  const std::string told_again = "Already in the list, so not added again: " + a +
                                 ". It keeps its reef code; choose a code in the reef "
                                 "box to change it.";
  struct Step {
    std::vector<int> files;   // File1 items selected before ">" (0 a_mod, 1 b_mod)
    std::string code_before;  // chosen in Combo1 before ">" ("" none)
    std::string code_after;   // chosen in Combo1 after ">" ("" none)
    std::string told;         // the message ">" shows ("" none)
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> list1, list2;
  };
  const Case cases[] = {
      {"code after >", {{{0}, "", "B1", ""}}, {a}, {"B1"}},
      {"two files, code after", {{{0, 1}, "", "G", ""}}, {a, b}, {"G", "G"}},
      {"second file's code after", {{{0}, "B1", "", ""}, {{1}, "", "G", ""}}, {a, b}, {"B1", "G"}},
      {"code before >", {{{1}, "C", "", ""}}, {b}, {"C"}},
      // "G" is chosen with the next file selected: it is for that file, not for the one added before.
      {"same file twice", {{{0}, "B1", "", ""}, {{0}, "G", "", told_again}}, {a}, {"B1"}},
      {"same file twice, code after", {{{0}, "B1", "", ""}, {{0}, "", "G", told_again}}, {a}, {"G"}},
  };
  g_site_profile = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form().load();
    for (const Step& step : c.steps) {
      for (int f : step.files) form().File1.set_selected(f, true);
      if (!step.code_before.empty()) choose_code(step.code_before);
      if (!step.told.empty()) driver.expect_message(step.told);
      form().Command3.click();
      if (!step.code_after.empty()) choose_code(step.code_after);
    }
    EXPECT_EQ(items(form().List1), c.list1);
    EXPECT_EQ(items(form().List2), c.list2);
    EXPECT_TRUE(driver.unused_answers().empty());
    form().unload();
  }
}

TEST_F(ZblDataTest, MissingReefSetupIsShownAndTheFormStaysUsable) {
  g_site_profile = 2;
  driver.expect_message(kReefSetupMissingMessage);
  form().show();
  EXPECT_TRUE(form().loaded());
  EXPECT_EQ(form().Combo1.list_count(), 0);
}

}  // namespace
