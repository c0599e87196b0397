// Shares of a count in whole per cent: only all is 100 % and only none is 0 %.
#include "base/fixed_text.h"

#include <gtest/gtest.h>

namespace {

TEST(CountShareText, OnlyAllIsAHundredAndOnlyNoneIsNought) {
  struct Case {
    std::size_t part, whole;
    const char* text;
  };
  const Case cases[] = {
      {641, 1771, "36 %"},        // 36.19 %
      {1999, 2000, "over 99 %"},  // 99.95 % rounds to 100, but one cell is not counted
      {1990, 2000, "over 99 %"},  // 99.5 % rounds to 100 too
      {1989, 2000, "99 %"},       // 99.45 %
      {2000, 2000, "100 %"},      // all of them
      {1, 2000, "under 1 %"},     // .05 % rounds to 0, but one cell is counted
      {9, 2000, "under 1 %"},     // .45 %
      {10, 2000, "1 %"},          // .5 % rounds to 1
      {0, 2000, "0 %"},           // none
      {0, 0, "0 %"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(base::count_share_text(c.part, c.whole), c.text) << c.part << " of " << c.whole;
}

}  // namespace
