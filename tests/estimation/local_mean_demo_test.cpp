// The global and local means on the demo project, carried out by the Datamine stand-in: the A1
// composites and domain perimeters of data/demo, the grade proportional model A1_pgrm (the cells of
// the demo's start model, with PROPGR only) on the grade prototype sprogr, and the default spardec
// and epardec of data/install. An interactive run of reef A1 and AU writes A1_pgrm_ALL1 with GM_AU,
// LM_AU and NUMSAMP in every cell.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "blockmodels/frm_prop.h"
#include "estimation/Frm_LM.h"
#include "estimation/m_local_mean_p013.h"
#include "krig_fixture.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"

namespace {

using platform::dm::Table;

// The grid: origin 960, 1960, 1100; cells 200 x 300 x 36; 3 x 2 x 2 cells. Slab 1 runs from 1100 to
// 1136, slab 2 from 1136 to 1172; the demo's cells (ZC 1105 to 1167, odd) never sit on a bound.
// Declustering cells: X 960-1160 (i 0), 1160-1360 (1), 1360-1560 (2); Y 1960-2260 (j 0), 2260-2560 (1).
//
// Domain 1 (X 960 to 1300), slab 1: DD003 1.319 and DD008 1.719, both in cell (1, 0):
//   one cell of mean (1.319 + 1.719) / 2 = 1.519; GM 1.519.
// Domain 1, slab 2 (16 samples):
//   (0, 0): DD001 .703, DD006 .718, DD007 1.872, RC001 2.85, RC005 2.434 -> 8.577 / 5 = 1.7154
//   (1, 0): DD002 2.897, DD013 3.464, RC002 1.227, RC006 1.185 -> 8.773 / 4 = 2.19325
//   (0, 1): DD011 .844, DD012 .975, DD016 2.488, DD017 1.949, RC009 .401 -> 6.657 / 5 = 1.3314
//   (1, 1): DD018 .278, RC010 1.153 -> 1.431 / 2 = .7155
//   GM = (1.7154 + 2.19325 + 1.3314 + .7155) / 4 = 5.95555 / 4 = 1.4888875
// Domain 2 (X 1300 to 1560), slab 1 (14 samples):
//   (1, 0): RC003 5.389, RC007 .351 -> 2.87
//   (1, 1): RC011 3.035
//   (2, 0): DD004 1.1, DD005 1.054, DD009 5.032, DD010 1.107, RC004 1.758, RC008 .77 -> 10.821 / 6 = 1.8035
//   (2, 1): DD014 .773, DD015 4.646, DD019 1.372, DD020 2.301, RC012 1.288 -> 10.38 / 5 = 2.076
//   GM = (2.87 + 3.035 + 1.8035 + 2.076) / 4 = 9.7845 / 4 = 2.446125
// Domain 2, slab 2: no sample; the user answers 2.
const double kGlobalMean[2][2] = {{1.519, 1.4888875}, {2.446125, 2}};

// The AU of the A1 composites of each domain and slab, as listed above.
const std::set<double> kGrades[2][2] = {
    {{1.319, 1.719},
     {.703, .718, 1.872, 2.85, 2.434, 2.897, 3.464, 1.227, 1.185, .844, .975, 2.488, 1.949, .401, .278,
      1.153}},
    {{5.389, .351, 3.035, 1.1, 1.054, 5.032, 1.107, 1.758, .77, .773, 4.646, 1.372, 2.301, 1.288}, {}}};

class LocalMeanDemo : public krig_testing::KrigProject {
 protected:
  LocalMeanDemo() {
    platform::use_standin();
    const auto root = std::filesystem::path(OXV_SOURCE_DIR) / "data";
    for (const char* name : {"compall1", "A1dom_per"}) copy_in(root / "demo" / (std::string(name) + ".asc"));
    for (const char* name : {"spardec", "epardec"}) copy_in(root / "install" / (std::string(name) + ".asc"));
    // The grade proportional model: the demo start model's cells with their PROPGR. The start model
    // A1stm: the same cells, each 20 x 20 x 2 m as on sprogr below (X 960 to 1560, Y 1960 to 2500, Z 1100
    // to 1170), so that the grid (X 960 to 1560, Y 1960 to 2560, Z 1100 to 1172) holds its reef whole.
    std::ifstream start(root / "demo" / "A1_pgrm_ALL1.asc");
    std::ostringstream cells, start_cells;
    cells << "XC, YC, ZC, PROPGR\n";
    start_cells << "XC, YC, ZC, XINC, YINC, ZINC\n";
    // A line's first `fields` fields.
    const auto first_fields = [](const std::string& line, int fields) {
      std::size_t at = 0;
      for (int comma = 0; comma < fields && at != std::string::npos; ++comma) at = line.find(',', at + 1);
      return line.substr(0, at);
    };
    for (std::string line; std::getline(start, line);) {
      if (line.empty() || line[0] == '#' || line[0] == 'X') continue;
      cells << first_fields(line, 4) << "\n";
      start_cells << first_fields(line, 3) << ", 20, 20, 2\n";
    }
    drives_write("C:\\proj\\A1_pgrm.asc", cells.str());
    drives_write("C:\\proj\\A1stm.asc", start_cells.str());

    base::ch_dir("C:\\proj");
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    for (const char* name : {"compall1", "A1dom_per", "spardec", "epardec"})
      dm->ParseCommand("inpddf  &OUT=" + std::string(name) + " @PRINT=0 '" + name + ".asc'");
    dm->ParseCommand("inpddf  &OUT=_tpgrm @PRINT=0 'A1_pgrm.asc'");
    dm->ParseCommand("inpddf  &OUT=A1stm @PRINT=0 'A1stm.asc'");
    dm->ParseCommand(
        "protom  &OUT=sprogr @ROTMOD=0 'N' 'N' '960' '1960' '1100' '20' '20' '2' '30' '27' '35'");
    dm->ParseCommand("ijkgen  &PROTO=sprogr &IN=_tpgrm &OUT=_tpgrm2 *X=XC *Y=YC *Z=ZC");
    dm->ParseCommand("sort  &IN=_tpgrm2 &OUT=A1_pgrm *KEY1=IJK");
    for (int domain : {1, 2}) insert("Ktop_cut", {"A1", domain, "AU", 30});

    auto& prop = forms::instance<FRM_PROP>();
    const char* boxes[] = {"960", "1960", "1100", "200", "300", "36", "3", "2", "2"};
    for (int k = 1; k <= 9; ++k) prop.Text1[60 + k].set_text(boxes[k - 1]);
    forms::instance<Frm_LM>().Text10.set_text("2");
    choose({13}, {"AU"});  // A1
  }
  static void copy_in(const std::filesystem::path& file) {
    std::filesystem::copy_file(file, base::resolve("C:\\proj\\" + file.filename().string()));
  }
};

std::size_t column(const Table& table, const char* field) {
  const int f = table.find(field);
  EXPECT_GE(f, 0) << field;
  return f < 0 ? 0 : static_cast<std::size_t>(f);
}

TEST_F(LocalMeanDemo, RunOfReefA1GivesEveryCellTheMeansOfItsDomainAndSlab) {
  for (int slab = 0; slab < 3; ++slab) driver.answer_input(std::nullopt);  // the means offered
  driver.answer_input("2");                                                // domain 2, slab 2: no data
  driver.answer(dialogs::vbOK);                                            // the closing words, read below
  m_local_mean_p013(LocalMeanMode::Interactive);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // The means offered are the declustered means worked out above.
  const auto& shown = driver.shown();
  ASSERT_EQ(shown.size(), 5u);
  // Finished; the cells below the minimum of 2 samples (domain 2's slab 2 at least) are told after.
  EXPECT_EQ(shown[4].text.rfind("Complete\n\nA1, AU: ", 0), 0u) << shown[4].text;
  EXPECT_NE(shown[4].text.find("had fewer than 2 samples in their local-mean block"), std::string::npos);
  for (int q = 0; q < 3; ++q) {
    const std::string& text = shown[static_cast<std::size_t>(q)].text;
    const std::size_t is = text.rfind(" is ");
    const double offered = std::stod(text.substr(is + 4));
    const double expected = q < 2 ? kGlobalMean[0][q] : kGlobalMean[1][0];
    EXPECT_NEAR(offered, expected, 1e-6) << text;
  }
  EXPECT_EQ(shown[3].text,
            "Global Mean for Reef A1 parameter AU Domain 2 between level  1136 -  1172 is 0. Change value if "
            "required.");

  const Table model = platform::dm::read_table_file(base::resolve("C:\\proj\\A1_pgrm_ALL1.dm"));
  EXPECT_EQ(model.rows(), 810u);  // every cell of the grade proportional model, none lost or doubled
  int estimated = 0;
  for (std::size_t r = 0; r < model.rows(); ++r) {
    auto value = [&](const char* field) { return model.number(column(model, field), r); };
    const int d = value("XC") < 1300 ? 0 : 1;
    const int s = value("ZC") < 1136 ? 0 : 1;
    SCOPED_TRACE("cell " + std::to_string(r) + " of domain " + std::to_string(d + 1) + ", slab " +
                 std::to_string(s + 1));
    EXPECT_NEAR(value("GM_AU"), kGlobalMean[d][s], 1e-6);
    const double lm = value("LM_AU");
    if (kGrades[d][s].size() > 1 && value("NUMSAMP") >= 2) {
      // Estimated from two samples or more: the nearest of the domain's and slab's composites.
      bool composite = false;
      for (double grade : kGrades[d][s]) composite = composite || std::abs(grade - lm) < 1e-5;
      EXPECT_TRUE(composite) << lm;
      ++estimated;
    } else {
      EXPECT_NEAR(lm, kGlobalMean[d][s], 1e-6);
    }
  }
  EXPECT_GT(estimated, 0);
}

// At the chain's minimum of 20 samples a local-mean block, no block of A1 reaches it (the slabs hold
// 2, 16, 14 and no samples in all), so every cell's local mean is its domain's global mean: the run
// finishes and says so, in the closing words and in log_gm.txt, per domain and value carried. The
// cells of the demo's start model, listed by XC (domain 1 below 1300) and ZC (slab 1 below 1136):
//   domain 1: 75 cells in slab 1 (GM 1.519), 384 in slab 2 (GM 1.4888875, which the single-precision
//             mean of the four cells holds as 1.488887): 459 cells, the 17 columns of XC 970 to 1290
//             by 27 rows;
//   domain 2: 342 cells in slab 1 (GM 2.446125), 9 in slab 2 (the answer 2): 351 cells, 13 columns
//             of XC 1310 to 1550 by 27 rows;
//   459 + 351 = 810 of the 810 cells (100 %).
TEST_F(LocalMeanDemo, CellsBelowTheMinimumOfSamplesAreToldWithTheGlobalMeanTheyCarry) {
  forms::instance<Frm_LM>().Text10.set_text("20");
  for (int slab = 0; slab < 3; ++slab) driver.answer_input(std::nullopt);
  driver.answer_input("2");
  const std::string told =
      "A1, AU: 810 of the 810 cells given means (100 %) had fewer than 20 samples in their local-mean block "
      "or no local mean, and carry their domain's global mean as LM_AU (domain 1: 384 cells at 1.488887, 75 "
      "cells at 1.519; "
      "domain 2: 9 cells at 2, 342 cells at 2.446125)";
  driver.expect_message("Complete\n\n" + told);
  m_local_mean_p013(LocalMeanMode::Interactive);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_NE(read_file("C:\\proj\\log_gm.txt").find(told), std::string::npos);
}

// The means reach only the cells inside the grid (Z 1100 to 1172): a reef whose start model reaches
// above it is told. A1stm of two 10 x 10 x 2 m cells over one column, one at Z 1149 to 1151, one at
// 1174 to 1176, above the grid: 200 of the 400 m3 (50.0 %) lie outside it.
TEST_F(LocalMeanDemo, AGridThatMissesPartOfTheReefIsTold) {
  drives_write("C:\\proj\\A1stm.asc",
               "XC, YC, ZC, XINC, YINC, ZINC\n1005, 2005, 1150, 10, 10, 2\n"
               "1005, 2005, 1175, 10, 10, 2\n");
  platform::create_datamine(platform::kDatamineApplication)
      ->ParseCommand("inpddf  &OUT=A1stm @PRINT=0 'A1stm.asc'");
  for (int slab = 0; slab < 3; ++slab) driver.answer_input(std::nullopt);
  driver.answer_input("2");
  driver.answer(dialogs::vbOK);
  const std::string expected =
      "Global/Local Means did not finish:\n"
      "The global-mean grid spro_lm leaves out 200 m3 of reef A1, 50.0 % of the 400 m3 of its start model "
      "A1stm: "
      "200 m3 above Z 1172 (its prototype spans X 960 to 1560, Y 1960 to 2560, Z 1100 to 1172). Change the "
      "box "
      "\"No cells in Z\" of the Global Mean block (Unrotated) of Select Block Model Origins so that the "
      "prototype takes in the whole reef.";
  m_local_mean_p013(LocalMeanMode::Interactive);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  // The cells below the minimum of 2 samples are told after it.
  EXPECT_EQ(driver.shown().back().text.rfind(expected + "\n\nA1, AU: ", 0), 0u) << driver.shown().back().text;
}

// A cell holding reef whose centre lies in no domain perimeter gets no means, and the run does not pass
// for finished: it counts those cells and says why. Domain 2 drawn to X 1540 leaves out the last column
// of the grade model's cells (X 1540 to 1560, centres at 1550), 27 of them, one a row, each PROPGR .8
// of 20 x 20 x 2 m: 27 x 800 x .8 = 17,280 m3 of reef.
TEST_F(LocalMeanDemo, CellsInNoDomainLeaveTheRunUnfinishedAndAreTold) {
  drives_write("C:\\proj\\narrow.asc",
               "PVALUE, PTN, XP, YP, ZP, DOM\n"
               "1, 1, 960, 1960, 1136, 1\n1, 2, 1300, 1960, 1136, 1\n1, 3, 1300, 2500, 1136, 1\n"
               "1, 4, 960, 2500, 1136, 1\n2, 1, 1300, 1960, 1136, 2\n2, 2, 1540, 1960, 1136, 2\n"
               "2, 3, 1540, 2500, 1136, 2\n2, 4, 1300, 2500, 1136, 2\n");
  platform::create_datamine(platform::kDatamineApplication)
      ->ParseCommand("inpddf  &OUT=A1dom_per @PRINT=0 'narrow.asc'");
  for (int slab = 0; slab < 3; ++slab) driver.answer_input(std::nullopt);  // the means offered
  driver.answer_input("2");                                                // domain 2, slab 2: no data
  driver.answer(dialogs::vbOK);
  const std::string expected =
      "Global/Local Means did not finish:\n27 of the 810 cells of A1_pgrm_ALL1 that hold reef carry no GM_AU "
      "(17,280 m3 of reef): their centres lie in no domain of A1dom_per or in no level of the \"Global "
      "Mean\" "
      "block. A domain takes the cells whose centres its perimeter holds: draw the domain perimeters beyond "
      "the reef's edge.";
  m_local_mean_p013(LocalMeanMode::Interactive);
  EXPECT_NE(g_step_done, kTrue);
  EXPECT_EQ(driver.shown().back().text.rfind(expected + "\n\nA1, AU: ", 0), 0u) << driver.shown().back().text;
}

}  // namespace
