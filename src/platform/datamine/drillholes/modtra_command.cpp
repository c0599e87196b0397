// modtra: model values taken down vertical holes through the columns of a block model.
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "base/text_rules.h"
#include "platform/datamine/blockmodels/model_input.h"
#include "platform/datamine/command_parameters.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/command_arguments.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

namespace {

// The records of one model column (I, J): model.order[begin, end). The records are in IJK order,
// and IJK = (I * NY + J) * NZ + K, so a column's records follow each other there.
struct ModelColumn {
  std::int64_t i = 0, j = 0;
  std::size_t begin = 0, end = 0;
};

// The model's columns in I, J order.
std::vector<ModelColumn> model_columns(const ModelInput& model) {
  const auto& ijk = model.table.numbers(model.columns.ijk);
  const auto column_of = [&](std::size_t k) {
    return static_cast<std::int64_t>(ijk[model.order[k]]) / model.frame.counts[2];
  };
  std::vector<ModelColumn> columns;
  for (std::size_t k = 0; k < model.order.size();) {
    const auto column = column_of(k);
    auto end = k + 1;
    while (end < model.order.size() && column_of(end) == column) ++end;
    columns.push_back({column / model.frame.counts[1], column % model.frame.counts[1], k, end});
    k = end;
  }
  return columns;
}

// The trace records, written a block at a time as the holes are taken down the model.
class Traces {
 public:
  Traces(const ModelInput& model, std::vector<std::size_t> values, bool keep_missing, Field bhid,
         const std::filesystem::path& path)
      : model_(model), values_(std::move(values)), keep_missing_(keep_missing) {
    const auto& f = model.frame;
    top_ = f.origin[2] + static_cast<double>(f.counts[2]) * f.cell_size[2];
    bhid.implicit = false;
    std::vector<Field> fields{bhid};
    for (const char* name : {"FROM", "TO", "X", "Y", "Z"}) fields.emplace_back(name);
    for (auto v : values_) {
      Field field = model.table.field(v);
      field.implicit = false;
      fields.push_back(field);
    }
    block_ = Table(fields);
    block_rows_ = chunk_rows_for(fields);
    block_.reserve(block_rows_);
    out_.emplace(path, fields);
  }

  // Appends the records of a hole down one column.
  template <typename SetBhid>
  void add_hole(const ModelColumn& column, SetBhid&& set_bhid) {
    const auto& t = model_.table;
    const auto& c = model_.columns;
    kept_.clear();
    for (auto k = column.begin; k < column.end; ++k) {
      const auto r = model_.order[k];
      if (keep_missing_ || std::any_of(values_.begin(), values_.end(), [&](std::size_t v) {
            return !t.is_numeric(v) || !is_absent(t.number(v, r));
          }))
        kept_.push_back(r);
    }
    // From the highest centre down; the subcells of a cell in file order where they share a height.
    std::stable_sort(kept_.begin(), kept_.end(), [&](std::size_t a, std::size_t b) {
      return t.number(c.centre[2], a) > t.number(c.centre[2], b);
    });
    const auto first = block_.rows();
    block_.resize(first + kept_.size());  // at once: growing the table record by record costs
    for (std::size_t k = 0; k < kept_.size(); ++k) {
      const auto r = kept_[k], row = first + k;
      set_bhid(block_, row);
      const double zc = t.number(c.centre[2], r), half = t.number(c.size[2], r) / 2;
      const double numbers[] = {top_ - (zc + half), top_ - (zc - half), t.number(c.centre[0], r),
                                t.number(c.centre[1], r), zc};
      for (std::size_t n = 0; n < 5; ++n) block_.set_number(1 + n, row, numbers[n]);
      for (std::size_t v = 0; v < values_.size(); ++v) block_.copy_value(6 + v, row, t, values_[v], r);
    }
    if (block_.rows() >= block_rows_) flush();
  }

  void commit() {
    flush();
    out_->commit();
  }

 private:
  void flush() {
    if (block_.rows() > 0) out_->append(block_);
    block_.resize(0);
  }

