// The site suite's form: its saved settings, the price factors, the load failures, the step boxes'
// own actions, the menus and the ore-block export.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/database.h"
#include "platform/datamine/recorder.h"
#include "sitesuite/menu_import/site_settings.h"
#include "suite_fixture.h"
#include "support/error_of.h"

namespace {

using site_testing::SuiteTest;

const std::vector<std::string> kDefaults{"0.3", "0.3",  "3",    "5",    "5",  "15", "15",
                                         "15",  "0.25", "3970", "3800", "30", "30", "25"};

std::vector<std::string> box_texts(vantor& suite) {
  std::vector<std::string> texts;
  for (const auto& line : site_setting_lines())
    texts.push_back(static_cast<forms::TextBox*>(suite.control(line.box))->text());
  return texts;
}

struct SettingsCase {
  const char* name;
  std::optional<std::string> file;
  std::vector<std::string> boxes;
  std::optional<std::string> told;  // a fragment of the message, when one is shown
};

class SettingsFile : public SuiteTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFile, FillsTheBoxesAndExitWritesThemBack) {
  const SettingsCase& c = GetParam();
  if (c.file) drives.write("C:\\proj\\gc_qy_settings.txt", *c.file);
  if (c.told) driver.answer(dialogs::vbOK);
  suite().show();
  EXPECT_EQ(box_texts(suite()), c.boxes);
  if (c.told) {
    ASSERT_EQ(driver.message_texts().size(), 1u);
    EXPECT_NE(driver.message_texts()[0].find(*c.told), std::string::npos) << driver.message_texts()[0];
  }
  suite().Command12.click();
  EXPECT_EQ(settings_lines(), c.boxes);
  EXPECT_FALSE(suite().loaded());
  EXPECT_FALSE(background().loaded());
  EXPECT_TRUE(main().visible());
}

const std::string kTenLines = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFile,
    ::testing::Values(
        SettingsCase{"no_file", std::nullopt, kDefaults, std::nullopt},
        // The ninth line, the ore-block tolerance, is a share of a block: 9 is none, and is told.
        SettingsCase{
            "ten_lines",
            kTenLines,
            {"1", "2", "3", "4", "5", "6", "7", "8", "0.25", "10", "3800", "30", "30", "25"},
            "Line 9 of gc_qy_settings.txt could not be read (\"9\"): its box keeps its default value "
            "0.25."},
        // A decimal comma no longer shifts the later boxes: that line alone keeps its default.
        SettingsCase{
            "decimal_comma",
            "0,3\r\n0.5\r\n4\r\n6\r\n6\r\n20\r\n20\r\n10\r\n0.3\r\n3950\r\n3820\r\n40\r\n40\r\n20\r\n",
            {"0.3", "0.5", "4", "6", "6", "20", "20", "10", "0.3", "3950", "3820", "40", "40", "20"},
            "Line 1 of gc_qy_settings.txt could not be read (\"0,3\"): its box keeps its default value 0.3."},
        SettingsCase{
            "not_a_number",
            "0.2\r\n0.2\r\nabc\r\n",
            {"0.2", "0.2", "3", "5", "5", "15", "15", "15", "0.25", "3970", "3800", "30", "30", "25"},
            "Line 3 of gc_qy_settings.txt could not be read (\"abc\"): its box keeps its default value 3.\n"
            "The form \"Vantor Main Menu System\" sets gc_qy_settings.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SuiteTest, SettingsTypedAreKeptWhenAnotherWindowClosesTheSuite) {
  suite().show();
  suite().Text7.set_text("3990");
  background().unload();  // the Exit of another panel
  const auto lines = settings_lines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[9], "3990");
}

