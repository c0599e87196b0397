// The order of records by numeric keys, worked out by hand for the values a sort can meet.
#include "platform/datamine/record_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using platform::dm::Field;
using platform::dm::Table;

// N: 2, -0, absent, 0, NaN, -1, infinity. Ascending: absent (-1E30) lowest, then -1, then -0 and 0
// as one value (their records in file order), 2, infinity, and NaN above every number; descending
// the other way round, -0 and 0 still in file order. With one key the sort compares rows of
// integers; with the key given five times it compares the columns: both give that order.
TEST(RecordOrder, NumbersSortByValueWithMinusZeroAsZeroAndNanAboveAll) {
  Table table({Field("N")});
  const double values[] = {2,
                           -0.0,
                           platform::dm::kAbsent,
                           0,
                           std::numeric_limits<double>::quiet_NaN(),
                           -1,
                           std::numeric_limits<double>::infinity()};
  for (const double value : values) table.set_number(0, table.add_row(), value);
  const std::vector<std::size_t> ascending{2, 5, 1, 3, 0, 6, 4}, descending{4, 6, 0, 1, 3, 5, 2};
  for (const std::vector<std::size_t>& keys : {std::vector<std::size_t>{0}, std::vector<std::size_t>(5, 0)}) {
    SCOPED_TRACE(keys.size());
    EXPECT_EQ(platform::dm::sorted_records(table, keys, false), ascending);
    EXPECT_EQ(platform::dm::sorted_records(table, keys, true), descending);
  }
}

}  // namespace
