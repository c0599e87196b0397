#include "blockmodels/frm_prop.h"

#include <gtest/gtest.h>

#include "base/drives.h"
#include "blockmodels/block_model_operations.h"
#include "platform/companions/recording_error_log.h"
#include "platform/forms/box_check.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"
#include "support/form_driver.h"
#include "support/temp_drives.h"

namespace {

constexpr const char* kSettings = "c:\\proj\\prop_orig_defaults.txt";
constexpr const char* kDatabaseMissing =
    "The OXV.mdb file was not found in your project directory.  Please make sure that you get all default "
    "files to the project directory.";

class FrmPropTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    reset_shared_state();
    drives_.make_dir("c:\\proj");
    drives_.write("c:\\proj\\OXV.mdb", "");
    g_project_dir = "c:\\proj";
  }
  FRM_PROP& form() { return forms::instance<FRM_PROP>(); }
  std::vector<std::string> boxes(int base) {
    std::vector<std::string> out;
    for (int k = 0; k < 9; ++k) out.push_back(form().Text1[base + k].text());
    return out;
  }
  testing_support::TempDrives drives_;
  platform::ScopedCompanion<platform::RecordingErrorLog> log_{
      std::make_shared<platform::RecordingErrorLog>()};
};

// Eight lines in print zones of 14 columns, as Save Settings writes them.
std::string zoned_line(const std::vector<std::string>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    line += items[i];
    if (i + 1 < items.size()) line += std::string(14 - line.size() % 14, ' ');
  }
  return line + "\r\n";
}

TEST_F(FrmPropTest, SaveWritesPrintZonesAndTheNextLoadReadsThemBack) {
  form().show();
  const std::vector<std::vector<std::string>> blocks = {
      {"-46012.5", "-2907000", "-2600", "25", "25", "3", "256", "256", "1"},
      {"-2907000.12345", "2", "3", "4", "5", "6", "7", "8", "9"},  // a text of one whole zone
  };
  for (int k = 0; k < 9; ++k) {
    form().Text1[1 + k].set_text(blocks[0][static_cast<std::size_t>(k)]);
    form().Text1[11 + k].set_text(blocks[1][static_cast<std::size_t>(k)]);
  }
  driver.expect_message("Settings saved");
  form().Command2.click();

  std::string expected = zoned_line(blocks[0]) + zoned_line(blocks[1]);
  const std::vector<std::string> design = {"-46000", "-2907000", "-2600", "2", "2.5",
                                           "10",     "700",      "600",   "70"};
  for (int n = 2; n < 8; ++n) expected += zoned_line(design);
  EXPECT_EQ(drives_.read(kSettings), expected);
  EXPECT_EQ(drives_.read(kSettings).substr(0, 30), "-46012.5      -2907000      -2");

  form().unload();
  EXPECT_EQ(boxes(1), blocks[0]);
  EXPECT_EQ(boxes(11), blocks[1]);
  EXPECT_EQ(boxes(71), design);
  // Saved again unchanged, the file is the same byte for byte.
  driver.expect_message("Settings saved");
  form().Command2.click();
  EXPECT_EQ(drives_.read(kSettings), expected);
}

