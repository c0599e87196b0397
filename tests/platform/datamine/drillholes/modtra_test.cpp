// modtra down the columns of a small model worked by hand, and its traces composited.
#include <gtest/gtest.h>

#include "../blockmodels/model_files.h"
#include "../command_checks.h"

namespace {

using dm_testing::box;
using dm_testing::DatamineProject;
using dm_testing::expect_rejected;
using Texts = std::vector<std::string>;

// 2 x 1 x 3 cells of 10 m from (0, 0, 0): the model's top at Z 30. Column I=0 holds ZONE 1, 2, 3
// from the bottom up; column I=1 holds ZONE 4, none, 6 (its middle cell without a value).
class Modtra : public ::testing::Test {
 protected:
  Modtra() {
    using dm_testing::ModelRecord;
    dm_testing::write_model(
        "mod", dm_testing::cube_frame(10, {2, 1, 3}), {"ZONE"},
        {ModelRecord{box({0, 0, 0}, {10, 10, 10}), {"1"}}, ModelRecord{box({0, 0, 10}, {10, 10, 20}), {"2"}},
         ModelRecord{box({0, 0, 20}, {10, 10, 30}), {"3"}}, ModelRecord{box({10, 0, 0}, {20, 10, 10}), {"4"}},
         ModelRecord{box({10, 0, 10}, {20, 10, 20}), {"-"}},
         ModelRecord{box({10, 0, 20}, {20, 10, 30}), {"6"}}});
  }
  DatamineProject project;
};

TEST_F(Modtra, OneHolePerColumnFromTheTopOfTheModel) {
  // Depths from Z 30 down: the top cell (Z 20-30) is 0-10, centre Z 25; then 10-20 and 20-30.
  struct Case {
    const char* miss;
    Texts bhid, from, x, z, zone;
  } const cases[] = {
      {"1",
       {"0_0", "0_0", "0_0", "1_0", "1_0", "1_0"},
       {"0", "10", "20", "0", "10", "20"},
       {"5", "5", "5", "15", "15", "15"},
       {"25", "15", "5", "25", "15", "5"},
       {"3", "2", "1", "6", "-1E+30", "4"}},
      // MISS 0 leaves out the cell without a value.
      {"0",
       {"0_0", "0_0", "0_0", "1_0", "1_0"},
       {"0", "10", "20", "0", "20"},
       {"5", "5", "5", "15", "15"},
       {"25", "15", "5", "25", "5"},
       {"3", "2", "1", "6", "4"}},
  };
  for (const auto& c : cases) {
    project.run(std::string("modtra  &MODEL=mod &OUT=_tmpdata *F1=ZONE @PLANE=1 @PRINT=0 @ECHO=0 @MISS=") +
                c.miss);
    EXPECT_EQ(project.column("_tmpdata", "BHID"), c.bhid) << c.miss;
    EXPECT_EQ(project.column("_tmpdata", "FROM"), c.from) << c.miss;
    EXPECT_EQ(project.column("_tmpdata", "X"), c.x) << c.miss;
    EXPECT_EQ(project.column("_tmpdata", "Z"), c.z) << c.miss;
    EXPECT_EQ(project.column("_tmpdata", "ZONE"), c.zone) << c.miss;
  }
  // The dummy samples of the information effect: the traces composited at 1 m give 10 composites
  // per cell, each at its own depth and height: column 0_0 has 30, the first 0-1 m at Z 29.5.
  project.run("modtra  &MODEL=mod &OUT=_tmpdata *F1=ZONE @PLANE=1 @MISS=0 @PRINT=0 @ECHO=0");
  project.run(
      "compdh  &IN=_tmpdata &OUT=DUMDATA *BHID=BHID *FROM=FROM *TO=TO @INTERVAL=1 @MAXGAP=0 @START=0 @MODE=0 "
      "@PRINT=0 @ECHO=0");
  const auto bhid = project.column("dumdata", "BHID");
  EXPECT_EQ(std::count(bhid.begin(), bhid.end(), "0_0"), 30);
  EXPECT_EQ(std::count(bhid.begin(), bhid.end(), "1_0"), 20);  // its middle cell left out: a gap
  EXPECT_EQ(project.column("dumdata", "Z")[0], "29.5");
  EXPECT_EQ(project.column("dumdata", "ZONE")[0], "3");
}

TEST_F(Modtra, OneHolePerGridRecordDownItsColumn) {
  // Grid records in the second column, the first and beyond the model: holes 1 and 2.
  project.write_table("grid", {"X", "Y", "Z"}, {{"12", "3", "7"}, {"4", "9", "25"}, {"25", "5", "5"}});
  project.run(
      "modtra  &MODEL=mod &OUT=_tmpbh &GRID=grid *F1=ZONE *XG=X *YG=Y *ZG=Z @PLANE=1 @MISS=0 @PRINT=0 "
      "@ECHO=0");
  EXPECT_EQ(project.column("_tmpbh", "BHID"), (Texts{"1", "1", "2", "2", "2"}));
  EXPECT_EQ(project.column("_tmpbh", "ZONE"), (Texts{"6", "4", "3", "2", "1"}));
  EXPECT_EQ(project.column("_tmpbh", "X"), (Texts{"15", "15", "5", "5", "5"}));
  EXPECT_NE(project.read_text("dmjournal.txt").find("1 grid points lie beyond the model"), std::string::npos);
}

TEST_F(Modtra, BadInputIsRejectedWithoutWriting) {
  const struct {
    std::string command, reason;
  } cases[] = {
      {"modtra  &MODEL=mod &OUT=bad *F1=AU", "field AU is not in the model mod"},
      {"modtra  &MODEL=mod &OUT=bad", "field *F1 is not given"},
      {"modtra  &MODEL=mod &OUT=bad *F1=ZONE @PLANE=2", "@PLANE"},
      {"modtra  &MODEL=nothere &OUT=bad *F1=ZONE", "nothere"},
  };
  for (const auto& c : cases) expect_rejected(project, c.command, c.reason);
  EXPECT_FALSE(project.has_table("bad"));
}

}  // namespace
