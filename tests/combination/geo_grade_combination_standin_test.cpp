// "Add Geo and Grade Models" for a kriged model (operation code 30) carried out by the Datamine
// stand-in on small composites and models of reef A1: the combined model, both final models
// and the figures of log_gg.txt, worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "combination/frm_dilution.h"
#include "combination/m_frm_dilution_p.h"
#include "combination/m_op7_p015.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

void write_text(const std::string& name, const std::string& content) {
  std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
}

// Two 20 x 20 x 2 m cells along X (centres X 10 and 30) on one prototype.
class GeoGradeInThePackage : public helpers_testing::HelpersTest {
 protected:
  GeoGradeInThePackage() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2026, 12, 31, 9, 5, 3}; });
    host->running = true;
    g_time_delay = 1;
    g_site_profile = 3;
    g_op_code = 30;
    write_text("OXV.mdb", "");
    write_text("reef_4.txt", "A1\r\nB\r\n");
    write_text("cur_cutoff.txt", "6\r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n");
    // Composites as the thickness option "Use CBA" leaves them: CMGT is AU times the thickness in
    // cm, so it is no measure of metal over the composite length.
    project.write_table(
        "compALL1", {"BHID:A8", "REEF:A8", "LENGTH", "AU", "CMGT"},
        {{"H1", "A1", "1", "2", "200"}, {"H2", "A1", "3", "4", "1200"}, {"H3", "B", "2", "10", "2000"}});
    project.run("protom  &OUT=sprogeo @ROTMOD=0 'N' 'N' '0' '0' '0' '20' '20' '2' '2' '1' '1'");
    // The geological model: PROPG .8 and .5, channel widths 1.5 and 2 m.
    place("A1_pgeom", {"PROPG", "CW"}, {{"10", ".8", "1.5"}, {"30", ".5", "2"}});
    // The start model of the run (both cells whole) and the grade model's start (PROPGR .6 in cell 1,
    // .5 in cell 2).
    place("A1stm", {"PROPG"}, {{"10", "1"}, {"30", "1"}});
    place("A1_pgrm_ALL1", {"PROPGR"}, {{"10", ".6"}, {"30", ".5"}});
    // The kriged model of both cells.
    place("A1_krig_ALL1",
          {"PROPGR", "AUI", "AUOK", "AUSK", "OAU", "SAU", "AULG", "AUES", "AUEO", "AULS", "AULO", "AURS"},
          {{"10", ".6", "2", "2.5", "2.4", ".1", ".2", ".01", "80", "85", "10", "9", ".9"},
           {"30", ".5", "3", "3.5", "3.4", ".1", ".2", ".01", "80", "85", "10", "9", ".9"}});
    driver.on_modal("frm_projcode", [](forms::Form& codes) { codes.hide(); });  // "rr", Ruvessa Ridge
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);            // A1
  }
  ~GeoGradeInThePackage() override { base::reset_clock(); }

  // A model on the prototype: cells at X (Y 10, Z 1) with the given fields.
  void place(const std::string& name, const Lines& fields, const std::vector<Lines>& cells) {
    Lines all{"XC", "YC", "ZC"};
    all.insert(all.end(), fields.begin(), fields.end());
    std::vector<Lines> rows;
    for (const Lines& c : cells) {
      Lines row{c[0], "10", "1"};
      row.insert(row.end(), c.begin() + 1, c.end());
      rows.push_back(row);
    }
    project.write_table("_cells", all, rows);
    project.run("ijkgen  &PROTO=sprogeo &IN=_cells &OUT=_placed *X=XC *Y=YC *Z=ZC");
    project.run("sort  &IN=_placed &OUT=" + name + " *KEY1=IJK");
  }
  bool logged(const std::string& line) const {
    const std::string text = project.read_text("log_gg.txt");
    return text.find("\r\n" + line + "\r\n") != std::string::npos;
  }
};

