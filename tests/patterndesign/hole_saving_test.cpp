// "Save" of the numbered holes into the site database: lengths, the checks of the hand-over file and
// the rows written, all or none.
#include "patterndesign/hole_saving.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "patterndesign/qy_pbh.h"
#include "platform/database.h"

namespace {

TEST(HoleLength, CutToWholeCentimetres) {
  struct Case {
    double metres, length;
  };
  // 3970.456 - 3958.7 = 11.756 -> 11.75 (cut, not rounded); 3963.22 - 3958.7 = 4.52, which binary
  // arithmetic puts just below 4.52.
  for (const auto& c : std::vector<Case>{
           {3970.456 - 3958.7, 11.75}, {3959.2 - 3958.7, 0.5}, {3963.22 - 3958.7, 4.52}, {10, 10}}) {
    EXPECT_DOUBLE_EQ(cut_to_centimetres(c.metres), c.length) << c.metres;
  }
}

TEST(PlannedHoles, LengthAlongTheHoleAndTheSurveyOfAnInclinedOne) {
  struct Case {
    const char* title;
    double x2, y2, z2;  // the toe; the collar lies at 100, 200, 3968.65
    double length;
    std::optional<HoleSurvey> survey;
  };
  // A toe 9.95 m below the collar, moved by "Set Angle" tan(90 - dip) x 9.95 off the vertical:
  //   dip 60: 0.57735027 x 9.95 = 5.744635 m; towards 45 degrees sin 45 x 5.744635 = 4.062088 m east
  //   and north. Along the hole 9.95 / sin 60 = 9.95 / 0.86602540 = 11.489270, cut to 11.48.
  //   Towards 225 degrees: 4.062088 m west and south, the same length.
  //   dip 75: tan 15 x 9.95 = 0.26794919 x 9.95 = 2.666095 m due south (bearing 180); along the hole
  //   9.95 / sin 75 = 9.95 / 0.96592583 = 10.301000, cut to 10.30.
  const std::vector<Case> cases{
      {"vertical", 100, 200, 3958.7, 9.95, std::nullopt},
      {"45 / 60", 104.062088, 204.062088, 3958.7, 11.48, HoleSurvey{45, 60}},
      {"225 / 60", 95.937912, 195.937912, 3958.7, 11.48, HoleSurvey{225, 60}},
      {"180 / 75", 100, 197.333905, 3958.7, 10.30, HoleSurvey{180, 75}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto hole = planned_hole("3960001001", 100, 200, 3968.65, c.x2, c.y2, c.z2);
    EXPECT_DOUBLE_EQ(hole.length, c.length);
    ASSERT_EQ(hole.survey.has_value(), c.survey.has_value());
    if (!c.survey) continue;
    EXPECT_DOUBLE_EQ(hole.survey->bearing, c.survey->bearing);
    EXPECT_DOUBLE_EQ(hole.survey->dip, c.survey->dip);
  }
}

// The window's holes as the save exports them: X, Y, Z, PTN, BHID, collar then toe.
const std::string kTwoHoles =
    "100,200,3963.22,1,\"3960001001\"\r\n"
    "100,200,3958.7,2,\"3960001001\"\r\n"
    "105,200,3970.456,1,\"3960001002\"\r\n"
    "105,200,3958.7,2,\"3960001002\"\r\n";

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
      {kTwoHoles.substr(0, kTwoHoles.rfind("105")),
       "The numbered holes have an odd number of lines (3): each hole needs its collar and its toe. Number "
       "the holes again."},
      {"1,2,3960,1,0\r\n1,2,3950,2,0\r\n",
       "These holes have no number yet: X 1 Y 2. Number them before saving."},
      {"1,2,3960,1,\r\n1,2,3950,2,\r\n",
       "These holes have no number yet: X 1 Y 2. Number them before saving."},
      {kTwoHoles + kTwoHoles.substr(0, kTwoHoles.find("105")),
       "These hole IDs stand more than once: 3960001001."},
      // A hole whose toe was deleted in the window: its collar pairs with the next hole's collar.
      {"100,200,3963.22,1,\"3960001001\"\r\n105,200,3970.456,1,\"3960001002\"\r\n",
       "Lines 1 and 2 of the numbered holes belong to two holes (3960001001, 3960001002): each hole needs "
       "its collar and its toe. Number the holes again."},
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
    db->create_table({"SURVEY",
                      {{"BHID", FieldType::Text, 16},
                       {"AT", FieldType::Double},
                       {"BRG", FieldType::Double},
                       {"DIP", FieldType::Double}}});
    form().show();
  }
  // The numbered holes the design window shows, as the package exports them (their strings carry
  // BHID).
  void window_shows(const std::string& holes) {
    recorder.write_file_on("&OUT=_tmpfield", "_tmpfield.dm", "BHID");
    recorder.write_file_on("'_tmpbhsave.csv'", "_tmpbhsave.csv", holes);
  }
  qy_pbh& form() { return forms::instance<qy_pbh>(); }
  static std::vector<std::string> rows(const std::string& table) { return pattern_testing::site_rows(table); }
};

