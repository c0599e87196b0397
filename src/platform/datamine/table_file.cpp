#include "platform/datamine/table_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#include "base/atomic_file.h"
#include "base/file_pieces.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/datamine/crc32c.h"
#include "platform/datamine/field_name_rule.h"
#include "platform/datamine/file_names.h"

namespace platform::dm {

namespace {

// Records [first, last) of a chunk as a range of record numbers. (std::views::iota would do, but
// clang 14 cannot compile it with the GCC 12 library, and the fuzz build uses clang.)
struct RecordSpan {
  struct Iterator {
    std::size_t record;
    std::size_t operator*() const { return record; }
    Iterator& operator++() {
      ++record;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return record != other.record; }
  };
  std::size_t first, last;
  Iterator begin() const { return {first}; }
  Iterator end() const { return {last}; }
};

// The file layout (see docs/datamine-standin.md): the magic "OXVDM00" and the version digit, the
// field count (u32), the record count (u64), the records per block (u32), then per field its type
// ('N' or 'A'), a flag byte (1: implicit), width (u16), name length (u16), name and default (a
// double, or width bytes of text), then the CRC-32C of the header so far (u32). The records follow
// in blocks of that many (the last block may hold fewer), each block field by field: the values of
// the block (numeric fields as little-endian IEEE doubles, alphanumeric fields as width bytes per
// record, blank-padded), then their CRC-32C (u32). Implicit fields take no bytes in the blocks.
//
// Earlier versions read: 3 has no checksums; 2 in addition no flags and no defaults; 1 in addition
// no records-per-block entry, all records being one block.
constexpr char kMagicStem[7] = {'O', 'X', 'V', 'D', 'M', '0', '0'};
constexpr int kVersion = 4;
constexpr char kImplicitFlag = 1;
constexpr std::uint64_t kRecordCountOffset = 12;
using Checksum = std::uint32_t;
constexpr std::uint64_t kNoBlock = ~std::uint64_t{0};
constexpr std::size_t kChunkBytes = std::size_t{4} << 20;
constexpr std::size_t kMostChunkRows = 65536;
// The bytes the reader takes at first for a header: most headers fit.
constexpr std::uint64_t kHeaderPiece = 4096;
// The bytes of values the writer gathers into one write: a field of a large block is written on
// its own, the fields of a small one together.
constexpr std::size_t kWriteBytes = std::size_t{256} << 10;

template <typename T>
void put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

std::string file_name(const std::filesystem::path& path) {
  return path.filename().string();
}

std::string records_text(std::uint64_t first, std::uint64_t count) {
  return count == 1 ? "record " + std::to_string(first + 1)
                    : "records " + std::to_string(first + 1) + " to " + std::to_string(first + count);
}

std::uint64_t record_bytes_of(const std::vector<Field>& fields) {
  std::uint64_t bytes = 0;
  for (const auto& field : fields) bytes += value_bytes(field);
  return bytes;
}

// Bytes a record takes in the file: implicit fields take none.
std::uint64_t stored_bytes_of(const std::vector<Field>& fields) {
  std::uint64_t bytes = 0;
  for (const auto& field : fields)
    if (!field.implicit) bytes += value_bytes(field);
  return bytes;
}

// A run of records that follow each other in a chunk: `count` of them, from position `at` of a list
// of records.
struct RowRun {
  std::size_t at;
  std::size_t count;
};

// The average run length from which records are copied a run at a time rather than one by one.
constexpr std::size_t kShortestRun = 4;

// The runs of rows[0, n) into `runs` (made anew).
void runs_of(const std::size_t* rows, std::size_t n, std::vector<RowRun>& runs) {
  runs.clear();
  for (std::size_t k = 0; k < n;) {
    std::size_t end = k + 1;
    while (end < n && rows[end] == rows[end - 1] + 1) ++end;
    runs.push_back({k, end - k});
    k = end;
  }
}

// Whether numeric values all hold a field's own value: equal to it (-0 being 0), or absent where
// it is absent.
class OwnValueTest {
 public:
  explicit OwnValueTest(double own) : own_(own), absent_(is_absent(own)), bitwise_(!std::isnan(own)) {
    own_block_.fill(own);
  }