TEST_F(GeoGradeInThePackage, KrigedModelOfReefA1GivesTheCombinedAndFinalModels) {
  driver.expect_message("Complete");
  m_op7_p015(CombinationRun::Form);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);

  // The combined model: the geological cells, each with the kriged grade as class 1 (cell 1: TP1 the
  // grade model's proportion .6, GP1 and AU its AUOK 2.5; cell 2: .5 and 3.5).
  EXPECT_EQ(project.column("rr_A1mod_ALL1", "XC"), (Lines{"10", "30"}));
  EXPECT_EQ(project.column("rr_A1mod_ALL1", "PROPG"), (Lines{"0.8", "0.5"}));
  EXPECT_EQ(project.column("rr_A1mod_ALL1", "TP1")[0], "0.6");
  EXPECT_EQ(project.column("rr_A1mod_ALL1", "GP1")[0], "2.5");
  EXPECT_EQ(project.column("rr_A1mod_ALL1", "AU")[0], "2.5");
  EXPECT_EQ(project.column("rr_A1mod_ALL1", "TP1")[1], "0.5");
  EXPECT_EQ(project.column("rr_A1mod_ALL1", "AU")[1], "3.5");
  // The final models: _p as combined, _s with each cell's height cut to its proportion from the cell's
  // floor (Z 0): ZINC 2 x .8 = 1.6 and 2 x .5 = 1, centres at half of that.
  EXPECT_EQ(project.column("A1_finmod_p", "XC"), (Lines{"10", "30"}));
  EXPECT_EQ(project.column("A1_finmod_s", "ZINC"), (Lines{"1.6", "1"}));
  EXPECT_EQ(project.column("A1_finmod_s", "ZC"), (Lines{"0.8", "0.5"}));

  // log_gg.txt from the package's statistics: PROPG of the geological model over its 2 cells,
  // minimum .5, maximum .8, mean .65; volumes XINC x YINC x ZINC x proportion over the cells:
  //   start model   800 + 800 = 1600
  //   geological    800 x .8 + 800 x .5 = 640 + 400 = 1040
  //   grade model   800 x .6 + 800 x .5 = 480 + 400 = 880 (PROPGR of the grade model's start)
  //   combined      the geological cells again: 1040
  // The composites of A1 (type ALL1): AU from 2 to 4, its mean over the composite length
  // (1 x 2 + 3 x 4) / (1 + 3) = 14 / 4 = 3.5; B's composite is not A1's.
  for (const std::string line :
       {"Geo model     | 2            | .5           | .8           | .65 ",
        "Data          |              | 2            | 4            | 3.5 ", "Start Model (stmod) : 1600 ",
        "Geo    model        : 1040 ", "Grade  model        : 880 ", "Combined model      : 1040 ",
        "Final models A1_finmod_p and A1_finmod_s made from rr_A1mod_ALL1 (geological model A1_pgeom)"})
    EXPECT_TRUE(logged(line)) << line << "\n" << project.read_text("log_gg.txt");
}

// The final model keeps the channel width, and the dilution by skins runs on it, adding a skin of
// .3 m at .1 g/t on top and .2 m at .1 g/t below the reef to each column of cells against the reef
// height the cells hold, not against CW. Cell 1 (20 x 20 x 2 m, TP1 .6, GP1 2.5) is a column of its
// own: 1.2 m of reef, .8 m of room, more than the .5 m of skins:
//   TFT = 1 + .8 x .3 / (1.2 x .8) = 1.25, TFB = 1 + .8 x .2 / .96 = 1.1666667, TF = 1.4166667
//     (= 1.7 / 1.2); TOT x TF = .85, not above 1.001, so no cap;
//   TP1 = .6 x 1.4166667 = .85 (1.7 m of the 2 m cell);
//   GP1 = (2.5 + .25 x .1 + .1666667 x .1) / 1.4166667 = 2.5416667 / 1.4166667 = 1.7941176
//     (by the metal: (1.2 x 2.5 + .5 x .1) / 1.7 = 3.05 / 1.7).
// Cell 2 (TP1 .5): 1 m of reef, 1 m of room: TF = 1.5, TP1 .75. Read against CW 1.5, cell 1 would
// have taken .5 / 1.5 of its 1.2 m, .4 m of skins.
TEST_F(GeoGradeInThePackage, TheFinalModelKeepsTheChannelWidthAndTakesTheSkinsOnItsColumns) {
  driver.expect_message("Complete");
  m_op7_p015(CombinationRun::Form);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(project.column("A1_finmod_p", "CW"), (Lines{"1.5", "2"}));

  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);  // the combination put its forms away
  auto& dilution = forms::instance<frm_dilution>();
  dilution.Option1.set_value(true);  // "Top and Bottom Skin (m)", the form's default skins
  dilution.Option3.set_value(true);
  dilution.Option5.set_value(true);
  driver.answer_input("sk");
  driver.expect_message(
      "Complete\n\nWritten: A1_dil_sk.\nA1: the skins, 0.5 m, were added once to each column of cells of "
      "A1_finmod_p (2 columns), "
      "to "
      "the reef height its cells hold there (TOT x ZINC; 1.1 m on average), not to CW.");
  m_frm_dilution_p();
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  ASSERT_TRUE(base::file_exists("C:\\proj\\A1_dil_sk.dm"));
  EXPECT_NEAR(std::stod(project.column("A1_dil_sk", "TF")[0]), 1.7 / 1.2, 1e-9);
  EXPECT_NEAR(std::stod(project.column("A1_dil_sk", "TP1")[0]), .85, 1e-9);
  EXPECT_NEAR(std::stod(project.column("A1_dil_sk", "GP1")[0]), 3.05 / 1.7, 1e-9);
  EXPECT_NEAR(std::stod(project.column("A1_dil_sk", "TP1")[1]), .75, 1e-9);
}

}  // namespace
