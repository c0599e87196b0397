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
  form().Command3.click();      // the same file again
  EXPECT_EQ(items(form().List1),
            (std::vector<std::string>{"C:\\proj\\a_mod.dm", "C:\\proj\\b_mod.dm", "C:\\proj\\a_mod.dm"}));
  EXPECT_EQ(items(form().List2), (std::vector<std::string>{"B1", "B1", "C"}));
  EXPECT_FALSE(form().File1.selected(0));

  // A code chosen from the list goes to the files selected in List1.
  form().List1.set_selected(1, true);
  choose_code("G");
  EXPECT_EQ(items(form().List2), (std::vector<std::string>{"B1", "G", "C"}));

  form().Command4.click();  // remove the selected file with its code
  EXPECT_EQ(items(form().List1), (std::vector<std::string>{"C:\\proj\\a_mod.dm", "C:\\proj\\a_mod.dm"}));
  EXPECT_EQ(items(form().List2), (std::vector<std::string>{"B1", "C"}));
  form().Command4.click();  // nothing selected: nothing removed
  EXPECT_EQ(form().List1.list_count(), 2);

  form().Dir1.set_path("c:\\proj\\empty");
  EXPECT_EQ(form().File1.list_count(), 0);
  form().Command5.click();
  form().Command3.click();
  EXPECT_EQ(form().List1.list_count(), 2);
}

TEST_F(ZblDataTest, MissingReefSetupIsShownAndTheFormStaysUsable) {
  g_site_profile = 2;
  driver.expect_message(kReefSetupMissingMessage);
  form().show();
  EXPECT_TRUE(form().loaded());
  EXPECT_EQ(form().Combo1.list_count(), 0);
}

}  // namespace
