// estima: grades estimated into the cells of a block model from samples, by nearest sample,
// ordinary kriging or simple kriging, with search volumes (estimation_parameters.h).
//
// The model is estimated and written a chunk of records at a time, every estimate of a chunk
// before the next chunk is read, so a run holds one chunk however large the model; the &SAMPOUT
// records of the second and later estimates wait in spool files, to be written after the first's.
#include "platform/datamine/geostatistics/estima_command.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "base/text_rules.h"
#include "platform/datamine/blockmodels/model_chunks.h"
#include "platform/datamine/command_parameters.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/command_arguments.h"
#include "platform/datamine/geostatistics/box_estimate.h"
#include "platform/datamine/geostatistics/kriging.h"
#include "platform/datamine/parallel_work.h"
#include "platform/datamine/table_spool.h"

namespace platform::dm {

namespace {

// The boxes estimated in a chunk of model records: with @PARENT=1 one per parent cell (its records
// the cell's subcells), else one per record; in the order of their first records.
struct ChunkBoxes {
  std::vector<Box> boxes;
  std::vector<double> ijk;
  std::vector<std::size_t> starts;   // box b's records are records[starts[b], starts[b + 1])
  std::vector<std::size_t> records;  // of the chunk

  std::size_t size() const { return boxes.size(); }
  std::size_t first_record(std::size_t b) const { return records[starts[b]]; }
};

// `parents_in_runs`: a parent cell's records follow each other (records of an absent IJK aside),
// so a record of a parent cell belongs to the parent of the record before or starts a box.
ChunkBoxes boxes_of(const Table& chunk, const ModelFrame& frame, const ModelColumns& columns, bool by_parent,
                    bool parents_in_runs) {
  ChunkBoxes out;
  std::vector<std::size_t> box_of(chunk.rows());
  std::unordered_map<double, std::size_t> parent_box;
  std::size_t last_parent = 0;
  bool has_parent = false;
  const auto new_box = [&](const Box& box, double ijk) {
    out.boxes.push_back(box);
    out.ijk.push_back(ijk);
    return out.boxes.size() - 1;
  };
  for (std::size_t r = 0; r < chunk.rows(); ++r) {
    const double ijk = chunk.number(columns.ijk, r);
    if (!by_parent || is_absent(ijk)) {
      box_of[r] = new_box(record_box(chunk, columns, r), ijk);
      continue;
    }
    const auto parent_box_of = [&] { return frame.cell_box(frame.indices(static_cast<std::int64_t>(ijk))); };
    if (parents_in_runs) {
      if (!has_parent || out.ijk[last_parent] != ijk) last_parent = new_box(parent_box_of(), ijk);
      has_parent = true;
      box_of[r] = last_parent;
      continue;
    }
    const auto [at, added] = parent_box.try_emplace(ijk, out.boxes.size());
    if (added) new_box(parent_box_of(), ijk);
    box_of[r] = at->second;
  }
  // The records listed box by box, each box's in record order.
  out.starts.assign(out.boxes.size() + 1, 0);
  for (const auto b : box_of) ++out.starts[b + 1];
  for (std::size_t b = 0; b < out.boxes.size(); ++b) out.starts[b + 1] += out.starts[b];
  out.records.resize(box_of.size());
  auto next = out.starts;
  for (std::size_t r = 0; r < box_of.size(); ++r) out.records[next[box_of[r]]++] = r;
  return out;
}

// The field `name` of the model, added when it lacks it; rejects one of the other type.
std::size_t output_field(Table& model, const std::string& name, FieldType type, int width) {
  const int f = model.find(name);
  if (f >= 0) {
    const auto field = static_cast<std::size_t>(f);
    if ((type == FieldType::Numeric) != model.is_numeric(field))
      reject("field " + name + " of the model is " + (model.is_numeric(field) ? "numeric" : "text") +
             ", the estimate is not");
    model.make_explicit(field);
    return field;
  }
  return model.add_field(Field(name, type, type == FieldType::Numeric ? 0 : width));
}

// A chunk of the prototype's records given the fields of the model written: the fields the
// estimates add, and those they write made explicit.
void fit_to(Table& chunk, const std::vector<Field>& fields) {
  for (std::size_t f = 0; f < fields.size(); ++f) {
    if (f >= chunk.field_count())
      chunk.add_field(fields[f]);
    else if (!fields[f].implicit)
      chunk.make_explicit(f);
  }
}

// Where an estimate writes into the model.
struct EstimateOutput {
  std::size_t value = 0;
  bool text = false;
  bool keep_cell_value = false;  // a cell left unestimated keeps its own value (@COPYVAL=1)
  std::vector<std::pair<std::size_t, double BoxEstimate::*>> extras;
  std::optional<std::size_t> count, volume;
};

EstimateOutput add_output_fields(Table& model, const EstimateRequest& request, const Field& value_in,
                                 bool copy_values, bool cells_hold_value) {
  EstimateOutput out;
  out.text = value_in.type == FieldType::Alpha;
  out.keep_cell_value = copy_values && cells_hold_value;
  out.value = output_field(model, request.value_out, value_in.type, value_in.width);
  for (const auto& [name, member] : {std::pair{&request.variance_field, &BoxEstimate::variance},
                                     std::pair{&request.lagrange_field, &BoxEstimate::lagrange},
                                     std::pair{&request.distance_field, &BoxEstimate::min_distance}})
    if (!name->empty()) out.extras.emplace_back(output_field(model, *name, FieldType::Numeric, 0), member);
  if (!request.count_field.empty())
    out.count = output_field(model, request.count_field, FieldType::Numeric, 0);
  if (!request.volume_field.empty())
    out.volume = output_field(model, request.volume_field, FieldType::Numeric, 0);
  return out;
}

// One request of &ESTPARM with what its run needs: samples, search, where it writes, its tallies.
struct Estimate {
  explicit Estimate(const EstimateRequest& of) : request(of) {}
  const EstimateRequest& request;
  std::size_t value_field = 0;  // in &IN
  SampleSet samples;
  std::unique_ptr<SampleSearch> search;
  const VariogramModel* variogram = nullptr;
  std::optional<std::size_t> local_mean;
  std::map<Vector3, double> block_gamma;
  EstimateOutput output;
  std::size_t singular = 0, unestimated = 0;
};

struct SampleOutput {
  std::vector<Field> fields;
  std::optional<std::size_t> key_in;  // *KEY in &IN
  std::unique_ptr<TableFileWriter> writer;
  std::vector<std::unique_ptr<TableSpool>> later;  // the records of estimates 2, 3, ...
};

// The most samples any volume of any estimate takes.
int most_samples(const std::vector<SearchSettings>& searches) {
  int most = 1;
  for (const auto& s : searches)
    for (const auto& v : s.volumes) most = std::max(most, v.maximum);
  return most;
}

// gammabar(V, V) of the box sizes of a chunk not met before (kriging only).
void add_block_gammas(Estimate& estimate, const ChunkBoxes& boxes, const std::array<int, 3>& points) {
  if (estimate.request.method == EstimationMethod::NearestSample) return;
  // Boxes mostly come in runs of one size: a size like the box before's needs no look-up.
  std::optional<Vector3> last;
  for (const auto& box : boxes.boxes) {
    const auto key = size_key(box.size());
    if (key == last) continue;
    last = key;
    if (!estimate.block_gamma.count(key))
      estimate.block_gamma[key] = mean_block_gamma(*estimate.variogram, box.size(), points);
  }
}

// The estimates of a chunk's boxes into every record of their box, and their samples into `sampout`.
void write_estimates(Estimate& estimate, const std::vector<BoxEstimate>& estimates, const ChunkBoxes& boxes,
                     Table& chunk, const Table& in, const SampleOutput* sampout, Table& sampout_rows) {
  const auto& out = estimate.output;
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    const auto& e = estimates[b];
    if (e.singular) ++estimate.singular;
    if (!e.estimated) ++estimate.unestimated;
    if (!e.estimated && out.keep_cell_value) continue;
    for (auto i = boxes.starts[b]; i < boxes.starts[b + 1]; ++i) {
      const auto r = boxes.records[i];
      if (out.text)
        chunk.set_text(out.value, r,
                       e.estimated ? in.text(estimate.value_field, estimate.samples.rows[e.nearest]) : "");
      else
        chunk.set_number(out.value, r, e.estimated ? e.value : kAbsent);
      for (const auto& [field, member] : out.extras)
        chunk.set_number(field, r, e.estimated ? e.*member : kAbsent);
      if (out.count) chunk.set_number(*out.count, r, e.estimated ? e.count : kAbsent);
      if (out.volume) chunk.set_number(*out.volume, r, e.estimated ? e.volume : kAbsent);
    }
    if (!sampout || !e.estimated) continue;
    const auto centre = boxes.boxes[b].centre();
    for (std::size_t i = 0; i < e.used.size(); ++i) {
      const auto row = sampout_rows.add_row();
      const auto s = e.used[i];
      std::size_t f = 0;
      sampout_rows.set_number(f++, row, boxes.ijk[b]);
      if (sampout->key_in) sampout_rows.copy_value(f++, row, in, *sampout->key_in, estimate.samples.rows[s]);
      sampout_rows.set_text(f++, row, estimate.request.value_in);
      sampout_rows.set_number(f++, row, e.weights[i]);
      sampout_rows.set_number(f, row, distance_between(centre, estimate.samples.at[s]));
    }
  }
}

}  // namespace

