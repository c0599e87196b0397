#include "platform/datamine/blockmodels/model_chunks.h"

#include <algorithm>
#include <cmath>

namespace platform::dm {

namespace {

bool has_cell(double ijk) {
  return !is_absent(ijk) && !std::isnan(ijk);
}

}  // namespace

ModelChunks::ModelChunks(const TableFileReader& file, const ModelFrame& frame, const ModelColumns& columns,
                         std::size_t chunk_rows, bool whole_parents)
    : file_(file),
      frame_(frame),
      columns_(columns),
      from_frame_(file.rows() == 0),
      rows_(from_frame_ ? static_cast<std::size_t>(frame.cell_count()) : file.rows()),
      chunk_rows_(std::max<std::size_t>(1, chunk_rows)),
      whole_parents_(whole_parents),
      carried_(file.fields()) {
  if (whole_parents_ && !from_frame_ && !sorted_on_ijk()) {
    parents_in_runs_ = false;
    chunk_rows_ = std::max<std::size_t>(1, rows_);
  }
}

bool ModelChunks::sorted_on_ijk() {
  Table ijk;
  double last = -1;
  for (std::size_t first = 0; first < rows_; first += file_.chunk_rows()) {
    file_.read(first, file_.chunk_rows(), {columns_.ijk}, ijk);
    for (const double cell : ijk.numbers(0)) {
      if (!has_cell(cell)) {
        ++without_cell_;
        continue;
      }
      if (cell < last) return false;
      last = cell;
    }
  }
  return true;
}

// The chunk and the records held back trade places, so that each keeps the room of its buffers
// from one chunk to the next.
bool ModelChunks::next(Table& chunk) {
  if (carried_.rows() == 0 && next_ >= rows_) return false;
  std::swap(chunk, carried_);
  if (carried_.fields() == file_.fields())
    carried_.resize(0);
  else
    carried_ = Table(file_.fields());  // the caller's first chunk, or one whose fields it changed
  while (true) {
    const auto count = std::min(chunk_rows_, rows_ - next_);
    if (from_frame_)
      make_cells(chunk, count);
    else
      read_into(chunk, count);
    next_ += count;
    if (!whole_parents_ || from_frame_ || next_ >= rows_) return true;
    const auto cut = start_of_last_parent(chunk);
    if (cut > 0) {
      carried_.append_range(chunk, cut, chunk.rows() - cut);
      chunk.resize(cut);
      return true;
    }
  }
}

void ModelChunks::read_into(Table& chunk, std::size_t count) {
  if (chunk.rows() == 0)
    file_.read(next_, count, file_.all_fields(), chunk);
  else
    file_.read_appending(next_, count, file_.all_fields(), chunk);
}

void ModelChunks::make_cells(Table& chunk, std::size_t count) {
  const auto first = chunk.rows();
  chunk.resize(first + count);
  for (std::size_t c = 0; c < count; ++c) {
    const auto ijk = static_cast<std::int64_t>(next_ + c);
    set_record_box(chunk, columns_, first + c, frame_.cell_box(frame_.indices(ijk)));
    chunk.set_number(columns_.ijk, first + c, static_cast<double>(ijk));
  }
}

std::size_t ModelChunks::start_of_last_parent(const Table& chunk) const {
  const auto& ijk = chunk.numbers(columns_.ijk);
  std::size_t r = ijk.size();
  while (r > 0 && !has_cell(ijk[r - 1])) --r;
  if (r == 0) return ijk.size();  // no parent cell at all: any cut will do
  const double last = ijk[r - 1];
  while (r > 0 && (ijk[r - 1] == last || !has_cell(ijk[r - 1]))) --r;
  return r;
}

}  // namespace platform::dm