  bool all_hold(const double* values, std::size_t count) const {
    std::size_t i = 0;
    // A block at a time while the values are the field's value bit for bit (which holds it, unless
    // the value is no number); then one by one.
    if (bitwise_)
      while (i + kBlock <= count && std::memcmp(values + i, own_block_.data(), sizeof own_block_) == 0)
        i += kBlock;
    for (; i < count; ++i)
      if (values[i] != own_ && !(absent_ && is_absent(values[i]))) return false;
    return true;
  }

 private:
  static constexpr std::size_t kBlock = 32;
  double own_;
  bool absent_;
  bool bitwise_;
  std::array<double, kBlock> own_block_;
};

// Whether each of the records `rows` of the text field f of the chunk holds the field's own text.
template <typename Rows>
bool all_hold_text(const Field& field, const Table& chunk, std::size_t f, const Rows& rows) {
  for (auto r : rows)
    if (chunk.text(f, r) != field.default_text) return false;
  return true;
}

// Whether each of the records `rows` of field f of the chunk holds the field's own value.
bool all_hold_value(const Field& field, const Table& chunk, std::size_t f, const RecordSpan& rows) {
  if (field.type != FieldType::Numeric) return all_hold_text(field, chunk, f, rows);
  const double* values = chunk.numbers(f).data();
  return OwnValueTest(field.default_number).all_hold(values + rows.first, rows.last - rows.first);
}

// The same for listed records, `runs` their runs.
bool all_hold_value(const Field& field, const Table& chunk, std::size_t f,
                    const std::vector<std::size_t>& rows, const std::vector<RowRun>& runs) {
  if (field.type != FieldType::Numeric) return all_hold_text(field, chunk, f, rows);
  const OwnValueTest test(field.default_number);
  const double* values = chunk.numbers(f).data();
  for (const auto& run : runs)
    if (!test.all_hold(values + rows[run.at], run.count)) return false;
  return true;
}

}  // namespace

std::size_t chunk_rows_for(const std::vector<Field>& fields) {
  const auto bytes = std::max<std::uint64_t>(1, record_bytes_of(fields));
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(kChunkBytes / bytes, 1, kMostChunkRows));
}

// --- TableFileReader

