#include "platform/datamine/table_spool.h"

namespace platform::dm {

TableSpool::TableSpool(const std::filesystem::path& target, const std::vector<Field>& fields)
    : writer_(std::make_unique<TableFileWriter>(target, fields, base::ScratchKind::Spool)) {}

void TableSpool::copy_into(TableFileWriter& out) {
  writer_->seal();
  const TableFileReader in(writer_->scratch_file_path());
  Table chunk;
  for (std::size_t first = 0; first < in.rows(); first += in.chunk_rows()) {
    in.read(first, in.chunk_rows(), in.all_fields(), chunk);
    out.append(chunk);
  }
}

}  // namespace platform::dm