TEST_F(FrmPropTest, ReadsCommasBlanksAndPartialFiles) {
  drives_.write(kSettings,
                " 1, 2 ,3   4\t5,6 7 8 9\r\n"
                "11,12,13,14,15,16,17,18,19\n"
                "21.50 22 23 24 25 26 27 28 29\r\n");
  form().load();
  EXPECT_EQ(boxes(1), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(boxes(11), (std::vector<std::string>{"11", "12", "13", "14", "15", "16", "17", "18", "19"}));
  EXPECT_EQ(form().Text1[21].text(), "21.5");
  // Blocks of missing lines keep their design values.
  EXPECT_EQ(boxes(31),
            (std::vector<std::string>{"-46000", "-2907000", "-2600", "2", "2.5", "10", "700", "600", "70"}));
}

TEST_F(FrmPropTest, WithoutSettingsFileTheDesignValuesStayAndNoPlaceholdersAreWritten) {
  form().load();
  EXPECT_EQ(boxes(1),
            (std::vector<std::string>{"-46000", "-2907000", "-2600", "2", "2.5", "10", "700", "600", "1"}));
  EXPECT_FALSE(base::file_exists(kSettings));
  form().unload();
  form().load();
  EXPECT_EQ(form().Text1[9].text(), "1");
  // Exit saves what the user saw.
  form().Command4.click();
  EXPECT_FALSE(form().loaded());
  EXPECT_TRUE(drives_.read(kSettings).starts_with("-46000        -2907000      -2600         2"));
}

TEST_F(FrmPropTest, AnEarlierPlaceholderFileLoadsNoPrototypes) {
  std::string placeholder;
  for (int n = 0; n < 8; ++n) {
    for (int k = 1; k <= 9; ++k) placeholder += std::to_string(10 * n + k) + (k < 9 ? "," : "\r\n");
  }
  drives_.write(kSettings, placeholder);
  form().load();
  EXPECT_EQ(form().Text1[1].text(), "-46000");
  EXPECT_EQ(form().Text1[79].text(), "70");
}

TEST_F(FrmPropTest, OperationCodesPrepareTheForm) {
  struct Case {
    int op_code;
    int site_profile;
    bool with_file;
    const char* x_cell;   // Text1(4)
    const char* x_cells;  // Text1(7)
    bool check3_enabled;
    bool waste_shown;
    int waste_value;
  };
  const Case cases[] = {
      {2, 5, false, "50", "128", true, false, 1},
      {2, 5, true, "4", "7", true, false, 1},  // the file wins over 50 and 128
      {1, 1, false, "2", "700", true, true, 0},
      {1, 5, false, "2", "700", true, true, 1},
      {3, 5, false, "2", "700", false, false, 1},
      {23, 5, false, "2", "700", false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op_code);
    if (c.with_file)
      drives_.write(kSettings, "1,2,3,4,5,6,7,8,9\r\n");
    else if (base::file_exists(kSettings))
      base::kill(kSettings);
    g_op_code = static_cast<std::int16_t>(c.op_code);
    g_site_profile = static_cast<std::int16_t>(c.site_profile);
    form().load();
    EXPECT_EQ(form().Text1[4].text(), c.x_cell);
    EXPECT_EQ(form().Text1[7].text(), c.x_cells);
    EXPECT_EQ(form().Check3.enabled(), c.check3_enabled);
    EXPECT_EQ(form().Check4.visible(), c.waste_shown);
    EXPECT_EQ(form().Frame3.visible(), c.op_code == 1);
    EXPECT_EQ(form().Check4.value(), c.waste_value);
    EXPECT_EQ(form().Text1[9].enabled(), c.op_code != 23);
    EXPECT_EQ(g_project_area, "Ruvessa");
    form().unload();
  }
}

TEST_F(FrmPropTest, RotationChoiceFollowsAndSetsTheSharedFlag) {
  g_rotated = kTrue;
  form().load();
  EXPECT_TRUE(form().Option6.value());
  form().Option5.set_value(true);
  EXPECT_EQ(g_rotated, kFalse);
  form().Option6.set_value(true);
  EXPECT_EQ(g_rotated, kTrue);
  EXPECT_EQ(form().StatusBar1.panel(2).text, "c:\\proj");
}

TEST_F(FrmPropTest, SetEqualsStartUnrotatedCopiesTheStartBlockEverywhere) {
  form().load();
  for (int k = 1; k <= 9; ++k) form().Text1[k].set_text(std::to_string(k * 100));
  form().Command1.click();
  for (int base : FRM_PROP::kBlockBases) EXPECT_EQ(boxes(base), boxes(1));
}

TEST_F(FrmPropTest, MissingDatabaseStillReadsTheSettingsSoExitKeepsThem) {
  base::kill("c:\\proj\\OXV.mdb");
  const std::string saved = "1000,2000,300,5,5,2,10,10,1\r\n";
  drives_.write(kSettings, saved);
  driver.expect_message(kDatabaseMissing);
  form().show();
  EXPECT_EQ(form().Text1[1].text(), "1000");
  EXPECT_EQ(form().Data1.database_name(), "");
  form().Command4.click();
  EXPECT_TRUE(drives_.read(kSettings).starts_with("1000          2000          300"));
}

// What the person is told of a set-aside line of the settings file.
std::string told(int line, const std::string& text, const std::string& block, const std::string& why) {
  return "Line " + std::to_string(line) + " of prop_orig_defaults.txt could not be read (\"" + text +
         "\"): " + why + "; the " + block +
         " block takes its default values.\nThe form \"Select Block Model Origins\" sets "
         "prop_orig_defaults.txt: "
         "open it, check the values it shows and save them.";
}

// A line cut short is set aside alone and named by its own number: the blocks after it keep their own
// values instead of taking their neighbours' numbers; an empty file is told and the boxes keep theirs.
TEST_F(FrmPropTest, EachLineIsItsOwnBlock) {
  const std::vector<std::string> design = {"-46000", "-2907000", "-2600", "2", "2.5",
                                           "10",     "700",      "600",   "70"};
  std::string file;
  std::vector<std::vector<std::string>> blocks;
  for (int n = 1; n <= 8; ++n) {
    const std::string d = std::to_string(n);
    blocks.push_back({d + "0", d + "00", d + "5", "5", "5", "2", "10", "10", "1"});
    file += n == 3 ? "30 300 35\r\n" : zoned_line(blocks.back());
  }
  drives_.write(kSettings, file);
  driver.expect_message(told(3, "30 300 35", "Geo Unrotated", "it holds 3 values where 9 belong"));
  form().load();
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n + 1);
    EXPECT_EQ(boxes(10 * n + 1), n == 2 ? design : blocks[static_cast<std::size_t>(n)]);
  }
  form().unload();

  drives_.write(kSettings, "");
  driver.expect_message(
      "prop_orig_defaults.txt is empty: the boxes keep the values they show.\nThe form \"Select Block Model "
      "Origins\" sets prop_orig_defaults.txt: open it, check the values it shows and save them.");
  form().load();
  EXPECT_EQ(boxes(41), design);
  // What the person has not seen is not written back: Exit keeps the empty file.
  form().Command4.click();
  EXPECT_EQ(drives_.read(kSettings), "");
}

