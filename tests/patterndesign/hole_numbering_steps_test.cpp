// The numbering of the design form's holes: what it sends, the hand-over file it writes from the
// package's exports, the turn of the holes and the refusals.
#include "patterndesign/hole_numbering_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/drives.h"
#include "fixture.h"
#include "patterndesign/qy_pbh.h"
#include "platform/datamine/designwindow/pick_words.h"

namespace {

using Commands = std::vector<std::string>;

constexpr const char* kQuestion =
    "Should have only the project perimeter and bh strings displayed. Make sure the bh strings are colour "
    "55\n"
    "Is this correct?";

TEST(HoleTurn, TheHolesTurnAboutTheStartPoint) {
  EXPECT_EQ(hole_turn_command("_tmpbhper", 45, 100, 200),
            "cdtran  &IN=_tmpbhper &OUT=_tmprot *X=XP *Y=YP *Z=ZP *NEWX=NXP *NEWY=NYP *NEWZ=NZP @ANGLE1=-45 "
            "@ANGLE2=0 "
            "@ANGLE3=0 @ROTAXIS1=3 @ROTAXIS2=1 @ROTAXIS3=2 @X0=100 @Y0=200 @Z0=0 @XR0=100 @YR0=200 @ZR0=0 "
            "@FACTOR=1 "
            "@INVERSE=0 @PRINT=0 @ECHO=0");
}

class HoleNumberingSteps : public pattern_testing::DesignFormTest {
 protected:
  HoleNumberingSteps() { form().show(); }
  qy_pbh& form() { return forms::instance<qy_pbh>(); }

