// The sample file BHA from the borehole-database program's export bha.csv.
#include "import/borehole_db_import.h"

#include <gtest/gtest.h>

#include "base/drives.h"
#include "platform/companions.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/recorder.h"
#include "platform/datamine/table.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

namespace {

constexpr const char* kProject = "C:\\proj";
constexpr const char* kWrongFieldCount =
    "Wrong number of fields for BHA.CSV. Should have the following fields: Borehole X Collar  Y Collar Z "
    "Collar "
    "From To Reef Type  AU  U";
// A first import tells where its samples sit, as the question before a second one does.
constexpr const char* kCreatedAtTheCollars =
    "BHA.dm Created\r\nThe samples of bha.csv are not desurveyed: every sample takes its hole's collar X, Y "
    "and Z.";
const std::vector<std::string> kLoadCommands = {
    "unload-all-data",
    "unload-all-data",
    "inpfil  &OUT=_bha @PRINT=0 '' 'BHID' 'A' '16' '' '' 'X' '' '' '' 'Y' '' '' '' 'Z' '' '' '' 'FROM' '' '' "
    "'' "
    "'TO' '' '' '' 'REEF' 'A' '8' '' '' 'AU' '' '' '' 'U' '' '' '' '!' 'Y' 'bha.csv'",
    "unload-all-data",
    "extra  &IN=_bha &OUT=bha @ECHO=0 'LENGTH=TO-FROM' '' 'GO'",
};

class BoreholeDbImportTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    reset_shared_state();
    drives.make_dir(kProject);
    g_project_dir = kProject;
  }
  void write_export(const std::string& content) const {
    drives.write(std::string(kProject) + "\\bha.csv", content);
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
};

// Against the recorder, which plays a package that runs.
class BoreholeDbImportTranscriptTest : public BoreholeDbImportTest {
 protected:
  platform::DatamineRecorder recorder;
};

TEST_F(BoreholeDbImportTranscriptTest, OnlyTheNumberOfHeaderFieldsIsChecked) {
  const struct {
    const char* header;
    bool accepted;
  } cases[] = {
      {"Borehole,X Collar,Y Collar,Z Collar,From,To,Reef Type,AU,U", true},
      {"hole,east,north,elev,from,to,reef,gold,uranium", true},  // other names pass
      {"Borehole,X Collar,Y Collar,Z Collar,From,To,Reef Type,AU", false},
      {"Borehole,X Collar,Y Collar,Z Collar,From,To,Reef Type,AU,U,CU", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    recorder.clear();
    write_export(std::string(c.header) + "\r\nBH1,100,200,50,12.5,13.4,VCR,4.5,.1\r\n");
    driver.expect_message(c.accepted ? kCreatedAtTheCollars : kWrongFieldCount);
    m_import_strativo_bh_p023();
    EXPECT_EQ(recorder.commands(), c.accepted ? kLoadCommands : std::vector<std::string>{"unload-all-data"});
    EXPECT_EQ(driver.shown().back().style, c.accepted ? dialogs::vbInformation : dialogs::vbCritical);
    EXPECT_FALSE(base::channel_open(1)) << "bha.csv left open";
  }
  EXPECT_TRUE(error_log->entries().empty());
  EXPECT_EQ(recorder.calls().back().method, "Release");
}

// A project that holds bha.dm already (desurveyed by the borehole import) keeps it unless the person
// agrees to have it replaced by the export's samples, which sit at their collars.
TEST_F(BoreholeDbImportTranscriptTest, AnExistingBhaIsReplacedOnlyOnYes) {
  write_export(
      "Borehole,X Collar,Y Collar,Z Collar,From,To,Reef "
      "Type,AU,U\r\nBH1,100,200,50,12.5,13.4,VCR,4.5,.1\r\n");
  drives.write(std::string(kProject) + "\\bha.dm", "desurveyed samples");
  const std::string question =
      "The project already holds bha.dm. Replace it with the samples of bha.csv? They are not desurveyed: "
      "every sample takes its hole's collar X, Y and Z.";
  for (const int answer : {dialogs::vbNo, dialogs::vbYes}) {
    SCOPED_TRACE(answer);
    recorder.clear();
    driver.expect_message(question, answer);
    if (answer == dialogs::vbYes) driver.expect_message("BHA.dm Created");
    m_import_strativo_bh_p023();
    EXPECT_EQ(recorder.commands(),
              answer == dialogs::vbYes ? kLoadCommands : std::vector<std::string>{"unload-all-data"});
  }
  EXPECT_TRUE(error_log->entries().empty());
}

TEST_F(BoreholeDbImportTranscriptTest, AMissingExportIsReportedToTheErrorLogAfterTheFirstCommand) {
  m_import_strativo_bh_p023();
  EXPECT_EQ(recorder.commands(), std::vector<std::string>{"unload-all-data"});
  ASSERT_EQ(error_log->entries().size(), 1u);
  const auto& entry = error_log->entries()[0];
  EXPECT_EQ(entry.error_number, 269);
  EXPECT_EQ(entry.context, "Datamine connection error");
  EXPECT_EQ(entry.unit_name, "m_import_strativo_bh_p023.bas");
  EXPECT_EQ(entry.description, "File not found: bha.csv");
  EXPECT_FALSE(base::channel_open(1));
}

TEST_F(BoreholeDbImportTest, NothingHappensWhenDatamineIsNotStartedAndTheUserDeclines) {
  platform::DatamineRecorder recorder;
  recorder.set_package_running(false);
  write_export("Borehole,X Collar,Y Collar,Z Collar,From,To,Reef Type,AU,U\r\n");
  driver.answer(dialogs::vbNo);
  m_import_strativo_bh_p023();
  EXPECT_TRUE(recorder.calls().empty());
}

}  // namespace

namespace {

// The same procedure against the stand-in engine: the export's header line is not loaded as a
// record and every record gets its LENGTH.
TEST_F(BoreholeDbImportTest, TheStandinLoadsTheExportWithItsLengths) {
  write_export(
      "Borehole,X Collar,Y Collar,Z Collar,From,To,Reef Type,AU,U\r\n"
      "DD001,1000,2000,1200,60,61,A1,2.26,0.01\r\n"
      "DD001,1000,2000,1200,61,62.5,A1,1.67,0.01\r\n");
  driver.expect_message(kCreatedAtTheCollars);
  m_import_strativo_bh_p023();
  const auto bha = platform::dm::read_table_file(base::resolve(std::string(kProject) + "\\bha.dm"));
  ASSERT_EQ(bha.rows(), 2u);
  const int bhid = bha.find("BHID");
  const int length = bha.find("LENGTH");
  ASSERT_GE(bhid, 0);
  ASSERT_GE(length, 0);
  EXPECT_EQ(bha.text(static_cast<size_t>(bhid), 0), "DD001");
  EXPECT_DOUBLE_EQ(bha.number(static_cast<size_t>(length), 0), 1.0);
  EXPECT_DOUBLE_EQ(bha.number(static_cast<size_t>(length), 1), 1.5);
  EXPECT_TRUE(error_log->entries().empty());
}

}  // namespace
