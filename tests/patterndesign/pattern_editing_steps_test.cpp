// The editing, marking and hole-making buttons of the design form: what each sends, and the checks
// made before anything is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "blockmodels/frm_prop.h"
#include "fixture.h"
#include "patterndesign/qy_pbh.h"
#include "patterndesign/scratch_number.h"
#include "platform/datamine/designwindow/window_edits.h"

namespace {

using Commands = std::vector<std::string>;

class PatternEditing : public pattern_testing::DesignFormTest {
 protected:
  PatternEditing() {
    package_drapes_one_hole();
    // The perimeter of the form's bench 3960, on which holes are made.
    pattern_testing::write_blast_perimeters("blast_per", {{"0", "100", "0", "100", "3960", 1}});
    set_scratch_number_source([] { return 17; });
    form().show();
  }
  ~PatternEditing() override { set_scratch_number_source({}); }
  qy_pbh& form() { return forms::instance<qy_pbh>(); }
  Commands press(forms::CommandButton& button) {
    recorder.clear();
    driver.click(button);
    return recorder.commands();
  }
};

TEST_F(PatternEditing, ShrinkAndExpandTakeTheirOwnBoxes) {
  form().Text5.set_text("2");
  form().Text6.set_text("3");
  EXPECT_EQ(press(form().Command10), (Commands{"offset-inside-string '2' '2'", "redraw-display"}));
  EXPECT_EQ(press(form().Command11), (Commands{"offset-outside-string '3' '3'", "redraw-display"}));
  form().Text5.set_text("abc");
  driver.expect_message(
      "The box \"Shrik String\" of the Design Blast Holes form must hold a number above 0 and at most 500 "
      "(it "
      "holds \"abc\"). Nothing was run.");
  EXPECT_TRUE(press(form().Command10).empty());
}

TEST_F(PatternEditing, PointsInsideAndOutsideAPickedString) {
  EXPECT_EQ(
      press(form().Command12),
      (Commands{"write-single-string &_tmpstr17 ''", "copy  &IN=_tmpstr17 &OUT=_tmpstr", "redraw-display",
                "erase-string 'yes'", "write-points &_tmppoints ''", "redraw-display",
                "erase-all-points 'yes'",
                "selexy  &IN=_tmppoints &PERIM=_tmpstr &OUT=_tmpoints2 *X=XPT *Y=YPT @OUTSIDE=0 @PRINT=0",
                "get-points &_tmpoints2 ''", "redraw-display", "delete  &IN=_tmpstr17 @CONFIRM=0",
                "delete  &IN=_tmpstr @CONFIRM=0", "delete  &IN=_tmppoints @CONFIRM=0",
                "delete  &IN=_tmpoints2 @CONFIRM=0"}));
  drives.write("C:\\proj\\_tmpstr.dm", "");
  EXPECT_EQ(
      press(form().Command13),
      (Commands{"delete  &IN=_tmpstr @CONFIRM=0", "write-single-string &_tmpstr17 ''",
                "copy  &IN=_tmpstr17 &OUT=_tmpstr", "redraw-display", "erase-string 'yes'",
                "write-points &_tmppoints ''", "erase-all-points 'yes'",
                "selexy  &IN=_tmppoints &PERIM=_tmpstr &OUT=_tmpoints2 *X=XPT *Y=YPT @OUTSIDE=1 @PRINT=0",
                "get-points &_tmpoints2 ''", "redraw-display", "delete  &IN=_tmpstr @CONFIRM=0",
                "delete  &IN=_tmpstr17 @CONFIRM=0", "delete  &IN=_tmppoints @CONFIRM=0",
                "delete  &IN=_tmpoints2 @CONFIRM=0"}));
}

TEST_F(PatternEditing, LayoutsAreSavedAndTheHoleLayoutIsLoadedFromAScratchCopy) {
  drives.write("C:\\proj\\grid_points.dm", "");
  driver.expect_message("Current point are saved to file grid_points.dm");
  EXPECT_EQ(press(form().Command4),
            (Commands{"delete  &IN=grid_points @CONFIRM=0", "write-points &grid_points ''"}));
  EXPECT_EQ(press(form().Command7), (Commands{"get-points &grid_points ''"}));
  driver.expect_message("Current layout saved to file grid_bh.dm");
  EXPECT_EQ(press(form().Command28), (Commands{"write-all-strings &grid_bh 'COLOUR=55' ''"}));
  // grid_bh stays as saved: the copy is the one cut to the six basic fields.
  EXPECT_EQ(
      press(form().Command29),
      (Commands{
          "copy  &IN=grid_bh &OUT=_tmpgrid_bh",
          "selcop  &IN=_tmpgrid_bh &OUT=_tmp *F1=XP *F2=YP *F3=ZP *F4=PVALUE *F5=PTN *F6=COLOUR @KEEPALL=0",
          "copy  &IN=_tmp &OUT=_tmpgrid_bh", "get-all-strings &_tmpgrid_bh ''", "zoom-all-graphics",
          "redraw-display"}));
  EXPECT_EQ(press(form().Command8), (Commands{"erase-all-points 'yes'", "redraw-display"}));
  EXPECT_EQ(
      press(form().Command14),
      (Commands{
          "write-single-string &_tmpstr", "erase-string 'yes'", "redraw-display",
          "extra  &IN=_tmpstr &OUT=_tmpstr2 @ECHO=0 'XPT=XP' 'YPT=YP' 'ZPT=ZP' 'ERASE (PVALUE,PTN)' '' 'GO'",
          "get-points &_tmpstr2 ''", "redraw-display"}));
}

TEST_F(PatternEditing, MarkingToolsAndTheirChecks) {
  form().Text12.set_text("0");
  EXPECT_EQ(press(form().Command23), (Commands{"filter-points 'COLOUR=0' ''", "redraw-display"}));
  EXPECT_EQ(press(form().Command24), (Commands{"filter-points ''", "redraw-display"}));
  form().Command21.set_visible(true);  // shown by the first bench display
  EXPECT_EQ(press(form().Command21), (Commands{"annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' '' '' '' ''"}));
  form().Text11.set_text("2.5");  // rounded half to even: 2
  const auto recolour = press(form().Command22);
  ASSERT_GE(recolour.size(), 10u);
  EXPECT_EQ(recolour[9], "extra  &IN=_tpin &OUT=_tpin2 @ECHO=0 'COLOUR=2' '' 'GO'");

  struct Refusal {
    forms::TextBox* box;
    const char* text;
    forms::CommandButton* button;
    const char* message;
  };
  for (const auto& r : std::vector<Refusal>{
           {&form().Text11, "red", &form().Command22,
            "The box \"Colour\" of the Design Blast Holes form must hold a number from 0 to 255 (it holds "
            "\"red\"). Nothing was run."},
           {&form().Text13, "", &form().Command25,
            "The box \"Dip\" of the Design Blast Holes form must hold a number above 0 and at most 90 (it "
            "holds "
            "\"\"). Nothing was run."},
           {&form().Text14, "361", &form().Command25,
            "The box \"Bearing\" of the Design Blast Holes form must hold a number from 0 to 360 (it holds "
            "\"361\"). Nothing was run."}}) {
    const std::string before = r.box->text();
    r.box->set_text(r.text);
    driver.expect_message(r.message);
    EXPECT_TRUE(press(*r.button).empty()) << r.text;
    r.box->set_text(before);
  }
}

TEST_F(PatternEditing, CreateBetweenChoosesItsSurfacesBeforeAnythingIsSent) {
  // Between the topography and the bench level: no dialog.
  form().Option7.set_value(true);
  const auto to_bench = press(form().Command15);
  ASSERT_FALSE(to_bench.empty());
  EXPECT_EQ(to_bench.front(), "erase-all 'yes'");

  // Between two surfaces: both files are asked for before the first command; a cancel stops.
  form().Option8.set_value(true);
  driver.answer_open_file("C:\\proj\\base_tr.dm");
  driver.answer_open_file(std::nullopt);
  EXPECT_TRUE(press(form().Command15).empty());
  driver.answer_open_file("C:\\proj\\base_tr.dm");
  driver.answer_open_file("C:\\proj\\base_pt.dm");
  const auto two = press(form().Command15);
  EXPECT_NE(std::find(two.begin(), two.end(),
                      "perdtm  &PERIMIN=_tmp5 &PERIMOUT=_tmpdtmb &WIRETR=base_tr &WIREPT=base_pt"),
            two.end());

  // The origin from the table: the Z origin box of the origins form is the start elevation.
  forms::instance<FRM_PROP>().Text1[3].set_text("2600");
  form().Option6.set_value(true);
  form().Option1.set_value(true);
  const auto capped = press(form().Command15);
  ASSERT_GE(capped.size(), 8u);
  EXPECT_EQ(capped[7],
            "extra  &IN=_tmp3 &OUT=_tmp3b @ECHO=0 'PTN=1' 'XP=XPT' 'YP=YPT' 'ZP=2600' "
            "'ERASE(RECORDNO,XPT,YPT,ZPT)' "
            "'' 'GO'");

  form().Text7.set_text("1.3m");
  driver.expect_message(
      "The box \"Subdrill Length(m)\" of the Design Blast Holes form must hold a number from 0 to 100 (it "
      "holds "
      "\"1.3m\"). Nothing was run.");
  EXPECT_TRUE(press(form().Command15).empty());
}

TEST_F(PatternEditing, BenchDisplaySelectsTheBenchsPerimetersAndHoles) {
  struct Case {
    const char* level;
    Commands selections;  // without the normaliser's commands
  };
  const Commands kShowAll{"get-all-strings &_tblast_per ''"};
  const std::vector<Case> cases{
      {"3960",
       {"copy  &IN=blast_per &OUT=_tmp {LEVEL>3959}", "copy  &IN=_tmp &OUT=_tblast_per {LEVEL<3961}",
        "get-all-strings &_tblast_per ''", "copy  &IN=bha &OUT=_tmp {Z>3959}",
        "copy  &IN=_tmp &OUT=_tblast {Z<3968}", "get-drillholes &_tblast '' 'yes'"}},
      // Rounded half to even: 3960.5 -> 3960, 3961.5 -> 3962.
      {"3960.5",
       {"copy  &IN=blast_per &OUT=_tmp {LEVEL>3959}", "copy  &IN=_tmp &OUT=_tblast_per {LEVEL<3961}",
        "get-all-strings &_tblast_per ''", "copy  &IN=bha &OUT=_tmp {Z>3959}",
        "copy  &IN=_tmp &OUT=_tblast {Z<3968}", "get-drillholes &_tblast '' 'yes'"}},
      {"3961.5",
       {"copy  &IN=blast_per &OUT=_tmp {LEVEL>3961}", "copy  &IN=_tmp &OUT=_tblast_per {LEVEL<3963}",
        "get-all-strings &_tblast_per ''", "copy  &IN=bha &OUT=_tmp {Z>3961}",
        "copy  &IN=_tmp &OUT=_tblast {Z<3970}", "get-drillholes &_tblast '' 'yes'"}},
      {"-5",
       {"copy  &IN=blast_per &OUT=_tmp {LEVEL>-6}", "copy  &IN=_tmp &OUT=_tblast_per {LEVEL<-4}",
        "get-all-strings &_tblast_per ''", "copy  &IN=bha &OUT=_tmp {Z>-6}",
        "copy  &IN=_tmp &OUT=_tblast {Z<3}", "get-drillholes &_tblast '' 'yes'"}},
  };
  form().Check1.set_value(forms::vbChecked);
  form().Check2.set_value(forms::vbUnchecked);
  for (const auto& c : cases) {
    form().Text1.set_text(c.level);
    Commands selections;
    for (const auto& command : press(form().Command6))
      if (!command.starts_with("selcop") && !command.starts_with("copy  &IN=_tmp &OUT=blast_per"))
        selections.push_back(command);
    EXPECT_EQ(selections, c.selections) << c.level;
  }
  EXPECT_TRUE(form().Command21.visible());

  // Planned perimeters only, no holes, the window cleared first.
  form().Option9.set_value(true);
  form().Check1.set_value(forms::vbUnchecked);
  form().Check2.set_value(forms::vbChecked);
  form().Text1.set_text("3960");
  const auto planned = press(form().Command6);
  EXPECT_EQ(planned.front(), "unload-all-data");
  EXPECT_EQ(planned.back(), "get-all-strings &_tblast_per 'COLOUR=5' ''");
}

// A bench level is a height: letters, or a level no bench has (the display keeps its levels in 16
// bits), are refused by the box before anything is sent or logged.
TEST_F(PatternEditing, ABenchLevelThatIsNoHeightIsRefusedByItsBox) {
  for (const char* level : {"abc", "40000", "32767"}) {
    form().unload();
    form().show();
    form().Text1.set_text(level);
    error_log->clear();
    driver.expect_message(
        std::string("The box \"Bench Level (Base of Bench)\" of the Design Blast Holes form "
                    "must hold a number from -10000 to 10000 (it holds \"") +
        level + "\"). Nothing was run.");
    EXPECT_TRUE(press(form().Command6).empty()) << level;
    EXPECT_TRUE(logged().empty()) << level;
    EXPECT_FALSE(form().Command21.visible()) << level;
  }
}

// The user's own edits of the grid in the design window, between the buttons: a point dragged to
// where the hole is wanted and a point deleted; "Save Current Layout" saves the points as edited.
class PointEditing : public pattern_testing::DesignFormTest {
 protected:
  PointEditing() {
    platform::use_standin();
    form().show();
  }
  qy_pbh& form() { return forms::instance<qy_pbh>(); }
};

TEST_F(PointEditing, AMovedPointIsSavedMovedAndADeletedOneIsNot) {
  pattern_testing::write_dm(
      "grid", {"XPT", "YPT", "ZPT", "COLOUR"},
      {{"100", "200", "3960", "1"}, {"106.1", "200", "3960", "1"}, {"103.05", "205.3", "3960", "1"}});
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  dm->ParseCommand("unload-all-data");
  dm->ParseCommand("get-points &grid ''");

  auto& window = platform::dm::design_window();
  const auto plan = platform::dm::ViewAxes::plan();
  const auto moved = platform::dm::nearest_point(window, plan, {106.0, 200.2}, 0.5);
  ASSERT_TRUE(moved);
  platform::dm::move_point(window, moved->ref, {107.5, 201.25, moved->at[2]});
  const auto deleted = platform::dm::nearest_point(window, plan, {103.1, 205.2}, 0.5);
  ASSERT_TRUE(deleted);
  platform::dm::delete_point(window, deleted->ref);

  driver.expect_message("Current point are saved to file grid_points.dm");
  driver.click(form().Command4);
  ASSERT_TRUE(logged().empty());
  const auto saved = pattern_testing::read_dm("grid_points");
  ASSERT_EQ(saved.rows(), 2u);
  auto at = [&](const char* field, std::size_t r) {
    return saved.number(static_cast<std::size_t>(saved.find(field)), r);
  };
  EXPECT_EQ(at("XPT", 0), 100);
  EXPECT_EQ(at("YPT", 0), 200);
  EXPECT_EQ(at("XPT", 1), 107.5);
  EXPECT_EQ(at("YPT", 1), 201.25);
  EXPECT_EQ(at("ZPT", 1), 3960);
  EXPECT_EQ(at("COLOUR", 1), 1);
}

}  // namespace
