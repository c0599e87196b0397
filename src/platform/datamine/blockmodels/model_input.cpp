#include "platform/datamine/blockmodels/model_input.h"

#include <algorithm>
#include <cmath>

#include "platform/datamine/command_registry.h"

namespace platform::dm {

void order_by_cell(ModelInput& model) {
  const auto& ijk = model.table.numbers(model.columns.ijk);
  model.order.clear();
  model.order.reserve(ijk.size());
  double last = -1;
  for (std::size_t r = 0; r < ijk.size(); ++r) {
    if (is_absent(ijk[r]) || std::isnan(ijk[r])) {
      ++model.without_cell;
      continue;
    }
    if (ijk[r] < last) model.was_sorted = false;
    last = ijk[r];
    model.order.push_back(r);
  }
  if (!model.was_sorted)
    std::stable_sort(model.order.begin(), model.order.end(),
                     [&](std::size_t a, std::size_t b) { return ijk[a] < ijk[b]; });
}

ModelInput read_model_input(const CommandText& command, const CommandContext& context, std::string_view key) {
  ModelInput model;
  model.name = context.required_file(command, key);
  const auto file = context.open_table(model.name);
  model.frame = read_model_frame(file->fields(), model.name);
  model.columns = find_model_columns(file->fields(), model.name);
  model.table = file->read_all();
  order_by_cell(model);
  return model;
}

ModelInput read_model_input(const CommandText& command, const CommandContext& context, std::string_view key,
                            const std::vector<std::string>& values) {
  ModelInput model;
  model.name = context.required_file(command, key);
  const auto file = context.open_table(model.name);
  model.frame = read_model_frame(file->fields(), model.name);
  const auto in_file = find_model_columns(file->fields(), model.name);
  std::vector<std::size_t> read(in_file.centre.begin(), in_file.centre.end());
  read.insert(read.end(), in_file.size.begin(), in_file.size.end());
  read.push_back(in_file.ijk);
  for (const auto& name : values) {
    const int f = file->find(name);
    if (f < 0) reject("field " + name + " is not in the model " + model.name);
    read.push_back(static_cast<std::size_t>(f));
  }
  model.table = file->read_all(read);
  model.columns = {{0, 1, 2}, {3, 4, 5}, 6};
  order_by_cell(model);
  return model;
}

std::vector<CellRecords> cells_of(const ModelInput& model) {
  std::vector<CellRecords> cells;
  cells_of(model, cells);
  return cells;
}

void cells_of(const ModelInput& model, std::vector<CellRecords>& cells) {
  cells.clear();
  cells.reserve(model.order.size());  // at most one cell a record
  const auto& ijk = model.table.numbers(model.columns.ijk);
  for (std::size_t i = 0; i < model.order.size();) {
    const double cell = ijk[model.order[i]];
    std::size_t end = i + 1;
    while (end < model.order.size() && ijk[model.order[end]] == cell) ++end;
    cells.push_back({static_cast<std::int64_t>(cell), i, end});
    i = end;
  }
}

void note_model_input(const ModelInput& model, CommandContext& context) {
  if (!model.was_sorted) context.note(model.name + " was not sorted on IJK: sorted in a copy");
  if (model.without_cell > 0)
    context.note(std::to_string(model.without_cell) + " record(s) of " + model.name +
                 " without IJK left out");
}

}  // namespace platform::dm