TableFileReader::TableFileReader(const std::filesystem::path& path) : path_(path) {
  // What stands at the name is refused unless it is a plain file, or a link its maker may read through
  // (base/input_file.h); another member's private file is told as theirs, with what to ask them.
  base::InputFile file(path);
  if (file.absent()) throw std::runtime_error("file " + file_name(path) + " cannot be read");
  if (!file.is_open()) throw std::runtime_error(file.refusal());
  file_size_ = file.size();
  fd_ = file.release();
  try {
    read_header();
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

TableFileReader::~TableFileReader() {
  ::close(fd_);
}

void TableFileReader::damaged(const std::string& why) const {
  throw std::runtime_error("file " + file_name(path_) + " is damaged: " + why);
}

void TableFileReader::read_bytes(std::uint64_t offset, char* to, std::size_t size) const {
  read_pieces(offset, {{to, size}});
}

void TableFileReader::read_pieces(std::uint64_t offset, std::vector<iovec> pieces) const {
  if (base::read_pieces(fd_, offset, std::move(pieces)) != 0) damaged("it ends early");
}

void TableFileReader::read_header() {
  std::uint64_t at = 0;
  Checksum checksum = 0;  // of the header bytes taken so far
  // The header's bytes come from the file a few kilobytes at a time, not an item at a time.
  std::vector<char> bytes;
  const auto take = [&](void* to, std::size_t size) {
    if (size > file_size_ - std::min(at, file_size_)) {
      if (at == 0) throw std::runtime_error("file " + file_name(path_) + " is not a Datamine file");
      damaged("its field definitions end early");
    }
    if (at + size > bytes.size()) {
      const auto had = bytes.size();
      const auto wanted = std::max<std::uint64_t>(at + size, 2 * had + kHeaderPiece);
      bytes.resize(static_cast<std::size_t>(std::min(file_size_, wanted)));
      read_bytes(had, bytes.data() + had, bytes.size() - had);
    }
    std::memcpy(to, bytes.data() + at, size);
    checksum = crc32c(to, size, checksum);
    at += size;
  };
  char magic[8];
  take(magic, sizeof magic);
  if (std::memcmp(magic, kMagicStem, sizeof kMagicStem) == 0) version_ = magic[7] - '0';
  if (version_ < 1 || version_ > kVersion)
    throw std::runtime_error("file " + file_name(path_) + " is not a Datamine file");
  const bool blocked = version_ >= 2, has_defaults = version_ >= 3, has_checksums = version_ >= 4;
  std::uint32_t field_count = 0;
  std::uint64_t row_count = 0;
  std::uint32_t block_rows = 0;
  take(&field_count, sizeof field_count);
  take(&row_count, sizeof row_count);
  if (blocked) take(&block_rows, sizeof block_rows);
  // Each definition takes at least 5 bytes, so a larger count is damage, not a reason to reserve.
  if (field_count > (file_size_ - at) / 5) damaged("it claims " + std::to_string(field_count) + " fields");
  std::vector<char> flags(field_count, 0);
  std::vector<std::uint16_t> widths(field_count, 0);
  for (std::uint32_t f = 0; f < field_count; ++f) {
    Field field;
    char type = 0;
    std::uint16_t name_length = 0;
    take(&type, 1);
    if (has_defaults) take(&flags[f], 1);
    take(&widths[f], sizeof widths[f]);
    take(&name_length, sizeof name_length);
    if (type != 'N' && type != 'A') damaged("field " + std::to_string(f + 1) + " has no type");
    field.type = type == 'A' ? FieldType::Alpha : FieldType::Numeric;
    field.width = field.type == FieldType::Alpha ? widths[f] : 0;
    field.name.resize(name_length);
    take(field.name.data(), name_length);
    if (has_defaults) {
      field.implicit = (flags[f] & kImplicitFlag) != 0;
      if (field.type == FieldType::Numeric) {
        take(&field.default_number, sizeof field.default_number);
      } else {
        std::string text(field.width, ' ');
        take(text.data(), text.size());
        text.erase(text.find_last_not_of(' ') + 1);
        field.default_text = std::move(text);
      }
    }
    fields_.push_back(std::move(field));
  }
  if (has_checksums) {
    const Checksum computed = checksum;
    Checksum stored = 0;
    take(&stored, sizeof stored);
    if (stored != computed) damaged("its header does not match its checksum");
  }
  for (std::size_t f = 0; f < fields_.size(); ++f) check_field(f, fields_[f], flags[f], widths[f]);
  std::unordered_map<std::string_view, std::size_t> named;
  for (std::size_t f = 0; f < fields_.size(); ++f) {
    const auto [first, added] = named.emplace(fields_[f].name, f);
    if (!added)
      damaged("field " + std::to_string(f + 1) + " (" + fields_[f].name + ") has the name of field " +
              std::to_string(first->second + 1));
  }

  data_start_ = at;
  checksum_bytes_ = has_checksums ? sizeof(Checksum) : 0;
  std::uint64_t checksums = 0;
  for (const auto& field : fields_) {
    field_offset_.push_back(record_bytes_);
    checksums_before_.push_back(checksums);
    if (field.implicit) continue;
    record_bytes_ += value_bytes(field);
    checksums += checksum_bytes_;
  }
  // The records must fit in the bytes after the header; a file whose records take no bytes (no
  // fields) holds none, so that a damaged count cannot claim billions of them.
  const auto room = file_size_ - data_start_;
  if (record_bytes_ == 0 ? row_count > 0 : row_count > room / record_bytes_)
    damaged("it claims " + std::to_string(row_count) + " records, more than its " +
            std::to_string(file_size_) + " bytes hold");
  rows_ = static_cast<std::size_t>(row_count);
  block_rows_ = blocked ? block_rows : std::max<std::uint64_t>(1, row_count);
  if (block_rows_ == 0) damaged("its blocks hold no records");
  // A block larger than the file's records is the one block they make.
  block_rows_ = std::min<std::uint64_t>(block_rows_, std::max<std::uint64_t>(1, row_count));
  block_bytes_ = block_rows_ * record_bytes_ + checksums;
  check_size();
  chunk_rows_ = chunk_rows_for(fields_);
  verified_block_.assign(fields_.size(), kNoBlock);
}

// A field's definition must be one the writer could have written: a flip of one bit of a name, a
// flag or a width is found here also in files of the earlier formats, which have no checksums.
void TableFileReader::check_field(std::size_t f, const Field& field, char flags, std::uint16_t width) const {
  auto label = "field " + std::to_string(f + 1);
  if (field.name.empty()) damaged(label + " has no name");
  if (const auto fault = field_name_fault(field.name))
    damaged(label + " has the name \"" + shown_field_name(field.name) +
            "\", which no field can have: " + *fault);
  label += " (" + field.name + ")";
  if ((flags & ~kImplicitFlag) != 0)
    damaged(label + " has unknown flags (" + std::to_string(static_cast<unsigned char>(flags)) + ")");
  if (field.type == FieldType::Alpha && width == 0) damaged(label + " is a text field of width 0");
  // Writers of the earliest formats could leave a width in a numeric field's definition.
  if (field.type == FieldType::Numeric && version_ >= 3 && width != 0)
    damaged(label + " is numeric but has a width of " + std::to_string(width));
}

// The file must be exactly as long as its header says: the records, in blocks, each with its
// checksums. Bytes missing or left over are damage (a record count or a width changed, a flag
// making a field implicit).
void TableFileReader::check_size() const {
  const std::uint64_t blocks = rows_ == 0 ? 0 : (rows_ + block_rows_ - 1) / block_rows_;
  const std::uint64_t checksums = blocks * (block_bytes_ - block_rows_ * record_bytes_);
  const std::uint64_t expected = data_start_ + rows_ * record_bytes_ + checksums;
  if (file_size_ != expected)
    damaged("it is " + std::to_string(file_size_) + " bytes long where its header implies " +
            std::to_string(expected));
}

int TableFileReader::find(std::string_view name) const {
  for (std::size_t f = 0; f < fields_.size(); ++f)
    if (base::iequals(fields_[f].name, name)) return static_cast<int>(f);
  return -1;
}

std::vector<std::size_t> TableFileReader::all_fields() const {
  std::vector<std::size_t> all(fields_.size());
  for (std::size_t f = 0; f < all.size(); ++f) all[f] = f;
  return all;
}

std::uint64_t TableFileReader::values_offset(std::uint64_t block, std::uint64_t block_size,
                                             std::size_t f) const {
  return data_start_ + block * block_bytes_ + block_size * field_offset_[f] + checksums_before_[f];
}

void TableFileReader::check_values(std::uint64_t block, std::uint64_t block_size, std::size_t f,
                                   std::uint32_t checksum) const {
  Checksum stored = 0;
  read_bytes(values_offset(block, block_size, f) + block_size * value_bytes(fields_[f]),
             reinterpret_cast<char*>(&stored), sizeof stored);
  if (stored != checksum)
    damaged("the values of field " + fields_[f].name + " in " +
            records_text(block * block_rows_, block_size) + " do not match their checksum");
  verified_block_[f] = block;
}

// For a read of part of a block: its values read a piece at a time (the file's blocks may be of
// any size) and checked whole.
void TableFileReader::verify_values(std::uint64_t block, std::uint64_t block_size, std::size_t f) const {
  if (verified_block_[f] == block) return;
  constexpr std::uint64_t kPiece = std::uint64_t{1} << 20;
  const auto offset = values_offset(block, block_size, f);
  const auto bytes = block_size * value_bytes(fields_[f]);
  std::vector<char> piece(static_cast<std::size_t>(std::min(bytes, kPiece)));
  Checksum checksum = 0;
  for (std::uint64_t done = 0; done < bytes;) {
    const auto n = static_cast<std::size_t>(std::min(bytes - done, kPiece));
    read_bytes(offset + done, piece.data(), n);
    checksum = crc32c(piece.data(), n, checksum);
    done += n;
  }
  check_values(block, block_size, f, checksum);
}

void TableFileReader::read(std::size_t first, std::size_t count, const std::vector<std::size_t>& fields,
                           Table& into) const {
  bool same_layout = into.field_count() == fields.size();
  for (std::size_t i = 0; same_layout && i < fields.size(); ++i)
    same_layout = into.field(i) == fields_[fields[i]];
  if (!same_layout) {
    into = Table();
    for (auto f : fields) into.add_field(fields_[f]);
  }
  first = std::min(first, rows_);
  count = std::min(count, rows_ - first);
  into.resize_for_overwrite(count, stored_of(fields));
  read_rows(first, count, fields, into, 0);
}

void TableFileReader::read_appending(std::size_t first, std::size_t count,
                                     const std::vector<std::size_t>& fields, Table& into) const {
  first = std::min(first, rows_);
  count = std::min(count, rows_ - first);
  const auto had = into.rows();
  into.resize_for_overwrite(had + count, stored_of(fields));
  read_rows(first, count, fields, into, had);
}

std::vector<std::size_t> TableFileReader::stored_of(const std::vector<std::size_t>& fields) const {
  std::vector<std::size_t> stored;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!fields_[fields[i]].implicit) stored.push_back(i);
  return stored;
}

void TableFileReader::read_rows(std::size_t first, std::size_t count, const std::vector<std::size_t>& fields,
                                Table& into, std::size_t at) const {
  // The explicit fields asked for, in the order the file keeps them (implicit ones: the table gave
  // its records the field's value).
  auto asked = stored_of(fields);
  std::stable_sort(asked.begin(), asked.end(),
                   [&](std::size_t a, std::size_t b) { return fields[a] < fields[b]; });
  // The records come block by block; within a block each field's values are contiguous, followed
  // by their checksum. The values of a whole block come with their checksum in one read and are
  // checked as they arrive; a part of a block is read only after its whole block has been checked.
  for (std::size_t r = first, end = first + count; r < end;) {
    const std::uint64_t block = r / block_rows_, in_block = r % block_rows_;
    const std::uint64_t block_size = std::min<std::uint64_t>(block_rows_, rows_ - block * block_rows_);
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(block_size - in_block, end - r));
    const auto done = at + r - first;
    if (n == block_size && checksum_bytes_ > 0)
      read_whole_block(block, fields, asked, into, done);
    else
      for (const auto i : asked) {
        const auto f = fields[i];
        const auto size = value_bytes(fields_[f]);
        if (checksum_bytes_ > 0) verify_values(block, block_size, f);
        read_bytes(values_offset(block, block_size, f) + in_block * size, column_bytes(into, i) + done * size,
                   n * size);
      }
    r += n;
  }
}

