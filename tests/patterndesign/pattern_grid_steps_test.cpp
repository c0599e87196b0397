// GRID "Apply" and "Rotate Grid" of the design form: what they send, the grid file they write, the
// turn about the origin or a string's centre, and their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/drives.h"
#include "blockmodels/frm_prop.h"
#include "fixture.h"
#include "patterndesign/qy_pbh.h"

namespace {

using Commands = std::vector<std::string>;

class PatternGridSteps : public pattern_testing::DesignFormTest {
 protected:
  PatternGridSteps() { form().show(); }
  qy_pbh& form() { return forms::instance<qy_pbh>(); }

  // The commands of the step itself, without those of the shared counting and centre helpers.
  Commands own_commands() const {
    Commands own;
    for (const auto& c : recorder.commands()) {
      const bool helper = c.starts_with("del  ") || c.starts_with("count  ") || c.starts_with("output  ") ||
                          c.starts_with("stats  ") || c.starts_with("delete  &IN=_tstat") ||
                          c.find("&OUT=_tmpfield ") != std::string::npos ||
                          c.starts_with("copy  &IN=grid &OUT=_tmpo");
      if (!helper) own.push_back(c);
    }
    return own;
  }
  // The package writes the picked perimeter, and counts one string in it.
  void one_perimeter_picked() {
    // The run's delete of an earlier pick goes to the recorder, which deletes nothing.
    if (base::file_exists("C:\\proj\\_tmpp.dm")) base::kill("C:\\proj\\_tmpp.dm");
    recorder.write_file_on("write-single-string &_tmpp", "_tmpp.dm", "");
    recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "1\r\n");
  }
};

const std::string kSelcop =
    "selcop  &IN=_tmpp &OUT=_tmpper *F1=XP *F2=YP *F3=ZP *F4=PROJNO *F5=COLOUR *F6=PVALUE *F7=PTN *F8=SYMBOL "
    "*F9=LSTYLE @KEEPALL=0";
const std::string kSurtri =
    "surtri  &WIRETR=_TMP_TR &WIREPT=_TMP_PT &PERIMIN=_tmpper @SURFACE=1 @BOUNDARY=0 @SYSTEM=3 @COG=0 "
    "@ERRTRACE=0 @HBRATIO=0.05 @CHECK=1";
const Commands kPick{"erase-all-points 'yes'", "write-single-string &_tmpp 'Y'", "redraw-display"};
const Commands kCutAndShow{"selexy  &IN=_tgrid &PERIM=_tmpper &OUT=_tmpa *X=XPT *Y=YPT @OUTSIDE=0 @PRINT=0",
                           "extra  &IN=_tmpa &OUT=grid @ECHO=0 'COLOUR=1' '' 'GO'", "get-points &grid ''"};