TEST_F(FrmPropTest, ADamagedLineIsToldAndItsBlockOpensOnItsDefaults) {
  const std::vector<std::string> start_design = {"-46000", "-2907000", "-2600", "2", "2.5",
                                                 "10",     "700",      "600",   "1"};
  const std::vector<std::string> design = {"-46000", "-2907000", "-2600", "2", "2.5",
                                           "10",     "700",      "600",   "70"};
  const std::vector<std::string> good = {"1000", "2000", "300", "5", "5", "2", "10", "10", "1"};
  struct Case {
    const char* name;
    std::string first_line;  // the Start Unrotated block; the second line is always good
    std::string why;
  };
  const std::string origin = "must be a number from -100000000 to 100000000";
  const std::string cells = "its 7th value must be a whole number from 1 to 100000";
  const Case cases[] = {
      {"the line the form saved from wrong boxes", "abc 1950 1000 -10 0 2 1e308 60 100",
       "its 1st value " + origin},
      {"a letter among the origins", "1000,2000,abc,5,5,2,10,10,1", "its 3rd value " + origin},
      {"a cell size of 0", "1000,2000,300,0,5,2,10,10,1",
       "its 4th value must be a number above 0 and at most 10000"},
      {"a number of cells that is no whole number", "1000,2000,300,5,5,2,10.5,10,1", cells},
      {"a number of cells too many to build", "1000,2000,300,5,5,2,1e308,10,1", cells},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string saved = c.first_line + "\r\n1000,2000,300,5,5,2,10,10,1\r\n";
    drives_.write(kSettings, saved);
    driver.expect_message(told(1, c.first_line, "Start Unrotated", c.why));
    form().show();
    ASSERT_TRUE(form().loaded()) << "the form opens, the step goes on";
    EXPECT_EQ(boxes(1), start_design);
    EXPECT_EQ(boxes(11), good) << "the next line is read as it stands";
    EXPECT_EQ(boxes(21), design);
    EXPECT_TRUE(log_->entries().empty()) << "no error ends the step";
    // Exit does not replace what the person has not yet looked at; Save Settings does.
    form().Command4.click();
    EXPECT_EQ(drives_.read(kSettings), saved);
    driver.expect_message(told(1, c.first_line, "Start Unrotated", c.why));
    form().show();
    driver.expect_message("Settings saved");
    form().Command2.click();
    EXPECT_TRUE(
        drives_.read(kSettings).starts_with("-46000        -2907000      -2600         2             2.5"));
    form().unload();
  }
}