char* TableFileReader::column_bytes(Table& table, std::size_t i) {
  return table.is_numeric(i) ? reinterpret_cast<char*>(table.numbers(i).data()) : table.text_bytes(i).data();
}

// The asked fields' values of a whole block into records [done, ...) of `into`, with their
// checksums: fields that lie side by side in the file in one read.
void TableFileReader::read_whole_block(std::uint64_t block, const std::vector<std::size_t>& fields,
                                       const std::vector<std::size_t>& asked, Table& into,
                                       std::size_t done) const {
  const std::uint64_t block_size = std::min<std::uint64_t>(block_rows_, rows_ - block * block_rows_);
  std::vector<Checksum> stored(asked.size());
  std::vector<iovec> pieces;
  std::size_t run_start = 0;  // the first of `asked` in the read being gathered
  std::uint64_t next_offset = 0;
  const auto read_run = [&](std::size_t run_end) {
    if (pieces.empty()) return;
    read_pieces(values_offset(block, block_size, fields[asked[run_start]]), std::move(pieces));
    for (std::size_t k = run_start; k < run_end; ++k) {
      const auto f = fields[asked[k]];
      if (verified_block_[f] == block) continue;
      const auto size = value_bytes(fields_[f]);
      if (crc32c(column_bytes(into, asked[k]) + done * size, block_size * size) != stored[k])
        damaged("the values of field " + fields_[f].name + " in " +
                records_text(block * block_rows_, block_size) + " do not match their checksum");
      verified_block_[f] = block;
    }
    pieces.clear();
  };
  for (std::size_t k = 0; k < asked.size(); ++k) {
    const auto f = fields[asked[k]];
    const auto offset = values_offset(block, block_size, f);
    // A field asked twice, or one not beside the one before.
    if (!pieces.empty() && offset != next_offset) {
      read_run(k);
      run_start = k;
    }
    const auto size = value_bytes(fields_[f]);
    pieces.push_back(
        {column_bytes(into, asked[k]) + done * size, static_cast<std::size_t>(block_size * size)});
    pieces.push_back({&stored[k], sizeof(Checksum)});
    next_offset = offset + block_size * size + sizeof(Checksum);
  }
  read_run(asked.size());
}

