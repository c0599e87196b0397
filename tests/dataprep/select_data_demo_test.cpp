// Select Data and the reef wireframe assembly on the demo project as the import leaves it, carried
// out by the Datamine stand-in: the samples cut to the project perimeter, the samples inside the
// solids of reefs A1 and C, and reef_tr split per reef and assembled again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "dataprep/dataprep_fixture.h"
#include "dataprep/dataprep_steps.h"
#include "dataprep/frm_reeftr.h"
#include "dataprep/frm_select.h"
#include "shared/code_tables.h"
#include "shell/frm_ok.h"
#include "support/demo_project.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;

using testing_support::field;

// A sample by hole and depths, "BHID FROM-TO".
std::string sample(const Table& t, std::size_t r) {
  return std::string(t.text(field(t, "BHID"), r)) + " " + t.value_text(field(t, "FROM"), r) + "-" +
         t.value_text(field(t, "TO"), r);
}

std::vector<std::string> samples_where(const Table& t, const std::function<bool(std::size_t)>& keep) {
  std::vector<std::string> kept;
  for (std::size_t r = 0; r < t.rows(); ++r)
    if (keep(r)) kept.push_back(sample(t, r));
  return kept;
}

class SelectDataDemo : public dataprep_testing::DataprepTest {
 protected:
  void SetUp() override {
    register_dataprep_steps();
    testing_support::import_demo_project(driver);
  }
  frm_select& form() const { return forms::instance<frm_select>(); }
};

TEST_F(SelectDataDemo, PerimeterSelectionKeepsTheSamplesInsideTheProjectPerimeter) {
  // Three runs: the demo's perimeter resbdyst (the rectangle X 960 to 1560, Y 1960 to 2500), which
  // holds every hole of the demo; the same perimeter moved in to X 1300 on the east (the domain
  // boundary), which cuts the eastern holes away; and a perimeter moved 10 km east, round no hole.
  // What each file keeps is its samples inside the rectangle, in their order; the backup holds the
  // file as the run found it, and the person is told both counts. A selection that keeps no sample
  // leaves its file as it was, and the run does not finish.
  struct Run {
    const char* what;
    const char* move;  // the change to the perimeter's XP before the run
    double west, east;
  };
  const Run runs[] = {{"the demo's perimeter", nullptr, 960, 1560},
                      {"moved in to X 1300", "'IF (XP>1300)' 'XP=1300' 'END'", 960, 1300},
                      {"moved 10 km east", "'XP=XP+10000'", 10960, 11300}};
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    if (run.move) {
      auto dm = platform::create_datamine(platform::kDatamineApplication);
      dm->ParseCommand("extra  &IN=project_per &OUT=_tmpper @ECHO=0 " + std::string(run.move) + " '' 'GO'");
      dm->ParseCommand("copy  &IN=_tmpper &OUT=project_per");
    }
    std::map<std::string, std::vector<std::string>> before, expected;
    std::string told, not_cut;
    for (const char* file : {"bha", "bhadd", "bharc"}) {
      const Table t = demo_table(file);
      before[file] = samples_where(t, [](std::size_t) { return true; });
      expected[file] = samples_where(t, [&](std::size_t r) {
        const double x = t.number(field(t, "X"), r), y = t.number(field(t, "Y"), r);
        return x >= run.west && x <= run.east && y >= 1960 && y <= 2500;
      });
      if (expected[file].empty()) {
        not_cut += std::string("\nno sample of ") + file +
                   " lies within the project perimeter project_per: " + file + " is left as it was";
        expected[file] = before[file];
      } else {
        told += std::string("\n") + file + " held " + std::to_string(before[file].size()) +
                " samples and now holds the " + std::to_string(expected[file].size()) +
                " within the project perimeter project_per; " + file + "_orig keeps it as it was.";
      }
    }
    driver.expect_message(not_cut.empty() ? "Complete\n" + told : "Select Data did not finish:" + not_cut);
    form().show();
    tick({&form().Check5, &form().Check1[1], &form().Check1[2], &form().Check1[3]});
    driver.click(form().Command5);
    ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
    for (const char* file : {"bha", "bhadd", "bharc"}) {
      EXPECT_EQ(samples_where(demo_table(file), [](std::size_t) { return true; }), expected[file]) << file;
      EXPECT_EQ(demo_table(std::string(file) + "_orig").rows(), before[file].size()) << file;
    }
    EXPECT_EQ(g_step_done, not_cut.empty() ? kTrue : kFalse);
  }
}

// The top of a reef of the demo at X, Y: the generator's planes dipping gently east.
double reef_top(double level, double x, double y) {
  return level - 0.08 * (x - 1000) + 0.03 * (y - 2000);
}

