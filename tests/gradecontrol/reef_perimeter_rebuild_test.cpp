// reef_per rebuilt from the zone and domain perimeters: REEF on every perimeter, the previous
// reef_per kept, and the missing inputs named.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "gradecontrol/reef_codes.h"
#include "reef_codes_fixture.h"

namespace {

using reef_codes_testing::ReefCodesTest;

const std::vector<std::string> kFields{"PVALUE", "PTN", "XP", "YP", "ZP"};

class ReefPerimeterRebuild : public ReefCodesTest {
 protected:
  void write_perimeters(int domain_points) const {
    // minzone_per: one triangle (3 points); domain_per: the first `domain_points` points of a square.
    project.write_table(
        "minzone_per", kFields,
        {{"1", "1", "0", "0", "100"}, {"1", "2", "10", "0", "100"}, {"1", "3", "0", "10", "100"}});
    std::vector<std::vector<std::string>> square{{"2", "1", "20", "0", "100"},
                                                 {"2", "2", "30", "0", "100"},
                                                 {"2", "3", "30", "10", "100"},
                                                 {"2", "4", "20", "10", "100"}};
    square.resize(static_cast<std::size_t>(domain_points));
    project.write_table("domain_per", kFields, square);
  }
};

TEST_F(ReefPerimeterRebuild, CodesEveryPerimeterAndKeepsThePreviousFile) {
  run_through_engine();
  write_perimeters(3);
  driver.expect_message("Complete");
  m_qy_reef_per_p041();
  EXPECT_EQ(
      recorder.commands(),
      (std::vector<std::string>{"extra  &IN=minzone_per &OUT=_TMP1 @ECHO=0 'REEF;A8=\"MINZONE\"' '' 'GO'",
                                "extra  &IN=domain_per &OUT=_TMP2 @ECHO=0 'REEF;A8=\"DOMAIN\"' '' 'GO'",
                                "append  &IN1=_tmp1 &IN2=_tmp2 &OUT=_tmp3 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
                                "checkit   &IN=_tmp3 &OUT=reef_per", "delete  &IN=_tmp1 @CONFIRM=0",
                                "delete  &IN=_tmp2 @CONFIRM=0", "delete  &IN=_tmp3 @CONFIRM=0"}))
      << "the first rebuild has no reef_per to keep";
  const std::vector<std::string> first{"MINZONE", "MINZONE", "MINZONE", "DOMAIN", "DOMAIN", "DOMAIN"};
  EXPECT_EQ(project.column("reef_per", "REEF"), first);
  EXPECT_EQ(g_step_done, kTrue);

  // A second run after the domain gained a point: reef_per_old holds the first run's reef_per.
  write_perimeters(4);
  recorder.clear();
  driver.expect_message("Complete");
  m_qy_reef_per_p041();
  EXPECT_EQ(recorder.commands()[2], "copy  &IN=reef_per &OUT=reef_per_old");
  EXPECT_EQ(project.column("reef_per_old", "REEF"), first);
  EXPECT_EQ(
      project.column("reef_per", "REEF"),
      (std::vector<std::string>{"MINZONE", "MINZONE", "MINZONE", "DOMAIN", "DOMAIN", "DOMAIN", "DOMAIN"}));
}

TEST_F(ReefPerimeterRebuild, AMissingInputIsNamedAndNothingIsSent) {
  struct Case {
    const char* present;
    const char* message;
  };
  for (const Case& c : {Case{"DOMAIN_PER",
                             "minzone_per.dm file is not in the working directory. Please make sure "
                             "the file exists"},
                        Case{"Minzone_Per",
                             "domain_per.dm file is not in the working directory. Please make sure "
                             "the file exists"}}) {
    SCOPED_TRACE(c.present);
    for (const char* name : {"minzone_per.dm", "domain_per.dm", "DOMAIN_PER.dm", "Minzone_Per.dm"})
      std::filesystem::remove(base::resolve(std::string("C:\\proj\\") + name));
    place_files({c.present});  // found whatever the case of its name
    recorder.clear();
    driver.expect_message(c.message);
    g_step_done = kTrue;
    m_qy_reef_per_p041();
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_EQ(g_step_done, kFalse);
  }
}

TEST_F(ReefPerimeterRebuild, PerimetersThatCannotBeCodedLeaveReefPerAlone) {
  // The recorder writes nothing: the joined perimeters never appear, so reef_per is not checked over.
  place_files({"minzone_per", "domain_per"});
  driver.expect_message(
      "reef_per was not rebuilt: the perimeters of minzone_per and domain_per could not be coded and joined. "
      "reef_per is left as it was.");
  m_qy_reef_per_p041();
  EXPECT_EQ(recorder.commands().back(),
            "append  &IN1=_tmp1 &IN2=_tmp2 &OUT=_tmp3 @SEQUENCE=0 @PROTODD=0 @PRINT=0");
  EXPECT_EQ(g_step_done, kFalse);
}

// The check that writes reef_per from the joined perimeters wrote nothing: the step reads its outcome
// from reef_per, not from its working file, and the earlier reef_per stays.
TEST_F(ReefPerimeterRebuild, ACheckThatWritesNoReefPerIsNotComplete) {
  recorder.on_command("", [](const std::string& command) {
    if (!command.starts_with("checkit")) platform::dm::run_standin_command(command);
  });
  write_perimeters(3);
  project.write_table("reef_per", {"PVALUE", "PTN", "XP", "YP", "ZP", "REEF:A8"},
                      {{"9", "1", "0", "0", "100", "OX"}});
  std::filesystem::last_write_time(base::resolve("C:\\proj\\reef_per.dm"),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  driver.answer(dialogs::vbOK);
  g_step_done = kTrue;
  m_qy_reef_per_p041();
  ASSERT_FALSE(driver.message_texts().empty());
  const std::string told = driver.message_texts().back();
  EXPECT_TRUE(told.starts_with("Update REEF_PER did not finish:")) << told;
  EXPECT_NE(told.find("reef_per was not written by this run"), std::string::npos) << told;
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_EQ(project.column("reef_per", "PVALUE"), std::vector<std::string>{"9"})
      << "the earlier reef_per stays";
}

}  // namespace