Table TableFileReader::read_all() const {
  return read_all(all_fields());
}

Table TableFileReader::read_all(const std::vector<std::size_t>& fields) const {
  Table table;
  read(0, rows_, fields, table);
  return table;
}

// --- TableFileWriter

TableFileWriter::TableFileWriter(const std::filesystem::path& path, const std::vector<Field>& fields,
                                 base::ScratchKind kind)
    : file_(std::make_unique<base::AtomicFile>(path, kind)),
      kind_(kind),
      fields_(fields),
      block_rows_(chunk_rows_for(fields)) {
  for (const auto& field : fields_) {
    check_field_limits(field);
    value_bytes_.push_back(value_bytes(field));
    columns_.emplace_back();
  }
}

// The gathered block grows with the records given, to the block's size at most: a file of a few
// records sets aside room for a few, not for a block of 65,536.
void TableFileWriter::make_room(std::size_t records) {
  if (records <= room_) return;
  room_ = std::min(block_rows_, std::max(records, 2 * room_));
  for (std::size_t f = 0; f < columns_.size(); ++f) columns_[f].resize(room_ * value_bytes_[f]);
}

// The header goes out with the first block, so that an implicit field given another value in the
// records of that block can still become explicit. It holds header_count_ records: when the file is
// sealed with others, seal_header() writes it again.
void TableFileWriter::compose_header() {
  header_.assign(kMagicStem, sizeof kMagicStem);
  header_ += static_cast<char>('0' + kVersion);
  put<std::uint32_t>(header_, static_cast<std::uint32_t>(fields_.size()));
  put<std::uint64_t>(header_, header_count_);
  put<std::uint32_t>(header_, static_cast<std::uint32_t>(block_rows_));
  for (const auto& field : fields_) {
    const bool alpha = field.type == FieldType::Alpha;
    put<char>(header_, alpha ? 'A' : 'N');
    put<char>(header_, field.implicit ? kImplicitFlag : 0);
    put<std::uint16_t>(header_, static_cast<std::uint16_t>(alpha ? field.width : 0));
    put<std::uint16_t>(header_, static_cast<std::uint16_t>(field.name.size()));
    header_ += field.name;
    if (alpha) {
      auto text = field.default_text.substr(0, static_cast<std::size_t>(field.width));
      text.resize(static_cast<std::size_t>(field.width), ' ');
      header_ += text;
    } else {
      put<double>(header_, field.default_number);
    }
  }
  header_checksum_ = crc32c(header_.data(), header_.size());
  header_written_ = true;
}

