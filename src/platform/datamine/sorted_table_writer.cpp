#include "platform/datamine/sorted_table_writer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <utility>

#include "platform/datamine/record_order.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

namespace {

std::size_t record_bytes(const std::vector<Field>& fields) {
  std::size_t bytes = 0;
  for (const auto& field : fields) bytes += value_bytes(field);
  return bytes;
}

// A run file read forward a chunk at a time, with its chunk's keys as integers where they can be
// (record_order.h): the merge then compares rows of integers.
struct RunReader {
  RunReader(const std::filesystem::path& path, const std::vector<std::size_t>& key_fields)
      : file(path), keys(key_fields) {}
  // The next chunk; false when the run is done.
  bool load(std::size_t rows) {
    if (next >= file.rows()) return false;
    file.read(next, rows, file.all_fields(), chunk);
    next += chunk.rows();
    row = 0;
    integers.clear();
    if (std::all_of(keys.begin(), keys.end(), [&](std::size_t f) { return integer_key(chunk, f); })) {
      integers.resize(chunk.rows() * keys.size());
      for (std::size_t r = 0; r < chunk.rows(); ++r)
        for (std::size_t k = 0; k < keys.size(); ++k)
          integers[r * keys.size() + k] = key_integer(chunk, keys[k], r);
    }
    return true;
  }
  // -1, 0 or 1 as this run's next record lies before, with or after `other`'s, in ascending order.
  int compare(const RunReader& other) const {
    if (integers.empty() || other.integers.empty())
      return compare_keys(chunk, keys, row, other.chunk, other.keys, other.row);
    const auto n = keys.size();
    const auto* x = integers.data() + row * n;
    const auto* y = other.integers.data() + other.row * n;
    for (std::size_t k = 0; k < n; ++k)
      if (x[k] != y[k]) return x[k] < y[k] ? -1 : 1;
    return 0;
  }

  TableFileReader file;
  const std::vector<std::size_t>& keys;
  Table chunk;
  std::vector<std::uint64_t> integers;  // per record of the chunk, its keys; empty when they cannot be
  std::size_t next = 0;                 // the file's record after the chunk
  std::size_t row = 0;                  // the chunk's record next in the merge
};

// Whether a record whose keys compare as `compared` with the next one's (compare_keys) comes after it
// in the order asked for; equal keys keep the order they came in.
bool out_of_key_order(int compared, bool descending) {
  return descending ? compared < 0 : compared > 0;
}

// Whether the records are in key order already, so that sorting would give them as they stand: an
// input written in order is then not sorted again.
bool in_key_order(const Table& run, const std::vector<std::size_t>& keys, bool descending) {
  for (std::size_t r = 1; r < run.rows(); ++r)
    if (out_of_key_order(compare_keys(run, keys, r - 1, r), descending)) return false;
  return true;
}

// Moves the heap's first entry down to its place, the rest being a heap under `after` (a max-heap
// as std::make_heap makes one): what std::pop_heap and std::push_heap would do for it, in one pass.
template <typename After>
void sift_down(std::vector<std::size_t>& heap, const After& after) {
  const auto n = heap.size();
  for (std::size_t i = 0;;) {
    std::size_t child = 2 * i + 1;
    if (child >= n) return;
    if (child + 1 < n && after(heap[child], heap[child + 1])) ++child;
    if (!after(heap[i], heap[child])) return;
    std::swap(heap[i], heap[child]);
    i = child;
  }
}

// The records taken by the merge, each (run, row of its chunk), gathered field by field into the
// block `out` from its record `filled` on; a block filled is written whole, straight from `out`.
class MergedBlock {
 public:
  MergedBlock(const std::vector<Field>& fields, std::size_t rows) : out_(fields) { out_.resize(rows); }

  void gather(const std::vector<std::pair<std::size_t, std::size_t>>& picks,
              const std::vector<std::unique_ptr<RunReader>>& runs, TableFileWriter& writer) {
    for (std::size_t taken = 0; taken < picks.size();) {
      const auto n = std::min(picks.size() - taken, out_.rows() - filled_);
      const auto* pick = picks.data() + taken;
      for (std::size_t f = 0; f < out_.field_count(); ++f) {
        if (out_.is_numeric(f)) {
          double* to = out_.numbers(f).data() + filled_;
          for (std::size_t k = 0; k < n; ++k) to[k] = runs[pick[k].first]->chunk.numbers(f)[pick[k].second];
          continue;
        }
        const auto width = static_cast<std::size_t>(out_.field(f).width);
        char* to = out_.text_bytes(f).data() + filled_ * width;
        for (std::size_t k = 0; k < n; ++k)
          copy_value_bytes(to + k * width,
                           runs[pick[k].first]->chunk.text_bytes(f).data() + pick[k].second * width, width);
      }
      filled_ += n;
      taken += n;
      if (filled_ == out_.rows()) flush(writer);
    }
  }
  // The records gathered and not yet written.
  void flush(TableFileWriter& writer) {
    writer.append(out_, 0, filled_);
    filled_ = 0;
  }
  // How many more records the block takes before it is written.
  std::size_t room() const { return out_.rows() - filled_; }

 private:
  Table out_;
  std::size_t filled_ = 0;
};

}  // namespace

SortedTableWriter::SortedTableWriter(std::filesystem::path out, std::vector<Field> fields,
                                     std::vector<std::size_t> keys, bool descending,
                                     std::size_t expected_records, std::size_t run_bytes)
    : out_(std::move(out)),
      fields_(std::move(fields)),
      keys_(std::move(keys)),
      descending_(descending),
      // Besides its values, a record of a run takes, while it is sorted, a row of its keys with its
      // number (sorted_records) and its place in the order: 8 bytes each.
      run_rows_(std::max<std::size_t>(1, run_bytes / (record_bytes(fields_) + 8 * (keys_.size() + 2)))),
      run_bytes_(run_bytes),
      expected_records_(expected_records),
      run_(fields_) {}

