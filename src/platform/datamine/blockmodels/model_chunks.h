#pragma once
// The records of a block model a chunk at a time, in file order, for a command that works cell by
// cell and writes as it goes: the records of a model file or, for a prototype without records,
// every cell of its frame as one record each in IJK order (XC ... ZINC and IJK set, the other fields
// their defaults).
//
// With `whole_parents` the records of one parent cell are never split between chunks, so a command
// that treats a parent cell once sees all of its records together: a chunk ends before the last
// parent cell it reaches (records of an absent IJK go with their neighbours), and grows when one
// parent's records fill it. A file not sorted on IJK may hold a cell's records apart; it comes as
// one chunk.
//
//   ModelChunks chunks(*file, frame, columns, chunk_rows, true);
//   Table chunk;
//   while (chunks.next(chunk)) { ... }  // chunk has the file's fields
#include <cstddef>

#include "platform/datamine/blockmodels/model_frame.h"
#include "platform/datamine/table.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

class ModelChunks {
 public:
  ModelChunks(const TableFileReader& file, const ModelFrame& frame, const ModelColumns& columns,
              std::size_t chunk_rows, bool whole_parents);

  // The next chunk into `chunk`; false when every record has been given.
  bool next(Table& chunk);
  // Whether each parent cell's records follow each other: true for cells made from the frame and
  // for a file sorted on IJK.
  bool parents_in_runs() const { return parents_in_runs_; }
  // The records without a cell (an absent IJK) of a file read in runs of whole parents, counted
  // before the first chunk is given.
  std::size_t records_without_cell() const { return without_cell_; }

 private:
  bool sorted_on_ijk();
  void read_into(Table& chunk, std::size_t count);
  void make_cells(Table& chunk, std::size_t count);
  // Where the chunk's last parent cell starts, records of an absent IJK before it included.
  std::size_t start_of_last_parent(const Table& chunk) const;

  const TableFileReader& file_;
  const ModelFrame& frame_;
  ModelColumns columns_;
  bool from_frame_;         // the file has no records: its frame's cells
  std::size_t rows_ = 0;    // records to give
  std::size_t next_ = 0;    // the first record not yet read or made
  std::size_t chunk_rows_;  // records read at a time
  bool whole_parents_;
  bool parents_in_runs_ = true;
  std::size_t without_cell_ = 0;
  Table carried_;  // records read but held back for the next chunk
};

}  // namespace platform::dm
