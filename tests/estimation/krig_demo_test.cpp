// The kriging run on the demo project, carried out by the Datamine stand-in: the A1 composites,
// domain and dip-domain perimeters, the starting variogram model and the start model A1_pgrm_ALL1 of
// data/demo, the default spar and epar of data/install, and the search and top-cut rows that
// scripts/demo-parameters.py gives reef A1. A run of reef A1 and AU leaves A1_krig_ALL1 with the
// estimates, their variances and the derived fields of every cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "blockmodels/frm_prop.h"
#include "krig_fixture.h"
#include "krig_form_fill.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"

namespace {

using platform::dm::Table;

// The soft boundaries of domains 1 and 2 (DOM 101 and 102 of A1dom_per): X from, X to, Y from, Y to.
struct Rectangle {
  double x0, x1, y0, y1;
  bool holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
const Rectangle kSoft[] = {{1000, 1200, 2100, 2300}, {1350, 1500, 2100, 2300}};

// The mean grade of each domain's experimental variogram, as the variography run leaves it; the run
// reads only AVGRADE of it.
const double kAverageGrade[] = {1.5, 2.5};

// What the kriged model is checked against, per domain (index 0: domain 1).
//
// Block variance. The discretisation is 1 x 1 x 2 points in a 20 x 20 x 2 m cell: two points 1 m apart
// along Z. F is the mean over the four ordered pairs, two of them a point with itself, of the
// structures' gamma, plus the nugget (which counts for every pair within a block):
// F = nugget + (gamma(1 m along Z) - nugget) / 2. The search angles of A1 turn the model only about Z
// (SANGLE1 35, the others 0), so a step along Z meets the third ranges: structure 1 of ST1PAR3 and structure
// 2 of ST2PAR3. Spherical: Sph(r) = 1.5 r - 0.5 r^3.
//   Model 11: nugget .3, C1 .5 (range 5), C2 .2 (range 10):
//     Sph(.2) = .3 - .004 = .296; Sph(.1) = .15 - .0005 = .1495
//     structures at 1 m: .5 x .296 + .2 x .1495 = .148 + .0299 = .1779; F = .3 + .1779 / 2 = .38895
//   Model 21: nugget .2, C1 .8 (range 5), no second structure:
//     structure at 1 m: .8 x .296 = .2368; F = .2 + .2368 / 2 = .3184
// Both sills are 1, so the block variance is 1 - F: .61105 and .6816.
struct DomainFigures {
  double f;
  double block_variance;
  double global_mean;  // GM_AU of the start model: the mean of the domain's A1 composites
};
const DomainFigures kFigures[] = {{.38895, .61105, 1.582}, {.3184, .6816, 2.141}};

class KrigDemo : public krig_testing::KrigProject {
 protected:
  KrigDemo() {
    platform::use_standin();  // the package itself, not the recorder
    const auto root = std::filesystem::path(OXV_SOURCE_DIR) / "data";
    for (const char* name : {"compall1", "A1dom_per", "A1dipdom_per", "vparA1_AU_ALL1", "A1_pgrm_ALL1"})
      copy_in(root / "demo" / (std::string(name) + ".asc"));
    for (const char* name : {"spar", "epar"}) copy_in(root / "install" / (std::string(name) + ".asc"));
    drives_write("C:\\proj\\vA1d11_AU_ALL1.asc", "AVE.DIST, VGRAM, AVGRADE, VRGRADE\n25, 0.8, 1.5, 1.1\n");
    drives_write("C:\\proj\\vA1d21_AU_ALL1.asc", "AVE.DIST, VGRAM, AVGRADE, VRGRADE\n40, 0.9, 2.5, 2.3\n");

    base::ch_dir("C:\\proj");
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    for (const char* name : {"compall1", "A1dom_per", "A1dipdom_per", "vparA1_AU_ALL1", "spar", "epar",
                             "vA1d11_AU_ALL1", "vA1d21_AU_ALL1"})
      dm->ParseCommand("inpddf  &OUT=" + std::string(name) + " @PRINT=0 '" + name + ".asc'");
    // The start model as scripts/install-demo builds it from its cell list.
    dm->ParseCommand("inpddf  &OUT=_tpgrm @PRINT=0 'A1_pgrm_ALL1.asc'");
    dm->ParseCommand(
        "protom  &OUT=_tpgrmp @ROTMOD=0 'N' 'N' '960' '1960' '1100' '20' '20' '2' '30' '27' '35'");
    dm->ParseCommand("ijkgen  &PROTO=_tpgrmp &IN=_tpgrm &OUT=_tpgrm2 *X=XC *Y=YC *Z=ZC");
    dm->ParseCommand("sort  &IN=_tpgrm2 &OUT=A1_pgrm_ALL1 *KEY1=IJK");

    // The rows scripts/demo-parameters.py gives reef A1 and AU.
    for (int domain : {1, 2}) {
      insert("Spar",
             {"A1", domain, 1,  "AU", domain * 10 + 1, 2, 100, 60, 5, 35, 0, 0, 3, 1, 2, 4, 20, 2, 4, 20,
              3,    2,      20, 4});
      insert("Ktop_cut", {"A1", domain, "AU", 30});
    }
  }
  static void copy_in(const std::filesystem::path& file) {
    std::filesystem::copy_file(file, base::resolve("C:\\proj\\" + file.filename().string()));
  }
  static Table project_table(const std::string& name) {
    return platform::dm::read_table_file(base::resolve("C:\\proj\\" + name + ".dm"));
  }

