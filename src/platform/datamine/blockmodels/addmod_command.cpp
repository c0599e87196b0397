// addmod: one block model superimposed onto another of the same prototype, cell by cell.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text_rules.h"
#include "platform/datamine/blockmodels/cell_overlap.h"
#include "platform/datamine/blockmodels/model_chunks.h"
#include "platform/datamine/blockmodels/model_input.h"
#include "platform/datamine/command_parameters.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The thinnest piece kept on an axis, in parent cells, when @TOLERNCE is not given.
constexpr double kDefaultTolerance = 0.0001;

// Records of the output: the records of IN1 and IN2 the first takes its values from (kNone: the
// model does not cover it) and, for a piece of a cell both models hold, the piece. Whole records of
// one model that follow each other in it make one run of `count` records.
struct Piece {
  std::size_t row1 = kNone;
  std::size_t row2 = kNone;
  bool cut = false;
  Box box;
  std::int64_t ijk = 0;
  std::size_t count = 1;
};

// Where each output field comes from: IN1's fields, then those only IN2 has.
struct FieldSources {
  std::vector<Field> fields;
  std::vector<int> in1;  // per output field: the field of IN1, or -1
  std::vector<int> in2;
};

FieldSources field_sources(const Table& in1, const Table& in2) {
  FieldSources sources;
  sources.fields = in1.fields();
  for (std::size_t f = 0; f < in1.field_count(); ++f) {
    sources.in1.push_back(static_cast<int>(f));
    const int other = in2.find(in1.field(f).name);
    if (other >= 0 && in2.field(static_cast<std::size_t>(other)).type != in1.field(f).type)
      reject("addmod: field " + in1.field(f).name + " is numeric in one model and alphanumeric in the other");
    if (other >= 0)
      sources.fields[f].width =
          std::max(sources.fields[f].width, in2.field(static_cast<std::size_t>(other)).width);
    sources.in2.push_back(other);
  }
  for (std::size_t f = 0; f < in2.field_count(); ++f) {
    if (in1.find(in2.field(f).name) >= 0) continue;
    sources.fields.push_back(in2.field(f));
    sources.in1.push_back(-1);
    sources.in2.push_back(static_cast<int>(f));
  }
  return sources;
}

// The record of a model covering a point: the last in file order, so an overlap keeps the later.
std::size_t covering(const std::vector<Box>& boxes, const std::vector<std::size_t>& rows,
                     const Vector3& point) {
  const auto at = last_covering(boxes, point);
  return at == boxes.size() ? kNone : rows[at];
}

bool is_whole_cell(const Box& record, const Box& cell, const Vector3& thinnest) {
  for (int a = 0; a < 3; ++a)
    if (std::fabs(record.low[a] - cell.low[a]) >= thinnest[a] ||
        std::fabs(record.high[a] - cell.high[a]) >= thinnest[a])
      return false;
  return true;
}

class Superimposition {
 public:
  Superimposition(const ModelInput& in1, const ModelInput& in2, double tolerance) : in1_(in1), in2_(in2) {
    for (int a = 0; a < 3; ++a) thinnest_[a] = tolerance * in1.frame.cell_size[a];
  }

  // The pieces of a cell both models hold: one record where each model has one whole cell; else
  // the cell cut at every face of the records of both, each piece covered by either kept.
  void both(std::int64_t ijk, const CellRecords& one, const CellRecords& two, std::vector<Piece>& out) {
    const auto cell = in1_.frame.cell_box(in1_.frame.indices(ijk));
    gather(in1_, one, rows1_, boxes1_);
    gather(in2_, two, rows2_, boxes2_);
    if (rows1_.size() == 1 && rows2_.size() == 1 && is_whole_cell(boxes1_[0], cell, thinnest_) &&
        is_whole_cell(boxes2_[0], cell, thinnest_)) {
      out.push_back({rows1_[0], rows2_[0], false, {}, ijk});
      return;
    }
    all_boxes_ = boxes1_;
    all_boxes_.insert(all_boxes_.end(), boxes2_.begin(), boxes2_.end());
    auto& [xs, ys, zs] = cuts_;
    for (int a = 0; a < 3; ++a) cuts_along(a, cell, all_boxes_, thinnest_[a], cuts_[a], faces_);
    for (std::size_t x = 0; x + 1 < xs.size(); ++x)
      for (std::size_t y = 0; y + 1 < ys.size(); ++y)
        for (std::size_t z = 0; z + 1 < zs.size(); ++z) {
          const Box piece{{xs[x], ys[y], zs[z]}, {xs[x + 1], ys[y + 1], zs[z + 1]}};
          const auto centre = piece.centre();
          const auto row1 = covering(boxes1_, rows1_, centre);
          const auto row2 = covering(boxes2_, rows2_, centre);
          if (row1 != kNone || row2 != kNone) out.push_back({row1, row2, true, piece, ijk});
        }
  }

