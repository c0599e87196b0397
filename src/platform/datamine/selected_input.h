#pragma once
// The input file &IN of a command and its record selections, streamed chunk by chunk: the way a
// command that needs no more than one record at a time reads its input.
//
//   const SelectedInput in(context, command);                // &IN opened, selections compiled
//   const auto au = in.field("AU");                          // resolve fields once (rejects)
//   in.for_each_chunk({au}, [&](const Table& chunk, const std::vector<std::size_t>& rows) {
//     for (auto r : rows) total += chunk.number(0, r);       // chunk holds AU only
//   });
//
// Only the fields asked for and those the selections test are read; at most one chunk of them
// (chunk_rows_for()) is held at a time.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/datamine/command_context.h"
#include "platform/datamine/selection.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

class SelectedInput {
 public:
  // Opens &IN (rejecting the command when it is not given or missing) and compiles the command's
  // selections against its fields.
  SelectedInput(const CommandContext& context, const CommandText& command);

  const TableFileReader& file() const { return *file_; }
  const std::vector<Field>& fields() const { return file_->fields(); }
  const RecordSelection& selection() const { return selection_; }
  // The index of a field of &IN; rejects the command when &IN lacks it.
  std::size_t field(std::string_view name) const;

  // Calls `each` for every chunk of &IN in order, with the chunk (holding `fields`, indexes into
  // fields(), in that order) and the rows of it the selections choose (every row without
  // selections). Chunks where none is chosen are skipped.
  using ChunkHandler = std::function<void(const Table& chunk, const std::vector<std::size_t>& rows)>;
  void for_each_chunk(const std::vector<std::size_t>& fields, const ChunkHandler& each) const;
  // The same, each chunk given to change: for a command that works on the records in place rather
  // than on a copy. The chunk is read over for the next one.
  using ChunkChanger = std::function<void(Table& chunk, const std::vector<std::size_t>& rows)>;
  void for_each_chunk_in_place(const std::vector<std::size_t>& fields, const ChunkChanger& each) const;

 private:
  std::unique_ptr<TableFileReader> file_;
  RecordSelection selection_;
};

// SelectedInput::for_each_chunk over any file and the selections compiled against its fields.
void for_each_selected_chunk(const TableFileReader& file, const RecordSelection& selection,
                             const std::vector<std::size_t>& fields, const SelectedInput::ChunkHandler& each);

}  // namespace platform::dm