  // Four samples per domain and four cells, in place of the demo's composites and grade model (see
  // CellsNoSampleReachedAreToldWithTheGlobalMeanTheyCarry).
  void write_four_cells() {
    drives_write("C:\\proj\\few.asc",
                 "BHID;A8, X, Y, Z, REEF;A8, AU\n"
                 "H1, 1100, 2200, 1151, A1, 1\nH2, 1110, 2200, 1151, A1, 2\n"
                 "H3, 1100, 2210, 1151, A1, 3\nH4, 1110, 2210, 1151, A1, 4\n"
                 "H5, 1400, 2200, 1151, A1, 2\nH6, 1410, 2200, 1151, A1, 2\n"
                 "H7, 1400, 2210, 1151, A1, 3\nH8, 1410, 2210, 1151, A1, 3\n");
    drives_write("C:\\proj\\cells.asc",
                 "XC, YC, ZC, PROPGR, GM_AU, LM_AU\n"
                 "1110, 2210, 1151, 1, 1.5, 1.5\n1110, 2210, 1169, 1, 1.5, 1.5\n"
                 "1410, 2210, 1151, 1, 2.25, 2.25\n1410, 2210, 1169, 1, 2.25, 2.25\n");
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand("inpddf  &OUT=compall1 @PRINT=0 'few.asc'");
    dm->ParseCommand("inpddf  &OUT=_tcells @PRINT=0 'cells.asc'");
    dm->ParseCommand("ijkgen  &PROTO=_tpgrmp &IN=_tcells &OUT=_tcells2 *X=XC *Y=YC *Z=ZC");
    dm->ParseCommand("sort  &IN=_tcells2 &OUT=A1_pgrm_ALL1 *KEY1=IJK");
  }
};

std::size_t column(const Table& table, const char* field) {
  const int f = table.find(field);
  EXPECT_GE(f, 0) << field;
  return f < 0 ? 0 : static_cast<std::size_t>(f);
}

// The grades of the A1 composites inside a soft boundary.
std::vector<double> soft_grades(const Table& composites, const Rectangle& soft) {
  std::vector<double> grades;
  for (std::size_t r = 0; r < composites.rows(); ++r)
    if (composites.text(column(composites, "REEF"), r) == "A1" &&
        soft.holds(composites.number(column(composites, "X"), r),
                   composites.number(column(composites, "Y"), r)))
      grades.push_back(composites.number(column(composites, "AU"), r));
  return grades;
}

TEST_F(KrigDemo, RunOfReefA1EstimatesEveryCellOfBothDomains) {
  auto& krig = krig_testing::fill_demo_krig_form();
  choose({13}, {"AU"});  // A1
  driver.answer(dialogs::vbOK);
  driver.click(krig.Command2);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);