 private:
  static void gather(const ModelInput& model, const CellRecords& cell, std::vector<std::size_t>& rows,
                     std::vector<Box>& boxes) {
    rows.clear();
    boxes.clear();
    for (auto i = cell.begin; i < cell.end; ++i) {
      rows.push_back(model.order[i]);
      boxes.push_back(record_box(model.table, model.columns, model.order[i]));
    }
  }

  const ModelInput& in1_;
  const ModelInput& in2_;
  Vector3 thinnest_{};
  std::vector<std::size_t> rows1_, rows2_;
  std::vector<Box> boxes1_, boxes2_, all_boxes_;
  std::array<std::vector<double>, 3> cuts_;  // of the cell being cut, along X, Y and Z
  std::vector<double> faces_;
};

// Where `piece` takes its value of output field f from: IN2 where IN2 covers the piece and has the
// field, otherwise IN1 where it does, otherwise nowhere (nullptr: absent or blank).
const Table* value_source(const Piece& piece, std::size_t f, const Table& in1, const Table& in2,
                          const FieldSources& sources, std::size_t& field, std::size_t& row) {
  if (sources.in2[f] >= 0 && piece.row2 != kNone) {
    field = static_cast<std::size_t>(sources.in2[f]), row = piece.row2;
    return &in2;
  }
  if (sources.in1[f] >= 0 && piece.row1 != kNone) {
    field = static_cast<std::size_t>(sources.in1[f]), row = piece.row1;
    return &in1;
  }
  return nullptr;
}

// Output record `to` onwards: `count` values of field f, from records `from` onwards of field
// `field` of `source` (nullptr: absent or blank), texts padded to the output's width.
void copy_values(Table& records, std::size_t f, std::size_t to, std::size_t count, const Table* source,
                 std::size_t field, std::size_t from) {
  if (records.is_numeric(f)) {
    double* out = records.numbers(f).data() + to;
    if (count == 1)  // a cut piece, or a record alone: no call to copy one value
      *out = source ? source->number(field, from) : kAbsent;
    else if (source)
      std::copy_n(source->numbers(field).data() + from, count, out);
    else
      std::fill_n(out, count, kAbsent);
    return;
  }
  const auto width = static_cast<std::size_t>(records.field(f).width);
  char* out = records.text_bytes(f).data() + to * width;
  const auto source_width = source ? static_cast<std::size_t>(source->field(field).width) : 0;
  if (source_width == width) {
    std::memcpy(out, source->text_bytes(field).data() + from * width, count * width);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (source_width > 0)
      std::memcpy(out + i * width, source->text_bytes(field).data() + (from + i) * source_width,
                  source_width);
    std::memset(out + i * width + source_width, ' ', width - source_width);
  }
}

// The output records gathered a block at a time, each block written whole: IN2's value where IN2
// covers a piece and has the field, otherwise IN1's, otherwise absent or blank; a cut piece gets its
// box. A run of whole records is copied field by field.
class OutputBlock {
 public:
  OutputBlock(const FieldSources& sources, const ModelColumns& columns, TableFileWriter& out,
              std::size_t rows)
      : sources_(sources), columns_(columns), out_(out), records_(sources.fields) {
    records_.resize_for_overwrite(rows);  // every value of a record is set as the record is added
  }

  void add(const Piece& piece, const Table& in1, const Table& in2) {
    for (std::size_t from = 0; from < piece.count;) {
      const auto n = std::min(piece.count - from, records_.rows() - filled_);
      for (std::size_t f = 0; f < sources_.fields.size(); ++f) {
        std::size_t field = 0, row = 0;
        const Table* source = value_source(piece, f, in1, in2, sources_, field, row);
        copy_values(records_, f, filled_, n, source, field, row + from);
      }
      if (piece.cut) {
        set_record_box(records_, columns_, filled_, piece.box);
        records_.set_number(columns_.ijk, filled_, static_cast<double>(piece.ijk));
      }
      filled_ += n, from += n;
      if (filled_ == records_.rows()) flush();
    }
  }

  void flush() {
    out_.append(records_, 0, filled_);
    filled_ = 0;
  }

 private:
  const FieldSources& sources_;
  const ModelColumns& columns_;
  TableFileWriter& out_;
  Table records_;
  std::size_t filled_ = 0;
};

// A model read a chunk of whole parent cells at a time (model_chunks.h), each chunk's cells in IJK
// order: a model sorted on IJK streams; an unsorted one comes as one chunk, ordered here.
class StreamedModel {
 public:
  StreamedModel(const CommandText& command, const CommandContext& context, std::string_view key) {
    model_.name = context.required_file(command, key);
    file_ = context.open_table(model_.name);
    model_.frame = read_model_frame(file_->fields(), model_.name);
    model_.columns = find_model_columns(file_->fields(), model_.name);
    // A file without records holds no cells (not the cells of its frame, as a prototype's chunks do).
    if (file_->rows() > 0)
      chunks_.emplace(*file_, model_.frame, model_.columns, chunk_rows_for(file_->fields()), true);
    load();
    if (chunks_ && chunks_->parents_in_runs()) model_.without_cell = chunks_->records_without_cell();
  }

