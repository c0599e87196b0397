#include <gtest/gtest.h>

#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "selection_fixture.h"
#include "shared/FRM_GM_LM.h"
#include "shared/Frm_dom_op3.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/frm_sel_var.h"
#include "shared/project_database_file.h"

namespace {

class OptionPanelsTest : public testing_support::SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    platform::install_data_binding();
  }
  void TearDown() override {
    forms::set_binder(nullptr);
    SelectionTest::TearDown();
  }
  void make_grade_table(const std::vector<std::string>& variables) {
    auto db = platform::create_database("c:\\proj\\OXV.mdb");
    db->create_table({"Grade", {{"INTERP", platform::FieldType::Text, 10}}});
    for (const auto& v : variables) db->execute("INSERT INTO Grade (INTERP) VALUES (?)", {v});
  }
  static std::vector<std::string> items(const forms::ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.list_count(); ++i) out.push_back(list.list(i));
    return out;
  }
};

TEST_F(OptionPanelsTest, VariablesAreChosenFromTheGradeTable) {
  make_grade_table({"AU", "CW", "CMGT"});
  g_next_left = 1200;
  g_next_top = 300;
  auto& form = forms::instance<frm_sel_var>();
  form.show();
  EXPECT_EQ(form.left(), 1200);
  EXPECT_EQ(form.DBList1.items(), (std::vector<std::string>{"AU", "CW", "CMGT"}));

  form.Command1.click();  // nothing chosen yet
  EXPECT_EQ(items(form.List2), std::vector<std::string>{});
  form.DBList1.set_list_index(1);
  form.Command1.click();
  EXPECT_EQ(form.Data1.current_row(), 1);  // the table's current row moves on
  form.Command2.click();
  EXPECT_TRUE(form.Data1.eof());  // past the last row
  form.Command1.click();          // stays past the last row
  EXPECT_TRUE(form.Data1.eof());
  form.List2.remove_item(form.List2.list_count() - 1);
  // Each variable is chosen once, however often it is added: CW chosen first, then ">>" added AU and
  // CMGT, ">" on CW added nothing; CMGT taken away, ">>" adds it alone.
  EXPECT_EQ(items(form.List2), (std::vector<std::string>{"CW", "AU"}));
  form.Command2.click();
  EXPECT_EQ(items(form.List2), (std::vector<std::string>{"CW", "AU", "CMGT"}));
  form.Command3.click();  // nothing chosen in List2
  EXPECT_EQ(form.List2.list_count(), 3);
  form.List2.set_list_index(0);
  form.Command3.click();
  EXPECT_EQ(items(form.List2).front(), "AU");
  form.Command4.click();
  EXPECT_EQ(form.List2.list_count(), 0);
}

TEST_F(OptionPanelsTest, VariablesWithoutProjectDatabaseSayItOnceAndStayEmpty) {
  driver.expect_message(kProjectDatabaseMissing);
  auto& form = forms::instance<frm_sel_var>();
  form.show();
  form.Command2.click();
  form.Command1.click();
  EXPECT_EQ(form.DBList1.items(), std::vector<std::string>{});
  EXPECT_EQ(form.List2.list_count(), 0);
}

TEST_F(OptionPanelsTest, CompositeTypeStartsAtAll1EveryLoad) {
  auto& form = forms::instance<Frm_lm_ft>();
  EXPECT_EQ(m_get_ftype_f010(form.type_index()), "ALL1");
  form.Option[11].set_value(true);
  EXPECT_EQ(m_get_ftype_f010(form.type_index()), "BL");
  EXPECT_FALSE(form.Option[8].value());
  form.unload();
  EXPECT_EQ(form.type_index(), 8);
  EXPECT_EQ(form.Option[11].caption(), "CompBL");
  EXPECT_FALSE(form.Command1.visible());
}

TEST_F(OptionPanelsTest, PanelsReadUnshownGiveTheirDesignValues) {
  EXPECT_EQ(forms::instance<Frm_dom_op3>().Text1.text(), "10");
  EXPECT_EQ(forms::instance<Frm_dom_op3>().Text2.text(), "0");
  EXPECT_EQ(forms::instance<FRM_GM_LM>().Check1.value(), forms::vbUnchecked);
  EXPECT_EQ(forms::instance<FRM_GM_LM>().Check2.value(), forms::vbUnchecked);
  EXPECT_EQ(forms::instance<FRM_GM_LM>().Check1.caption(), "Promt for domains");
}

}  // namespace
