#include "platform/datamine/selected_input.h"

#include <algorithm>

#include "platform/datamine/command_registry.h"
#include "platform/datamine/journal.h"

namespace platform::dm {

SelectedInput::SelectedInput(const CommandContext& context, const CommandText& command)
    : file_(context.open_table(context.required_file(command, "IN"))),
      selection_(file_->fields(), command.selections) {
  for (const auto& selection : selection_.never_holding())
    journal_remark("the condition {" + selection + "} can never hold: it selects no record");
}

std::size_t SelectedInput::field(std::string_view name) const {
  const int f = file_->find(name);
  if (f < 0) reject("field " + std::string(name) + " is not in the file");
  return static_cast<std::size_t>(f);
}

namespace {

void for_each_chunk_of(const TableFileReader& file, const RecordSelection& selection,
                       const std::vector<std::size_t>& fields, const SelectedInput::ChunkChanger& each) {
  const auto& used = selection.fields_used();
  // When the chunk read for the command holds every field the selections test, the selections are
  // evaluated on it; otherwise on a chunk of their own fields, read first.
  std::vector<std::size_t> columns;
  for (auto f : used) {
    const auto at = std::find(fields.begin(), fields.end(), f);
    if (at == fields.end()) break;
    columns.push_back(static_cast<std::size_t>(at - fields.begin()));
  }
  const bool tested_on_chunk = columns.size() == used.size();
  Table chunk, tested;
  std::vector<std::size_t> rows;
  const auto step = file.chunk_rows();
  for (std::size_t first = 0; first < file.rows(); first += step) {
    if (selection.selects_all()) {
      file.read(first, step, fields, chunk);
      selection.choose(chunk, first, rows);
    } else if (tested_on_chunk) {
      file.read(first, step, fields, chunk);
      selection.choose_in_columns(chunk, columns, first, rows);
    } else {
      file.read(first, step, used, tested);
      selection.choose(tested, first, rows);
      if (rows.empty()) continue;
      file.read(first, step, fields, chunk);
    }
    if (!rows.empty()) each(chunk, rows);
  }
}

}  // namespace

void SelectedInput::for_each_chunk(const std::vector<std::size_t>& fields, const ChunkHandler& each) const {
  for_each_selected_chunk(*file_, selection_, fields, each);
}

void SelectedInput::for_each_chunk_in_place(const std::vector<std::size_t>& fields,
                                            const ChunkChanger& each) const {
  for_each_chunk_of(*file_, selection_, fields, each);
}

void for_each_selected_chunk(const TableFileReader& file, const RecordSelection& selection,
                             const std::vector<std::size_t>& fields,
                             const SelectedInput::ChunkHandler& each) {
  for_each_chunk_of(file, selection, fields,
                    [&](Table& chunk, const std::vector<std::size_t>& rows) { each(chunk, rows); });
}

}  // namespace platform::dm