  const Table model = project_table("A1_krig_ALL1");
  EXPECT_EQ(model.rows(), 30u * 27u);  // every cell of the start model, none lost or doubled
  const Table composites = project_table("compall1");
  int estimated[2] = {0, 0}, unsampled[2] = {0, 0};
  for (std::size_t r = 0; r < model.rows(); ++r) {
    auto value = [&](const char* field) { return model.number(column(model, field), r); };
    const int d = value("XC") < 1300 ? 0 : 1;
    SCOPED_TRACE("cell " + std::to_string(r) + " of domain " + std::to_string(d + 1));
    const DomainFigures& expected = kFigures[d];
    EXPECT_EQ(value("GEOZONE"), d + 1);
    EXPECT_NEAR(value("AU_SILL"), 1, 1e-9);
    EXPECT_NEAR(value("AU_FF"), expected.f, 1e-6);
    EXPECT_NEAR(value("AU_BV"), expected.block_variance, 1e-6);
    const double ok = value("AUOK"), ok_variance = value("OAU"), sk_variance = value("SAU");
    const double bv = expected.block_variance;
    if (platform::dm::is_absent(value("AUI"))) {
      // No samples in reach: the global mean and the block variance stand in for both estimates.
      EXPECT_NEAR(ok, expected.global_mean, 1e-9);
      EXPECT_NEAR(value("AUSK"), expected.global_mean, 1e-9);
      EXPECT_NEAR(ok_variance, bv, 1e-6);
      EXPECT_NEAR(sk_variance, bv, 1e-6);
      ++unsampled[d];
      continue;
    }
    ++estimated[d];
    // The estimates come from the composites inside the domain's soft boundary only.
    const std::vector<double> grades = soft_grades(composites, kSoft[d]);
    ASSERT_FALSE(grades.empty());
    const auto [low, high] = std::minmax_element(grades.begin(), grades.end());
    EXPECT_NE(std::find(grades.begin(), grades.end(), value("AUI")), grades.end()) << value("AUI");
    EXPECT_GE(ok, *low);
    EXPECT_LE(ok, *high);
    EXPECT_GE(value("AUSK"), std::min(*low, expected.global_mean));
    EXPECT_LE(value("AUSK"), std::max(*high, expected.global_mean));
    EXPECT_GE(ok_variance, 0);
    EXPECT_GE(sk_variance, 0);
    // The derived fields from their definitions, with the block variance worked out above.
    const double lg = std::abs(value("AULG"));
    EXPECT_NEAR(value("AUEO"), 100 * (bv - ok_variance) / bv, 1e-6);
    EXPECT_NEAR(value("AUES"), 100 * (bv - sk_variance) / bv, 1e-6);
    EXPECT_NEAR(value("AURS"), (bv - ok_variance + lg) / (bv - ok_variance + 2 * lg), 1e-9);
    // Lower confidence limit as a percentage below the estimate: with the relative variance
    // L = ln(variance / M^2 + 1) of the domain's mean grade M, 100 (1 - exp(-L/2 - 1.28 sqrt(L))).
    const double m2 = kAverageGrade[d] * kAverageGrade[d];
    const double l_ok = std::log(ok_variance / m2 + 1);
    EXPECT_NEAR(value("AULO"), 100 * (1 - std::exp(-l_ok / 2 - 1.28 * std::sqrt(l_ok))), 1e-6);
    const double l_sk = std::log(sk_variance / m2 + 1);
    EXPECT_NEAR(value("AULS"), 100 * (1 - std::exp(-l_sk / 2 - 1.28 * std::sqrt(l_sk))), 1e-6);
  }
  EXPECT_GT(estimated[0], 0);
  EXPECT_GT(estimated[1], 0);
  // The closing message tells the cells no sample reached (the nearest sample I is absent as well) after
  // "Complete", with the global mean each domain's carry.
  std::string carried;
  for (int d = 0; d < 2; ++d)
    if (unsampled[d] > 0)
      carried += std::string(carried.empty() ? "" : "; ") + "domain " + std::to_string(d + 1) + ": " +
                 std::to_string(unsampled[d]) + (unsampled[d] == 1 ? " cell at " : " cells at ") +
                 (d == 0 ? "1.582" : "2.141");
  const int reached_by_none = unsampled[0] + unsampled[1];
  EXPECT_EQ(
      driver.message_texts().back(),
      reached_by_none == 0
          ? "Complete"
          : "Complete\n\nA1, AU: " + std::to_string(reached_by_none) + " of the 810 cells estimated (" +
                std::to_string(std::lround(100.0 * reached_by_none / 810)) +
                " %) had no sample in any search volume and carry their domain's global mean as AUOK and "
                "AUSK (" +
                carried + ")");