Commands joined(std::initializer_list<Commands> parts) {
  Commands all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(PatternGridSteps, TheDefaultGridIsLaidFromTheSiteOriginAndCutToThePickedPerimeter) {
  one_perimeter_picked();
  driver.click(form().Command2);
  EXPECT_EQ(own_commands(),
            joined({kPick,
                    {kSelcop, kSurtri,
                     "inpfil  &OUT=_tbgrid @PRINT=0 '' 'XPT' '' '' '' 'YPT' '' '' '' '!' 'Y' 'grid.csv'",
                     "extra  &IN=_tbgrid &OUT=_tmpg @ECHO=0 'ZPT=3300' 'SYMBOL=201' 'LSTYLE=1001' '' 'GO'",
                     "copy  &IN=_tmpg &OUT=_tgrid"},
                    kCutAndShow}));
  const auto lines = testing_support::file_lines(drives, "C:\\proj\\grid.csv");
  ASSERT_EQ(lines.size(), 56232u);  // 213 points in each of 264 rows
  EXPECT_EQ(lines.front(), "-45996.95,-2906997.35");
  EXPECT_EQ(g_current_file, "_tmpp");
  EXPECT_TRUE(logged().empty());
}

// A blast perimeter of blast_per carries its ID (BPID), which its copy keeps for the numbering; a
// string drawn by hand has none, and its copy has the design fields only.
TEST_F(PatternGridSteps, ThePerimetersCopyKeepsItsId) {
  one_perimeter_picked();
  recorder.write_file_on("&IN=_tmpp &OUT=_tmpfield", "_tmpfield.dm", "BPID");
  driver.click(form().Command2);
  EXPECT_EQ(own_commands()[3],
            "selcop  &IN=_tmpp &OUT=_tmpper *F1=XP *F2=YP *F3=ZP *F4=PROJNO *F5=COLOUR *F6=PVALUE *F7=PTN "
            "*F8=SYMBOL *F9=LSTYLE *F10=BPID @KEEPALL=0");
}

TEST_F(PatternGridSteps, TheGridTurnsAboutItsOriginByMinusTheBox) {
  struct Case {
    const char* box;
    std::string command;
  };
  const std::string about =
      " @ANGLE2=0 @ANGLE3=0 @ROTAXIS1=3 @ROTAXIS2=1 @ROTAXIS3=3 @X0=-46000 @Y0=-2907000 @Z0=0 @XR0=-46000 "
      "@YR0=-2907000 @ZR0=0 @FACTOR=1 @INVERSE=0 @PRINT=0 @ECHO=0";
  const std::string turn =
      "cdtran  &IN=_tmpg &OUT=_tgrid *X=XPT *Y=YPT *Z=ZPT *NEWX=XPT *NEWY=YPT *NEWZ=ZPT @ANGLE1=";
  for (const Case& c : std::vector<Case>{{"15", turn + "-15" + about},
                                         {"-15", turn + "15" + about},
                                         {"0", "copy  &IN=_tmpg &OUT=_tgrid"}}) {
    recorder.clear();
    one_perimeter_picked();
    form().Text9.set_text(c.box);
    driver.click(form().Command2);
    const auto own = own_commands();
    ASSERT_EQ(own.size(), 11u) << c.box;
    EXPECT_EQ(own[7], c.command) << c.box;
  }
}

TEST_F(PatternGridSteps, TheOriginFromTheTableTakesTheOriginsFormsBoxes) {
  auto& prop = forms::instance<FRM_PROP>();
  prop.Text1[1].set_text("100");
  prop.Text1[2].set_text("200abc");  // the leading number
  prop.Text1[3].set_text("2500");
  form().Option6.set_value(true);
  form().Option3.set_value(true);
  form().Text2.set_text("650");
  form().Text3.set_text("700");
  one_perimeter_picked();
  driver.click(form().Command2);
  // A square grid of 2 x 2 points: X 100 + 325, 100 + 975; Y 200 + 350, 200 + 1050.
  EXPECT_EQ(testing_support::file_lines(drives, "C:\\proj\\grid.csv"),
            (std::vector<std::string>{"425,550", "1075,550", "425,1250", "1075,1250"}));
  EXPECT_EQ(own_commands()[6],
            "extra  &IN=_tbgrid &OUT=_tmpg @ECHO=0 'ZPT=2500' 'SYMBOL=201' 'LSTYLE=1001' '' 'GO'");
}

// Cancel (or the design window closed) during the pick writes no perimeter: told as the person's
// Cancel. A picked file without a perimeter is the error it was.
TEST_F(PatternGridSteps, NoPickedPerimeterStopsBeforeTheGrid) {
  struct Case {
    const char* title;
    bool picked_file;
    const char* message;
    int icon;
  };
  const Case cases[] = {
      {"Cancel", false, "Cancelled: no blast perimeter was picked, so no grid was made.",
       dialogs::vbInformation},
      {"a file without a perimeter", true, "No perimeters, Please select a perimeter.", dialogs::vbCritical},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    recorder.clear();
    if (base::file_exists("_tmpp.dm")) base::kill("_tmpp.dm");
    if (c.picked_file) recorder.write_file_on("write-single-string &_tmpp", "_tmpp.dm", "");
    recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "");
    driver.expect_message(c.message);
    driver.click(form().Command2);
    EXPECT_EQ(own_commands(), kPick);
    EXPECT_EQ(driver.shown().back().style & 0x70, c.icon);
    EXPECT_FALSE(base::file_exists("grid.csv"));
  }
}

