// A blast designed end to end through the stand-in engine: the bench's perimeter shown, a grid laid
// in it, holes draped between the topography and the bench, numbered row by row from a start hole;
// and the same blast designed in one pass ("Apply" below the tabs).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "fixture.h"
#include "patterndesign/qy_pbh.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine/designwindow/design_window.h"
#include "platform/datamine/designwindow/window_edits.h"
#include "platform/forms.h"
#include "shell/yes_no_cancel.h"

namespace {

class PatternDesignEndToEnd : public pattern_testing::DesignFormTest {
 protected:
  PatternDesignEndToEnd() {
    platform::use_standin();
    // A planned perimeter of bench 3960: X from X0 + 10 to X0 + 40, Y from Y0 + 10 to Y0 + 35, with
    // X0 = -46000 and Y0 = -2907000, the default grid origin.
    pattern_testing::write_blast_perimeters("blast_per",
                                            {{"-45990", "-45960", "-2906990", "-2906965", "3960", 1}});
    // Flat topography at 3975 and the project perimeter around the blast.
    pattern_testing::write_dm("dtopo_pt", {"PID", "XP", "YP", "ZP"},
                              {{"1", "-46100", "-2907100", "3975"},
                               {"2", "-45900", "-2907100", "3975"},
                               {"3", "-45900", "-2906900", "3975"},
                               {"4", "-46100", "-2906900", "3975"}});
    pattern_testing::write_dm("dtopo_tr", {"PID1", "PID2", "PID3"}, {{"1", "2", "3"}, {"1", "3", "4"}});
    pattern_testing::write_dm("project_per", {"PVALUE", "PTN", "XP", "YP", "ZP"},
                              {{"1", "1", "-46100", "-2907100", "0"},
                               {"1", "2", "-45900", "-2907100", "0"},
                               {"1", "3", "-45900", "-2906900", "0"},
                               {"1", "4", "-46100", "-2906900", "0"}});
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand("unload-all-data");
    form().show();
  }
  qy_pbh& form() { return forms::instance<qy_pbh>(); }
  void pick(const std::string& selection) {
    drives.write("C:\\proj\\dminteractive.txt", "pick " + selection + "\r\n");
  }
  // The start hole the user points at is set, and the holes are numbered from it in rows running
  // east (90 degrees) at the grid's spacings.
  void number_from_the_start_hole() {
    driver.expect_message("Select blast hole(Must be the most left, right, top or bottom hole)");
    driver.click(form().Command16);
    form().Text10.set_text("90");
    form().Text16.set_text("6.1");
    form().Text17.set_text("5.3");
    driver.expect_message(
        "Should have only the project perimeter and bh strings displayed. Make sure the bh strings are "
        "colour "
        "55\n"
        "Is this correct?",
        dialogs::vbYes);
    driver.expect_message("Complte");
    driver.click(form().Command17);
  }
};

TEST_F(PatternDesignEndToEnd, GridHolesAndNumbersOfOneBlast) {
  // The bench's planned perimeter in the design window, as blast_per holds it (13 fields: the
  // window adds its display fields to the string picked for the grid).
  platform::create_datamine(platform::kDatamineApplication)->ParseCommand("get-all-strings &blast_per ''");

  pick("COLOUR=5");
  driver.click(form().Command2);  // the default staggered grid, 6.1 by 5.3
  // Rows at Y0 + 13.25, 18.55, 23.85, 29.15, 34.45 lie inside; odd rows keep X0 + 15.25 ... 39.65, even
  // rows X0 + 12.2 ... 36.6: five points in each of five rows.
  EXPECT_EQ(platform::dm::design_window().points.rows(), 25u);

  form().Option7.set_value(true);  // between the topography and the bench level
  driver.click(form().Command15);
  const auto holes = pattern_testing::read_dm("_tmpdtm4");
  ASSERT_EQ(holes.rows(), 50u);
  // 3975 - (3960 - 1.3) = 16.3 for every hole.
  EXPECT_NEAR(holes.number(static_cast<std::size_t>(holes.find("LENTE")), 0), 16.3, 1e-9);

  form().Text1.set_text("3960");
  form().Check2.set_value(forms::vbUnchecked);
  driver.click(form().Command6);  // the bench's perimeter, with its ID, beside the holes

  pick("COLOUR=55");  // the first hole: the lowest row's westernmost point
  number_from_the_start_hole();
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  const auto lines = testing_support::file_lines(drives, "C:\\proj\\_tmpgridf.csv");
  ASSERT_EQ(lines.size(), 50u);
  // Row 1 (Y0 + 13.25) rises from X0 + 15.25: holes 1 to 5; row 2 (Y0 + 18.55) falls: its
  // westernmost hole, at X0 + 12.2, is the fifth of the row, number 10, written first.
  EXPECT_EQ(lines[0].substr(0, lines[0].find(',')), "-45984.75 ");
  EXPECT_TRUE(lines[0].ends_with(",3960001001")) << lines[0];
  EXPECT_TRUE(lines[8].ends_with(",3960001005")) << lines[8];
  EXPECT_EQ(lines[10].substr(0, lines[10].find(',')), "-45987.8 ");
  EXPECT_TRUE(lines[10].ends_with(",3960001010")) << lines[10];
  EXPECT_TRUE(lines[49].ends_with(",3960001025")) << lines[49];
  // The numbered holes are shown from _TMPBHID.
  EXPECT_EQ(pattern_testing::read_dm("_tmpbhid").rows(), 50u);
}

// The blast of the test above designed as a person would, with the design window's edits between
// the buttons: the grid and the holes as above; the user marks the first hole (the lowest row's
// westernmost, at X0 + 15.25, Y0 + 13.25) colour 53 by clicking it, inclines it by "Set Angle",
// picks it as the start hole by clicking it, numbers the holes and saves them into the site
// database as planned holes.
TEST_F(PatternDesignEndToEnd, ABlastDesignedMarkedAngledNumberedAndSaved) {
  std::filesystem::copy_file(std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo" / "gcs_database.mdb",
                             base::resolve("C:\\proj\\gcs_database.mdb"));
  platform::install_data_binding();
  form().unload();
  form().show();  // its grids bound to the site database
  platform::create_datamine(platform::kDatamineApplication)->ParseCommand("get-all-strings &blast_per ''");
  pick("COLOUR=5");
  driver.click(form().Command2);
  form().Option7.set_value(true);
  driver.click(form().Command15);
  ASSERT_EQ(pattern_testing::read_dm("_tmpdtm4").rows(), 50u);

  // The click on the first hole's collar, 0.3 m off, with a pick tolerance of 0.5 m.
  auto& window = platform::dm::design_window();
  const auto first_hole =
      platform::dm::nearest_string(window, platform::dm::ViewAxes::plan(), {-45984.55, -2906986.5}, 0.5);
  ASSERT_TRUE(first_hole);
  platform::dm::recolour_string(window, first_hole->string, 53);
  // Bearing 90 (due east: quadrant 1, 90 within it), dip 80: the toe, 3975 - 3958.7 = 16.3 m below
  // the collar, moves tan(90 - 80) x 16.3 = 0.17632698 x 16.3 = 2.87413 m east, 0 north.
  form().Text14.set_text("90");
  form().Text13.set_text("80");
  driver.click(form().Command25);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  form().Text1.set_text("3960");
  form().Check2.set_value(forms::vbUnchecked);
  driver.click(form().Command6);  // the perimeter again, beside the holes
  drives.write("C:\\proj\\dminteractive.txt", "window pick -45984.75 -2906986.6 0.5\r\nwindow done\r\n");
  number_from_the_start_hole();
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  const auto lines = testing_support::file_lines(drives, "C:\\proj\\_tmpgridf.csv");
  ASSERT_EQ(lines.size(), 50u);
  const auto collar = base::read_items(lines[0]), toe = base::read_items(lines[1]);
  EXPECT_NEAR(*base::parse_number(collar[0]), -45984.75, 1e-6);
  EXPECT_NEAR(*base::parse_number(toe[0]), -45984.75 + 2.87413, 5e-5);
  EXPECT_NEAR(*base::parse_number(toe[1]), -2906986.75, 1e-6);
  EXPECT_NEAR(*base::parse_number(toe[2]), 3958.7, 1e-6);
  EXPECT_EQ(base::trim(toe.back()), "3960001001");
  EXPECT_EQ(base::trim(lines[3].substr(0, lines[3].find(','))),
            base::trim(lines[2].substr(0, lines[2].find(','))))
      << "the other holes stay vertical";

  // The 25 holes of the grid, 50 points of collars and toes.
  driver.expect_message("Complete: 25 holes saved to gcs_database.mdb as planned.");
  driver.click(form().Command5);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  const auto rows = pattern_testing::site_rows(
      "SELECT BHID, XCOLLAR, LENGTH, STATUS FROM COLLAR WHERE BHID LIKE '3960001%' ORDER BY BHID");
  ASSERT_EQ(rows.size(), 25u);
  // The inclined hole's length along it: 16.3 / sin 80 = 16.3 / 0.98480775 = 16.551454, cut to 16.55;
  // the others are vertical, 16.3 m. The last, 25, is the eastern end of row 5, which runs forward:
  // X0 + 15.25 + 4 x 6.1 = X0 + 39.65.
  EXPECT_EQ(rows.front(), "3960001001|-45984.75|16.55|P");
  EXPECT_EQ(rows.back(), "3960001025|-45960.35|16.3|P");
  EXPECT_EQ(pattern_testing::site_rows("SELECT BHID, AT, BRG, DIP FROM SURVEY WHERE BHID LIKE '3960001%'"),
            (std::vector<std::string>{"3960001001|0|90|80"}));
  forms::set_binder(nullptr);
}

// The bench's perimeters of the last bench display (_tblast_per, blast_per's records of the bench):
// two planned ones, the blast's 3960001 at X0 + 10 to X0 + 40, Y0 + 10 to Y0 + 35, and 3960002 at
// X0 + 60 to X0 + 90.
void write_bench_display_perimeters() {
  pattern_testing::write_blast_perimeters("_tblast_per",
                                          {{"-45990", "-45960", "-2906990", "-2906965", "3960", 1},
                                           {"-45940", "-45910", "-2906990", "-2906965", "3960", 2}});
}

// The single pass: the design window is handed to the user with the bench's perimeters, and the
// user takes colour 5 off the other perimeter (a click on its south side, Y0 + 10) and presses Done;
// the user accepts the layout, and the holes are draped between the topography (3975) and the bench
// (3960), capped.
//   The grid is the default staggered 6.1 by 5.3 from the default origin: 25 points inside the
//   blast's perimeter, as for GRID "Apply" above (the rotation box holds 0: no turn); none in the other.
//   Each hole: collar on the topography but never above the bench level + 10 = 3970, so at 3970; toe
//   at 3960 - 1.3 = 3958.7; length 3970 - 3958.7 = 11.3, above the minimum 3, so every hole is kept.
// The form comes back modally with the holes shown; once it closes, the design's scratch files go.
TEST_F(PatternDesignEndToEnd, TheSinglePassDesignsTheBlastAfterTheLayoutIsAccepted) {
  write_bench_display_perimeters();
  drives.write("C:\\proj\\dminteractive.txt", "window recolour -45925 -2906990 2\r\nwindow done\r\n");
  std::vector<std::string> questions;
  driver.on_modal<yes_no_cancel>([&](yes_no_cancel& dialog) {
    questions.push_back(dialog.Label1.caption());
    driver.click(dialog.Command1);  // Yes
  });
  std::size_t holes_shown = 0;
  double length = 0;
  driver.on_modal<qy_pbh>([&](qy_pbh& shown) {
    const auto holes = pattern_testing::read_dm("_tmpdtm4");
    holes_shown = holes.rows();
    if (holes.rows() > 0) length = holes.number(static_cast<std::size_t>(holes.find("LENTE")), 0);
    shown.hide();
  });
  form().Command3.set_enabled(true);  // the form opens with it disabled
  driver.click(form().Command3);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;

  EXPECT_EQ(questions, (std::vector<std::string>{"Accept Layout"})) << "the pause is the window's, not a box";
  EXPECT_EQ(pattern_testing::read_dm("_tmpp").rows(), 4u) << "the blast perimeter alone";
  EXPECT_EQ(holes_shown, 50u) << "25 holes of two points";
  EXPECT_NEAR(length, 11.3, 1e-9);
  for (const char* scratch : {"_tmpdtm4.dm", "_tgrid.dm", "_tmpg.dm", "grid.csv", "_tblast_per.dm"})
    EXPECT_FALSE(base::file_exists(std::string("C:\\proj\\") + scratch)) << scratch;
}

// The window task cancelled, no perimeter of colour 5 left, or a layout not accepted: nothing is
// draped and the form comes back.
TEST_F(PatternDesignEndToEnd, TheSinglePassStopsWithoutAPerimeterOrAnAcceptedLayout) {
  struct Case {
    const char* title;
    const char* session;               // the user's work in the design window
    std::vector<const char*> answers;  // the buttons of "Accept Layout"
    std::vector<std::string> messages;
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"task cancelled", "window cancel\r\n", {}, {}, {}},
      {"no perimeter",
       "window recolour -45975 -2906990 6\r\nwindow recolour -45925 -2906990 6\r\nwindow done\r\n",
       {},
       {"No perimeters, Edit attribute of string and set Colour=5."},
       {}},
      {"layout refused", "window done\r\n", {"Command2"}, {}, {}},
      {"layout cancelled", "window done\r\n", {"Command3"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    write_bench_display_perimeters();
    drives.write("C:\\proj\\dminteractive.txt", c.session);
    std::size_t asked = 0;
    driver.on_modal<yes_no_cancel>([&](yes_no_cancel& dialog) {
      const std::string button = c.answers.at(asked++);
      driver.click(button == "Command2" ? dialog.Command2 : dialog.Command3);
    });
    int form_shown = 0;
    driver.on_modal<qy_pbh>([&](qy_pbh& shown) {
      ++form_shown;
      shown.hide();
    });
    for (const auto& message : c.messages) driver.expect_message(message);
    form().show();
    form().Command3.set_enabled(true);
    driver.click(form().Command3);
    EXPECT_EQ(asked, c.answers.size());
    EXPECT_EQ(form_shown, 1);
    EXPECT_FALSE(base::file_exists("C:\\proj\\_tmpdtm4.dm"));
    EXPECT_EQ(logged(), c.logged);
    error_log->clear();
  }
}

}  // namespace