TEST_F(SelectDataDemo, ReefSolidSelectionKeepsTheSamplesInsideTheSolidsOfA1AndC) {
  // Each reef's solid is the slab from its top down by its thickness (A1: top 1150 at 1000, 2000,
  // 1.6 m; C: 1090, 2 m) over X 950 to 1550, Y 1950 to 2550. A sample is inside when its position
  // (the centre of its interval along the hole) lies in the slab. The holes bend, so this is not
  // quite the import's reef coding of the intervals, which the generator worked out along straight
  // holes: DD003's first A1 piece 79.54-80 lies above the solid, its piece 81.25-82 inside it.
  const Table before = demo_table("bha");
  std::vector<std::string> expected, codes;
  struct Slab {
    const char* reef;
    double level, thickness;
  };
  for (const Slab& slab : {Slab{"A1", 1150, 1.6}, Slab{"C", 1090, 2}}) {
    const auto inside = samples_where(before, [&](std::size_t r) {
      const double top =
          reef_top(slab.level, before.number(field(before, "X"), r), before.number(field(before, "Y"), r));
      const double z = before.number(field(before, "Z"), r);
      return z <= top && z >= top - slab.thickness;
    });
    expected.insert(expected.end(), inside.begin(), inside.end());
    codes.insert(codes.end(), inside.size(), slab.reef);
  }
  ASSERT_GT(expected.size(), 0u);
  EXPECT_NE(std::find(expected.begin(), expected.end(), "DD003 81.25-82"), expected.end());
  EXPECT_EQ(std::find(expected.begin(), expected.end(), "DD003 79.54-80"), expected.end());

  form().show();
  tick({&form().Check11, &form().Check12});
  form().Option1.set_value(true);  // "Flag REEF"
  driver.click(form().Command5);
  tick_reefs({13, 25});  // A1 (wireframe value 3) and C (5)
  // The person learns what became of BHA: its samples before, those it keeps and where the file as it
  // was is kept.
  driver.expect_message("Complete\n\nBHA held " + std::to_string(before.rows()) +
                        " samples and now holds the " + std::to_string(expected.size()) +
                        " within the solids of reefs A1, C (reef_tr); BHA_orig keeps it as it was.");
  driver.click(forms::instance<frm_ok>().Command1);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  // The samples of A1's solid, then those of C's, each in file order, flagged with their reef
  // (DD003 81.25-82, coded as waste by the import, now says A1).
  const Table bha = demo_table("bha");
  EXPECT_EQ(samples_where(bha, [](std::size_t) { return true; }), expected);
  std::vector<std::string> reefs;
  for (std::size_t r = 0; r < bha.rows(); ++r) reefs.emplace_back(bha.text(field(bha, "REEF"), r));
  EXPECT_EQ(reefs, codes);
  EXPECT_EQ(demo_table("bha_orig").rows(), before.rows());
}

// A triangle by its corners' coordinates (in PID order of the triangle) and its wireframe value.
using Corner = std::tuple<double, double, double>;
std::multiset<std::tuple<Corner, Corner, Corner, double>> triangles(const std::string& tr,
                                                                    const std::string& pt) {
  const Table t = demo_table(tr), p = demo_table(pt);
  std::map<double, Corner> points;
  for (std::size_t r = 0; r < p.rows(); ++r)
    points[p.number(field(p, "PID"), r)] = {p.number(field(p, "XP"), r), p.number(field(p, "YP"), r),
                                            p.number(field(p, "ZP"), r)};
  std::multiset<std::tuple<Corner, Corner, Corner, double>> all;
  for (std::size_t r = 0; r < t.rows(); ++r)
    all.insert({points.at(t.number(field(t, "PID1"), r)), points.at(t.number(field(t, "PID2"), r)),
                points.at(t.number(field(t, "PID3"), r)), t.number(field(t, "WFVALUE"), r)});
  return all;
}

TEST_F(SelectDataDemo, ReefWireframesSplitPerReefAndAssembledAgainGiveTheSameTriangles) {
  const auto original = triangles("reef_tr", "reef_pt");
  // 60 triangles per reef: 18 on the top, 18 on the base and 24 on the four sides.
  ASSERT_EQ(original.size(), 180u);
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  const std::map<std::string, int> values{{"A1", 3}, {"B", 41}, {"C", 5}};
  for (const auto& [reef, value] : values) {
    dm->ParseCommand("copy  &IN=reef_tr &OUT=" + reef + "_tr {WFVALUE=" + std::to_string(value) + "}");
    dm->ParseCommand("copy  &IN=reef_pt &OUT=" + reef + "_pt");
  }
  dm.reset();

  auto& assembly = forms::instance<frm_reeftr>();
  assembly.show();
  for (const auto& [reef, value] : values) {
    driver.answer_open_file("C:\\proj\\" + reef + "_tr.dm");
    driver.click(assembly.Command1);
    int index = 1;
    while (index <= kReefCount && m_get_reef_f024(static_cast<std::int16_t>(index)) != reef) ++index;
    ASSERT_LE(index, kReefCount) << reef;
    assembly.Combo1.set_list_index(index - 1);
  }
  driver.expect_message("Complete");
  driver.click(assembly.Command3);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  EXPECT_EQ(triangles("reef_tr", "reef_pt"), original);
}

}  // namespace
