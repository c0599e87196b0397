// Compositing on the demo project as the import leaves it, carried out by the Datamine stand-in:
// "Composite BH Data" with the full-reef DD, RC and combined files and the combined interval file,
// checked against figures worked out from the demo's CSV files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dataprep/dataprep_fixture.h"
#include "dataprep/frm_comp.h"
#include "dataprep/frm_compspec.h"
#include "support/demo_project.h"

namespace {

using platform::dm::Table;
using testing_support::demo_table;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

using testing_support::field;

// The records of one hole and reef, in file order.
std::vector<std::size_t> records_of(const Table& comp, const char* hole, const char* reef) {
  std::vector<std::size_t> rows;
  for (std::size_t r = 0; r < comp.rows(); ++r)
    if (comp.text(field(comp, "BHID"), r) == hole && comp.text(field(comp, "REEF"), r) == reef)
      rows.push_back(r);
  return rows;
}

class CompositingDemo : public dataprep_testing::DataprepTest {
 protected:
  void SetUp() override { testing_support::import_demo_project(driver); }
  frm_comp& form() const { return forms::instance<frm_comp>(); }
};

TEST_F(CompositingDemo, FullReefAndIntervalCompositesOfTheImportedSamples) {
  form().show();
  tick({&form().Check2, &form().Check5, &form().Check6, &form().Check9, &form().Check3, &form().Check10});
  driver.expect_message("Complete");
  driver.click(form().Command2);
  ASSERT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;

  // One full-reef composite per reef interval of the zone files, over exactly its depths: the 60
  // DD intervals (three reefs in each of 20 holes), the 12 RC ones, and both in compall. The RC
  // samples take part: their use code is loaded like the DD samples' one.
  const auto dd = testing_support::demo_reef_intervals("ddzone.csv"),
             rc = testing_support::demo_reef_intervals("rczone.csv");
  EXPECT_EQ(dd.size(), 60u);
  EXPECT_EQ(rc.size(), 12u);
  EXPECT_EQ(testing_support::reef_composites(demo_table("compdd")), dd);
  EXPECT_EQ(testing_support::reef_composites(demo_table("comprc")), rc);
  auto all = dd;
  all.insert(rc.begin(), rc.end());
  EXPECT_EQ(testing_support::reef_composites(demo_table("compall")), all);

  // DD001's A1, 60.53 to 62.47 m (1.94 m): assays 0.19 over 60-61, 0.89 over 61-62 and 0.82 over
  // 62-63, of which 0.47, 1 and 0.47 m lie in the reef: AU = (0.0893 + 0.89 + 0.3854) / 1.94 =
  // 1.3647 / 1.94. Default thickness (VT=CW=SLEN=LENGTH): VT 1.94, CW 194 (cm), CMGT = AU * VT =
  // 1.3647. Its centre lies 61.5 m down the hole collared at 1000, 2000, 1200 at bearing 90 and
  // dip 60: X = 1000 + 61.5 cos 60 = 1030.75, Z = 1200 - 61.5 sin 60.
  const Table compdd = demo_table("compdd");
  const auto a1 = records_of(compdd, "DD001", "A1");
  ASSERT_EQ(a1.size(), 1u);
  const std::size_t r = a1[0];
  EXPECT_NEAR(compdd.number(field(compdd, "AU"), r), 1.3647 / 1.94, 1e-9);
  EXPECT_NEAR(compdd.number(field(compdd, "LENGTH"), r), 1.94, 1e-9);
  EXPECT_NEAR(compdd.number(field(compdd, "VT"), r), 1.94, 1e-9);
  EXPECT_NEAR(compdd.number(field(compdd, "CW"), r), 194, 1e-7);
  EXPECT_NEAR(compdd.number(field(compdd, "CMGT"), r), 1.3647, 1e-9);
  EXPECT_NEAR(compdd.number(field(compdd, "SLEN"), r), 1.94, 1e-9);
  EXPECT_NEAR(compdd.number(field(compdd, "X"), r), 1030.75, 1e-6);
  EXPECT_NEAR(compdd.number(field(compdd, "Z"), r), 1200 - 61.5 * std::sin(60 * kDegree), 1e-6);

  // RC001's A1, 58.4 to 60 m, lies in the one assay 58-60 (2.85): AU 2.85, CW 160. The vertical
  // hole from 1040.87, 2043.97, 1206.45 puts its centre at depth 59.2: Z = 1147.25.
  const Table comprc = demo_table("comprc");
  const auto rc1 = records_of(comprc, "RC001", "A1");
  ASSERT_EQ(rc1.size(), 1u);
  EXPECT_NEAR(comprc.number(field(comprc, "AU"), rc1[0]), 2.85, 1e-9);
  EXPECT_NEAR(comprc.number(field(comprc, "CW"), rc1[0]), 160, 1e-7);
  EXPECT_NEAR(comprc.number(field(comprc, "X"), rc1[0]), 1040.87, 1e-6);
  EXPECT_NEAR(comprc.number(field(comprc, "Z"), rc1[0]), 1147.25, 1e-6);

  // The interval composites (1 m, equal lengths): DD001's 1.94 m of A1 gives n = 2 (0.97 m is
  // 0.03 from 1 m, one of 1.94 m is 0.94 from it): 60.53-61.5 with (0.19 * 0.47 + 0.89 * 0.5) /
  // 0.97 = 0.5343 / 0.97 and 61.5-62.47 with (0.89 * 0.5 + 0.82 * 0.47) / 0.97 = 0.8304 / 0.97.
  // RC001's 1.6 m of A1 gives n = 2 as well (0.8 m is 0.2 from 1 m, 1.6 m is 0.6): both 2.85.
  const Table compall1 = demo_table("compall1");
  const auto intervals = records_of(compall1, "DD001", "A1");
  ASSERT_EQ(intervals.size(), 2u);
  const double expected[][3] = {{60.53, 61.5, 0.5343 / 0.97}, {61.5, 62.47, 0.8304 / 0.97}};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(compall1.number(field(compall1, "FROM"), intervals[i]), expected[i][0], 1e-9);
    EXPECT_NEAR(compall1.number(field(compall1, "TO"), intervals[i]), expected[i][1], 1e-9);
    EXPECT_NEAR(compall1.number(field(compall1, "AU"), intervals[i]), expected[i][2], 1e-9);
  }
  const auto rc_intervals = records_of(compall1, "RC001", "A1");
  ASSERT_EQ(rc_intervals.size(), 2u);
  for (std::size_t row : rc_intervals) {
    EXPECT_NEAR(compall1.number(field(compall1, "LENGTH"), row), 0.8, 1e-9);
    EXPECT_NEAR(compall1.number(field(compall1, "AU"), row), 2.85, 1e-9);
  }
}

}  // namespace