  // The log lists the reef and both domains.
  const krig_testing::Lines log_lines = log_paragraphs();
  for (const char* line : {"Reef      - A1", "AU  domain :1", "AU  domain :2"})
    EXPECT_NE(std::find(log_lines.begin(), log_lines.end(), line), log_lines.end()) << line;

  // The statistics of the estimated cells read back from the package, one table per domain (one dip
  // domain each), against the kriged model: every cell of the domain has both estimates (the global
  // mean where no sample was in reach), and the mean of each to 4 places. All cells have the same
  // volume, so the volume-weighted mean is the mean.
  std::vector<std::vector<double>> sk(2), ok(2);
  for (std::size_t r = 0; r < model.rows(); ++r) {
    const int d = model.number(column(model, "XC"), r) < 1300 ? 0 : 1;
    sk[d].push_back(model.number(column(model, "AUSK"), r));
    ok[d].push_back(model.number(column(model, "AUOK"), r));
  }
  auto mean = [](const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
  };
  // The two numbers after a row label of the table, in the order the dip domains were estimated.
  auto rows = [&](const std::string& label) {
    std::vector<std::pair<double, double>> found;
    for (const std::string& line : log_lines) {
      if (line.rfind(label + "\t", 0) != 0) continue;
      std::vector<double> numbers;
      std::size_t at = label.size();
      while ((at = line.find_first_not_of('\t', at)) != std::string::npos) {
        const std::size_t end = line.find('\t', at);
        numbers.push_back(std::stod(line.substr(at, end - at)));
        at = end;
      }
      if (numbers.size() == 2) found.emplace_back(numbers[0], numbers[1]);
    }
    return found;
  };
  const auto blocks = rows("Total number of blocks");
  const auto means = rows("Mean");
  const auto weighted = rows("Weighted Mean");
  ASSERT_EQ(blocks.size(), 2u);
  ASSERT_EQ(means.size(), 2u);
  ASSERT_EQ(weighted.size(), 2u);
  const double cells[] = {17 * 27, 13 * 27};  // X 960-1300 and 1300-1560 in 20 m columns, 27 rows
  for (int d = 0; d < 2; ++d) {
    SCOPED_TRACE("statistics of domain " + std::to_string(d + 1));
    EXPECT_EQ(blocks[d], std::make_pair(cells[d], cells[d]));
    EXPECT_NEAR(means[d].first, mean(sk[d]), 5.1e-5);
    EXPECT_NEAR(means[d].second, mean(ok[d]), 5.1e-5);
    EXPECT_NEAR(weighted[d].first, mean(sk[d]), 5.1e-5);
    EXPECT_NEAR(weighted[d].second, mean(ok[d]), 5.1e-5);
  }
}

// Cells that no sample reaches are told with the value they carry. Four samples of A1 at Z 1151 in each
// domain's soft boundary (domain 1 round X 1105, Y 2205; domain 2 round X 1405, Y 2205), and four cells
// of 20 x 20 x 2 m: in each domain one at the samples' level, which they reach in the first search
// volume (100 x 60 x 5 m, at least 4 samples), and one at Z 1169, 18 m above them, beyond even the
// third volume (3 x 5 = 15 m in Z): nothing reaches it, and it carries its domain's global mean
// (GM_AU 1.5 in domain 1, 2.25 in domain 2). So 2 of the 4 cells (50 %) have no sample, one a domain.
TEST_F(KrigDemo, CellsNoSampleReachedAreToldWithTheGlobalMeanTheyCarry) {
  write_four_cells();
  auto& krig = krig_testing::fill_demo_krig_form();
  choose({13}, {"AU"});  // A1
  driver.expect_message(
      "Complete\n\nA1, AU: 2 of the 4 cells estimated (50 %) had no sample in any search volume and carry "
      "their domain's global mean as AUOK and AUSK (domain 1: 1 cell at 1.5; domain 2: 1 cell at 2.25)");
  driver.click(krig.Command2);
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;

  // The model holds what the message says: the cells above the samples carry the global mean.
  const Table model = project_table("A1_krig_ALL1");
  ASSERT_EQ(model.rows(), 4u);
  for (std::size_t r = 0; r < model.rows(); ++r) {
    const double zc = model.number(column(model, "ZC"), r), gm = model.number(column(model, "GM_AU"), r);
    if (zc > 1160) {
      EXPECT_NEAR(model.number(column(model, "AUOK"), r), gm, 1e-9) << "cell " << r;
    }
    EXPECT_EQ(platform::dm::is_absent(model.number(column(model, "AUI"), r)), zc > 1160) << "cell " << r;
  }
  // The kriging log says it too.
  const krig_testing::Lines lines = log_paragraphs();
  EXPECT_NE(
      std::find_if(lines.begin(), lines.end(),
                   [](const std::string& line) { return line.starts_with("A1, AU: 2 of the 4 cells"); }),
      lines.end());
}

// A grade-control chain's run (the batch flag set) leaves the cells no sample reached unestimated, and
// the floor of 0.01 stands for them: on the four cells above, the two at Z 1169 carry AUOK 0.01, not
// their domain's global mean. The run tells them without closing words of its own (a chain's summary
// gives what its steps said): 2 of the 4 cells (50 %), one a domain, each at 0.01.
TEST_F(KrigDemo, CellsAChainCouldNotEstimateAreToldWithTheFloorTheyCarry) {
  write_four_cells();
  krig_testing::fill_demo_krig_form();
  choose({13}, {"AU"});  // A1
  g_batch_flag = kTrue;
  driver.expect_message(
      "A1, AU: 2 of the 4 cells kriged (50 %) had no sample in any search volume and were left "
      "unestimated: they carry the floor of 0.01 as AUOK and AUSK (domain 1: 1 cell at 0.01; domain 2: 1 "
      "cell at 0.01)");
  m_krig_p014();
  g_batch_flag = kFalse;
  ASSERT_TRUE(log->entries().empty()) << log->entries().front().description;
  EXPECT_EQ(g_step_done, kTrue);
  const Table model = project_table("A1_krig_ALL1");
  ASSERT_EQ(model.rows(), 4u);
  for (std::size_t r = 0; r < model.rows(); ++r)
    if (model.number(column(model, "ZC"), r) > 1160) {
      EXPECT_EQ(model.number(column(model, "AUOK"), r), 0.01) << "cell " << r;
    }
}

// "Prompt for Domains" answered No for a domain leaves its cells without an estimate: the closing
// words name that domain as answered No and say so where they tell the cells without AUOK, instead
// of blaming only a missing domain or sample. On the four cells above, each domain holds 2 of them
// (20 x 20 x 2 m = 800 m3 each); the domain answered No leaves its 2 cells without AUOK.
TEST_F(KrigDemo, DomainAnsweredNoIsNamedInTheClosingWords) {
  struct Case {
    int answer_1, answer_2;
    const char* ungraded;  // the cells without AUOK, as told
    const char* where;     // what the cells are told to lie in
    const char* answered;  // the closing note of the No
  };
  const Case cases[] = {
      {dialogs::vbYes, dialogs::vbNo, "2 of the 4 cells of A1_krig_ALL1 that hold reef carry no AUOK",
       "they lie in domain 2, which was answered No", "Answered No: reef A1, AU, domain 2"},
      {dialogs::vbNo, dialogs::vbYes, "2 of the 4 cells of A1_krig_ALL1 that hold reef carry no AUOK",
       "they lie in domain 1, which was answered No", "Answered No: reef A1, AU, domain 1"},
  };
  write_four_cells();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    auto& krig = krig_testing::fill_demo_krig_form();
    krig.Check3.set_value(forms::vbChecked);  // "Prompt for Domains"
    choose({13}, {"AU"});                     // A1
    driver.expect_message("Estimate Domain  1 Reef A1", c.answer_1);
    driver.expect_message("Estimate Domain  2 Reef A1", c.answer_2);
    driver.answer(dialogs::vbOK);
    driver.click(krig.Command2);
    const std::string closing = driver.message_texts().back();
    EXPECT_TRUE(closing.starts_with("Grade Estimation did not finish:")) << closing;
    EXPECT_NE(closing.find(c.ungraded), std::string::npos) << closing;
    EXPECT_NE(closing.find(c.where), std::string::npos) << closing;
    EXPECT_NE(closing.find(c.answered), std::string::npos) << closing;
  }
}

}  // namespace