// Closed by another window with a box not mended, the suite writes only what its boxes accept: the
// refused box keeps the value its line held.
TEST_F(SuiteTest, ABoxNotMendedKeepsItsLineWhenAnotherWindowClosesTheSuite) {
  drives.write("C:\\proj\\gc_qy_settings.txt", kTenLines + "3820\r\n");
  driver.answer(dialogs::vbOK);  // the ninth line, a tolerance of 9, is told
  suite().show();
  suite().Text7.set_text("3990");
  suite().Text5.set_text("40000");
  background().unload();
  const auto lines = settings_lines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[9], "3990");
  EXPECT_EQ(lines[10], "3820");
}

TEST_F(SuiteTest, ASettingsFileThatCannotBeWrittenIsReported) {
  suite().show();
  drives.make_dir("C:\\proj\\gc_qy_settings.txt");  // a folder where the file should go
  driver.answer(dialogs::vbOK);
  suite().Command12.click();
  ASSERT_EQ(driver.message_texts().size(), 1u);
  EXPECT_NE(driver.message_texts()[0].find("gc_qy_settings.txt could not be written"), std::string::npos);
  EXPECT_TRUE(main().visible());
}

TEST_F(SuiteTest, PriceFactorsShowAsTheSystemWritesNumbers) {
  EXPECT_EQ(suite().Text14.text(), " 27.55");
  EXPECT_EQ(suite().Text15.text(), " 19.774");
  EXPECT_FALSE(suite().Text14.enabled());
  EXPECT_FALSE(suite().Text15.enabled());
}

struct LoadFailure {
  const char* name;
  bool without_database;
  std::optional<std::string> prices;  // none: no nsr_fin.txt
  std::string message;
};