  const ModelInput& model_;
  std::vector<std::size_t> values_;
  bool keep_missing_;
  double top_ = 0;
  Table block_;  // records not yet written
  std::size_t block_rows_ = 1;
  std::optional<TableFileWriter> out_;
  std::vector<std::size_t> kept_;  // the records of the hole in hand that are written
};

// "modtra  &MODEL=_tmpmstm &OUT=_tmpdata *F1=ZONE @PLANE=1 @MISS=0 @PRINT=0 @ECHO=0": one vertical
// hole per column of the model, BHID "I_J" (the column's indices from 0), records FROM, TO down
// through each cell or subcell from the top of the model (ZMORIG + NZ x ZINC), X, Y, Z at its
// centre and the values of *F1, *F2, ...; @MISS=0 leaves out records without a value.
// "modtra  &MODEL=A1stm &OUT=_tmpbh &GRID=_tbha *F1=DIP *XG=X *YG=Y *ZG=Z ...": one hole per record
// of &GRID, down the column holding its XG, YG, BHID its record number (from 1); a grid point
// beyond the model in plan has no hole (the journal counts them).
void run_modtra(const CommandText& command, CommandContext& context) {
  const auto out_name = context.required_file(command, "OUT");
  if (number_parameter(command, "PLANE", 1) != 1)
    reject("@PLANE: only vertical holes (1) are taken down a model");
  const bool keep_missing = switch_parameter(command, "MISS", false);
  std::vector<std::string> names;
  for (const auto& name : command.numbered_fields("F")) names.push_back(base::trim(name));
  if (names.empty()) reject("field *F1 is not given");
  // Only the fields taken down the holes are read: a large model is read in a fraction of the time.
  const auto model = read_model_input(command, context, "MODEL", names);
  note_model_input(model, context);
  std::vector<std::size_t> values;
  for (const auto& name : names) values.push_back(static_cast<std::size_t>(model.table.find(name)));
  const auto columns = model_columns(model);

  const auto grid_name = command.file("GRID");
  if (!grid_name || base::trim(*grid_name).empty()) {
    std::size_t width = 8;
    for (const auto& c : columns)
      width = std::max(width, std::to_string(c.i).size() + 1 + std::to_string(c.j).size());
    Traces traces(model, values, keep_missing, {"BHID", FieldType::Alpha, static_cast<int>(width)},
                  context.table_path(out_name));
    for (const auto& c : columns) {
      const auto id = std::to_string(c.i) + "_" + std::to_string(c.j);
      traces.add_hole(c, [&](Table& out, std::size_t row) { out.set_text(0, row, id); });
    }
    traces.commit();
    return;
  }

  const auto grid = context.read_table(base::trim(*grid_name));
  const auto xg = coordinate_field(command, "XG", grid.fields()),
             yg = coordinate_field(command, "YG", grid.fields());
  std::unordered_map<std::int64_t, std::size_t> column_of;
  for (std::size_t c = 0; c < columns.size(); ++c)
    column_of[columns[c].i * model.frame.counts[1] + columns[c].j] = c;
  const double mid_z = model.frame.origin[2] + model.frame.cell_size[2] / 2;
  Traces traces(model, values, keep_missing, {"BHID"}, context.table_path(out_name));
  std::size_t beyond = 0;
  for (std::size_t r = 0; r < grid.rows(); ++r) {
    const auto index = model.frame.index_at({grid.number(xg, r), grid.number(yg, r), mid_z});
    if (!index) {
      ++beyond;
      continue;
    }
    const auto found = column_of.find(index->i * model.frame.counts[1] + index->j);
    if (found == column_of.end()) continue;  // a column without cells
    traces.add_hole(columns[found->second],
                    [&](Table& out, std::size_t row) { out.set_number(0, row, static_cast<double>(r + 1)); });
  }
  traces.commit();
  if (beyond > 0) context.note(std::to_string(beyond) + " grid points lie beyond the model: no hole");
}

const CommandRegistration modtra_command({"modtra"}, run_modtra);

}  // namespace

}  // namespace platform::dm
