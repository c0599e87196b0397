#pragma once
// Datamine files of the stand-in read and written chunk by chunk, so that a command holds no more
// of a file than it works on.
//
//   TableFileReader in(path);                       // header checked; no record read yet
//   const auto au = in.find("AU");                  // resolve fields once
//   Table chunk;
//   for (std::size_t first = 0; first < in.rows(); first += in.chunk_rows()) {
//     in.read(first, in.chunk_rows(), {au}, chunk); // decodes only the fields asked for
//     ...                                           // chunk holds those fields, in that order
//   }
//
//   TableFileWriter out(path, fields);              // a scratch file next to path (base/atomic_file.h)
//   out.append(chunk, rows);                        // as many times as needed
//   out.commit();                                   // renamed over path; without it, nothing is
//                                                   // left behind (the destructor removes it)
//
// A writer of a sort run or a spool (base::ScratchKind::Sort, Spool) is sealed instead of committed: its
// file stays under its scratch name beside the output, to be read back, until the writer goes.
//
// Implicit fields (Field::implicit) are stored once in the header; the reader gives every record
// their value. An implicit field whose records the writer is given other values for becomes
// explicit (the records written so far are then written again with the field in them).
//
// The reader reads files of the current format and of the earlier ones ("OXVDM001" to "OXVDM003");
// the writer writes the current one. Both throw std::runtime_error naming the file when it cannot
// be read or written, or is damaged; the message says what is wrong and where.
//
// Damage the reader finds: a header at odds with the file (its size not the one the header
// implies, a field of no type, of unknown flags, of a text width of 0, of a name no field can
// have, of the name of another field), and in the current format a header or a block of values
// that does not match its checksum. The header is checked when the file is opened; the values of
// a field in a block when they are first read, so a command meets damaged values before it has
// used any of them.
#include <sys/uio.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/atomic_file.h"
#include "platform/datamine/table.h"

namespace platform::dm {

// The records a streaming command takes at a time for records of these fields: as many as fit in
// about 4 MiB, at least 1 and at most 65,536. The writer blocks its files by the same count.
std::size_t chunk_rows_for(const std::vector<Field>& fields);

class TableFileReader {
 public:
  explicit TableFileReader(const std::filesystem::path& path);
  ~TableFileReader();
  TableFileReader(const TableFileReader&) = delete;
  TableFileReader& operator=(const TableFileReader&) = delete;

  const std::vector<Field>& fields() const { return fields_; }
  std::size_t rows() const { return rows_; }
  // The index of a field named without regard to case, or -1.
  int find(std::string_view name) const;
  // 0, 1, ... field_count - 1.
  std::vector<std::size_t> all_fields() const;
  std::size_t chunk_rows() const { return chunk_rows_; }

  // Records [first, first + count) (cut at the end of the file) of the given fields into `into`,
  // which becomes a table of exactly those fields, in that order.
  void read(std::size_t first, std::size_t count, const std::vector<std::size_t>& fields, Table& into) const;
  // The same records added after those `into` holds; `into` has exactly those fields already.
  void read_appending(std::size_t first, std::size_t count, const std::vector<std::size_t>& fields,
                      Table& into) const;
  // The whole file, all fields or the given ones.
  Table read_all() const;
  Table read_all(const std::vector<std::size_t>& fields) const;

 private:
  void read_header();
  void check_field(std::size_t f, const Field& field, char flags, std::uint16_t width) const;
  void check_size() const;
  void read_bytes(std::uint64_t offset, char* to, std::size_t size) const;
  // Reads the bytes from `offset` on into the pieces, in order.
  void read_pieces(std::uint64_t offset, std::vector<iovec> pieces) const;
  void read_whole_block(std::uint64_t block, const std::vector<std::size_t>& fields,
                        const std::vector<std::size_t>& asked, Table& into, std::size_t done) const;
  static char* column_bytes(Table& table, std::size_t i);
  // Of the fields asked for (indexes into fields()), the positions of those the blocks store: the
  // values read into a table, which the table need not fill first.
  std::vector<std::size_t> stored_of(const std::vector<std::size_t>& fields) const;
  // Records [first, first + count) into records [at, at + count) of `into`, which holds them.
  void read_rows(std::size_t first, std::size_t count, const std::vector<std::size_t>& fields, Table& into,
                 std::size_t at) const;
  // Where the values of field f in `block` (of `block_size` records) start.
  std::uint64_t values_offset(std::uint64_t block, std::uint64_t block_size, std::size_t f) const;
  // Checks the values of field f in `block` against their checksum, unless they were the last of
  // the field checked.
  void verify_values(std::uint64_t block, std::uint64_t block_size, std::size_t f) const;
  void check_values(std::uint64_t block, std::uint64_t block_size, std::size_t f,
                    std::uint32_t checksum) const;
  [[noreturn]] void damaged(const std::string& why) const;