  // The exports of a 3 x 3 pattern of vertical holes at XP 100/105/110 (or the columns given), YP
  // 200/204/208 (collar 3965, toe 3958.7), hole numbers 1 to 9 row by row, sorted by NXP then NYP;
  // start hole (100, 200).
  void exports(const std::vector<std::string>& columns = {"100", "105", "110"}) {
    recorder.write_file_on("'_tmpstart.csv'", "_tmpstart.csv", "XP,YP\r\n100,200\r\n");
    recorder.write_file_on("&IN=_tmpper &OUT=_tmpfield", "_tmpfield.dm", "BPID");
    recorder.write_file_on("'_tmpper.csv'", "_tmpper.csv", "BPID,YP\r\n\"3960001\",200\r\n");
    recorder.write_file_on("'_tmpstat.csv'", "_tmpstat.csv",
                           "MINIMUM,MAXIMUM,RANGE\r\n100,110,10\r\n200,208,8\r\n");
    std::string grid;
    for (int column = 0; column < 3; ++column)
      for (int y : {200, 204, 208}) {
        const std::string& x = columns[static_cast<std::size_t>(column)];
        const int pvalue = (y - 200) / 4 * 3 + column + 1;
        for (const char* ends : {"3965,1", "3958.7,2"}) {
          const std::string z = std::string(ends).substr(0, std::string(ends).find(','));
          const std::string ptn = std::string(ends).substr(std::string(ends).find(',') + 1);
          grid += x + "," + std::to_string(y) + "," + z + "," + x + "," + std::to_string(y) + "," + z + "," +
                  std::to_string(pvalue) + "," + ptn + ",55,0,0\r\n";
        }
      }
    recorder.write_file_on("'_tmpgrid.csv'", "_tmpgrid.csv", grid);
  }
};

TEST_F(HoleNumberingSteps, HolesAreNumberedInASerpentineAndHandedToTheSave) {
  exports();
  driver.expect_message(kQuestion, dialogs::vbYes);
  driver.expect_message("Complte");
  driver.click(form().Command17);
  EXPECT_EQ(
      recorder.commands(),
      (Commands{
          "filter-strings 'COLOUR<50' ''",
          "redraw-display",
          "write-all-strings &_tmpper 'Y'",
          "filter-strings ''",
          "redraw-display",
          "write-all-strings &_tmpbhper 'COLOUR=55' ''",
          "output  &IN=_tmpstart *F1=XP *F2=YP @CSV=1 @NODD=0 @ECHO=0 '_tmpstart.csv'",
          "extra  &IN=_tmpper &OUT=_tmpfield @ECHO=0 'A=BPID' '' 'GO'",
          "output  &IN=_tmpper *F1=BPID *F2=YP @CSV=1 @NODD=0 @ECHO=0 '_tmpper.csv'",
          "extra  &IN=_tmpbhper &OUT=_tmprot @ECHO=0 'NXP=XP' 'NYP=YP' 'NZP=ZP' '' 'GO'",
          "stats  &IN=_tmprot &OUT=_tstat *F1=NXP *F2=NYP",
          "output  &IN=_tstat *F1=MINIMUM *F2=MAXIMUM *F3=RANGE @CSV=1 @NODD=0 @ECHO=0 '_tmpstat.csv'",
          "sortx  &IN=_tmprot &OUT=_tmpu *KEY1=NXP *KEY2=NYP @BINS=5 @ORDER=1",
          "output  &IN=_tmpu *F1=NXP *F2=NYP *F3=NZP *F4=XP *F5=YP *F6=ZP *F7=PVALUE *F8=PTN *F9=COLOUR "
          "*F10=SYMBOL *F11=LSTYLE @CSV=1 @NODD=1 @ECHO=0 '_tmpgrid.csv'",
          "inpfil  &OUT=_TMPBHID @PRINT=0 '' 'XP' '' '' '' 'YP' '' '' '' 'ZP' '' '' '' 'PVALUE' '' '' '' "
          "'PTN' '' '' '' 'COLOUR' '' '' '' 'SYMBOL' '' '' '' 'LSTYLE' '' '' '' 'ID' '' '' '' 'BHID' "
          "'A' '16' '' '' '!' 'Y' '_tmpgridf.csv'",
          "erase-all 'yes'",
          "get-all-strings &_tmpbhid ''",
          "annot-str-ends '' '2.5' '1.0' '0.0' 'ID'",
          "get-all-strings &_tmpper ''",
          "redraw-display"}));
  EXPECT_EQ(g_op_code, 1);
  // Column 100 rises (holes 1, 4, 7 by PVALUE), column 105 falls (8, 5, 2 get 4, 5, 6 from the top),
  // column 110 rises (3, 6, 9): numbers in file order 1, 2, 3, 6, 5, 4, 7, 8, 9.
  const auto lines = testing_support::file_lines(drives, "C:\\proj\\_tmpgridf.csv");
  ASSERT_EQ(lines.size(), 18u);
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < lines.size(); i += 2) ids.push_back(lines[i].substr(lines[i].rfind(',') + 1));
  EXPECT_EQ(ids,
            (std::vector<std::string>{"3960001001", "3960001002", "3960001003", "3960001006", "3960001005",
                                      "3960001004", "3960001007", "3960001008", "3960001009"}));
  EXPECT_EQ(lines[0], " 100 , 200 , 3965 , 1 , 1 , 55 , 0 , 0 , 1 ,3960001001");
  EXPECT_EQ(lines[1], " 100 , 200 , 3958.7 , 1 , 2 , 55 , 0 , 0 , 1 ,3960001001");
  EXPECT_EQ(lines[6], " 105 , 200 , 3965 , 2 , 1 , 55 , 0 , 0 , 6 ,3960001006");
}

TEST_F(HoleNumberingSteps, ADirectionOffTheQuarterLinesTurnsTheHolesAboutTheStart) {
  exports();
  form().Text10.set_text("45");
  driver.expect_message(kQuestion, dialogs::vbYes);
  driver.expect_message("Complte");
  driver.click(form().Command17);
  const auto commands = recorder.commands();
  EXPECT_NE(std::find(commands.begin(), commands.end(), hole_turn_command("_tmpbhper", 45, 100, 200)),
            commands.end());
  EXPECT_NE(std::find(commands.begin(), commands.end(),
                      "sortx  &IN=_tmprot &OUT=_tmpu *KEY1=NYP *KEY2=NXP @BINS=5 @ORDER=1"),
            commands.end())
      << "45 numbers rows";
  EXPECT_EQ(g_op_code, 2);
}