void TableFileWriter::write_header() {
  compose_header();
  file_->write({{header_.data(), header_.size()}, {&header_checksum_, sizeof(Checksum)}});
}

void TableFileWriter::seal_header(std::uint64_t count) {
  header_count_ = count;
  std::memcpy(header_.data() + kRecordCountOffset, &count, sizeof count);
  header_checksum_ = crc32c(header_.data(), header_.size());
  file_->write_at(0, {{header_.data(), header_.size()}, {&header_checksum_, sizeof(Checksum)}});
}

// Every explicit field's `count` values, from `values(f)`, each followed by its checksum: one block
// (the first with the header before it), in as few writes as take about kWriteBytes each. Larger
// writes cost more: a block of several megabytes in one write took the kernel longer to cache than
// the same bytes in writes of a few hundred kilobytes (it sought large pieces of free memory).
template <typename Values>
void TableFileWriter::write_values(std::size_t count, const Values& values) {
  std::vector<Checksum> checksums(fields_.size());
  std::vector<iovec> pieces;
  std::size_t gathered = 0;
  if (!header_written_) {
    compose_header();
    pieces.push_back({header_.data(), header_.size()});
    pieces.push_back({&header_checksum_, sizeof(Checksum)});
  }
  for (std::size_t f = 0; f < fields_.size(); ++f) {
    if (fields_[f].implicit) continue;
    const char* from = values(f);
    const auto bytes = count * value_bytes_[f];
    checksums[f] = crc32c(from, bytes);
    pieces.push_back({const_cast<char*>(from), bytes});
    pieces.push_back({&checksums[f], sizeof(Checksum)});
    gathered += bytes;
    if (gathered >= kWriteBytes) {
      file_->write(std::move(pieces));
      pieces.clear();
      gathered = 0;
    }
  }
  if (!pieces.empty()) file_->write(std::move(pieces));
}

