// "Correct Z for Benches": the command script of the form's Apply, the refusals, and the commands
// carried out by the stand-in on a small string file.
#include "dataprep/bench_z_correction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataprep/dataprep_fixture.h"
#include "dataprep/frm_corbench.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"

namespace {

using dataprep_testing::concat;

class BenchZTest : public dataprep_testing::DataprepTest {
 protected:
  frm_corbench& form() const { return forms::instance<frm_corbench>(); }
  void apply(const std::string& base, const std::string& increment, const std::string& count) {
    form().show();
    form().Text1.set_text(base);
    form().Text2.set_text(increment);
    form().Text3.set_text(count);
    driver.click(form().Command1);
  }
};

std::string snap(const std::string& level, const std::string& t) {
  return "extra  &IN=_t &OUT=_t1 @ECHO=0 'IF (ZP>" + level + "-" + t + ")' 'IF (ZP<" + level + "+" + t +
         ")' 'ZP=" + level + "' 'END' 'END' '' 'GO'";
}

TEST_F(BenchZTest, ApplySnapsTheChosenFileBenchByBench) {
  struct Case {
    const char *base, *increment, *count;
    std::vector<std::string> levels;  // the bench elevations as written
    std::string tolerance;
  } const cases[] = {
      // The form's design values: 13 benches 3840 .. 3960, tolerance 10 / 2 - 1 = 4.
      {"3840",
       "10",
       "13",
       {"3840", "3850", "3860", "3870", "3880", "3890", "3900", "3910", "3920", "3930", "3940", "3950",
        "3960"},
       "4"},
      // Increment 5: tolerance 1.5; 2.5 increments round to 2 (halves to even), 3.5 to 4.
      {"3840", "5", "2.5", {"3840", "3845"}, "1.5"},
      {"100.5", "3", "3.5", {"100.5", "103.5", "106.5", "109.5"}, ".5"},
      // No increments: the file is only copied through _t.
      {"3840", "10", "0", {}, "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    recorder.clear();
    driver.answer_open_file("C:\\proj\\pit_str.dm");
    apply(c.base, c.increment, c.count);
    std::vector<std::string> benches;
    for (const auto& level : c.levels) {
      benches.push_back(snap(level, c.tolerance));
      benches.push_back("copy  &IN=_t1 &OUT=_t");
    }
    EXPECT_EQ(
        recorder.commands(),
        concat({{"unload-all-data", "copy  &IN=pit_str &OUT=_t"}, benches, {"copy  &IN=_t &OUT=pit_str"}}));
    EXPECT_TRUE(form().visible());  // the form stays open for another run
  }
}

TEST_F(BenchZTest, AnIncrementBelowTwoOrACancelledDialogChangesNothing) {
  driver.expect_message(
      "The increment must be at least 2 m: points are moved when they lie within "
      "increment / 2 - 1 of a bench.");
  apply("3840", "1.5", "13");
  EXPECT_TRUE(recorder.commands().empty());
  // A cancelled dialog: nothing is copied, whatever file an earlier answer named.
  g_current_file = "old_str";
  driver.answer_open_file(std::nullopt);
  apply("3840", "10", "13");
  EXPECT_EQ(recorder.commands(), (std::vector<std::string>{"unload-all-data"}));
  // An increment of exactly 2 runs, with a tolerance of 0 that moves no point.
  recorder.clear();
  driver.answer_open_file("C:\\proj\\pit_str.dm");
  apply("3840", "2", "1");
  EXPECT_EQ(recorder.commands()[2], snap("3840", "0"));
}

// The commands carried out by the stand-in on a string file: with the design values the benches are
// 3840 .. 3960 and a point moves when it lies strictly within 4 m of one.
TEST(BenchZCommands, MovePointsWithinTheToleranceOnly) {
  testing_support::TempDrives drives;
  drives.make_dir("C:\\proj");
  base::ch_dir("C:\\proj");
  using platform::dm::Table;
  Table strings;
  for (const char* f : {"PVALUE", "XP", "YP", "ZP"}) strings.add_field({f});
  struct Case {
    double z, expected;
  } const cases[] = {
      {3843.9, 3840},                              // 3.9 above 3840
      {3846.1, 3850},                              // 3.9 below 3850
      {3844, 3844},                                // exactly 4 from 3840 and 6 from 3850: not strictly within
      {3845, 3845},   {3846, 3846}, {3965, 3965},  // 5 above the last bench, 3960
      {3836.5, 3840},                              // 3.5 below the first
  };
  for (const auto& c : cases) {
    const auto r = strings.add_row();
    for (std::size_t f = 0; f < 3; ++f) strings.set_number(f, r, 1);
    strings.set_number(3, r, c.z);
  }
  platform::dm::write_table_file(base::resolve("pit_str.dm"), strings);
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  for (const auto& command : bench_z_commands("pit_str", {3840, 10, 13})) dm->ParseCommand(command);
  const auto result = platform::dm::read_table_file(base::resolve("pit_str.dm"));
  ASSERT_EQ(result.rows(), std::size(cases));
  for (std::size_t r = 0; r < result.rows(); ++r)
    EXPECT_DOUBLE_EQ(result.number(3, r), cases[r].expected) << r;
}

}  // namespace
