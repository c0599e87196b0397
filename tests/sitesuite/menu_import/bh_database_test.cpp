// The blast-hole database form: the tables' export, the grid's rows added and deleted, and
// "Desurvey", which reports done only when the import and the first reef codes both finished.
#include "sitesuite/menu_import/bh_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "platform/companions/recording_error_log.h"
#include "platform/database.h"
#include "platform/datamine/recorder.h"
#include "sitesuite/menu_import/site_database.h"
#include "sitesuite/menu_import/site_table_export.h"
#include "suite_fixture.h"
#include "support/numeric_table.h"
#include "support/planted_outputs.h"

namespace {

constexpr const char* kDatabase = site_testing::kSiteDatabase;
using site_testing::add_rows;

class BhDatabase : public site_testing::SuiteTest {
 protected:
  BhDatabase() { create_site_database(kDatabase); }

  static int rows_of(const char* table) {
    return platform::open_database(kDatabase)->open_recordset(table)->record_count();
  }

  bh_database& form() { return forms::instance<bh_database>(); }
};

// 3 July 2026 as a date field holds it: 1 January 1970 is day 25569; 1970 to 2025 are 56 years with
// 14 leap days (1972 to 2024), 20454 days; January to June 2026 add 181, and the 3rd 2 more: 46206.
constexpr double kJuly3rd2026 = 46206;

TEST_F(BhDatabase, CollarExportPrintsEachValueAsTheSystemPrintsIt) {
  add_rows("COLLAR",
           {{"BH0000001", 1000.5, 2000.0, 3970.0, 10.25, -1.0, platform::Value(), "P", "BH", kJuly3rd2026},
            {"BH0000002", 1003.0, 2000.0, 3970.0, 10.0, 0.5, "wet", "A", "BH", platform::Value()}});
  export_site_table(kDatabase, "COLLAR", "collar_exp.csv", [](int) {});
  // Numbers print between their sign (a blank when positive) and one trailing blank.
  EXPECT_EQ(drives.read("C:\\proj\\collar_exp.csv"),
            "BHID,XCOLLAR,YCOLLAR,ZCOLLAR,LENGTH,SUBDRILL,COMMENT,STATUS,BHTYPE,DATE\r\n"
            "BH0000001, 1000.5 , 2000 , 3970 , 10.25 ,-1 ,Null,P,BH,07/03/26\r\n"
            "BH0000002, 1003 , 2000 , 3970 , 10 , .5 ,wet,A,BH,Null\r\n");
}

TEST_F(BhDatabase, ATableOfOneFieldHasNoCommas) {
  shell::create_database_with("C:\\proj\\one.mdb", {{"ONE", 0, {{"NAME", platform::FieldType::Text, 8}}}});
  {
    auto rs = platform::open_database("C:\\proj\\one.mdb")->open_recordset("ONE");
    for (const char* name : {"a", "b"}) {
      rs->add_new();
      rs->set_value(0, name);
      rs->update();
    }
  }
  std::vector<int> progress;
  export_site_table("C:\\proj\\one.mdb", "ONE", "one.csv", [&](int p) { progress.push_back(p); });
  EXPECT_EQ(drives.read("C:\\proj\\one.csv"), "NAME\r\na\r\nb\r\n");
  EXPECT_EQ(progress, (std::vector<int>{50, 100, 0}));
}

// An export file the user made read-only, or a link another user planted at its name, is refused
// with the reason before anything is written, and left as it was (with the file a link names).
TEST_F(BhDatabase, AReadOnlyOrLinkedExportFileIsToldAndKept) {
  add_rows("COLLAR",
           {{"BH0000001", 1000.5, 2000.0, 3970.0, 10.25, -1.0, platform::Value(), "P", "BH", kJuly3rd2026}});
  for (const auto& planted : testing_support::kPlantedOutputs) {
    SCOPED_TRACE(planted.reason);
    testing_support::plant(drives, "C:\\proj\\collar_exp.csv", planted);
    std::vector<int> progress;
    try {
      export_site_table(kDatabase, "COLLAR", "collar_exp.csv", [&](int p) { progress.push_back(p); });
      ADD_FAILURE() << "exported";
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.description(), std::string("file collar_exp.csv cannot be written: ") + planted.reason);
    }
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(drives.read("C:\\proj\\collar_exp.csv"), planted.kept);
    testing_support::clear_planted("C:\\proj\\collar_exp.csv");
  }
}

TEST_F(BhDatabase, AnEmptyTableIsRefusedAndWritesNoFile) {
  driver.expect_message("No current record.");
  form().SSTab1.set_tab(0);
  form().Command19.click();
  EXPECT_FALSE(std::filesystem::exists(base::resolve("C:\\proj\\collar_exp.csv")));
  EXPECT_FALSE(std::filesystem::exists(base::resolve("C:\\proj\\collar_exp.csv.part")));
  EXPECT_TRUE(form().loaded());
}

