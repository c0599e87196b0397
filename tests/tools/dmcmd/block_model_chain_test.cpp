// A block-model chain run through dmcmd: a prototype, three models on it, and two addmods.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/datamine/blockmodels/model_frame.h"
#include "platform/datamine/table.h"
#include "support/dmcmd_run.h"

namespace {

namespace fs = std::filesystem;
using platform::dm::Box;
using platform::dm::Table;

class BlockModelChain : public ::testing::Test {
 protected:
  BlockModelChain() {
    dir_ = fs::temp_directory_path() / ("dmcmd-models-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  ~BlockModelChain() override { fs::remove_all(dir_); }

  int dmcmd(const std::string& args) {
    return testing_support::run_dmcmd({dir_.string(), args, "", testing_support::DmcmdKeeps::Nothing, ""})
        .code;
  }

  // A model on the prototype P: one record per box, with one field of its own.
  void write_model(const std::string& name, const std::string& field,
                   const std::vector<std::pair<Box, double>>& cells) {
    auto table = platform::dm::read_table_file(dir_ / "p.dm");
    const auto value = table.add_field({field});
    const auto frame = platform::dm::read_model_frame(table.fields(), "p");
    const auto columns = platform::dm::find_model_columns(table.fields(), "p");
    for (const auto& [box, v] : cells) {
      const auto r = table.add_row();
      platform::dm::set_record_box(table, columns, r, box);
      table.set_number(columns.ijk, r, static_cast<double>(frame.cell_at(box.centre()).value()));
      table.set_number(value, r, v);
    }
    platform::dm::write_table_file(dir_ / (name + ".dm"), table);
  }

  fs::path dir_;
};

TEST_F(BlockModelChain, AddsThreeModelsCellByCell) {
  ASSERT_EQ(dmcmd("\"protom  &OUT=p @ROTMOD=0 'N' 'Y' '0' '0' '0' '10' '10' '10' '3' '1' '1'\""), 0);
  const Box cell0{{0, 0, 0}, {10, 10, 10}}, cell1{{10, 0, 0}, {20, 10, 10}}, cell2{{20, 0, 0}, {30, 10, 10}};
  write_model("a", "ROCK", {{cell0, 1}, {cell1, 1}});
  write_model("b", "AU", {{{{10, 0, 0}, {20, 10, 5}}, 2}, {cell2, 3}});  // the lower half of I=1, and I=2
  write_model("c", "AU", {{cell2, 9}});
  ASSERT_EQ(dmcmd("'addmod  &IN1=a &IN2=b &OUT=ab @TOLERNCE=0.0001' 'addmod  &IN1=ab &IN2=c &OUT=abc "
                  "@TOLERNCE=0.0001'"),
            0);

  const auto out = platform::dm::read_table_file(dir_ / "abc.dm");
  const auto columns = platform::dm::find_model_columns(out.fields(), "abc");
  const auto au = static_cast<std::size_t>(out.find("AU"));
  const auto rock = static_cast<std::size_t>(out.find("ROCK"));
  // I=0 whole from A; I=1 cut at mid-height (lower half with B's AU 2, upper half A only);
  // I=2 whole with C's AU 9 over B's 3. Volumes 1,000 + 500 + 500 + 1,000 = 3,000 m3.
  struct Expected {
    double ijk, zc, zinc, au, rock;
  };
  const double absent = platform::dm::kAbsent;
  const Expected expected[] = {
      {0, 5, 10, absent, 1}, {1, 2.5, 5, 2, 1}, {1, 7.5, 5, absent, 1}, {2, 5, 10, 9, absent}};
  ASSERT_EQ(out.rows(), 4u);
  double volume = 0;
  for (std::size_t r = 0; r < out.rows(); ++r) {
    EXPECT_EQ(out.number(columns.ijk, r), expected[r].ijk) << r;
    EXPECT_DOUBLE_EQ(out.number(columns.centre[2], r), expected[r].zc) << r;
    EXPECT_DOUBLE_EQ(out.number(columns.size[2], r), expected[r].zinc) << r;
    EXPECT_EQ(out.number(au, r), expected[r].au) << r;
    EXPECT_EQ(out.number(rock, r), expected[r].rock) << r;
    volume += platform::dm::record_box(out, columns, r).volume();
  }
  EXPECT_DOUBLE_EQ(volume, 3000);
}

// The grade proportional model: the start model regularised onto the grade prototype, the
// proportion of each cell filled, and the filled volume totalled.
TEST_F(BlockModelChain, RegularisesAStartModelIntoProportions) {
  ASSERT_EQ(dmcmd("\"protom  &OUT=p @ROTMOD=0 'N' 'Y' '0' '0' '0' '10' '10' '10' '2' '2' '1'\""), 0);
  // Cells (I, J) = (0,0), (0,1), (1,0) whole; (1,1) only its lower half (500 m3).
  write_model("stm", "ZONE",
              {{{{0, 0, 0}, {10, 10, 10}}, 1},
               {{{0, 10, 0}, {10, 20, 10}}, 1},
               {{{10, 0, 0}, {20, 10, 10}}, 2},
               {{{10, 10, 0}, {20, 20, 5}}, 2}});
  ASSERT_EQ(dmcmd("'regmod  &IN1=p &IN2=stm &OUT=_tmpm *F1=ZONE @PRINT=0' "
                  "\"extra  &IN=_tmpm &OUT=_tmpm2 @ECHO=0 'PROPGR=FILLVOL/1000' '' 'GO'\" "
                  "'stats  &IN=_tmpm2 &OUT=_st *F1=FILLVOL'"),
            0);
  const auto model = platform::dm::read_table_file(dir_ / "_tmpm2.dm");
  const auto propgr = static_cast<std::size_t>(model.find("PROPGR"));
  ASSERT_EQ(model.rows(), 4u);
  // FILLVOL / 1,000: 1,000 / 1,000 = 1 for the whole cells, 500 / 1,000 = 0.5 for the half.
  const double expected[] = {1, 1, 1, 0.5};
  for (std::size_t r = 0; r < 4; ++r) EXPECT_DOUBLE_EQ(model.number(propgr, r), expected[r]) << r;
  // 3 x 1,000 + 500 = 3,500 m3.
  const auto stats = platform::dm::read_table_file(dir_ / "_st.dm");
  EXPECT_DOUBLE_EQ(stats.number(static_cast<std::size_t>(stats.find("TOTAL")), 0), 3500);
}

}  // namespace