class SuiteLoadFailure : public SuiteTest, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(SuiteLoadFailure, TellsWhyAndClosesToTheMainWindow) {
  const LoadFailure& c = GetParam();
  drives.write("C:\\proj\\gc_qy_settings.txt", "0.7\r\n");
  if (c.without_database) std::filesystem::remove(base::resolve("C:\\proj\\OXV.mdb"));
  if (c.prices)
    drives.write("C:\\proj\\nsr_fin.txt", *c.prices);
  else
    std::filesystem::remove(base::resolve("C:\\proj\\nsr_fin.txt"));
  driver.answer(dialogs::vbOK);
  suite().show();
  ASSERT_EQ(driver.shown().size(), 1u);
  const auto& box = driver.shown()[0];
  EXPECT_TRUE(box.text.ends_with(c.message)) << box.text;
  EXPECT_EQ(box.title, "Error Message");
  EXPECT_FALSE(suite().loaded());
  EXPECT_FALSE(background().loaded());
  EXPECT_TRUE(main().visible());
  EXPECT_EQ(settings_lines(), std::vector<std::string>{"0.7"}) << "a failed load leaves the settings alone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuiteLoadFailure,
    ::testing::Values(LoadFailure{"price_not_a_number", false, "abc,19.774\r\n",
                                  "Type mismatch\nnsr_fin.txt is not in working directory"},
                      LoadFailure{"price_file_missing", false, std::nullopt,
                                  "\nnsr_fin.txt is not in working directory"},
                      LoadFailure{"project_database_missing", true, "27.55,19.774\r\n",
                                  "\nOXV.mdb is not in working directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SuiteTest, DensitiesComeFromTheProjectDatabase) {
  {
    auto db = platform::open_database("C:\\proj\\OXV.mdb");
    auto rs = db->open_recordset("Sg_qy");
    rs->add_new();
    rs->set_value(0, "OX");
    rs->set_value(1, 2.4);
    rs->update();
  }
  const gc_site_settings s = site_settings();
  ASSERT_EQ(s.densities.size(), 1u);
  EXPECT_EQ(s.densities[0].first, "OX");
  EXPECT_EQ(s.densities[0].second, "2.4");
  EXPECT_EQ(s.top_level, "3970");
  EXPECT_TRUE(s.block_model_method);
  EXPECT_FALSE(s.use_au_and_cu_cutoffs);
  EXPECT_TRUE(suite().loaded()) << "reading the settings loads the suite";
}

// The number texts the suite's files and boxes rely on.
TEST(SiteNumberText, ReadsAndWritesNumbersAsTheSystemDoes) {
  EXPECT_EQ(base::numeric_prefix("3890abc"), 3890);
  EXPECT_EQ(base::numeric_prefix("abc"), 0);
  EXPECT_EQ(base::numeric_prefix("1,5"), 1);
  EXPECT_EQ(base::to_int16(3960.5), 3960);  // halves go to the even neighbour
  EXPECT_EQ(base::to_int16(3961.5), 3962);
  EXPECT_EQ(testing_support::error_of([] { base::text_to_int16("40000"); }), 6);
  EXPECT_EQ(base::label_text(3890), " 3890");
  EXPECT_EQ(base::label_text(0.5), " .5");
  EXPECT_EQ(base::label_text(-0.5), "-.5");
  EXPECT_EQ(base::plain_number_text(0.5, base::Precision::Double), "0.5");
  EXPECT_EQ(base::number_text(27.550f), "27.55");
  EXPECT_EQ(base::date_mdy({2026, 7, 3, 14, 5, 9}), "07-03-2026");
  EXPECT_EQ(base::time_hms({2026, 7, 3, 14, 5, 9}), "14:05:09");
}

// Step 2 is a reminder: nothing runs, so nothing is painted done. It is a notice, which does not stop
// the person from ticking the next steps until it is closed.
TEST_F(SuiteTest, FinaliseReminderLeavesItsBoxClearedAndNotGreen) {
  suite().Check19.set_value(forms::vbChecked);
  ASSERT_EQ(driver.notices().size(), 1u);
  EXPECT_EQ(driver.notices()[0].text, kFinaliseReminder);
  EXPECT_EQ(suite().Check19.value(), forms::vbUnchecked);
  EXPECT_NE(suite().Check19.back_color(), vantor::kStepDone);
}

TEST_F(SuiteTest, KrigBoxShowsTheVariablesBesideThePanelsOnEveryClick) {
  forms::Form& variables = stand_in("frm_sel_var");
  for (std::int16_t value : {forms::vbChecked, forms::vbUnchecked}) {
    variables.hide();
    variables.move(0, 0);
    suite().Check8.set_value(value);
    EXPECT_TRUE(variables.visible());
    EXPECT_EQ(variables.left(), 15000);
    EXPECT_EQ(variables.top(), 7500);
  }
  EXPECT_EQ(g_next_left, 15000);
  EXPECT_EQ(g_next_top, 7500);
}

TEST_F(SuiteTest, CombineWithResourceBoxExplainsItselfInANotice) {
  suite().Check15.set_value(forms::vbChecked);
  ASSERT_EQ(driver.notices().size(), 1u);
  EXPECT_EQ(driver.notices()[0].text, kCombineResourceNote);
}

// The table is complete only when the package wrote a row for a block: oreblk_per without a block gives
// the line of field names alone, which is no table, and the earlier table stays.
TEST_F(SuiteTest, ExportTableWritesTheOreBlocksOfOreblkPer) {
  const std::string header = "BENCH,PROJECT,ID,MTYPE,AREA,VOL,TON,AUTOT,CUTOT,STOT,SG\r\n";
  struct Case {
    const char* exported;
    const char* told;
  };
  for (const Case& c : {Case{"3960,1,2,ORE,A,1000,2650,1.2,.5,1,2.65\r\n", "Complete"},
                        Case{"",
                             "Export Table did not finish:\noreblk_per.csv holds no records\n"
                             "oreblk_per.csv: the earlier one is kept"}}) {
    SCOPED_TRACE(c.told);
    platform::DatamineRecorder recorder;
    recorder.on_command("output  &IN=oreblk_per", [&](const std::string&) {
      drives.write("C:\\proj\\oreblk_per.csv", header + c.exported);
    });
    drives.write("C:\\proj\\oreblk_per.csv", header + "3950,1,1,ORE,A,1,1,1,1,1,1\r\n");
    std::filesystem::last_write_time(base::resolve("C:\\proj\\oreblk_per.csv"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    suite().show();
    driver.expect_message(c.told);
    suite().SSTab1.set_tab(1);
    driver.click(suite().Command14);
    EXPECT_EQ(recorder.commands(),
              std::vector<std::string>{
                  "output  &IN=oreblk_per *F1=BENCH *F2=PROJECT *F3=ID *F4=MTYPE *F5=AREA *F6=VOL *F7=TON "
                  "*F8=AUTOT *F9=CUTOT *F10=STOT *F11=SG @CSV=1 @NODD=0 @ECHO=0 'oreblk_per.csv' {PTN=1}"});
    const std::string table = drives.read("C:\\proj\\oreblk_per.csv");
    EXPECT_EQ(table.find("3950,") != std::string::npos, *c.exported == '\0') << table;
  }
}

TEST_F(SuiteTest, ExportTableRefusedByThePackageIsTold) {
  platform::DatamineRecorder recorder;
  recorder.raise_on("output", "File not found: oreblk_per");
  driver.answer(dialogs::vbOK);
  suite().Command14.click();
  ASSERT_EQ(driver.message_texts().size(), 1u);
  EXPECT_NE(driver.message_texts()[0].find("oreblk_per.csv was not written"), std::string::npos);
}

TEST_F(SuiteTest, BlastHolePerimetersOpensTheBenchViewAsPerimetersDoes) {
  site_testing::StandInForm& bench = stand_in("qy_pd");
  bool shown = false;
  driver.on_modal("qy_pd", [&](forms::Form& form) {
    shown = true;
    EXPECT_EQ(g_op_code, 1);
    EXPECT_FALSE(background().loaded());
    form.hide();
  });
  suite().show();
  driver.click(suite().mnubhp);
  EXPECT_TRUE(shown);
  (void)bench;
}

TEST_F(SuiteTest, UpdateDomainPerimetersOpensTheUpdateForPerimeters) {
  site_testing::StandInForm& update = stand_in("frm_updatedom");
  g_op_code = 2;  // as the NSR run on a model leaves it
  suite().show();
  driver.click(suite().mnuudp);
  EXPECT_TRUE(update.visible());
  EXPECT_EQ(g_op_code, 1);
}

TEST_F(SuiteTest, OrePerimetersOpensTheBenchViewForOreBlocks) {
  site_testing::StandInForm& bench = stand_in("qy_pd");
  driver.on_modal("qy_pd", [&](forms::Form& form) {
    EXPECT_EQ(g_op_code, 2);
    EXPECT_EQ(form.caption(), "Ore Block Perimeters");
    EXPECT_EQ(bench.Command4.caption(), "Get Info");
    EXPECT_FALSE(background().visible());
    form.hide();
  });
  suite().show();
  driver.click(suite().Command2);
}

TEST_F(SuiteTest, BlastDesignWithoutItsFormsSaysSoAndTheSuiteStays) {
  suite().show();
  driver.expect_message("This step is not available in this build.");
  driver.click(suite().Command9);
  EXPECT_TRUE(suite().visible());
  EXPECT_FALSE(main().visible());
}

TEST_F(SuiteTest, SummaryReportWithoutItsFileIsRefused) {
  suite().show();
  driver.expect_message("File bhsum.csv not found");
  driver.click(suite().mnuqyvbsr);
  EXPECT_EQ(driver.shown().back().style & dialogs::vbCritical, dialogs::vbCritical);
}

TEST_F(SuiteTest, ModelButtonPutsTheChosenModelInTheCumulativeBox) {
  suite().show();
  driver.answer_open_file("C:\\proj\\gcbm_month10.dm");
  driver.click(suite().Command4);
  EXPECT_EQ(suite().Text16.text(), "gcbm_month10");
  g_current_file = "gcbm_month10";
  driver.answer_open_file(std::nullopt);
  driver.click(suite().Command4);
  EXPECT_EQ(suite().Text16.text(), "gcbm_month10");
}

}  // namespace
