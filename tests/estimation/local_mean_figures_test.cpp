// The figures of the global and local means that need no package: the declustered global mean and
// the grid a run works on, interactive and in a grade-control chain.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "estimation/declustered_mean.h"
#include "estimation/global_mean_cells.h"
#include "estimation/local_mean_grid.h"
#include "platform/datamine/table.h"
#include "shared/shared_state.h"
#include "support/numeric_table.h"
#include "support/temp_drives.h"

namespace {

TEST(DeclusteredMean, ValuesOfAtMostOneTenThousandthAddToTheSumButNotToTheCount) {
  struct Case {
    std::vector<double> values;
    std::optional<float> mean;
  };
  const Case cases[] = {
      // .00005 + 2 + 4 = 6.00005 over the two values above .0001: 3.000025
      {{.00005, 2, 4}, 3.000025f},
      // .0001 is not above .0001: 3.0001 over one value
      {{.0001, 3}, 3.0001f},
      // 1 / 3, in single precision .3333333
      {{.1, .2, .7}, .3333333f},
      // nothing counts: no mean
      {{.0001, .00005}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto mean = declustered_mean(c.values);
    ASSERT_EQ(mean.has_value(), c.mean.has_value()) << c.values.size();
    if (c.mean) {
      EXPECT_FLOAT_EQ(*mean, *c.mean);
    }
  }
}

// The cells a slab's fill gave the global mean, read from what the fill did: every cell whose LM_AU was
// absent in the file it filled (_tmp) and every cell whose NUMSAMP is below the minimum of 20; all of them
// for a slab without samples. Four cells, GM_AU 2.5 after the fill:
//   1 LM_AU 1.5, NUMSAMP 25         -> its own local mean
//   2 LM_AU absent, NUMSAMP 25      -> the global mean (a count of NUMSAMP alone missed it)
//   3 LM_AU 1.2, NUMSAMP 5          -> the global mean
//   4 LM_AU absent, PROPGR 0        -> no reef: not counted
// 2 of the 3 cells holding reef (67 %); a slab without samples: 3 of 3 (100 %).
TEST(LocalMeanFallbacks, TheCellsWhoseMeanWasAbsentOrWhoseSamplesTooFewAreCounted) {
  testing_support::TempDrives drives;
  drives.make_dir("C:\\proj");
  g_project_dir = "C:\\proj";
  const double absent = platform::dm::kAbsent;
  testing_support::write_numeric_table("_tmp", {"IJK", "XC", "YC", "ZC", "LM_AU", "NUMSAMP", "PROPGR"},
                                       {{1, 5, 5, 1, 1.5, 25, 1},
                                        {2, 15, 5, 1, absent, 25, 1},
                                        {3, 25, 5, 1, 1.2, 5, .5},
                                        {4, 35, 5, 1, absent, 25, 0}});
  testing_support::write_numeric_table("_tmpout",
                                       {"IJK", "XC", "YC", "ZC", "LM_AU", "NUMSAMP", "PROPGR", "GM_AU"},
                                       {{1, 5, 5, 1, 1.5, 25, 1, 2.5},
                                        {2, 15, 5, 1, 2.5, 25, 1, 2.5},
                                        {3, 25, 5, 1, 2.5, 5, .5, 2.5},
                                        {4, 35, 5, 1, 2.5, 25, 0, 2.5}});
  struct Case {
    bool all;
    const char* text;
  };
  const Case cases[] = {
      {false, "A1, AU: 2 of the 3 cells given means (67 %) fell back (domain 1: 2 cells at 2.5)"},
      {true, "A1, AU: 3 of the 3 cells given means (100 %) fell back (domain 1: 3 cells at 2.5)"},
  };
  for (const Case& c : cases) {
    GlobalMeanCells cells;
    count_local_mean_fallbacks(cells, "AU", 1, 20, c.all, "_tmp.dm", "_tmpout.dm");
    EXPECT_EQ(cells.texts("A1", "cells given means", [](const std::string&) { return "fell back"; }),
              std::vector<std::string>{c.text});
  }
}

TEST(LocalMeanGrid, ChainsWorkOnCellsThreeTimesWiderAndOneSlab) {
  const GlobalMeanBoxes boxes{"1000", " 2000 ", "1100", "2", "2.5", "10", "700", "600", "70"};
  // Interactive: as typed; half cells (the search distances) 1, 1.25 and 5; slabs 10 m apart.
  const auto typed = std::get<LocalMeanGrid>(local_mean_grid(boxes, false));
  EXPECT_EQ(typed.origin_text, (std::array<std::string, 3>{"1000", "2000", "1100"}));
  EXPECT_EQ(typed.cell, (std::array<double, 3>{2, 2.5, 10}));
  EXPECT_EQ(typed.count, (std::array<double, 3>{700, 600, 70}));
  EXPECT_EQ(typed.half_cell(0), 1);
  EXPECT_EQ(typed.half_cell(1), 1.25);
  EXPECT_EQ(typed.half_cell(2), 5);
  EXPECT_EQ(typed.slabs(), 70);
  EXPECT_EQ(typed.slab_bottom(1), 1100);
  EXPECT_EQ(typed.slab_bottom(2), 1110);
  // Chain: 3 x 2 = 6, 3 x 2.5 = 7.5, Z 2000; 700 / 3 = 233.3 -> 234 (234 x 6 = 1404 m covers the
  // boxes' 700 x 2 = 1400 m; 233 x 6 = 1398 m would leave the last 2 m out), 600 / 3 = 200, one cell in
  // Z; half cells 3, 3.75, 1000; one slab from 1100 to 3100.
  const auto chain = std::get<LocalMeanGrid>(local_mean_grid(boxes, true));
  EXPECT_EQ(chain.cell, (std::array<double, 3>{6, 7.5, 2000}));
  EXPECT_EQ(chain.count, (std::array<double, 3>{234, 200, 1}));
  EXPECT_EQ(chain.half_cell(0), 3);
  EXPECT_EQ(chain.half_cell(1), 3.75);
  EXPECT_EQ(chain.half_cell(2), 1000);
  EXPECT_EQ(chain.slabs(), 1);
  EXPECT_EQ(chain.slab_bottom(2), 3100);
}

TEST(LocalMeanGrid, ABoxThatCannotMakeTheGridIsNamed) {
  struct Case {
    int box;
    std::string text;
    bool chain;
    std::string named;
  };
  const Case cases[] = {
      // No cell leaves a chain no coarse cell; the boxes' own rule refuses it before an interactive run
      {6, "0", true,
       "The Global Mean box Num X must hold at least one cell for a grade-control chain (it holds \"0\")"},
  };
  for (const auto& c : cases) {
    GlobalMeanBoxes boxes{"1000", "2000", "1100", "2", "2.5", "10", "700", "600", "70"};
    boxes[static_cast<std::size_t>(c.box)] = c.text;
    const auto grid = local_mean_grid(boxes, c.chain);
    const auto* message = std::get_if<std::string>(&grid);
    ASSERT_NE(message, nullptr) << c.named;
    EXPECT_EQ(message->rfind(c.named, 0), 0u) << *message;
  }
  // 2 cells of 2 m make one coarse cell of 6 m in a chain, which covers their 4 m.
  GlobalMeanBoxes small{"1000", "2000", "1100", "2", "2.5", "10", "2", "600", "70"};
  EXPECT_TRUE(std::holds_alternative<LocalMeanGrid>(local_mean_grid(small, false)));
  EXPECT_EQ(std::get<LocalMeanGrid>(local_mean_grid(small, true)).count[0], 1);
}

}  // namespace