TEST_F(PatternGridSteps, SpacingsAndRotationThatMakeNoGridAreRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* dx;
    const char* dy;
    const char* rotation;
    const char* refused;  // the box named, what it must hold and what it holds
  };
  // A spacing of 0; 1400 / 0.04 = 35000 rows, more than a row can hold; texts that are no numbers.
  for (const Case& c : std::vector<Case>{{"0", "5.3", "0",
                                          "\"Spacing in X direction\" of the Design Blast Holes form must "
                                          "hold a number from 0.5 to 1000 (it holds \"0\")"},
                                         {"6.1", "0.04", "0",
                                          "\"Spacing in Y direction\" of the Design Blast Holes form must "
                                          "hold a number from 0.5 to 1000 (it holds \"0.04\")"},
                                         {"6.1m", "5.3", "0",
                                          "\"Spacing in X direction\" of the Design Blast Holes form must "
                                          "hold a number from 0.5 to 1000 (it holds \"6.1m\")"},
                                         {"6.1", "5.3", "ten",
                                          "\"Rotate Grid (degrees)\" of the Design Blast Holes form must "
                                          "hold a number from -90 to 90 (it holds \"ten\")"}}) {
    form().Text2.set_text(c.dx);
    form().Text3.set_text(c.dy);
    form().Text9.set_text(c.rotation);
    driver.expect_message(std::string("The box ") + c.refused + ". Nothing was run.");
    driver.click(form().Command2);
  }
  EXPECT_TRUE(recorder.commands().empty());
}

TEST_F(PatternGridSteps, RotateGridTurnsThePointsAboutThePickedStringsCentre) {
  // The string's X runs from -46000 over 100 m, its Y from -2906900.4 over 100.2 m: the centre is
  // (-45950, -2906850.3), held in single precision (-2906850.25, written with 7 digits: -2906850).
  recorder.write_file_on("'_tmpstat.csv'", "_tmpstat.csv",
                         "MINIMUM,MAXIMUM,RANGE\r\n-46000,-45900,100\r\n-2906900.4,-2906800.2,100.2\r\n");
  driver.click(form().Command9);
  EXPECT_EQ(
      own_commands(),
      (Commands{"write-single-string &_tmpstr", "write-points &_tmppoints ''", "erase-all-points 'yes'",
                "redraw-display",
                "cdtran  &IN=_tmppoints &OUT=_tpgrid *X=XPT *Y=YPT *Z=ZPT *NEWX=XPT *NEWY=YPT *NEWZ=ZPT "
                "@ANGLE1=10 @ANGLE2=0 @ANGLE3=0 @ROTAXIS1=3 @ROTAXIS2=1 @ROTAXIS3=3 @X0=-45950 "
                "@Y0=-2906850 @Z0=0 @XR0=-45950 @YR0=-2906850 @ZR0=0 @FACTOR=1 @INVERSE=0 @PRINT=0 @ECHO=0",
                "get-points &_tpgrid ''", "redraw-display"}));

  // An angle of 0 brings the points back as they were, not the grid of the last build.
  recorder.clear();
  form().Text4.set_text("0");
  driver.click(form().Command9);
  EXPECT_EQ(own_commands()[4], "copy  &IN=_tmppoints &OUT=_tpgrid");
}

TEST_F(PatternGridSteps, RotateGridWithoutAPickedStringPutsThePointsBack) {
  drives.write("C:\\proj\\_tmpstr.dm", "an earlier pick");
  driver.expect_message("No new perimeter!");
  driver.click(form().Command9);
  // The earlier pick is removed first, so that it cannot pass for this one.
  EXPECT_EQ(own_commands(), (Commands{"delete  &IN=_tmpstr @CONFIRM=0", "write-single-string &_tmpstr",
                                      "write-points &_tmppoints ''", "erase-all-points 'yes'",
                                      "redraw-display", "get-points &_tmppoints ''", "redraw-display"}));
}

}  // namespace