  // The model as read so far: its name, frame and columns, the chunk in `table` and its order.
  const ModelInput& input() const { return model_; }
  std::vector<Field> fields() const { return file_->fields(); }
  // The next cell of the chunk, if any; `next_chunk_due` when the chunk's cells are all taken.
  bool has_cell() const { return next_ < cells_.size(); }
  const CellRecords& cell() const { return cells_[next_]; }
  void take_cell() { ++next_; }
  bool next_chunk_due() const { return next_ == cells_.size() && chunks_ && !finished_; }
  // The next chunk that holds a cell, or none: the records of the one before are gone.
  void load() {
    cells_.clear();
    next_ = 0;
    while (chunks_ && cells_.empty()) {
      if (!chunks_->next(model_.table)) {
        finished_ = true;
        return;
      }
      const auto counted = model_.without_cell;
      order_by_cell(model_);
      if (chunks_->parents_in_runs()) model_.without_cell = counted;  // counted before the first chunk
      cells_of(model_, cells_);
    }
  }

 private:
  ModelInput model_;
  std::unique_ptr<TableFileReader> file_;
  std::optional<ModelChunks> chunks_;
  std::vector<CellRecords> cells_;
  std::size_t next_ = 0;
  bool finished_ = false;
};

// "addmod  &IN1=_tmpm2 &IN2=_tmp &OUT=_TMP1 @TOLERNCE=0.0001": IN2 superimposed onto IN1. A cell
// only one model holds keeps that model's records; a cell both hold is cut into the pieces their
// records make, IN2's values winning where both cover a piece. The models are read a chunk at a
// time side by side, cell by cell in IJK order, the records written as the cells are done.
void run_addmod(const CommandText& command, CommandContext& context) {
  const double tolerance = number_parameter(command, "TOLERNCE", kDefaultTolerance);
  if (tolerance < 0 || tolerance >= 0.5) reject("addmod: @TOLERNCE must be from 0 to below 0.5");
  const auto out_name = context.required_file(command, "OUT");
  StreamedModel one(command, context, "IN1");
  StreamedModel two(command, context, "IN2");
  const auto& in1 = one.input();
  const auto& in2 = two.input();
  const auto differing = in1.frame.differing_field(in2.frame);
  if (!differing.empty())
    reject("addmod: " + in1.name + " and " + in2.name + " are not on one prototype: " + differing +
           " differs");
  note_model_input(in1, context);
  note_model_input(in2, context);

  const auto sources = field_sources(Table(one.fields()), Table(two.fields()));
  const auto out_columns = find_model_columns(sources.fields, out_name);
  TableFileWriter out(context.table_path(out_name), sources.fields);
  const auto block = chunk_rows_for(sources.fields);
  OutputBlock records(sources, out_columns, out, block);
  std::vector<Piece> pieces;
  std::size_t pending = 0;  // records the pieces make
  std::size_t written = 0, only1 = 0, only2 = 0, shared = 0;
  // The pieces point into the chunks read: they are written before either chunk is read over.
  const auto write_pieces = [&] {
    for (const auto& piece : pieces) records.add(piece, in1.table, in2.table);
    written += pending;
    pending = 0;
    pieces.clear();
  };
  Superimposition superimpose(in1, in2, tolerance);
  const auto take_all = [&](const ModelInput& model, const CellRecords& cell, bool first) {
    for (auto i = cell.begin; i < cell.end; ++i) {
      const auto row = model.order[i];
      auto* last = pieces.empty() ? nullptr : &pieces.back();
      const bool continues = last && !last->cut &&
                             (first ? last->row2 == kNone && last->row1 + last->count == row
                                    : last->row1 == kNone && last->row2 + last->count == row);
      if (continues)
        ++last->count;
      else
        pieces.push_back(first ? Piece{row, kNone, false, {}, cell.ijk}
                               : Piece{kNone, row, false, {}, cell.ijk});
    }
    pending += cell.end - cell.begin;
  };
  while (true) {
    for (auto* model : {&one, &two})
      if (model->next_chunk_due()) {
        write_pieces();
        model->load();
      }
    if (!one.has_cell() && !two.has_cell()) break;
    if (!two.has_cell() || (one.has_cell() && one.cell().ijk < two.cell().ijk)) {
      take_all(in1, one.cell(), true);
      one.take_cell(), ++only1;
    } else if (!one.has_cell() || two.cell().ijk < one.cell().ijk) {
      take_all(in2, two.cell(), false);
      two.take_cell(), ++only2;
    } else {
      const auto before = pieces.size();
      superimpose.both(one.cell().ijk, one.cell(), two.cell(), pieces);
      pending += pieces.size() - before;
      one.take_cell(), two.take_cell(), ++shared;
    }
    if (pending >= block) write_pieces();
  }
  write_pieces();
  records.flush();
  out.commit();
  context.note(std::to_string(written) + " records; " + std::to_string(only1) + " cell(s) of " + in1.name +
               " only, " + std::to_string(only2) + " of " + in2.name + " only, " + std::to_string(shared) +
               " in both");
}

const CommandRegistration addmod_command({"addmod"}, run_addmod);

}  // namespace

}  // namespace platform::dm
