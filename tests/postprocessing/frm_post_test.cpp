// The post-processing panel: the coupling of the SMU size with the number of cells, the settings kept
// in def_post.txt (round trip, missing and damaged files, refused values, a failed write), what the
// load takes from the site profile and the rotated flag, the step buttons and the presets.
#include "postprocessing/frm_post.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/drives.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "post_fixture.h"
#include "postprocessing/post_processing_settings.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "shared/step_not_available.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "support/shell_windows.h"

namespace {

using namespace post_testing;
using Lines = std::vector<std::string>;

class PostPanel : public helpers_testing::HelpersTest {
 protected:
  PostPanel() {
    testing_support::register_shell_windows();
    g_site_profile = 3;
    write("OXV.mdb", "");
    write("reef_4.txt", "A1\r\nB\r\n");
    write("prop_orig_defaults.txt", kPrototypes);
  }
  frm_post& panel() { return forms::instance<frm_post>(); }
  Lines saved_texts() {
    Lines texts;
    for (auto* box : panel().saved_boxes()) texts.push_back(box->text());
    return texts;
  }
  bool main_window_shown() const {
    const forms::Form* main = forms::find_form("frmMain");
    return main && main->visible();
  }
};

const Lines kDesignValues = {"30", "30", "1", "20", "20", "300", "10", "10", "1", "5", "5", "1"};

TEST_F(PostPanel, SmuSizeSetsTheNumberOfCells) {
  // 6400 m divided by the size, 15 significant digits: 6400 / 30 = 213.333..., 6400 / 7 = 914.285714285714
  // (914.2857142857142...), 6400 / .3 = 21333.333..., "12abc" counts as 12: 6400 / 12 = 533.333...
  struct Case {
    const char* size;
    const char* cells;  // nullptr: the count keeps its text
  };
  const Case cases[] = {{"30", "213.333333333333"},
                        {"5", "1280"},
                        {"8", "800"},
                        {"7", "914.285714285714"},
                        {".3", "21333.3333333333"},
                        {"12abc", "533.333333333333"},
                        {"0", nullptr},
                        {"-", nullptr},
                        {"a", nullptr},
                        {"-4", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    for (auto [size, count] :
         {std::pair{&frm_post::Text4, &frm_post::Text7}, std::pair{&frm_post::Text5, &frm_post::Text8}}) {
      (panel().*size).set_text("x");
      (panel().*count).set_text("keep");
      (panel().*size).set_text(c.size);
      EXPECT_EQ((panel().*count).text(), c.cells ? c.cells : "keep");
    }
  }
  // Neither the Z size nor a division too large for double precision changes a count; the
  // overflow is logged as the box's error (421 for X).
  panel().Text9.set_text("keep");
  panel().Text6.set_text("2");
  EXPECT_EQ(panel().Text9.text(), "keep");
  panel().Text7.set_text("keep");
  panel().Text4.set_text("1e-310");
  EXPECT_EQ(panel().Text7.text(), "keep");
  EXPECT_EQ(logged_numbers(), (std::vector<int>{421}));
}

TEST_F(PostPanel, ExitWritesTheTwelveValuesAndTheLoadReadsThemBack) {
  panel().show();
  EXPECT_EQ(saved_texts(), kDesignValues);  // no def_post.txt: the design values
  driver.click(panel().Command4);
  EXPECT_EQ(read("def_post.txt"), "30,30,1,20,20,300,10,10,1,5,5,1\r\n");
  EXPECT_FALSE(panel().loaded());
  EXPECT_TRUE(main_window_shown());

  // Loaded again, the counts are the file's 20 although 6400 / 30 is not 20; the origin and the
  // parent cells come from the grade prototype.
  panel().show();
  EXPECT_EQ(saved_texts(), kDesignValues);
  EXPECT_EQ((Lines{panel().Text1.text(), panel().Text2.text(), panel().Text3.text(), panel().Text10.text(),
                   panel().Text11.text(), panel().Text12.text()}),
            (Lines{"1000", "2000", "300", "5", "10", "2"}));

  // Changed values go round byte for byte.
  panel().Text4.set_text("12.5");
  panel().Text16.set_text("4");
  driver.click(panel().Command4);
  EXPECT_EQ(read("def_post.txt"), "12.5,30,1,512,20,300,10,10,1,4,5,1\r\n");
  panel().show();
  EXPECT_EQ(saved_texts(), (Lines{"12.5", "30", "1", "512", "20", "300", "10", "10", "1", "4", "5", "1"}));
  EXPECT_TRUE(driver.shown().empty());
}

TEST_F(PostPanel, MissingPrototypeFileStillLoadsTheSavedSettings) {
  std::filesystem::remove(base::resolve("C:\\proj\\prop_orig_defaults.txt"));
  write("def_post.txt", "10,10,2,640,640,100,5,5,1,4,4,1\r\n");
  driver.expect_message(
      "prop_orig_defaults.txt could not be read: the origin and the parent block size keep the values "
      "shown.");
  panel().show();
  EXPECT_EQ(saved_texts(), (Lines{"10", "10", "2", "640", "640", "100", "5", "5", "1", "4", "4", "1"}));
  EXPECT_EQ(panel().Text1.text(), "7500");
  EXPECT_EQ(logged_numbers(), (std::vector<int>{420}));
  // Leaving writes what was loaded, not the design values.
  driver.click(panel().Command4);
  EXPECT_EQ(read("def_post.txt"), "10,10,2,640,640,100,5,5,1,4,4,1\r\n");
}

TEST_F(PostPanel, ShortSettingsFileIsNotReplacedUnlessTheUserSaysSo) {
  const std::string short_file = "10,10,2\r\n";
  write("def_post.txt", short_file);
  driver.expect_message(
      "def_post.txt could not be read in full: the boxes it did not fill keep their design values.");
  panel().show();
  EXPECT_EQ(saved_texts(), (Lines{"10", "10", "2", "640", "640", "300", "10", "10", "1", "5", "5", "1"}));
  driver.expect_message(
      "def_post.txt could not be read when this panel opened. Replace it with the values shown?",
      dialogs::vbNo);
  driver.click(panel().Command4);
  EXPECT_EQ(read("def_post.txt"), short_file);
  EXPECT_TRUE(main_window_shown());

  driver.expect_message(
      "def_post.txt could not be read in full: the boxes it did not fill keep their design values.");
  panel().show();
  driver.expect_message(
      "def_post.txt could not be read when this panel opened. Replace it with the values shown?",
      dialogs::vbYes);
  driver.click(panel().Command4);
  EXPECT_EQ(read("def_post.txt"), "10,10,2,640,640,300,10,10,1,5,5,1\r\n");
}

// A damaged def_post.txt: the values its boxes do not accept are told by file, line and form and
// leave their boxes at the design values; the rest are loaded and every step can run.
TEST_F(PostPanel, DamagedSettingsAreToldAndTheDesignValuesStand) {
  write("def_post.txt", "abc,30,1,20,20,-1\r\n10,10,1,5,5,1e308\r\n");
  driver.expect_message(
      "Line 1 of def_post.txt could not be read (\"abc,30,1,20,20,-1\"): the boxes \"SMU Block Size - X Cell "
      "Size\", \"Number of cells in Z\" keep their design values.\n"
      "Line 2 of def_post.txt could not be read (\"10,10,1,5,5,1e308\"): the boxes \"Number of points in Z\" "
      "keep their design values.\n"
      "The form \"Post Processing Options\" sets def_post.txt: open it, check the values it shows and save "
      "them.");
  panel().show();
  EXPECT_EQ(saved_texts(), (Lines{"30", "30", "1", "20", "20", "300", "10", "10", "1", "5", "5", "1"}));
  EXPECT_EQ(forms::refused_box(panel()), nullptr) << "every step may run";
  driver.click(panel().Command4);
  EXPECT_EQ(read("def_post.txt"), "30,30,1,20,20,300,10,10,1,5,5,1\r\n");
}

TEST_F(PostPanel, ExitRefusesABoxThatIsNotANumber) {
  // A comma would shift every later value on the next load; a blank box or a word is no setting.
  struct Case {
    forms::TextBox frm_post::*box;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {&frm_post::Text7, "1,5",
       "The box \"Number of cells in X\" of the Post Processing Options form must hold a number above 0 and "
       "at "
       "most 100000 (it holds \"1,5\"). Nothing was saved."},
      {&frm_post::Text18, "",
       "The box \"Number of points in Z\" of the Post Processing Options form must hold a whole number from "
       "1 to "
       "100 (it holds \"\"). Nothing was saved."},
      {&frm_post::Text4, "12abc",
       "The box \"SMU Block Size - X Cell Size\" of the Post Processing Options form must hold a number "
       "above 0 "
       "and at most 10000 (it holds \"12abc\"). Nothing was saved."},
  };
  write("def_post.txt", "30,30,1,20,20,300,10,10,1,5,5,1\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    panel().show();
    (panel().*c.box).set_text(c.text);
    driver.expect_message(c.message);
    driver.click(panel().Command4);
    EXPECT_TRUE(panel().visible());
    EXPECT_FALSE(main_window_shown());
    EXPECT_EQ(read("def_post.txt"), "30,30,1,20,20,300,10,10,1,5,5,1\r\n");
    panel().unload();
  }
}

TEST_F(PostPanel, FailedWriteKeepsThePanelUsable) {
  std::filesystem::create_directory(base::resolve("C:\\proj\\def_post.txt"));  // cannot be a file
  panel().show();
  driver.expect_message("def_post.txt could not be written in the project directory. The panel stays open.");
  driver.click(panel().Command4);
  EXPECT_TRUE(panel().visible());
  EXPECT_FALSE(main_window_shown());
  EXPECT_EQ(logged_numbers(), (std::vector<int>{424}));
  // Once the cause is gone the panel closes normally.
  std::filesystem::remove(base::resolve("C:\\proj\\def_post.txt"));
  driver.click(panel().Command4);
  EXPECT_TRUE(exists("def_post.txt"));
  EXPECT_TRUE(main_window_shown());
}

TEST_F(PostPanel, LoadFollowsSiteProfileAndRotatedFlag) {
  struct Case {
    std::int16_t site_profile;
    std::int16_t rotated;
    bool ldc_enabled;
  };
  for (const Case& c :
       {Case{1, kFalse, false}, Case{2, kTrue, false}, Case{3, kTrue, true}, Case{6, kFalse, true}}) {
    SCOPED_TRACE(c.site_profile);
    g_site_profile = c.site_profile;
    g_rotated = c.rotated;
    g_next_left = 10;
    g_next_top = 0;
    panel().show();
    EXPECT_EQ(panel().btnLDCApply.enabled(), c.ldc_enabled);
    EXPECT_EQ(panel().Frame5.enabled(), c.ldc_enabled);
    EXPECT_EQ(panel().Option7.value(), c.rotated == kTrue);
    EXPECT_EQ(panel().Option6.value(), c.rotated != kTrue);
    EXPECT_EQ(g_rotated, c.rotated);
    EXPECT_EQ(panel().left(), 10);
    panel().unload();
  }
  panel().show();
  panel().Option7.set_value(true);
  EXPECT_EQ(g_rotated, kTrue);
  panel().Option6.set_value(true);
  EXPECT_EQ(g_rotated, kFalse);
}

TEST_F(PostPanel, DesignOfThePanel) {
  panel().show();
  EXPECT_EQ(panel().caption(), "Post Processing Options");
  EXPECT_EQ(panel().width(), 12135);
  EXPECT_EQ(panel().height(), 9015);
  EXPECT_EQ(panel().Command6.tool_tip_text(), "INFO_DATA");
  EXPECT_EQ(panel().Command2.tool_tip_text(),
            "Input file [reef]d[dom]_mpl_ftype   Output [reef]d[dom]_smu_gtc_ftype");
  EXPECT_TRUE(panel().Option2.value());
  EXPECT_TRUE(panel().Option4.value());
  EXPECT_FALSE(panel().Check5.visible());
  EXPECT_FALSE(panel().Check6.visible());
  EXPECT_EQ((Lines{panel().Text19.text(), panel().Text20.text(), panel().Text21.text()}),
            (Lines{"120", "120", "1"}));
  EXPECT_FALSE(panel().DBGrid1.allow_update());
  EXPECT_EQ(panel().Data1.record_source(), "Spar");
  EXPECT_EQ(panel().Data1.database_name(), "C:\\proj\\OXV.mdb");
  driver.expect_message("The 2D model origin must be BELOW the reef wirframe (DTM)");
  driver.click(panel().Command5);
}

TEST_F(PostPanel, StepButtonsGoThroughTheRegistry) {
  shell::clear_step_registry();
  Lines called;
  for (const char* name :
       {post_steps::kInfoPerimeters, post_steps::kInformationEffect, post_steps::kConfidenceLimits,
        post_steps::kChangeOfSupport, post_steps::kParcels, post_steps::kLdc})
    shell::register_step_routine(name, [&called, name] { called.push_back(name); });
  panel().show();
  // Without a reef the change of support and the LDC step say so and run nothing.
  driver.expect_message("You have not selected any reefs");
  driver.click(panel().Command2);
  driver.expect_message("You have not selected any reefs");
  driver.click(panel().btnLDCApply);
  EXPECT_TRUE(called.empty());
  forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
  for (auto* button : {&panel().Command8, &panel().Command6, &panel().Command1, &panel().Command2,
                       &panel().Command3, &panel().btnLDCApply})
    driver.click(*button);
  EXPECT_EQ(called, (Lines{"frm_post_Command8", "frm_post_Command6", "frm_post_Command1",
                           "m_change_of_support_p065", "frm_post_Command3", "m_frm_post_p"}));
  // A step this build does not carry out says so.
  shell::clear_step_registry();
  driver.expect_message(kStepNotAvailable);
  driver.click(panel().Command3);
}

TEST_F(PostPanel, PresetsTickTheirReefsAndFillTheSmuBoxes) {
  struct Case {
    void (frm_post::*preset)();
    std::vector<int> ticked;
    Lines origin;
  };
  const Case cases[] = {
      {&frm_post::post_preset_1, {13, 15, 16, 25, 27, 30, 32, 35}, {"1000", "2000", "300"}},
      {&frm_post::post_preset_2, {4, 8, 9, 10, 12, 13, 14, 17, 19, 25, 35}, {"3000", "7000", "-528"}},
  };
  for (const auto& c : cases) {
    panel().show();
    auto& reefs = forms::instance<frm_reefs>();
    reefs.rcb[1].set_value(forms::vbChecked);
    (panel().*c.preset)();
    std::vector<int> ticked;
    for (int i = 1; i <= 39; ++i)
      if (reefs.rcb[i].value() == forms::vbChecked) ticked.push_back(i);
    EXPECT_EQ(ticked, c.ticked);
    EXPECT_EQ((Lines{panel().Text1.text(), panel().Text2.text(), panel().Text3.text()}), c.origin);
    // 6400 / 5 = 1280 and 6400 / 10 = 640 cells.
    EXPECT_EQ((Lines{panel().Text4.text(), panel().Text5.text(), panel().Text6.text(), panel().Text7.text(),
                     panel().Text8.text(), panel().Text9.text()}),
              (Lines{"5", "10", "3", "1280", "640", "256"}));
    panel().unload();
  }
}

}  // namespace