  std::filesystem::path path_;
  int fd_ = -1;
  std::uint64_t file_size_ = 0;
  int version_ = 0;  // the format: 1 to 3 earlier ones, 4 the current one
  std::vector<Field> fields_;
  std::vector<std::uint64_t> field_offset_;      // bytes of the fields before each in one record
  std::vector<std::uint64_t> checksums_before_;  // checksum bytes before each field's values in a block
  std::uint64_t record_bytes_ = 0;
  std::uint64_t checksum_bytes_ = 0;  // per explicit field and block: 4 in the current format, else 0
  std::size_t rows_ = 0;
  std::uint64_t block_rows_ = 0;   // records per block of the file
  std::uint64_t block_bytes_ = 0;  // bytes of a whole block, checksums included
  std::uint64_t data_start_ = 0;
  std::size_t chunk_rows_ = 1;
  mutable std::vector<std::uint64_t> verified_block_;  // per field: the block last checked, or none
};

class TableFileWriter {
 public:
  // Starts a file of these fields (checked against the limits) at `path`, or for a sort run or a
  // spool, a scratch file of that kind beside `path`.
  TableFileWriter(const std::filesystem::path& path, const std::vector<Field>& fields,
                  base::ScratchKind kind = base::ScratchKind::Part);
  // Appends every record of `chunk`, or the listed records in that order; `chunk` has the fields
  // of the file, in the same order, types and widths.
  void append(const Table& chunk);
  void append(const Table& chunk, const std::vector<std::size_t>& rows);
  // Appends `count` records of `chunk` from its record `first` on.
  void append(const Table& chunk, std::size_t first, std::size_t count);
  // Writes what is pending, the record count, and renames the file over `path`.
  void commit();
  // Writes what is pending and the record count; the file stays at scratch_file_path() until the writer
  // is dropped. Nothing can be appended after it.
  void seal();
  std::filesystem::path scratch_file_path() const { return file_->temporary(); }
  std::size_t rows() const { return rows_ + pending_; }
  // The fields as the file keeps them: an implicit field given other values is explicit.
  const std::vector<Field>& fields() const { return fields_; }

 private:
  void compose_header();
  void write_header();
  // Writes the record count and the header's checksum into the header written.
  void seal_header(std::uint64_t count);
  template <typename Values>
  void write_values(std::size_t count, const Values& values);
  void rewrite_with_explicit(const std::vector<std::size_t>& fields);
  // Makes the implicit fields explicit that the records given hold other values of.
  void check_implicit(const Table& chunk, std::size_t first, std::size_t count);
  void check_implicit(const Table& chunk, const std::vector<std::size_t>& rows);
  void make_explicit(const std::vector<std::size_t>& differing);
  const char* column_data(const Table& chunk, std::size_t f) const;
  void write_block(const Table& chunk, std::size_t first);
  void flush_block();
  void make_room(std::size_t records);

  std::unique_ptr<base::AtomicFile> file_;
  base::ScratchKind kind_;
  std::vector<Field> fields_;
  bool header_written_ = false;
  std::string header_;  // as written, without its checksum
  std::uint32_t header_checksum_ = 0;
  std::uint64_t header_count_ = 0;        // the record count the header written holds
  std::vector<std::size_t> value_bytes_;  // per field
  // Per field: a block of values being gathered, grown unfilled (only the records gathered are
  // written out).
  std::vector<TextColumn> columns_;
  std::size_t room_ = 0;     // records the gathered block has room for
  std::size_t pending_ = 0;  // records gathered
  std::size_t block_rows_ = 1;
  std::size_t rows_ = 0;
};

}  // namespace platform::dm