// An implicit field given values other than its own becomes explicit while no block is written;
// after that the file cannot change its layout.
void TableFileWriter::check_implicit(const Table& chunk, std::size_t first, std::size_t count) {
  std::vector<std::size_t> differing;
  for (std::size_t f = 0; f < fields_.size(); ++f)
    if (fields_[f].implicit && !all_hold_value(fields_[f], chunk, f, RecordSpan{first, first + count}))
      differing.push_back(f);
  make_explicit(differing);
}

void TableFileWriter::check_implicit(const Table& chunk, const std::vector<std::size_t>& rows) {
  std::vector<std::size_t> differing;
  std::vector<RowRun> runs;
  for (std::size_t f = 0; f < fields_.size(); ++f) {
    if (!fields_[f].implicit) continue;
    if (runs.empty()) runs_of(rows.data(), rows.size(), runs);
    if (!all_hold_value(fields_[f], chunk, f, rows, runs)) differing.push_back(f);
  }
  make_explicit(differing);
}

void TableFileWriter::make_explicit(const std::vector<std::size_t>& differing) {
  if (differing.empty()) return;
  if (header_written_) {
    rewrite_with_explicit(differing);
    return;
  }
  for (auto f : differing) fields_[f].implicit = false;
}

// The blocks written so far read back (their implicit fields filled) and written again into a
// new temporary file where `fields` are explicit. The gathered block keeps every field's values.
void TableFileWriter::rewrite_with_explicit(const std::vector<std::size_t>& fields) {
  seal_header(rows_);
  const TableFileReader before(file_->temporary());
  for (auto f : fields) fields_[f].implicit = false;
  auto earlier = std::move(file_);
  file_ = std::make_unique<base::AtomicFile>(earlier->target(), kind_);
  header_written_ = false;
  write_header();
  Table block;
  for (std::size_t first = 0; first < rows_; first += block_rows_) {
    before.read(first, block_rows_, before.all_fields(), block);
    write_values(block.rows(), [&](std::size_t f) { return column_data(block, f); });
  }
}