// "estima &PROTO &IN &SRCPARM &ESTPARM &MODEL [&VMODPARM &SAMPOUT] [*X *Y *Z] [*KEY] @DISCMETH=1
// @XPOINTS @YPOINTS @ZPOINTS @PARENT @COPYVAL {selection on &IN}".
void run_estima(const CommandText& command, CommandContext& context, std::size_t chunk_rows) {
  const auto proto_name = context.required_file(command, "PROTO");
  const auto in_name = context.required_file(command, "IN");
  const auto spar = context.read_table(context.required_file(command, "SRCPARM"));
  const auto epar = context.read_table(context.required_file(command, "ESTPARM"));
  const auto out_name = context.required_file(command, "MODEL");
  const auto sampout_name = command.file("SAMPOUT");
  if (const auto method = number_parameter(command, "DISCMETH", 1); method != 1)
    reject("@DISCMETH=" + format_number(method) + " is not carried out (only 1, points in the cell)");
  const std::array<int, 3> points{count_parameter(command, "XPOINTS", 1),
                                  count_parameter(command, "YPOINTS", 1),
                                  count_parameter(command, "ZPOINTS", 1)};
  const bool by_parent = switch_parameter(command, "PARENT", false);
  const bool copy_values = switch_parameter(command, "COPYVAL", false);

  const auto requests = read_estimate_requests(epar);
  const auto in = context.read_selected_input(command);
  // The sample coordinates are the fields X, Y and Z unless *X, *Y, *Z name others.
  const auto xyz = point_fields(command, in.fields(), true);
  std::optional<std::size_t> key;
  if (const auto key_name = command.field("KEY"); key_name && !base::trim(*key_name).empty()) {
    const int f = in.find(base::trim(*key_name));
    if (f < 0) reject("*KEY field " + base::trim(*key_name) + " is not in " + in_name);
    key = static_cast<std::size_t>(f);
  }
  const auto keys = key_numbers(in, key);

  // Step 1: the prototype's frame and fields; its records (or every cell, when it holds none) are
  // read a chunk at a time in step 4.
  const auto proto = context.open_table(proto_name);
  const auto frame = read_model_frame(proto->fields(), proto_name);
  const auto columns = find_model_columns(proto->fields(), proto_name);
  const Table proto_fields(proto->fields());

  // Step 2: each estimate's parameters checked, and the model's fields settled, before anything is
  // estimated.
  std::optional<Table> vpar;
  std::vector<SearchSettings> searches;
  std::vector<VariogramModel> variograms(requests.size());
  for (std::size_t q = 0; q < requests.size(); ++q) {
    const auto& request = requests[q];
    const int value = in.find(request.value_in);
    if (value < 0) reject("VALUE_IN " + request.value_in + " is not a field of " + in_name);
    if (request.method != EstimationMethod::NearestSample) {
      if (!in.is_numeric(static_cast<std::size_t>(value)))
        reject("VALUE_IN " + request.value_in + " is text: only nearest sample (IMETHOD 1) copies texts");
      if (!vpar) vpar = context.read_table(context.required_file(command, "VMODPARM"));
      variograms[q] = read_variogram_model(*vpar, request.model_number);
    }
    if (request.local_mean && request.method == EstimationMethod::SimpleKriging &&
        proto_fields.find(request.local_mean_field) < 0)
      context.note("LOCALM_F " + request.local_mean_field +
                   " is not in the model: the mean of the samples found");
    searches.push_back(read_search_settings(spar, request.search_number));
  }
  Table model = proto_fields;  // no records: the fields of the model written
  std::vector<std::unique_ptr<Estimate>> estimates;
  for (std::size_t q = 0; q < requests.size(); ++q) {
    const auto& request = requests[q];
    auto e = std::make_unique<Estimate>(request);
    e->value_field = static_cast<std::size_t>(in.find(request.value_in));
    e->variogram = &variograms[q];
    // Simple kriging's mean may be a field an earlier estimate writes, not a later one.
    const int mean_field = model.find(request.local_mean_field);
    if (request.local_mean && mean_field >= 0 && model.is_numeric(static_cast<std::size_t>(mean_field)))
      e->local_mean = static_cast<std::size_t>(mean_field);
    e->output = add_output_fields(model, request, in.field(e->value_field), copy_values,
                                  proto_fields.find(request.value_out) >= 0);
    estimates.push_back(std::move(e));
  }

  SampleOutput sampout;
  if (sampout_name) {
    sampout.fields.emplace_back("IJK");
    if (key) {
      const auto& key_field = in.field(*key);
      sampout.fields.emplace_back(key_field.name, key_field.type, key_field.width);
      sampout.key_in = key;
    }
    sampout.fields.emplace_back("FIELD", FieldType::Alpha, 24);
    sampout.fields.emplace_back("WEIGHT");
    sampout.fields.emplace_back("ACTDIST");
  }

  // Step 3: the samples and the search of each estimate.
  for (std::size_t q = 0; q < estimates.size(); ++q) {
    auto& e = *estimates[q];
    e.samples = samples_for(in, xyz, e.value_field, keys);
    e.search = std::make_unique<SampleSearch>(e.samples.at, e.samples.keys, searches[q]);
  }

  // Step 4: chunk by chunk, each estimate over the chunk's boxes (the boxes on several threads),
  // written into the chunk's records, which are then written. A chunk holds about 4 MiB of model
  // records, or of the sample output its cells may give.
  if (chunk_rows == 0) {
    chunk_rows = chunk_rows_for(model.fields());
    if (sampout_name)
      chunk_rows = std::min(chunk_rows,
                            std::max<std::size_t>(1, chunk_rows_for(sampout.fields) /
                                                         static_cast<std::size_t>(most_samples(searches))));
  }
  TableFileWriter model_out(context.table_path(out_name), model.fields());
  if (sampout_name) {
    sampout.writer = std::make_unique<TableFileWriter>(context.table_path(*sampout_name), sampout.fields);
    for (std::size_t q = 1; q < estimates.size(); ++q)
      sampout.later.push_back(
          std::make_unique<TableSpool>(context.table_path(*sampout_name), sampout.fields));
  }
  ModelChunks chunks(*proto, frame, columns, chunk_rows, by_parent);
  Table chunk;
  Table sampout_rows(sampout.fields);
  while (chunks.next(chunk)) {
    fit_to(chunk, model.fields());
    const auto boxes = boxes_of(chunk, frame, columns, by_parent, chunks.parents_in_runs());
    for (std::size_t q = 0; q < estimates.size(); ++q) {
      auto& e = *estimates[q];
      add_block_gammas(e, boxes, points);
      const EstimationRun run{e.request, e.samples,    *e.search,      e.variogram,
                              points,    e.local_mean, &e.block_gamma, sampout_name.has_value()};
      std::vector<BoxEstimate> estimated(boxes.size());
      parallel_for_each_index(boxes.size(), [&](std::size_t b) {
        estimated[b] = run.estimate(boxes.boxes[b], chunk, boxes.first_record(b));
      });
      sampout_rows.resize(0);
      write_estimates(e, estimated, boxes, chunk, in, sampout_name ? &sampout : nullptr, sampout_rows);
      if (sampout_name && q == 0) sampout.writer->append(sampout_rows);
      if (sampout_name && q > 0) sampout.later[q - 1]->append(sampout_rows);
    }
    model_out.append(chunk);
  }
  for (const auto& e : estimates) {
    if (e->singular > 0)
      context.note(e->request.value_out + ": " + std::to_string(e->singular) +
                   " cells left without an estimate: their kriging system is singular");
    if (e->unestimated > e->singular)
      context.note(e->request.value_out + ": " + std::to_string(e->unestimated - e->singular) +
                   " cells without enough samples in the search volumes");
  }
  // Step 5: the model, then the sample output; neither is in place before every estimate is made.
  model_out.commit();
  if (sampout_name) {
    for (const auto& later : sampout.later) later->copy_into(*sampout.writer);
    sampout.writer->commit();
  }
}

namespace {

const CommandRegistration estima_command({"estima"}, [](const CommandText& command, CommandContext& context) {
  run_estima(command, context, 0);
});

}  // namespace

}  // namespace platform::dm
