// addmod: a model superimposed onto another of the same prototype, cell by cell, worked by hand on
// one or two 10 m cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../command_checks.h"
#include "../dm_fixture.h"
#include "model_files.h"

namespace {

using dm_testing::box;
using dm_testing::DatamineProject;
using dm_testing::ModelRecord;
using Values = std::vector<std::string>;

constexpr const char* kAbsent = "-1E+30";

struct Expected {
  platform::dm::Box box;
  Values values;  // AU, ROCK, ZONE
};

TEST(AddmodCommand, SuperimposesTheSecondModelOntoTheFirst) {
  // IN1 holds AU and ROCK, IN2 AU and ZONE: AU is shared, IN2's wins where both cover.
  struct Case {
    const char* name;
    std::vector<ModelRecord> in1;
    std::vector<ModelRecord> in2;
    const char* tolerance;
    std::vector<Expected> expected;
    double volume;  // the cells' volume, kept whatever the cutting
  };
  const auto whole = box({0, 0, 0}, {10, 10, 10});
  const Case cases[] = {
      {"whole cells on both sides: one record, AU from IN2",
       {{whole, {"1", "5"}}},
       {{whole, {"2", "7"}}},
       "0.0001",
       {{whole, {"2", "5", "7"}}},
       1000},
      {"IN1 whole, IN2 two Z halves: the cell split at mid-height",
       {{whole, {"1", "5"}}},
       {{box({0, 0, 0}, {10, 10, 5}), {"2", "7"}}, {box({0, 0, 5}, {10, 10, 10}), {"3", "8"}}},
       "0.0001",
       {{box({0, 0, 0}, {10, 10, 5}), {"2", "5", "7"}}, {box({0, 0, 5}, {10, 10, 10}), {"3", "5", "8"}}},
       1000},
      // X faces at 0, 5, 10 (IN1) and 0, 2.5, 10 (IN2): pieces 0-2.5, 2.5-5, 5-10, of 250, 250 and
      // 500 m3 = 1,000 m3.
      {"IN1 X halves 5 + 5, IN2 2.5 + 7.5: three pieces",
       {{box({0, 0, 0}, {5, 10, 10}), {"1", "5"}}, {box({5, 0, 0}, {10, 10, 10}), {"2", "6"}}},
       {{box({0, 0, 0}, {2.5, 10, 10}), {"3", "7"}}, {box({2.5, 0, 0}, {10, 10, 10}), {"4", "8"}}},
       "0.0001",
       {{box({0, 0, 0}, {2.5, 10, 10}), {"3", "5", "7"}},
        {box({2.5, 0, 0}, {5, 10, 10}), {"4", "5", "8"}},
        {box({5, 0, 0}, {10, 10, 10}), {"4", "6", "8"}}},
       1000},
      {"each model half the cell: each piece keeps its own model's fields, the other's absent",
       {{box({0, 0, 0}, {5, 10, 10}), {"1", "5"}}},
       {{box({5, 0, 0}, {10, 10, 10}), {"3", "7"}}},
       "0.0001",
       {{box({0, 0, 0}, {5, 10, 10}), {"1", "5", kAbsent}},
        {box({5, 0, 0}, {10, 10, 10}), {"3", kAbsent, "7"}}},
       1000},
      // The face at Z = 0.0005 m is closer to the cell's floor than 0.0001 x 10 m = 0.001 m: no
      // piece of 0.0005 m; the cell stays whole, covered by IN2's upper record at its centre.
      {"a piece thinner than the tolerance is not made",
       {{whole, {"1", "5"}}},
       {{box({0, 0, 0}, {10, 10, 0.0005}), {"2", "7"}}, {box({0, 0, 0.0005}, {10, 10, 10}), {"3", "8"}}},
       "0.0001",
       {{whole, {"3", "5", "8"}}},
       1000},
  };
  for (const auto& c : cases) {
    DatamineProject project;
    const auto frame = dm_testing::cube_frame(10, {1, 1, 1});
    dm_testing::write_model("in1", frame, {"AU", "ROCK"}, c.in1);
    dm_testing::write_model("in2", frame, {"AU", "ZONE"}, c.in2);
    project.run(std::string("addmod  &IN1=in1 &IN2=in2 &OUT=out @TOLERNCE=") + c.tolerance);
    const auto out = dm_testing::read_model("out", {"AU", "ROCK", "ZONE"});
    ASSERT_EQ(out.size(), c.expected.size()) << c.name;
    for (std::size_t r = 0; r < out.size(); ++r) {
      dm_testing::expect_box(out[r].box, c.expected[r].box, c.name);
      EXPECT_EQ(out[r].values, c.expected[r].values) << c.name << " record " << r;
      EXPECT_EQ(out[r].ijk, 0) << c.name;
    }
    EXPECT_NEAR(dm_testing::total_volume(out), c.volume, 1e-9) << c.name;
  }
}

TEST(AddmodCommand, KeepsCellsOnlyOneModelHoldsAndOrdersUnsortedInputs) {
  DatamineProject project;
  const auto frame = dm_testing::cube_frame(10, {3, 1, 1});
  // IN1 written with cell 1 before cell 0: not sorted on IJK.
  dm_testing::write_model(
      "in1", frame, {"AU", "ROCK"},
      {{box({10, 0, 0}, {20, 10, 10}), {"2", "6"}}, {box({0, 0, 0}, {10, 10, 10}), {"1", "5"}}});
  dm_testing::write_model("in2", frame, {"AU", "ZONE"}, {{box({20, 0, 0}, {30, 10, 10}), {"3", "7"}}});
  project.run("addmod  &IN1=in1 &IN2=in2 &OUT=out @TOLERNCE=0.00001");
  const auto out = dm_testing::read_model("out", {"AU", "ROCK", "ZONE"});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].values, (Values{"1", "5", kAbsent}));
  EXPECT_EQ(out[1].values, (Values{"2", "6", kAbsent}));
  EXPECT_EQ(out[2].values, (Values{"3", kAbsent, "7"}));  // a cell only in IN2
  EXPECT_EQ(out[2].ijk, 2);
  EXPECT_NEAR(dm_testing::total_volume(out), 3000, 1e-9);
  EXPECT_NE(project.read_text("dmjournal.txt").find("in1 was not sorted on IJK: sorted in a copy"),
            std::string::npos);
  // The inputs themselves are left as they were.
  EXPECT_EQ(project.column("in1", "AU"), (Values{"2", "1"}));
}

