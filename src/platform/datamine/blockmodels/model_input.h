#pragma once
// A block model read whole for a command that works cell by cell (addmod, regmod, promod): the
// records, the model's frame and columns, and the records in IJK order, a cell's records together.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/datamine/blockmodels/model_frame.h"
#include "platform/datamine/command_context.h"
#include "platform/datamine/table.h"

namespace platform::dm {

struct ModelInput {
  std::string name;  // as the command names the file
  Table table;
  ModelFrame frame;
  ModelColumns columns;
  // Record numbers in ascending IJK, records of one cell in file order. Records with an absent
  // IJK belong to no cell and are left out.
  std::vector<std::size_t> order;
  std::size_t without_cell = 0;  // records left out for an absent IJK
  bool was_sorted = true;        // false when the file was not in IJK order

  double ijk(std::size_t row) const { return table.number(columns.ijk, row); }
};

// Reads the model file named by &`key` of the command; rejects the command when the file is
// missing or not a block model (naming the file and the missing field). An unsorted file is
// ordered here; the file itself is left as it is.
ModelInput read_model_input(const CommandText& command, const CommandContext& context, std::string_view key);
// The same, holding of the file only XC ... ZINC, IJK and the fields named in `values`, in that
// order: for a command that takes a few fields of a large model. Rejects the command, naming the
// field, when the file lacks one of `values`.
ModelInput read_model_input(const CommandText& command, const CommandContext& context, std::string_view key,
                            const std::vector<std::string>& values);

// Puts the records of `model.table` in IJK order into `model.order` (made anew), counting those
// without a cell into `without_cell` and noting in `was_sorted` a table that was not in IJK order.
void order_by_cell(ModelInput& model);

// The records of one cell: order[begin, end) of a ModelInput.
struct CellRecords {
  std::int64_t ijk = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};
// The cells of a model in IJK order.
std::vector<CellRecords> cells_of(const ModelInput& model);
// The same into `cells` (made anew), which keeps its room from one call to the next.
void cells_of(const ModelInput& model, std::vector<CellRecords>& cells);

// Journals what reading the model changed: the ordering and the records without a cell.
void note_model_input(const ModelInput& model, CommandContext& context);

}  // namespace platform::dm
