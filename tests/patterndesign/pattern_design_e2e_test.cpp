// A blast designed end to end through the stand-in engine: the bench's perimeter shown, a grid laid
// in it, holes draped between the topography and the bench, numbered row by row from a start hole;
// and the same blast designed in one pass ("Apply" below the tabs).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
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
  // The blast perimeter as the user draws it in the design window for the single pass: the corners
  // of blast_per, colour 5, with the display fields of a drawn string (symbol, line style, project).
  static void load_drawn_perimeter() {
    pattern_testing::write_dm("drawn_per",
                              {"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR", "SYMBOL", "LSTYLE", "PROJNO"},
                              {{"-45990", "-2906990", "3960", "1", "1", "5", "0", "0", "1"},
                               {"-45960", "-2906990", "3960", "1", "2", "5", "0", "0", "1"},
                               {"-45960", "-2906965", "3960", "1", "3", "5", "0", "0", "1"},
                               {"-45990", "-2906965", "3960", "1", "4", "5", "0", "0", "1"}});
    platform::create_datamine(platform::kDatamineApplication)->ParseCommand("get-all-strings &drawn_per ''");
  }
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

  driver.expect_message("Complete");
  driver.click(form().Command5);
  ASSERT_TRUE(logged().empty()) << error_log->entries().front().description;
  auto db = platform::open_database("C:\\proj\\gcs_database.mdb");
  auto collars = db->open_recordset(
      "SELECT BHID, XCOLLAR, LENGTH, STATUS FROM COLLAR WHERE BHID LIKE '3960001%' ORDER BY BHID");
  std::vector<std::string> rows;
  for (collars->move_first(); !collars->eof(); collars->move_next())
    rows.push_back(collars->value(0).text_or_empty() + "|" + collars->value(1).text_or_empty() + "|" +
                   collars->value(2).text_or_empty() + "|" + collars->value(3).text_or_empty());
  ASSERT_EQ(rows.size(), 25u);
  // The inclined hole's length along it: 16.3 / sin 80 = 16.3 / 0.98480775 = 16.551454, cut to 16.55;
  // the others are vertical, 16.3 m. The last, 25, is the eastern end of row 5, which runs forward:
  // X0 + 15.25 + 4 x 6.1 = X0 + 39.65.
  EXPECT_EQ(rows.front(), "3960001001|-45984.75|16.55|P");
  EXPECT_EQ(rows.back(), "3960001025|-45960.35|16.3|P");
  auto surveys = db->open_recordset("SELECT BHID, AT, BRG, DIP FROM SURVEY WHERE BHID LIKE '3960001%'");
  ASSERT_EQ(surveys->record_count(), 1);
  surveys->move_first();
  EXPECT_EQ(surveys->value(0).text_or_empty() + "|" + surveys->value(1).text_or_empty() + "|" +
                surveys->value(2).text_or_empty() + "|" + surveys->value(3).text_or_empty(),
            "3960001001|0|90|80");
  forms::set_binder(nullptr);
}

// The single pass: the user colours the blast perimeter 5 while the first question waits (here: the
// perimeter is loaded beside a string of colour 2, which the pass leaves out), accepts the layout, and
// the holes are draped between the topography (3975) and the bench (3960), capped.
//   The grid is the default staggered 6.1 by 5.3 from the default origin: 25 points inside the
//   perimeter, as for GRID "Apply" above (the rotation box holds 0: no turn).
//   Each hole: collar on the topography but never above the bench level + 10 = 3970, so at 3970; toe
//   at 3960 - 1.3 = 3958.7; length 3970 - 3958.7 = 11.3, above the minimum 3, so every hole is kept.
// The form comes back modally with the holes shown; once it closes, the design's scratch files go.
TEST_F(PatternDesignEndToEnd, TheSinglePassDesignsTheBlastAfterTheLayoutIsAccepted) {
  pattern_testing::write_dm("other_string",
                            {"XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR", "SYMBOL", "LSTYLE", "PROJNO"},
                            {{"-46050", "-2907050", "3960", "9", "1", "2", "0", "0", "1"},
                             {"-46040", "-2907050", "3960", "9", "2", "2", "0", "0", "1"},
                             {"-46040", "-2907040", "3960", "9", "3", "2", "0", "0", "1"}});
  std::vector<std::string> questions;
  driver.on_modal<yes_no_cancel>([&](yes_no_cancel& dialog) {
    questions.push_back(dialog.Label1.caption());
    if (questions.size() == 1) {
      load_drawn_perimeter();
      platform::create_datamine(platform::kDatamineApplication)
          ->ParseCommand("get-all-strings &other_string ''");
    }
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

  EXPECT_EQ(questions, (std::vector<std::string>{"Set Perimeter Colour=5\nContinue", "Accept Layout"}));
  EXPECT_EQ(pattern_testing::read_dm("_tmpp").rows(), 4u) << "the blast perimeter alone";
  EXPECT_EQ(holes_shown, 50u) << "25 holes of two points";
  EXPECT_NEAR(length, 11.3, 1e-9);
  for (const char* scratch : {"_tmpdtm4.dm", "_tgrid.dm", "_tmpg.dm", "grid.csv"})
    EXPECT_FALSE(base::file_exists(std::string("C:\\proj\\") + scratch)) << scratch;
}

// No string of colour 5, or a layout not accepted: nothing is draped and the form comes back.
TEST_F(PatternDesignEndToEnd, TheSinglePassStopsWithoutAPerimeterOrAnAcceptedLayout) {
  struct Case {
    const char* title;
    bool perimeter_loaded;
    std::vector<const char*> answers;  // the buttons of the two questions
    std::vector<std::string> messages;
    std::vector<std::string> logged;  // the count of an empty string file is logged by its helper
  };
  const Case cases[] = {
      {"no perimeter",
       false,
       {"Command1"},
       {"No perimeters, Edit attribute of string and set Colour=5."},
       {"219| "}},
      {"layout refused", true, {"Command1", "Command2"}, {}, {}},
      {"layout cancelled", true, {"Command1", "Command3"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::size_t asked = 0;
    driver.on_modal<yes_no_cancel>([&](yes_no_cancel& dialog) {
      if (asked == 0 && c.perimeter_loaded) load_drawn_perimeter();
      const std::string button = c.answers.at(asked++);
      driver.click(button == "Command1"   ? dialog.Command1
                   : button == "Command2" ? dialog.Command2
                                          : dialog.Command3);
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
