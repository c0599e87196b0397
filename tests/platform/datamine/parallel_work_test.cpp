// Work spread over the cores: every index visited once whatever the pieces, a sort by parts that
// gives std::sort's order, an exception of a piece reaching the caller, and the pool's
// module found where the build puts it (without it the work would still be right, only slow).
#include "platform/datamine/parallel_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <stdexcept>

#include "base/loaded_module.h"
#include "platform/datamine/parallel_module/parallel_module.h"

namespace {

using platform::dm::parallel_ranges;

TEST(ParallelWork, TheModuleIsFoundWhereTheBuildPutsIt) {
  EXPECT_NO_THROW(
      base::module_symbol(platform::dm::parallel_module_path(), platform::dm::kParallelRangesSymbol));
  EXPECT_GE(platform::dm::parallel_threads(), 1u);
}

// Counts of no item, one, less than the grain, exactly the grain, one over it (cut in halves of 5
// and 6), and many pieces.
TEST(ParallelWork, EveryIndexIsVisitedOnceInPiecesOfAtLeastHalfTheGrain) {
  struct Case {
    std::size_t count, grain;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{5, 10}, Case{10, 10}, Case{11, 10}, Case{100000, 1},
                       Case{100000, 1024}}) {
    SCOPED_TRACE(std::to_string(c.count) + " by " + std::to_string(c.grain));
    std::vector<std::atomic<int>> visits(c.count);
    std::atomic<std::size_t> short_pieces = 0;
    parallel_ranges(c.count, c.grain, [&](std::size_t begin, std::size_t end) {
      // A range of more than the grain is cut in halves, never below half the grain.
      if (end - begin < std::min(c.count, c.grain / 2)) ++short_pieces;
      for (auto i = begin; i < end; ++i) ++visits[i];
    });
    for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(visits[i].load(), 1) << "index " << i;
    EXPECT_EQ(short_pieces.load(), 0u);
  }
}

// The orders a sort by parting meets: random numbers 0..99 (many equal), every number equal (the
// pivot's part holds the whole), already in order and in reverse (the pivot from three places keeps
// the parts even); parts of one element, a few, and larger. Each comes out as std::sort's.
TEST(ParallelWork, ASortByPartsGivesTheOrderOfOneSort) {
  std::mt19937 random(7);
  const std::vector<std::pair<const char*, std::function<int(std::size_t)>>> orders{
      {"random", [&](std::size_t) { return static_cast<int>(random() % 100); }},
      {"all equal", [](std::size_t) { return 5; }},
      {"ascending", [](std::size_t i) { return static_cast<int>(i); }},
      {"descending", [](std::size_t i) { return -static_cast<int>(i); }}};
  for (const auto& [name, value] : orders)
    for (const std::size_t count : {0, 1, 2, 7, 1000, 100003})
      for (const std::size_t piece : {1, 2, 7, 1000}) {
        SCOPED_TRACE(std::string(name) + ", " + std::to_string(count) + " in parts of " +
                     std::to_string(piece));
        std::vector<int> values(count);
        for (std::size_t i = 0; i < count; ++i) values[i] = value(i);
        auto expected = values;
        std::sort(expected.begin(), expected.end());
        platform::dm::parallel_sort(values.begin(), values.end(), std::less<int>(), piece);
        ASSERT_EQ(values, expected);
      }
}

TEST(ParallelWork, AnExceptionOfAPieceReachesTheCaller) {
  EXPECT_THROW(parallel_ranges(100000, 16,
                               [](std::size_t begin, std::size_t end) {
                                 if (begin <= 50000 && 50000 < end) throw std::runtime_error("piece failed");
                               }),
               std::runtime_error);
}

}  // namespace