const char* TableFileWriter::column_data(const Table& chunk, std::size_t f) const {
  return chunk.is_numeric(f) ? reinterpret_cast<const char*>(chunk.numbers(f).data())
                             : chunk.text_bytes(f).data();
}

void TableFileWriter::append(const Table& chunk) {
  append(chunk, 0, chunk.rows());
}

void TableFileWriter::append(const Table& chunk, std::size_t first, std::size_t count) {
  check_implicit(chunk, first, count);
  for (const auto end = first + count; first < end;) {
    if (pending_ == 0 && end - first >= block_rows_) {
      write_block(chunk, first);
      first += block_rows_;
      continue;
    }
    const auto n = std::min(end - first, block_rows_ - pending_);
    make_room(pending_ + n);
    for (std::size_t f = 0; f < columns_.size(); ++f) {
      const auto size = value_bytes_[f];
      if (n * size > 0)
        std::memcpy(columns_[f].data() + pending_ * size, column_data(chunk, f) + first * size, n * size);
    }
    pending_ += n;
    first += n;
    if (pending_ == block_rows_) flush_block();
  }
}

void TableFileWriter::append(const Table& chunk, const std::vector<std::size_t>& rows) {
  // Every record of a chunk, or a run of them, goes as a span: whole blocks are written from the
  // chunk's own columns, and the rest is copied a field at a time in one piece.
  if (!rows.empty() && one_run(rows)) return append(chunk, rows.front(), rows.size());
  check_implicit(chunk, rows);
  std::vector<RowRun> runs;
  for (std::size_t i = 0; i < rows.size();) {
    const auto n = std::min(rows.size() - i, block_rows_ - pending_);
    make_room(pending_ + n);
    // Records that follow each other in the chunk are copied a run at a time, when the runs are long
    // enough to pay for finding them.
    runs_of(rows.data() + i, n, runs);
    const bool by_runs = runs.size() * kShortestRun <= n;
    for (std::size_t f = 0; f < columns_.size(); ++f) {
      const auto size = value_bytes_[f];
      char* to = columns_[f].data() + pending_ * size;
      if (by_runs) {
        const char* from = column_data(chunk, f);
        for (const auto& run : runs)
          std::memcpy(to + run.at * size, from + rows[i + run.at] * size, run.count * size);
      } else if (chunk.is_numeric(f)) {
        const double* from = chunk.numbers(f).data();
        double value = 0;
        for (std::size_t k = 0; k < n; ++k) {
          value = from[rows[i + k]];
          std::memcpy(to + k * sizeof(double), &value, sizeof(double));
        }
      } else {
        const char* from = chunk.text_bytes(f).data();
        gather_values(to, from, rows.data() + i, n, size);
      }
    }
    pending_ += n;
    i += n;
    if (pending_ == block_rows_) flush_block();
  }
}

// A whole block of the chunk's records from `first` on, written from the chunk's columns as they are.
void TableFileWriter::write_block(const Table& chunk, std::size_t first) {
  write_values(block_rows_, [&](std::size_t f) { return column_data(chunk, f) + first * value_bytes_[f]; });
  rows_ += block_rows_;
}

void TableFileWriter::flush_block() {
  if (pending_ == 0) return;
  write_values(pending_, [&](std::size_t f) { return columns_[f].data(); });
  rows_ += pending_;
  pending_ = 0;
}

void TableFileWriter::seal() {
  // Records of no fields take no bytes and are not kept: such a file holds no records.
  const auto record_bytes = stored_bytes_of(fields_);
  const std::uint64_t count = record_bytes == 0 ? 0 : rows_ + pending_;
  // A file whose header goes out now gets its record count at once.
  if (!header_written_) header_count_ = count;
  flush_block();
  if (!header_written_) write_header();
  if (header_count_ != count) seal_header(count);
  // A sort keeps many sealed runs while it merges them: their blocks' room goes now.
  columns_ = {};
  room_ = 0;
}

void TableFileWriter::commit() {
  seal();
  file_->commit();
}

}  // namespace platform::dm
