// Sorting through temporary runs: the order and the bytes of the output do not depend on how many
// runs the records took, and no temporary file outlives the writer.
#include "platform/datamine/sorted_table_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>

#include "dm_fixture.h"
#include "platform/datamine/table_file.h"

namespace {

using platform::dm::Field;
using platform::dm::FieldType;
using platform::dm::SortedTableWriter;
using platform::dm::Table;

// 1,000 records: S a text key of three values, K a number key of five values and the absent one,
// N the record number, and XMORIG an implicit field. Keys repeat, so the order of equal keys shows.
Table sample_records() {
  Field xmorig("XMORIG");
  xmorig.implicit = true;
  xmorig.default_number = 5;
  Table table({{"S", FieldType::Alpha, 3}, Field("K"), Field("N"), xmorig});
  table.resize(1000);
  const char* texts[] = {"b", "a", "ccc"};
  for (std::size_t r = 0; r < table.rows(); ++r) {
    table.set_text(0, r, texts[(r * 7) % 3]);
    table.set_number(1, r, (r * 13) % 6 == 5 ? platform::dm::kAbsent : static_cast<double>((r * 13) % 6));
    table.set_number(2, r, static_cast<double>(r + 1));
  }
  return table;
}

std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Adds the records in chunks of 64, each chunk's records from its fourth on (as a selection
// would), and commits; returns how many run files were written.
std::size_t sort_into(const std::filesystem::path& path, const Table& records, bool descending,
                      std::size_t run_bytes) {
  SortedTableWriter sorted(path, records.fields(), {0, 1}, descending, records.rows(), run_bytes);
  for (std::size_t first = 0; first < records.rows(); first += 64) {
    Table chunk = records.empty_copy();
    chunk.append_range(records, first, std::min<std::size_t>(64, records.rows() - first));
    std::vector<std::size_t> rows(chunk.rows() > 3 ? chunk.rows() - 3 : 0);
    std::iota(rows.begin(), rows.end(), std::size_t{3});
    sorted.add(chunk, rows);
  }
  sorted.commit();
  for (const auto& run : sorted.run_files()) EXPECT_TRUE(std::filesystem::exists(run));
  return sorted.run_files().size();
}

TEST(SortedTableWriter, RunsMergedGiveTheFileOneRunGivesAndLeaveNoTemporaryFile) {
  dm_testing::DatamineProject project;
  const auto records = sample_records();
  const auto folder = base::resolve("C:\\proj");
  for (const bool descending : {false, true}) {
    SCOPED_TRACE(descending ? "descending" : "ascending");
    const auto one = base::resolve("ONE.dm"), runs = base::resolve("RUNS.dm");
    EXPECT_EQ(sort_into(one, records, descending, SortedTableWriter::kRunBytes), 0u);
    // A record takes 3 + 8 + 8 + 8 bytes and 8 x (2 keys + 2) for its sorting, 59 in all: runs of 37
    // records; the 952 records added fill 25 and part of a 26th.
    EXPECT_EQ(sort_into(runs, records, descending, 59 * 37), 26u);
    EXPECT_EQ(bytes_of(one), bytes_of(runs));

    // Checked from the definition: every added record once (N 4..64, 68..128, ...), S then K in
    // order (the absent K lowest), equal keys in the order of N; XMORIG still implicit.
    const auto sorted = project.read_table("RUNS");
    EXPECT_EQ(sorted.rows(), 1000u - 16 * 3);
    EXPECT_TRUE(sorted.field(3).implicit);
    std::vector<bool> seen(1001, false);
    for (std::size_t r = 0; r < sorted.rows(); ++r) {
      const auto n = static_cast<std::size_t>(sorted.number(2, r));
      EXPECT_FALSE(seen[n]);
      EXPECT_GE((n - 1) % 64, 3u) << n;
      seen[n] = true;
      if (r == 0) continue;
      auto before = std::make_pair(sorted.text(0, r - 1), sorted.number(1, r - 1));
      auto after = std::make_pair(sorted.text(0, r), sorted.number(1, r));
      if (descending) std::swap(before, after);
      ASSERT_LE(before, after) << "record " << r;
      if (before == after) {
        EXPECT_LT(sorted.number(2, r - 1), sorted.number(2, r));
      }
    }
  }
  // Only the two outputs are left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

// Records already in key order (equal keys included) are written as they came, in one run or many;
// records out of order by one pair are sorted. K = r / 3 from record r = 0 (ties of three), or its
// reverse for a descending sort; N the record number. Expected: the input itself, or its stable sort
// on K worked out apart. Added in chunks of 64, the records before the chunk with the swapped pair
// have been written in order when the order breaks, and join the sort.
TEST(SortedTableWriter, RecordsAlreadyInKeyOrderComeOutAsTheyCame) {
  dm_testing::DatamineProject project;
  for (const bool descending : {false, true})
    for (const std::size_t run_bytes : {SortedTableWriter::kRunBytes, std::size_t{40 * 64}})
      for (const auto& [one_pair_swapped, chunk_rows] :
           {std::pair<bool, std::size_t>{false, 1000}, {true, 1000}, {false, 64}, {true, 64}}) {
        SCOPED_TRACE(std::to_string(descending) + " " + std::to_string(run_bytes) + " " +
                     std::to_string(one_pair_swapped) + " " + std::to_string(chunk_rows));
        Table records({{"S", FieldType::Alpha, 3}, Field("K"), Field("N")});
        records.resize(1000);
        for (std::size_t r = 0; r < records.rows(); ++r) {
          records.set_text(0, r, "a");
          records.set_number(1, r, static_cast<double>(descending ? (999 - r) / 3 : r / 3));
          records.set_number(2, r, static_cast<double>(r + 1));
        }
        if (one_pair_swapped) {
          const double k = records.number(1, 500);
          records.set_number(1, 500, records.number(1, 999));
          records.set_number(1, 999, k);
        }
        std::vector<std::size_t> all(records.rows());
        std::iota(all.begin(), all.end(), std::size_t{0});
        SortedTableWriter sorted(base::resolve("OUT.dm"), records.fields(), {1}, descending, records.rows(),
                                 run_bytes);
        for (std::size_t first = 0; first < records.rows(); first += chunk_rows) {
          Table chunk = records.empty_copy();
          chunk.append_range(records, first, std::min(chunk_rows, records.rows() - first));
          std::vector<std::size_t> rows(chunk.rows());
          std::iota(rows.begin(), rows.end(), std::size_t{0});
          sorted.add(chunk, rows);
        }
        sorted.commit();

        auto order = all;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
          return descending ? records.number(1, a) > records.number(1, b)
                            : records.number(1, a) < records.number(1, b);
        });
        platform::dm::write_table_file(base::resolve("EXPECTED.dm"), records.pick_rows(order));
        EXPECT_EQ(bytes_of(base::resolve("OUT.dm")), bytes_of(base::resolve("EXPECTED.dm")));
      }
}

TEST(SortedTableWriter, AWriterDroppedBeforeItsCommitLeavesNothing) {
  dm_testing::DatamineProject project;
  const auto records = sample_records();
  std::vector<std::size_t> all(records.rows());
  std::iota(all.begin(), all.end(), std::size_t{0});
  std::vector<std::filesystem::path> runs;
  {
    // 27 bytes a record and 8 x (1 key + 2) for its sorting: runs of 100 records.
    SortedTableWriter sorted(base::resolve("OUT.dm"), records.fields(), {0}, false, records.rows(), 51 * 100);
    sorted.add(records, all);
    runs = sorted.run_files();
    ASSERT_EQ(runs.size(), 9u);  // 1,000 records in runs of 100: 9 spilled, the tenth still held
  }
  for (const auto& run : runs) EXPECT_FALSE(std::filesystem::exists(run));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base::resolve("C:\\proj")), {}), 0);
}

}  // namespace