// Holes no line of the sweep takes keep ID 0: the numbering is not complete, and the message says what
// to change. A middle column at X 107.5 lies 2.5 m from the lines at X 105 and 110, outside the
// tolerance of 2 m: the holes' columns lie 2.5 m apart (107.5 to 110), not X Dist's 5. With the
// columns 5 m apart, as X Dist says, but a tolerance of 0, no line takes a hole (a hole must lie
// strictly within the tolerance of its line): the tolerance or the direction is what to change.
TEST_F(HoleNumberingSteps, HolesNoLineTookAreToldNotCompleteWithWhatToChange) {
  struct Case {
    std::vector<std::string> columns;
    const char* tolerance;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {{"100", "107.5", "110"},
            "2",
            "The holes are not all numbered: 3 of 9 holes were taken by no line of the sweep and keep ID 0 "
            "(shown at their ends), which Save refuses. The holes' columns lie 2.5 m apart and X Dist is 5: "
            "set X Dist to 2.5 and press Apply again."},
           {{"100", "105", "110"},
            "0",
            "The holes are not all numbered: 9 of 9 holes were taken by no line of the sweep and keep ID 0 "
            "(shown at their ends), which Save refuses. Some holes stand more than Tollerance (m) 0 from "
            "the columns the sweep took, 5 m apart (X Dist): raise Tollerance (m), or choose a direction "
            "along the pattern's rows or columns, and press Apply again."}}) {
    SCOPED_TRACE(c.message);
    recorder.clear();
    exports(c.columns);
    form().Text15.set_text(c.tolerance);
    driver.expect_message(kQuestion, dialogs::vbYes);
    driver.expect_message(c.message, dialogs::vbOK);
    driver.click(form().Command17);
  }
}

TEST_F(HoleNumberingSteps, NoToTheQuestionChangesNothing) {
  g_op_code = 7;
  driver.expect_message(kQuestion, dialogs::vbNo);
  driver.click(form().Command17);
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(g_op_code, 7);
}

TEST_F(HoleNumberingSteps, BoxesThatGiveNoSweepAreRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* direction;
    const char* x_dist;
    const char* y_dist;
    const char* tolerance;
    const char* refused;  // the box named, what it must hold and what it holds
  };
  // 360 fits no direction; a distance of 0 between the lines; a tolerance that is no number.
  for (const Case& c : std::vector<Case>{
           {"360", "5", "4", "2",
            "\"Direction from start position\" of the Design Blast Holes form must hold a number from 0 to "
            "359 (it holds \"360\")"},
           {"0", "0", "4", "2",
            "\"X Dist\" of the Design Blast Holes form must hold a number from 0.5 to 1000 (it holds \"0\")"},
           {"90", "5", "0", "2",
            "\"Y Dist\" of the Design Blast Holes form must hold a number from 0.5 to 1000 (it holds \"0\")"},
           {"0", "5", "4", "two",
            "\"Tollerance (m)\" of the Design Blast Holes form must hold a number from 0 to 100 (it holds "
            "\"two\")"},
           {"north", "5", "4", "2",
            "\"Direction from start position\" of the Design Blast Holes form must hold a number from 0 to "
            "359 (it holds \"north\")"}}) {
    form().Text10.set_text(c.direction);
    form().Text16.set_text(c.x_dist);
    form().Text17.set_text(c.y_dist);
    form().Text15.set_text(c.tolerance);
    driver.expect_message(std::string("The box ") + c.refused + ". Nothing was run.");
    driver.click(form().Command17);
  }
  EXPECT_TRUE(recorder.commands().empty());
}

