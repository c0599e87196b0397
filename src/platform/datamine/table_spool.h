#pragma once
// Records put aside in a scratch file beside an output, to be copied into it later: for a command
// that makes records in another order than the one it writes them in, without holding them. The file
// ("NAME.dm.spool-k3x9q0m2ab7z", base/atomic_file.h) is removed when the spool is dropped, on every path.
//
//   TableSpool later(out_path, fields);
//   later.append(chunk);          // as many times as needed
//   later.copy_into(out_writer);  // its records appended to the output, a chunk at a time
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/datamine/table.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

class TableSpool {
 public:
  TableSpool(const std::filesystem::path& target, const std::vector<Field>& fields);
  TableSpool(const TableSpool&) = delete;
  TableSpool& operator=(const TableSpool&) = delete;

  void append(const Table& chunk) { writer_->append(chunk); }
  // Appends every record put aside to `out`, whose fields are the spool's; the spool is done then.
  void copy_into(TableFileWriter& out);

 private:
  std::unique_ptr<TableFileWriter> writer_;
};

}  // namespace platform::dm