TEST_F(HoleSaving, EachHoleBecomesAPlannedCollarAndAGeologyRowOnce) {
  // Saved on the project's day, 14 March 2026: DATE holds its serial, the days since 30 December 1899:
  // 25569 to 1 January 1970, 56 years with 14 leap days to 1 January 2026 (20454), then 31 + 28 + 13.
  window_shows(kTwoHoles);
  driver.expect_message("Complete: 2 holes saved to gcs_database.mdb as planned.");
  driver.click(form().Command5);
  EXPECT_EQ(rows("COLLAR"), (std::vector<std::string>{"3960001001|100|200|3963.22|4.52|1.3||P|BH|46095",
                                                      "3960001002|105|200|3970.456|11.75|1.3||P|BH|46095"}));
  EXPECT_EQ(rows("GEOLOGY"), (std::vector<std::string>{"3960001001|0|4.52|", "3960001002|0|11.75|"}));

  // A second Save of the same holes adds nothing.
  driver.expect_message(
      "These holes are in the database already: 3960001001, 3960001002. Nothing was saved.");
  driver.click(form().Command5);
  EXPECT_EQ(rows("COLLAR").size(), 2u);
  EXPECT_TRUE(rows("SURVEY").empty()) << "vertical holes need no survey";
  EXPECT_TRUE(logged().empty());
}

// A hole inclined in the window: its collar 3968.65, its toe 9.95 m lower and moved towards 45
// degrees by tan(90 - 60) x 9.95 = 5.744635 m (4.062088 m east and north). Along the hole
// 9.95 / sin 60 = 11.489270 m, cut to 11.48; its station at the collar: AT 0, BRG 45, DIP 60.
TEST_F(HoleSaving, AnInclinedHoleIsStoredWithItsLengthAlongTheHoleAndItsSurvey) {
  window_shows("100,200,3968.65,1,3960001003\r\n104.062088,204.062088,3958.7,2,3960001003\r\n");
  driver.expect_message("Complete: 1 hole saved to gcs_database.mdb as planned.");
  driver.click(form().Command5);
  EXPECT_EQ(rows("COLLAR"), (std::vector<std::string>{"3960001003|100|200|3968.65|11.48|1.3||P|BH|46095"}));
  EXPECT_EQ(rows("GEOLOGY"), (std::vector<std::string>{"3960001003|0|11.48|"}));
  EXPECT_EQ(rows("SURVEY"), (std::vector<std::string>{"3960001003|0|45|60"}));
}

// No numbered hole in the window (the holes were never numbered, or the window was cleared): the
// user is told what to do and nothing is stored.
TEST_F(HoleSaving, NoNumberedHoleShownSavesNothing) {
  driver.expect_message(
      "The design window shows no numbered holes (colour 55) to save. Number the holes (\"Blast Hole "
      "Sequence\", \"Apply\") and save them while they are shown.");
  driver.click(form().Command5);
  EXPECT_TRUE(rows("COLLAR").empty());
  EXPECT_TRUE(logged().empty());
}

TEST_F(HoleSaving, ARowTheDatabaseRefusesLeavesBothTablesAsTheyWere) {
  {
    auto db = platform::open_database("C:\\proj\\gcs_database.mdb");
    db->execute("CREATE UNIQUE INDEX one_geology_row ON GEOLOGY(BHID)");
    db->execute("INSERT INTO GEOLOGY (BHID) VALUES ('3960001002')");
  }
  window_shows(kTwoHoles);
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