// The models are read a chunk at a time side by side. IN1 holds every cell of 40 x 40 x 50 whole,
// AU 1, except cell s, held as its lower and upper Z halves in records s and s + 1: the last record of
// IN1's first chunk and the first of its second, so the chunk must not part them. IN2 holds every
// third cell whole and cell s, AU 2. The output is IN1's records in order, AU 2 where IN2 covers the
// cell (s's halves stay halves, covered whole by IN2's cell), byte for byte the file IN1 would be
// with those values.
TEST(AddmodCommand, StreamsModelsOfManyChunksCellByCell) {
  DatamineProject project;
  const auto frame = dm_testing::cube_frame(10, {40, 40, 50});
  auto fields = frame.fields();
  fields.push_back({"AU", platform::dm::FieldType::Numeric, 0});
  const auto s = static_cast<std::int64_t>(platform::dm::chunk_rows_for(fields)) - 1;
  ASSERT_LT(2 * s, frame.cell_count());  // a second chunk edge too
  const auto covered = [&](std::int64_t ijk) { return ijk % 3 == 0 || ijk == s; };
  std::vector<ModelRecord> in1, in2;
  for (std::int64_t ijk = 0; ijk < frame.cell_count(); ++ijk) {
    const auto cell = frame.cell_box(frame.indices(ijk));
    if (ijk == s) {
      const double middle = (cell.low[2] + cell.high[2]) / 2;
      in1.push_back({box(cell.low, {cell.high[0], cell.high[1], middle}), {"1"}});
      in1.push_back({box({cell.low[0], cell.low[1], middle}, cell.high), {"1"}});
    } else {
      in1.push_back({cell, {"1"}});
    }
    if (covered(ijk)) in2.push_back({cell, {"2"}});
  }
  dm_testing::write_model("in1", frame, {"AU"}, in1);
  dm_testing::write_model("in2", frame, {"AU"}, in2);
  project.run("addmod  &IN1=in1 &IN2=in2 &OUT=out @TOLERNCE=0.0001");

  auto expected = project.read_table("in1");
  const auto ijk = static_cast<std::size_t>(expected.find("IJK")),
             au = static_cast<std::size_t>(expected.find("AU"));
  for (std::size_t r = 0; r < expected.rows(); ++r)
    if (covered(static_cast<std::int64_t>(expected.number(ijk, r)))) expected.set_number(au, r, 2);
  platform::dm::write_table_file(base::resolve("expected.dm"), expected);
  EXPECT_EQ(project.read_text("out.dm"), project.read_text("expected.dm"));
}

TEST(AddmodCommand, RejectsModelsItCannotAddWritingNothing) {
  DatamineProject project;
  dm_testing::write_model("in1", dm_testing::cube_frame(10, {2, 1, 1}), {"AU"},
                          {{box({0, 0, 0}, {10, 10, 10}), {"1"}}});
  dm_testing::write_model("fine", dm_testing::cube_frame(5, {4, 2, 2}), {"AU"},
                          {{box({0, 0, 0}, {5, 5, 5}), {"1"}}});
  dm_testing::write_model("moved", dm_testing::cube_frame(10, {2, 1, 1}, {0, 0, 2.5}), {"AU"},
                          {{box({0, 0, 2.5}, {10, 10, 12.5}), {"1"}}});
  auto fields = dm_testing::cube_frame(10, {2, 1, 1}).fields();
  fields.pop_back();  // no IJK
  platform::dm::write_table_file(base::resolve("noijk.dm"), platform::dm::Table(fields));
  struct Case {
    const char* in2;
    const char* reason;
  };
  const Case cases[] = {
      {"fine", "in1 and fine are not on one prototype: XINC differs"},
      {"moved", "in1 and moved are not on one prototype: ZMORIG differs"},
      {"noijk", "noijk is not a block model: it has no field IJK"},
      {"missing", "missing"},
  };
  for (const auto& c : cases) {
    dm_testing::expect_rejected(
        project, std::string("addmod  &IN1=in1 &IN2=") + c.in2 + " &OUT=out @TOLERNCE=0.0001", c.reason);
    EXPECT_FALSE(project.has_table("out")) << c.in2;
  }
}

}  // namespace
