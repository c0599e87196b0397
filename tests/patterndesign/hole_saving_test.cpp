// "Save" of the numbered holes into the site database: lengths, the checks of the hand-over file and
// the rows written, all or none.
#include "patterndesign/hole_saving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "patterndesign/qy_pbh.h"
#include "platform/database.h"

namespace {

TEST(HoleLength, CutToWholeCentimetres) {
  struct Case {
    double collar, toe, length;
  };
  // 3970.456 - 3958.7 = 11.756 -> 11.75 (cut, not rounded); 3963.22 - 3958.7 = 4.52, which binary
  // arithmetic puts just below 4.52.
  for (const auto& c : std::vector<Case>{
           {3970.456, 3958.7, 11.75}, {3959.2, 3958.7, 0.5}, {3963.22, 3958.7, 4.52}, {3968.7, 3958.7, 10}}) {
    EXPECT_DOUBLE_EQ(hole_length(c.collar, c.toe), c.length) << c.collar;
  }
}

const std::string kTwoHoles =
    " 100 , 200 , 3963.22 , 1 , 1 , 55 , 0 , 0 , 1 ,3960001001\r\n"
    " 100 , 200 , 3958.7 , 1 , 2 , 55 , 0 , 0 , 1 ,3960001001\r\n"
    " 105 , 200 , 3970.456 , 2 , 1 , 55 , 0 , 0 , 2 ,3960001002\r\n"
    " 105 , 200 , 3958.7 , 2 , 2 , 55 , 0 , 0 , 2 ,3960001002\r\n";

TEST(NumberedHoles, HandOverChecks) {
  const auto two = read_numbered_holes(kTwoHoles);
  ASSERT_TRUE(two.refusal.empty()) << two.refusal;
  ASSERT_EQ(two.holes.size(), 2u);
  EXPECT_EQ(two.holes[1].bhid, "3960001002");
  EXPECT_EQ(two.holes[1].x, 105);
  EXPECT_EQ(two.holes[1].z, 3970.456);
  EXPECT_DOUBLE_EQ(two.holes[1].length, 11.75);

  struct Case {
    std::string text;
    std::string refusal;
  };
  const std::vector<Case> cases{
      {kTwoHoles.substr(0, kTwoHoles.rfind(" 105")),
       "The numbered holes have an odd number of lines (3): each hole needs its collar and its toe. Number "
       "the "
       "holes again."},
      {" 1 , 2 , 3960 , 1 , 1 , 55 , 0 , 0 , 0 ,0\r\n 1 , 2 , 3950 , 1 , 2 , 55 , 0 , 0 , 0 ,0\r\n",
       "These holes have no number yet: X 1 Y 2. Number them before saving."},
      {kTwoHoles + kTwoHoles.substr(0, kTwoHoles.find(" 105")),
       "These hole IDs stand more than once: 3960001001."},
      {"x,y\r\nz\r\n", "Line 1 of the numbered holes does not hold a hole."},
  };
  for (const auto& c : cases) {
    const auto refused = read_numbered_holes(c.text);
    EXPECT_EQ(refused.refusal, c.refusal);
    EXPECT_TRUE(refused.holes.empty());
  }
}

class HoleSaving : public pattern_testing::DesignFormTest {
 protected:
  HoleSaving() {
    auto db = platform::create_database("C:\\proj\\gcs_database.mdb");
    using platform::FieldType;
    db->create_table({"COLLAR",
                      {{"BHID", FieldType::Text, 16},
                       {"XCOLLAR", FieldType::Double},
                       {"YCOLLAR", FieldType::Double},
                       {"ZCOLLAR", FieldType::Double},
                       {"DEPTH", FieldType::Double},
                       {"SUBDRILL", FieldType::Text, 10},
                       {"DRILLER", FieldType::Text, 10},
                       {"STATUS", FieldType::Text, 2},
                       {"BHTYPE", FieldType::Text, 4},
                       {"DATE", FieldType::Date}}});
    db->create_table({"GEOLOGY",
                      {{"BHID", FieldType::Text, 16},
                       {"FROM", FieldType::Double},
                       {"TO", FieldType::Double},
                       {"LITH", FieldType::Text, 8}}});
    drives.write("C:\\proj\\_tmpgridf.csv", kTwoHoles);
    form().show();
  }
  qy_pbh& form() { return forms::instance<qy_pbh>(); }
  static std::vector<std::string> rows(const std::string& table) {
    auto db = platform::open_database("C:\\proj\\gcs_database.mdb");
    auto rs = db->open_recordset(table);
    std::vector<std::string> out;
    if (rs->record_count() == 0) return out;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
      std::string row;
      for (int f = 0; f < rs->field_count(); ++f) row += (f ? "|" : "") + rs->value(f).text_or_empty();
      out.push_back(row);
    }
    return out;
  }
};

TEST_F(HoleSaving, EachHoleBecomesAPlannedCollarAndAGeologyRowOnce) {
  driver.expect_message("Complete");
  driver.click(form().Command5);
  EXPECT_EQ(rows("COLLAR"), (std::vector<std::string>{"3960001001|100|200|3963.22|4.52|1.3||P|BH|",
                                                      "3960001002|105|200|3970.456|11.75|1.3||P|BH|"}));
  EXPECT_EQ(rows("GEOLOGY"), (std::vector<std::string>{"3960001001|0|4.52|", "3960001002|0|11.75|"}));

  // A second Save of the same holes adds nothing.
  driver.expect_message(
      "These holes are in the database already: 3960001001, 3960001002. Nothing was saved.");
  driver.click(form().Command5);
  EXPECT_EQ(rows("COLLAR").size(), 2u);
  EXPECT_TRUE(logged().empty());
}

TEST_F(HoleSaving, ARowTheDatabaseRefusesLeavesBothTablesAsTheyWere) {
  {
    auto db = platform::open_database("C:\\proj\\gcs_database.mdb");
    db->execute("CREATE UNIQUE INDEX one_geology_row ON GEOLOGY(BHID)");
    db->execute("INSERT INTO GEOLOGY (BHID) VALUES ('3960001002')");
  }
  driver.answer(dialogs::vbOK);
  driver.click(form().Command5);
  const auto messages = driver.message_texts();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("The holes could not be saved: ")) << messages[0];
  EXPECT_TRUE(rows("COLLAR").empty());
  EXPECT_EQ(rows("GEOLOGY"), (std::vector<std::string>{"3960001002|||"}));
  EXPECT_EQ(logged(), (std::vector<std::string>{"371|"}));
}

}  // namespace