// The window shows no perimeter carrying an ID (the perimeters left the window, or the one shown was
// drawn by hand): the user is told how to show the bench's perimeters, and nothing is numbered.
TEST_F(HoleNumberingSteps, NoPerimeterIdShownStopsTheRunAndSaysHowToShowOne) {
  struct Case {
    const char* title;
    bool id_field;
    const char* ids;
  };
  for (const Case& c :
       std::vector<Case>{{"no ID field", false, ""}, {"no ID value", true, "BPID,YP\r\n,200\r\n"}}) {
    SCOPED_TRACE(c.title);
    recorder.clear();
    recorder.write_file_on("'_tmpstart.csv'", "_tmpstart.csv", "XP,YP\r\n100,200\r\n");
    if (c.id_field) {
      recorder.write_file_on("&IN=_tmpper &OUT=_tmpfield", "_tmpfield.dm", "BPID");
      recorder.write_file_on("'_tmpper.csv'", "_tmpper.csv", c.ids);
    }
    driver.expect_message(kQuestion, dialogs::vbYes);
    driver.expect_message(
        "The design window shows no blast perimeter with a perimeter ID, which the hole IDs begin with. Show "
        "the bench's perimeters beside the holes (\"General\": untick \"Clear Design Window\", then "
        "\"Apply\") and number the holes again.");
    driver.click(form().Command17);
    EXPECT_FALSE(base::file_exists("C:\\proj\\_tmpgridf.csv"));
    EXPECT_TRUE(logged().empty());
  }
}

// No start hole picked (the package writes no extract of _tmpstart, or one without a hole): the person
// is told the button to press, never the name of a working file, and nothing is numbered or logged.
TEST_F(HoleNumberingSteps, NoStartHoleNamesTheButtonToPress) {
  for (const char* extract : {"", "XP,YP\r\n"}) {
    SCOPED_TRACE(*extract ? "no hole" : "no extract");
    recorder.clear();
    if (*extract) recorder.write_file_on("'_tmpstart.csv'", "_tmpstart.csv", extract);
    driver.expect_message(kQuestion, dialogs::vbYes);
    driver.expect_message(
        "No start hole is set: press \"Set start position\", click a hole on the side of the blast where the "
        "numbering is to begin (left, right, top or bottom) and press Done, then \"Apply\" again. Nothing "
        "was numbered.");
    driver.click(form().Command17);
    EXPECT_FALSE(base::file_exists("C:\\proj\\_tmpgridf.csv"));
    EXPECT_TRUE(logged().empty());
  }
}

TEST_F(HoleNumberingSteps, AHoleThatIsNotTwoPointsStopsTheRunWithoutAHandOver) {
  exports();
  recorder.write_file_on("'_tmpgrid.csv'", "_tmpgrid.csv", "100,200,3965,100,200,3965,1,1,55,0,0\r\n");
  driver.expect_message(kQuestion, dialogs::vbYes);
  driver.expect_message(
      "Hole 1 is not a blast hole of two points (a collar and a toe). Only blast holes can be numbered.");
  driver.click(form().Command17);
  EXPECT_FALSE(base::file_exists("_tmpgridf.csv"));
}

TEST_F(HoleNumberingSteps, StartPositionMarksTheButton) {
  // The pick asks for a hole of the side the numbering begins on, not for the first hole to number:
  // the numbering takes only the side from it.
  std::optional<std::string> asked;
  recorder.on_command("write-single-string &_tmpstart",
                      [&](const std::string&) { asked = platform::step_pick_words(); });
  driver.expect_message("Select blast hole(Must be the most left, right, top or bottom hole)");
  driver.click(form().Command16);
  EXPECT_EQ(asked,
            "Click on a hole on the side of the blast where the numbering is to begin (left, right, top "
            "or bottom), then press Done. Only the side counts: the numbering begins on the outermost "
            "line of holes on that side.");
  EXPECT_EQ(form().Command16.back_color(), qy_pbh::kStartSet);
  EXPECT_EQ(recorder.commands(), (Commands{"write-single-string &_tmpstart 'Y'"}));
  recorder.clear();
  driver.click(form().Command20);
  EXPECT_EQ(form().Command16.back_color(), qy_pbh::kNoStart);
  EXPECT_EQ(recorder.commands(),
            (Commands{"erase-all-points 'yes'", "redraw-display", "delete  &IN=_tpoint @CONFIRM=0"}));
  driver.expect_message("Not available");
  driver.click(form().Command18);
  driver.expect_message("Not available");
  driver.click(form().Command19);
}

}  // namespace