TEST_F(BhDatabase, SurveyTabExportsSurveyAndShowsIt) {
  add_rows("SURVEY", {{"BH0000001", 0.0, 90.0, 60.0}});
  add_rows("DH Survey", {{"DD001", 0.0, 45.0, -60.0}});
  stand_in("frm_view_csv");
  bool viewed = false;
  driver.on_modal("frm_view_csv", [&](forms::Form& viewer) {
    viewed = true;
    EXPECT_EQ(g_op_code, 0);
    EXPECT_EQ(g_current_file, "survey_exp.csv");
    EXPECT_FALSE(form().visible());
    viewer.hide();
  });
  form().show();
  EXPECT_EQ(form().SSTab1.tab(), 3) << "the Survey tab is open when the form is shown";
  driver.click(form().Command19);
  EXPECT_TRUE(viewed);
  EXPECT_TRUE(form().visible());
  EXPECT_EQ(drives.read("C:\\proj\\survey_exp.csv"), "BHID,AT,BRG,DIP\r\nBH0000001, 0 , 90 , 60 \r\n");
}

TEST_F(BhDatabase, DeleteMovesToTheNewLastRowAndAddNewAppends) {
  add_rows("GEOLOGY", {{"BH0000001", 0.0, 5.0, "OX"}, {"BH0000001", 5.0, 10.0, "FR"}});
  form().show();
  forms::Data& geology = form().Data[3];
  geology.move_last();
  form().Command7.click();
  EXPECT_EQ(rows_of("GEOLOGY"), 1);
  EXPECT_EQ(geology.current_row(), 0);
  form().Command11.click();
  EXPECT_EQ(rows_of("GEOLOGY"), 2);
  EXPECT_EQ(geology.current_row(), 1);
}

TEST_F(BhDatabase, DeleteOnAnEmptyTableShowsTheDatabaseError) {
  form().show();
  driver.expect_message("No current record.");
  form().Command2.click();
}

TEST_F(BhDatabase, BindsTheEightTablesOfTheSiteDatabase) {
  add_rows("DH Collar", {{"DD001", 1.0, 2.0, 3.0, "DDH"}});
  form().show();
  for (int tab = 1; tab <= 4; ++tab) EXPECT_NE(form().Data[tab].recordset(), nullptr) << tab;
  ASSERT_NE(form().Data1.recordset(), nullptr);
  EXPECT_EQ(form().Data1.recordset()->row_count(), 1);
  EXPECT_EQ(form().Data1.database_name(), kDatabase);
}

struct DesurveyCase {
  const char* name;
  bool import_fails;
  bool flags_finish;
  bool bhabl_written;  // the samples the package writes (the recording package writes none)
  const char* told;
  std::int16_t step_done;
};

class Desurvey : public BhDatabase, public ::testing::WithParamInterface<DesurveyCase> {
 protected:
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
};

TEST_P(Desurvey, ReportsDoneOnlyWhenBothStagesFinished) {
  const DesurveyCase& c = GetParam();
  std::vector<std::int16_t> flag_codes;
  shell::register_step_routine("m_qy_initial_flag_p038", [&] {
    flag_codes.push_back(g_op_code);
    if (c.bhabl_written) testing_support::write_numeric_table("bhabl", {"TREEF"}, {{1}});
    if (c.flags_finish) g_step_done = -1;
  });
  form().show();
  // Without rows the blast-hole stage still reaches the package, which fails at the desurvey when told to.
  if (c.import_fails) recorder.raise_on("holes3d");
  driver.answer(dialogs::vbOK);
  driver.click(form().Command5);
  const auto told = driver.message_texts();
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told.back().find(c.told), std::string::npos) << told.back();
  EXPECT_EQ(g_step_done, c.step_done);
  EXPECT_EQ(form().loaded(), c.step_done == 0) << "a stage that failed keeps the form open";
  EXPECT_EQ(flag_codes, c.import_fails ? std::vector<std::int16_t>{} : std::vector<std::int16_t>{1});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Desurvey,
    ::testing::Values(DesurveyCase{"both_finish", false, true, true, "Import BHABL Complete", -1},
                      DesurveyCase{"import_fails", true, true, false,
                                   "the import and desurvey of the site data stopped at \"Unknown error\": "
                                   "Automation error",
                                   0},
                      DesurveyCase{"flags_fail", false, false, true,
                                   "the initial reef codes of bhabl stopped", 0},
                      // Both stages say they finished, but no bhabl came of them: not complete.
                      DesurveyCase{"no_bhabl", false, true, false,
                                   "Import BHABL did not finish:\nbhabl was not written", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BhDatabase, ExitShowsTheSuite) {
  forms::Form& suite = stand_in("vantor");
  form().show();
  driver.click(form().Command4);
  EXPECT_FALSE(form().loaded());
  EXPECT_TRUE(suite.visible());
}

}  // namespace
