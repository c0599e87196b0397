// The LDC grades of one LM block: pooling the classes of its SMU blocks and handing them out by rank of
// AU, worked from the definitions (P_k = sum of TP, M_k = sum of TP * GP, G_k = M_k / P_k,
// A_k = P_k / n_b, P = sum P_k, G = sum P_k G_k / P; each block takes its total T from the classes in
// order, AU_LDC = metal / T cut to 4 decimals).
#include "postprocessing/ldc_allocation.h"

#include <gtest/gtest.h>

namespace {

using Values = std::vector<double>;

// A block of AU `au` holding (TP, GP) in the classes given from class 1 on; the others empty.
SmuClasses block(double au, std::vector<std::pair<double, double>> classes) {
  SmuClasses b{au, Values(kLdcClasses, 0), Values(kLdcClasses, 0)};
  for (std::size_t k = 0; k < classes.size(); ++k) {
    b.tp[k] = classes[k].first;
    b.gp[k] = classes[k].second;
  }
  return b;
}

TEST(LdcAllocation, PooledClassesAndGrades) {
  struct Case {
    const char* title;
    std::vector<SmuClasses> blocks;
    Values p, g, a;  // first three classes
    double total, grade;
    Values au_ldc;
    double taken;
  };
  const Case cases[] = {
      // P1 = 1, M1 = .4 + .4 = .8, G1 = .8; P2 = 1, M2 = 1 + 2 = 3, G2 = 3; P = 2, G = (.8 + 3) / 2 = 1.9.
      // A takes all of class 1 (.8), B moves on to class 2 (3).
      {"worked example",
       {block(1, {{.5, .8}, {.5, 2}}), block(3, {{.5, .8}, {.5, 4}})},
       {1, 1, 0},
       {.8, 3, 0},
       {.5, .5, 0},
       2,
       1.9,
       {.8, 3},
       2},
      // P = .5, .5, .25; G = 1, 2, 4; A = .5/3, .5/3, .25/3; P = 1.25, G = (.5 + 1 + 1) / 1.25 = 2.
      {"three blocks",
       {block(1, {{.25, 1}, {.25, 2}}), block(2, {{.25, 1}, {.25, 2}}), block(3, {{0, 0}, {0, 0}, {.25, 4}})},
       {.5, .5, .25},
       {1, 2, 4},
       {.5 / 3, .5 / 3, .25 / 3},
       1.25,
       2,
       {1, 2, 4},
       1.25},
      // Int(10000 * .57) in double is 5699; the decimal .57 cut to 4 places stays .57.
      {"one block", {block(1, {{1, .57}})}, {1, 0, 0}, {.57, 0, 0}, {1, 0, 0}, 1, .57, {.57}, 1},
      // T = 0: the block keeps its AU.
      {"empty block", {block(1.7, {})}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, {1.7}, 0},
      // Only a class of grade 0 to take from: metal 0, the block keeps its AU.
      {"grade 0", {block(2, {{1, 0}})}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, 1, 0, {2}, 1},
      // A negative TP counts as 0 in the pool (P .5) but in the block's total (T = .25).
      {"negative TP", {block(1, {{.5, 1}, {-.25, 2}})}, {.5, 0, 0}, {1, 0, 0}, {.5, 0, 0}, .5, 1, {1}, .25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto pooled = pool_lm_block(c.blocks);
    EXPECT_EQ(pooled.blocks, static_cast<int>(c.blocks.size()));
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(pooled.p[k], c.p[k]) << k;
      EXPECT_DOUBLE_EQ(pooled.g[k], c.g[k]) << k;
      EXPECT_DOUBLE_EQ(pooled.a[k], c.a[k]) << k;
    }
    EXPECT_DOUBLE_EQ(pooled.total, c.total);
    EXPECT_DOUBLE_EQ(pooled.grade, c.grade);
    const auto allocation = allocate_ldc(pooled, c.blocks);
    EXPECT_EQ(allocation.au_ldc, c.au_ldc);
    EXPECT_DOUBLE_EQ(allocation.taken, c.taken);
  }
}

TEST(LdcAllocation, AClassIsSharedBetweenBlocks) {
  // Pool: class 1 .5 at grade 1, class 2 .25 at grade 3. A (T .25) takes .25 of class 1, which keeps
  // .25; B (T .5) takes that .25 and .25 of class 2: metal .25 + .75 = 1, AU_LDC 1 / .5 = 2.
  const std::vector<SmuClasses> blocks = {block(1, {{.25, 1}}), block(2, {{.25, 1}, {.25, 3}})};
  const auto allocation = allocate_ldc(pool_lm_block(blocks), blocks);
  EXPECT_EQ(allocation.au_ldc, (Values{1, 2}));
}

TEST(LdcAllocation, TotalsDifferBeyondRounding) {
  EXPECT_FALSE(totals_differ(2, 2));
  EXPECT_FALSE(totals_differ(1.25, 1.25 + 1e-12));  // rounding noise of the sums
  EXPECT_TRUE(totals_differ(.5, .25));
  EXPECT_FALSE(totals_differ(0, 0));
}

}  // namespace
