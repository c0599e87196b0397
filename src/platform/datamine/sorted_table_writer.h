#pragma once
// Records sorted on key fields into a Datamine file, however many there are, in bounded memory.
// Records that come in key order are written to the output as they come, none held; from the first
// record out of order on (those written so far read back), they are gathered in runs of at most
// `run_bytes`; a run is sorted in memory (sorted_records) and, when the records need more than
// one run, written to a scratch file beside the output ("NAME.dm.sort-k3x9q0m2ab7z",
// base/atomic_file.h); the runs are then merged into the output, a chunk of each at a time. The
// order is that of sorted_records over all the records: equal keys keep the order they were added
// in. The temporary files are removed on every path, also when a command is rejected half-way.
//
//   SortedTableWriter sorted(path, fields, keys, descending, in.rows());
//   sorted.add(chunk, rows);     // as many times as needed, the records in their order
//   sorted.commit();             // the output renamed into place (nothing is, without it)
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/datamine/table.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

class SortedTableWriter {
 public:
  // The most a run takes by default: a sort of millions of records stays within a few hundred MiB.
  static constexpr std::size_t kRunBytes = std::size_t{64} << 20;

  // `expected_records` (at most how many will be added) only saves memory for small inputs.
  SortedTableWriter(std::filesystem::path out, std::vector<Field> fields, std::vector<std::size_t> keys,
                    bool descending, std::size_t expected_records, std::size_t run_bytes = kRunBytes);
  ~SortedTableWriter();
  SortedTableWriter(const SortedTableWriter&) = delete;
  SortedTableWriter& operator=(const SortedTableWriter&) = delete;

  // Adds the listed records of `chunk` (a table of the output's fields), in that order.
  void add(const Table& chunk, const std::vector<std::size_t>& rows);
  // Writes the sorted records and renames the output into place.
  void commit();
  // The temporary files of the runs written so far (removed when the writer is dropped).
  const std::vector<std::filesystem::path>& run_files() const { return run_files_; }

 private:
  // Whether the listed records of `chunk` follow the records written so far in key order.
  bool continues_in_key_order(const Table& chunk, const std::vector<std::size_t>& rows) const;
  // The records written in order so far, read back into the runs: the order was broken.
  void gather_written();
  void spill();
  // The run gathered, in key order, to `writer`.
  void write_sorted(TableFileWriter& writer) const;
  void merge();

  std::filesystem::path out_;
  std::vector<Field> fields_;
  std::vector<std::size_t> keys_;
  bool descending_;
  std::size_t run_rows_;
  std::size_t run_bytes_;
  std::size_t expected_records_;
  // While the records come in key order: the output written as they come, and its last record.
  bool in_key_order_ = true;
  std::unique_ptr<TableFileWriter> written_;
  Table last_written_;
  Table run_;
  std::vector<std::unique_ptr<TableFileWriter>> runs_;  // sealed; each removes its file when dropped
  std::vector<std::filesystem::path> run_files_;
};

}  // namespace platform::dm
