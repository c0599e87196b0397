// The bench view: the bench's bounds as the commands carry them, the picture sent to the design
// window in each mode, the refusals and the failure path.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "patterndesign/bench_window.h"
#include "patterndesign/qy_bhp.h"
#include "patterndesign/qy_oreblk1.h"
#include "patterndesign/qy_pbh.h"
#include "patterndesign/qy_pd.h"

namespace {

using Commands = std::vector<std::string>;

TEST(BenchWindow, BoundsAsTheSelectionsCarryThem) {
  struct Case {
    const char* level;
    const char* half;
    std::vector<std::string> bounds;  // lower, upper, perimeter lower, perimeter upper
  };
  const std::vector<Case> cases{
      // 3890 -/+ 30 and 3890 -/+ 1.
      {"3890", "30", {" 3860", " 3920", " 3889", " 3891"}},
      // 3890 - 4000 = -110 (a minus sign, no blank); 3890 + 4000 = 7890.
      {"3890", "4000", {"-110", " 7890", " 3889", " 3891"}},
      {"3890.5", "0.25", {" 3890.25", " 3890.75", " 3889.5", " 3891.5"}},
      // 0.5 - 0 and 0.5 - 1 = -0.5: no zero before the point.
      {"0.5", "0", {" .5", " .5", "-.5", " 1.5"}},
      // The half-height is the leading number of its box.
      {" 3890 ", "30m", {" 3860", " 3920", " 3889", " 3891"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const auto bench = bench_window(c.level, c.half);
    ASSERT_TRUE(bench.has_value());
    EXPECT_EQ((std::vector<std::string>{bound_text(bench->lower()), bound_text(bench->upper()),
                                        bound_text(bench->perimeter_lower()),
                                        bound_text(bench->perimeter_upper())}),
              c.bounds);
  }
  EXPECT_EQ(bench_window(" 3890 ", "30")->bench_text, "3890");
  for (const char* refused : {"3890abc", "", "abc", "38 90"})
    EXPECT_FALSE(bench_window(refused, "30")) << refused;
}

class BenchView : public pattern_testing::DesignFormTest {
 protected:
  qy_pd& form() { return forms::instance<qy_pd>(); }
  void open(std::int16_t mode) {
    g_op_code = mode;
    form().show();
  }
};

// The picture of bench 3890 with the design values: the project perimeter at the bench, the
// topography cut and the scratch clean-up.
const Commands kWindowAndTopography{
    "unload-all-data",
    "extra  &IN=project_per &OUT=_tmp @ECHO=0 'ZP=3890' 'GO'",
    "get-all-strings &_tmp ''",
    "zoom-all-graphics",
    "erase-all 'yes'",
    "selexy  &IN=dtopo_pt &PERIM=project_per &OUT=_tmptopo_pt *X=XP *Y=YP @OUTSIDE=0 @PRINT=0",
    "copy  &IN=dtopo_tr &OUT=_tmptopo_tr",
    "get-wf-data &_tmptopo_tr &_tmptopo_pt",
    "convert-wireframe-slice",
    "write-all-strings &_tmpper ''",
    "erase-all 'yes'",
    "extra  &IN=_tmpper &OUT=_tmp_lev_per @ECHO=0 'COLOUR=17' '' 'GO'",
    "get-all-strings &_tmp_lev_per ''",
};
const Commands kCleanUp{"delete  &IN=_tmp1 @CONFIRM=0", "delete  &IN=_tmp2 @CONFIRM=0",
                        "delete  &IN=_tmpmz_pt @CONFIRM=0", "delete  &IN=_tmpmz_tr @CONFIRM=0"};

// The project-perimeter form that follows in code 1 counts the bench's project numbers.
const Commands kPerimeterFormLoad{"copy  &IN=blast_per &OUT=_tmp {LEVEL=3890}", "del  &IN=_tnid",
                                  "count  &IN=_tmp &OUT=_tnid *KEY1=PROJNO",
                                  "output  &IN=_tnid *F1=PROJNO @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'"};

Commands joined(std::initializer_list<Commands> parts) {
  Commands all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(BenchView, BlastPerimetersWithTheDesignValuesCopyTheTemplateWhenTheProjectHasNone) {
  drives.write("C:\\oxv\\blast_per.dm", "the template");
  open(1);
  recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "");
  driver.click(form().Command4);
  EXPECT_EQ(recorder.commands(),
            joined({kWindowAndTopography,
                    {"redraw-display", "copy  &IN=blast_per &OUT=_tmpo {ZP< 3891}",
                     "copy  &IN=_tmpo &OUT=_tmpo2 {ZP> 3889}", "get-all-strings &_tmpo2 ''"},
                    kCleanUp,
                    kPerimeterFormLoad}));
  EXPECT_EQ(drives.read("C:\\proj\\blast_per.dm"), "the template");
  EXPECT_EQ(g_project_area, "3890");
  auto& perimeters = forms::instance<qy_bhp>();
  EXPECT_TRUE(perimeters.visible());
  EXPECT_EQ(perimeters.Label5.caption(), "3890") << "the bench read from the view";
  EXPECT_FALSE(form().loaded()) << "the project-perimeter form unloads the view once it has the bench";
  // The pattern design opened next lays its holes out on that bench, not on its design value 3960.
  EXPECT_EQ(forms::instance<qy_pbh>().Text1.text(), "3890");
  EXPECT_TRUE(logged().empty());
}

TEST_F(BenchView, LayersAndModelCutToTheVerticalWindowWithoutClearingTheWindow) {
  drives.write("C:\\proj\\blast_per.dm", "");
  drives.write("C:\\proj\\_tmpo2.dm", "");
  open(1);
  for (auto* box : {&form().Check2, &form().Check3, &form().Check6, &form().Check12, &form().Check13})
    box->set_value(forms::vbChecked);
  form().Check1.set_value(forms::vbUnchecked);
  form().Check9.set_value(forms::vbUnchecked);
  form().Option1.set_value(true);
  recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "");
  driver.click(form().Command4);
  auto cut = [](const std::string& in, const std::string& sel, const std::string& out) {
    return Commands{
        "selexy  &IN=" + in + " &PERIM=project_per &OUT=" + sel + " *X=XP *Y=YP @OUTSIDE=0 @PRINT=0",
        "copy  &IN=" + sel + " &OUT=_tmp2 {ZP> 3860}", "copy  &IN=_tmp2 &OUT=" + out + " {ZP< 3920}"};
  };
  EXPECT_EQ(recorder.commands(),
            joined({cut("reef_per", "_tmp1", "_tmpmz_pt"),
                    {"get-all-strings &_tmpmz_pt ''"},
                    cut("lith_pt", "_tmp1_pt", "_tmplth_pt"),
                    {"copy  &IN=lith_tr &OUT=_tmplth_tr", "get-wf-data &_tmplth_tr &_tmplth_pt",
                     "get-drillholes &bhabl '' 'yes'"},
                    cut("intrusive_pt", "_tmp1_pt", "_tmpin_pt"),
                    {"copy  &IN=intrusive_tr &OUT=_tmpin_tr", "get-wf-data &_tmpin_tr &_tmpin_pt"},
                    cut("finalpit_pt", "_tmp1_pt", "_tmpfp_pt"),
                    {"copy  &IN=finalpit_tr &OUT=_tmpfp_tr", "get-wf-data &_tmpfp_tr &_tmpfp_pt",
                     "redraw-display", "delete  &IN=_tmpo2 @CONFIRM=0",
                     "copy  &IN=blast_per &OUT=_tmpo {ZP< 3891}", "copy  &IN=_tmpo &OUT=_tmpo2 {ZP> 3889}",
                     "selexy  &IN=resource_mod &PERIM=project_per &OUT=_tmp1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
                     "copy  &IN=_tmp1 &OUT=_tmp2 {ZC> 3860}", "copy  &IN=_tmp2 &OUT=_tmpresmod {ZC< 3920}",
                     "open-model-file &_tmpresmod '1.0' 'yes'"},
                    kCleanUp,
                    kPerimeterFormLoad}));
}

TEST_F(BenchView, OreBlocksOfABenchWithoutAnOreBlockFileSayItAndShowTheGradeModel) {
  open(2);
  EXPECT_TRUE(form().Option2.value());
  EXPECT_EQ(form().Check1.caption(), "Get Ore Blocks for Bench");
  // The file the bench view reads, and where the blocks "Save String" saves are kept.
  driver.expect_message(
      "No Ore Block Perimeters found for bench 3890 (file oblk_3890_p). The ore blocks saved with \"Save "
      "String\" of the Ore Block ID form are kept in oreblk_per, which \"Export Table\" lists.");
  std::string bench_shown;
  driver.on_modal<qy_oreblk1>([&](qy_oreblk1& blocks) {
    bench_shown = blocks.Text1.text();
    blocks.hide();
  });
  driver.click(form().Command4);
  EXPECT_EQ(bench_shown, "3890") << "the ore-block form takes the bench";
  EXPECT_EQ(
      recorder.commands(),
      joined({kWindowAndTopography,
              {"redraw-display",
               "selexy  &IN=gc_combined_s &PERIM=project_per &OUT=_tmp1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
               "copy  &IN=_tmp1 &OUT=_tmp2 {ZC> 3860}", "copy  &IN=_tmp2 &OUT=_tmpresmod {ZC< 3920}",
               "open-model-file &_tmpresmod '1.0' 'yes'"},
              kCleanUp}));
  EXPECT_FALSE(form().loaded());
  EXPECT_EQ(g_project_area, "3890");
}

TEST_F(BenchView, OreBlocksOfTheBenchAreCutToItAndLabelled) {
  drives.write("C:\\proj\\oblk_3890_p.dm", "");
  open(2);
  form().Option2.set_value(false);
  driver.on_modal<qy_oreblk1>([](qy_oreblk1& blocks) { blocks.hide(); });
  driver.click(form().Command4);
  EXPECT_EQ(recorder.commands(),
            joined({kWindowAndTopography,
                    {"redraw-display", "copy  &IN=oblk_3890_p &OUT=_tmpo {ZP< 3891}",
                     "copy  &IN=_tmpo &OUT=_tmpo2 {ZP> 3889}", "get-all-strings &_tmpo2 ''",
                     "annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' '' '' '' ''"},
                    kCleanUp}));
}

TEST_F(BenchView, ABenchThatIsNotANumberIsRefusedBeforeAnythingIsSent) {
  open(1);
  form().Text1.set_text("3890abc");
  driver.expect_message(
      "The box \"Bench Level (Base of Bench)\" of the Blast Hole Perimeters form must hold a number from "
      "-10000 to "
      "10000 (it holds \"3890abc\"). Nothing was shown.");
  driver.click(form().Command4);
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_TRUE(form().visible());
  EXPECT_EQ(g_project_area, "");
}

TEST_F(BenchView, AFailedCommandIsLoggedToldAndHandsBackToTheSuite) {
  recorder.raise_on("get-wf-data", "no such file: dtopo_tr");
  open(1);
  driver.expect_message("The bench could not be shown: no such file: dtopo_tr");
  driver.click(form().Command4);
  EXPECT_EQ(logged(), (std::vector<std::string>{"377|"}));
  EXPECT_FALSE(form().loaded());
  EXPECT_FALSE(forms::find_form("frm_message")->loaded()) << "the progress window goes with the failure";
  auto* prop = forms::find_form("FRM_PROP");
  EXPECT_TRUE(prop->visible());
  EXPECT_FALSE(prop->control("Command15")->enabled());
  EXPECT_TRUE(forms::find_form("frm_reefs")->visible());
  EXPECT_TRUE(testing_support::main_window().visible()) << "no suite form in this build: the main window";
  EXPECT_NE(g_project_area, "3890") << "the bench is not handed on";
}

TEST_F(BenchView, PackageNotStartedSendsNothing) {
  open(1);
  host->datamine_running = false;
  driver.expect_message(
      "DataMine is not running.  Please open DataMine before attempting to run any processes.  Open DataMine "
      "now "
      "and select <Yes> to continue with the process, or select <No> to cancel.",
      dialogs::vbNo);
  driver.click(form().Command4);
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_TRUE(form().visible());
}

}  // namespace