TEST_F(FrmPropTest, WrongBoxesAreNeverSavedNorRun) {
  struct Case {
    int box;
    const char* text;
    const char* caption;
    const char* wanted;
  };
  const Case cases[] = {
      {1, "abc", "X Origin (Start Unrotated)", "a number from -100000000 to 100000000"},
      {4, "-10", "X Cell Size (Start Unrotated)", "a number above 0 and at most 10000"},
      {15, "0", "Y Cell Size (Start Rotated)", "a number above 0 and at most 10000"},
      {27, "1e308", "No cells in X (Geo Unrotated)", "a whole number from 1 to 100000"},
      {48, "2.5", "No cells in Y (Grade Unrotated)", "a whole number from 1 to 100000"},
      {79, "", "No cells in Z (Global Mean Rotated)", "a whole number from 1 to 100000"},
  };
  const std::string saved = "1000,2000,300,5,5,2,10,10,1\r\n";
  drives_.write(kSettings, saved);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    form().show();
    form().Text1[c.box].set_text(c.text);
    for (forms::CommandButton* button : {&form().Command2, &form().Command15, &form().Command4}) {
      const std::string end = button == &form().Command15 ? "The step did not start."
                              : button == &form().Command2
                                  ? "The settings were not saved."
                                  : "The settings were not saved and the form stays open to mend them.";
      driver.expect_message(std::string("The box \"") + c.caption +
                            "\" of the Select Block Model Origins form must hold " + c.wanted +
                            " (it holds \"" + c.text + "\"). " + end);
      button->click();
      EXPECT_TRUE(forms::box_marked(form().Text1[c.box]));
      EXPECT_EQ(form().SSTab1.tab(), (c.box - 1) / 20) << "the box's page is shown";
      EXPECT_TRUE(form().visible());
      EXPECT_EQ(drives_.read(kSettings), saved);
    }
    // The grade-control form's Exit writes the settings too: a wrong box keeps the file.
    form().write_settings();
    EXPECT_EQ(drives_.read(kSettings), saved);
    form().unload();
  }
}

TEST_F(FrmPropTest, ApplyRunsTheOperationOfTheStoredCodeThroughTheRegistryOfSteps) {
  struct Case {
    const char* name;
    int op_code;
    bool reef_ticked;
    const char* message;  // nullptr: none
    bool routine_ran;
  };
  const Case cases[] = {
      {"no reef ticked", 22, false, "You have not selected any reefs", false},
      {"a registered routine", 22, true, nullptr, true},
      {"a routine not in this build", 2, true, kStepNotAvailable, false},
      {"an operation not built yet", 1, true, kStepNotAvailable, false},
      {"a code that names no operation", 23, true, nullptr, false},
  };
  shell::clear_step_registry();
  bool ran = false;
  shell::register_step_routine("m_local_mean_p013", [&] {
    ran = true;
    EXPECT_EQ(base::cur_dir(), "C:\\proj");
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ran = false;
    g_op_code = static_cast<std::int16_t>(c.op_code);
    form().load();
    auto& reefs = forms::instance<frm_reefs>();
    reefs.rcb[3].set_value(c.reef_ticked ? forms::vbChecked : forms::vbUnchecked);
    base::ch_dir("c:\\");
    if (c.message) driver.expect_message(c.message);
    form().Command15.click();
    EXPECT_EQ(ran, c.routine_ran);
  }
  shell::clear_step_registry();
}

}  // namespace