// The runs' writers remove their files.
SortedTableWriter::~SortedTableWriter() = default;

void SortedTableWriter::add(const Table& chunk, const std::vector<std::size_t>& rows) {
  if (in_key_order_) {
    if (continues_in_key_order(chunk, rows)) {
      if (rows.empty()) return;
      if (!written_) written_ = std::make_unique<TableFileWriter>(out_, fields_);
      written_->append(chunk, rows);
      last_written_ = chunk.pick_rows({rows.back()});
      return;
    }
    in_key_order_ = false;
    gather_written();
  }
  for (std::size_t taken = 0; taken < rows.size();) {
    // A full run is written out only when more records come: a file of one run is never spilled.
    if (run_.rows() == run_rows_) spill();
    const auto n = std::min(rows.size() - taken, run_rows_ - run_.rows());
    if (n == rows.size()) {
      run_.append_rows(chunk, rows);
    } else {
      const auto from = rows.begin() + static_cast<std::ptrdiff_t>(taken);
      run_.append_rows(chunk, std::vector<std::size_t>(from, from + static_cast<std::ptrdiff_t>(n)));
    }
    taken += n;
  }
}

bool SortedTableWriter::continues_in_key_order(const Table& chunk,
                                               const std::vector<std::size_t>& rows) const {
  if (rows.empty()) return true;
  if (last_written_.rows() > 0 &&
      out_of_key_order(compare_keys(last_written_, keys_, 0, chunk, keys_, rows[0]), descending_))
    return false;
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (out_of_key_order(compare_keys(chunk, keys_, rows[i - 1], rows[i]), descending_)) return false;
  return true;
}

// The records come in runs from here on: those already written are the first added.
void SortedTableWriter::gather_written() {
  run_.reserve(std::min(run_rows_, expected_records_));
  if (!written_) return;
  written_->seal();
  const TableFileReader back(written_->scratch_file_path());
  Table chunk;
  std::vector<std::size_t> rows;
  for (std::size_t first = 0; first < back.rows(); first += back.chunk_rows()) {
    back.read(first, back.chunk_rows(), back.all_fields(), chunk);
    rows.resize(chunk.rows());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    add(chunk, rows);
  }
  written_.reset();
  last_written_ = Table();
}

// The run gathered so far, sorted, to a temporary file of its own.
void SortedTableWriter::spill() {
  auto writer = std::make_unique<TableFileWriter>(out_, fields_, base::ScratchKind::Sort);
  write_sorted(*writer);
  writer->seal();
  run_files_.push_back(writer->scratch_file_path());
  runs_.push_back(std::move(writer));
  run_.resize(0);
}

void SortedTableWriter::write_sorted(TableFileWriter& writer) const {
  if (in_key_order(run_, keys_, descending_))
    writer.append(run_);
  else
    writer.append(run_, sorted_records(run_, keys_, descending_));
}

void SortedTableWriter::commit() {
  if (in_key_order_) {
    if (!written_) written_ = std::make_unique<TableFileWriter>(out_, fields_);
    written_->commit();
    return;
  }
  if (run_files_.empty()) {
    TableFileWriter writer(out_, fields_);
    write_sorted(writer);
    writer.commit();
    return;
  }
  if (run_.rows() > 0) spill();
  run_ = Table();
  merge();
}

// The runs merged: the record taken next is the first in key order of the runs' next records;
// of equal ones, that of the earliest run, which holds the records added first.
void SortedTableWriter::merge() {
  const auto read_rows = std::clamp<std::size_t>(
      run_bytes_ / run_files_.size() / std::max<std::size_t>(1, record_bytes(fields_)), 1,
      chunk_rows_for(fields_));
  std::vector<std::unique_ptr<RunReader>> runs;
  std::vector<std::size_t> heap;
  for (const auto& file : run_files_) {
    runs.push_back(std::make_unique<RunReader>(file, keys_));
    if (runs.back()->load(read_rows)) heap.push_back(runs.size() - 1);
  }
  // The heap's first run is the one whose next record comes first.
  const auto after = [&](std::size_t a, std::size_t b) {
    const int c = runs[a]->compare(*runs[b]);
    if (c != 0) return descending_ ? c < 0 : c > 0;
    return a > b;
  };
  std::make_heap(heap.begin(), heap.end(), after);

  TableFileWriter writer(out_, fields_);
  // The writer's blocks are of this many records: a block filled goes to the file without a copy.
  MergedBlock block(fields_, chunk_rows_for(fields_));
  std::vector<std::pair<std::size_t, std::size_t>> picks;
  while (!heap.empty()) {
    const auto r = heap.front();
    auto& run = *runs[r];
    picks.emplace_back(r, run.row++);
    if (run.row == run.chunk.rows()) {
      // The picks still point into this chunk: they are gathered before it is read over.
      block.gather(picks, runs, writer);
      picks.clear();
      if (!run.load(read_rows)) {
        std::pop_heap(heap.begin(), heap.end(), after);
        heap.pop_back();
        continue;
      }
    }
    // The first run moved on to its next record: one pass down the heap puts it in its place.
    sift_down(heap, after);
    if (picks.size() == block.room()) {
      block.gather(picks, runs, writer);
      picks.clear();
    }
  }
  block.gather(picks, runs, writer);
  block.flush(writer);
  writer.commit();
}

}  // namespace platform::dm
