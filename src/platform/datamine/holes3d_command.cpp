// holes3d: drillholes desurveyed from a collar file, an optional survey file and up to ten sample
// files merged so that every interval boundary of every file is kept, with a hole summary and an
// error file.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/desurvey.h"
#include "platform/datamine/field_layout.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

namespace {

constexpr int kMaxSampleFiles = 10;
constexpr const char* kNoCollar = "NO COLLAR";
constexpr const char* kDuplicateCollar = "DUPLICATE COLLAR";
constexpr const char* kCollarAbsent = "COLLAR COORDINATES ABSENT";
constexpr const char* kNoSurvey = "NO SURVEY - VERTICAL";

// The summary's fields: BHID, the three collar coordinates, then these.
constexpr std::size_t kSummaryDepth = 4, kSummaryStations = 5, kSummarySamples = 6, kSummaryFiles = 7;

struct SampleFile {
  std::string label;  // "SAMPLE1": how the summary and the error file name it
  std::string name;
  Table table;
  std::size_t bhid = 0, from = 0, to = 0;
  HoleGroups holes;
};

// The sample files &SAMPLE1 to &SAMPLE10 in the order of their numbers.
std::vector<SampleFile> sample_files(const CommandText& command, const CommandContext& context) {
  std::map<int, std::string> numbered;
  for (const auto& [key, value] : command.files) {
    if (key.rfind("SAMPLE", 0) != 0 || key.size() == 6) continue;
    const auto digits = key.substr(6);
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) continue;
    int number = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (parsed.ec != std::errc() || number < 1 || number > kMaxSampleFiles)
      reject("&" + key + ": at most ten sample files, SAMPLE1 to SAMPLE10");
    if (base::trim(value).empty()) reject("file &" + key + " is not given");
    numbered[number] = base::trim(value);
  }
  const auto from = role_field(command, "FROM"), to = role_field(command, "TO"),
             bhid = role_field(command, "BHID");
  std::vector<SampleFile> files;
  for (const auto& [number, name] : numbered) {
    SampleFile file;
    file.label = "SAMPLE" + std::to_string(number);
    file.name = name;
    file.table = context.read_table(name);
    file.bhid = required_field(file.table, bhid, name);
    file.from = required_field(file.table, from, name);
    file.to = required_field(file.table, to, name);
    file.holes = group_by_hole(file.table, file.bhid);
    files.push_back(std::move(file));
  }
  return files;
}

// The error file: BHID, FILE (COLLAR, SURVEY, SAMPLE1...), FROM, TO (the survey depth for survey
// records), PROBLEM.
class ErrorRecords {
 public:
  explicit ErrorRecords(int bhid_width) {
    bhid_ = table_.add_field({"BHID", FieldType::Alpha, bhid_width});
    file_ = table_.add_field({"FILE", FieldType::Alpha, 8});
    from_ = table_.add_field({"FROM", FieldType::Numeric, 0});
    to_ = table_.add_field({"TO", FieldType::Numeric, 0});
    problem_ = table_.add_field({"PROBLEM", FieldType::Alpha, 40});
  }
  void add(const std::string& hole, const std::string& file, double from, double to,
           const std::string& problem) {
    const auto row = table_.add_row();
    table_.set_text(bhid_, row, hole);
    table_.set_text(file_, row, file);
    table_.set_number(from_, row, from);
    table_.set_number(to_, row, to);
    table_.set_text(problem_, row, problem);
  }
  const Table& table() const { return table_; }

 private:
  Table table_;
  std::size_t bhid_, file_, from_, to_, problem_;
};

// A hole ready to be written: its collar record, its path and its merged intervals.
struct MergedHole {
  std::size_t collar_row;
  HolePath path;
  MergedIntervals intervals;
};

class Holes3d {
 public:
  Holes3d(const CommandText& command, CommandContext& context)
      : context_(context),
        collar_name_(context.required_file(command, "COLLAR")),
        collar_(context.read_table(collar_name_)),
        collar_bhid_(required_field(collar_, role_field(command, "BHID"), collar_name_)),
        collar_xyz_{required_field(collar_, role_field(command, "XCOLLAR"), collar_name_),
                    required_field(collar_, role_field(command, "YCOLLAR"), collar_name_),
                    required_field(collar_, role_field(command, "ZCOLLAR"), collar_name_)},
        samples_(sample_files(command, context)),
        errors_(bhid_width()) {
    if (const auto survey = command.file("SURVEY"); survey && !base::trim(*survey).empty())
      survey_.emplace(context.read_table(base::trim(*survey)), command, base::trim(*survey));
    lay_out_samples(command);
    lay_out_summary();
  }

  // Desurveys every hole of the collar file, in its order, then reports the holes of the other
  // files that have no collar. The holes are merged here; their records are made as they are
  // written.
  void run() {
    std::map<std::string, bool> seen;
    for (std::size_t c = 0; c < collar_.rows(); ++c) {
      const auto id = hole_id(collar_, collar_bhid_, c);
      if (seen.count(id)) {
        errors_.add(id, "COLLAR", kAbsent, kAbsent, kDuplicateCollar);
        continue;
      }
      seen[id] = true;
      if (auto hole = merge_hole(id, c)) merged_.push_back(std::move(*hole));
    }
    for (const auto& file : samples_) report_holes_without_collar(file.holes, file.label, seen);
    if (survey_) report_holes_without_collar(survey_->holes(), "SURVEY", seen);
  }

  // Every output name is checked before the first file is written, so that a name the drive map
  // refuses leaves all three outputs as they were.
  void write(const CommandText& command) {
    const auto out = context_.table_path(context_.required_file(command, "OUT"));
    std::vector<std::pair<std::string, const Table*>> others;
    if (const auto summary = command.file("HOLESMRY"); summary && !base::trim(*summary).empty())
      others.emplace_back(base::trim(*summary), &summary_);
    if (const auto errors = command.file("ERRORS"); errors && !base::trim(*errors).empty())
      others.emplace_back(base::trim(*errors), &errors_.table());
    for (const auto& other : others) context_.table_path(other.first);
    write_records(out);
    for (const auto& [name, table] : others) context_.write_table(name, *table);
  }

 private:
  // The merged records, a chunk at a time: each chunk's fields filled a column at a time, once, and
  // appended to the file, the chunk then made again in the same place.
  void write_records(const std::filesystem::path& path) {
    TableFileWriter writer(path, chunk_.fields());
    const auto chunk_rows = chunk_rows_for(chunk_.fields());
    pieces_.reserve(chunk_rows);
    for (auto& rows : sample_rows_) rows.reserve(chunk_rows);
    for (const auto& hole : merged_) {
      for (std::size_t p = 0; p < hole.intervals.size(); ++p) {
        pieces_.push_back({&hole, p});
        for (std::size_t s = 0; s < samples_.size(); ++s) sample_rows_[s].push_back(hole.intervals.row(p, s));
        if (pieces_.size() == chunk_rows) write_chunk(writer);
      }
    }
    if (!pieces_.empty()) write_chunk(writer);
    writer.commit();
  }

  void write_chunk(TableFileWriter& writer) {
    const auto n = pieces_.size();
    chunk_.resize_for_overwrite(n);
    for (std::size_t f = 0; f < sources_.size(); ++f) fill_column(f);
    for (std::size_t k = 0; k < n; ++k) {
      const auto& hole = *pieces_[k].hole;
      const auto p = pieces_[k].piece;
      chunk_.copy_value(0, k, collar_, collar_bhid_, hole.collar_row);
      chunk_.set_number(from_, k, hole.intervals.from[p]);
      chunk_.set_number(to_, k, hole.intervals.to[p]);
      desurvey_->fill(chunk_, k, hole.path, hole.intervals.from[p], hole.intervals.to[p]);
    }
    writer.append(chunk_, 0, n);
    pieces_.clear();
    for (auto& rows : sample_rows_) rows.clear();
  }

  // Field f of the chunk's records, each from the first of its sources that covers the record.
  void fill_column(std::size_t f) {
    const auto& sources = sources_[f];
    if (sources.empty()) return;
    const auto row_in = [this](const FieldSource& source, std::size_t k) -> long {
      if (source.sample >= 0) return sample_rows_[static_cast<std::size_t>(source.sample)][k];
      return source.sample == kFromCollar ? static_cast<long>(pieces_[k].hole->collar_row) : 0;
    };
    const bool numeric = chunk_.is_numeric(f);
    double* numbers = numeric ? chunk_.numbers(f).data() : nullptr;
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
      for (const auto& source : sources) {
        const long row = row_in(source, k);
        if (row < 0) continue;
        if (numeric)
          numbers[k] = source.table->number(source.field, static_cast<std::size_t>(row));
        else
          chunk_.copy_value(f, k, *source.table, source.field, static_cast<std::size_t>(row));
        break;
      }
    }
  }

  // Where each field of the output takes its values, in the order that wins: the sample files in
  // the order of their numbers (a file without a record for a piece passes), then the collar file,
  // else the field's default. BHID, FROM, TO and the desurvey's fields are written for each record.
  void plan_sources() {
    defaults_ = chunk_.empty_copy();
    defaults_.resize(1);
    sources_.assign(layout_fields_, {});
    for (std::size_t f = 0; f < layout_fields_; ++f) {
      if (f == 0 || f == from_ || f == to_) continue;
      auto& sources = sources_[f];
      for (std::size_t s = 0; s < samples_.size(); ++s)
        if (const int from = layout_.source_field(f, sample_inputs_[s]); from >= 0)
          sources.push_back({&samples_[s].table, static_cast<std::size_t>(from), static_cast<long>(s)});
      if (const int from = layout_.source_field(f, collar_input_); from >= 0)
        sources.push_back({&collar_, static_cast<std::size_t>(from), kFromCollar});
      else
        sources.push_back({&defaults_, f, kDefault});
    }
    sample_rows_.assign(samples_.size(), {});
  }

  int bhid_width() const {
    int width = collar_.is_numeric(collar_bhid_) ? 16 : collar_.field(collar_bhid_).width;
    for (const auto& file : samples_)
      if (!file.table.is_numeric(file.bhid)) width = std::max(width, file.table.field(file.bhid).width);
    return width;
  }

  // BHID, FROM, TO, the fields of the sample files in their order, the collar's fields, then the
  // desurvey's.
  void lay_out_samples(const CommandText& command) {
    layout_.add_field(collar_.field(collar_bhid_));
    from_ = layout_.add_field({role_field(command, "FROM"), FieldType::Numeric, 0});
    to_ = layout_.add_field({role_field(command, "TO"), FieldType::Numeric, 0});
    for (const auto& file : samples_) sample_inputs_.push_back(layout_.add_input(file.table, file.name));
    collar_input_ = layout_.add_input(collar_, collar_name_);
    chunk_ = layout_.empty_table();
    layout_fields_ = chunk_.field_count();
    desurvey_.emplace(chunk_, wants_end_points(command));
    plan_sources();
  }

  // BHID, the collar coordinates, DEPTH (the deepest TO written), NSURVEY (usable stations),
  // NSAMPLES (records written) and SAMPLE1... (the records of each sample file).
  void lay_out_summary() {
    summary_.add_field(collar_.field(collar_bhid_));
    for (auto f : collar_xyz_) summary_.add_field({collar_.field(f).name, FieldType::Numeric, 0});
    for (const char* name : {"DEPTH", "NSURVEY", "NSAMPLES"})
      summary_.add_field({name, FieldType::Numeric, 0});
    for (const auto& file : samples_) summary_.add_field({file.label, FieldType::Numeric, 0});
  }

  // A hole's summary and its problems, and unless its collar lacks a coordinate, its merged
  // intervals and its path, to be written.
  std::optional<MergedHole> merge_hole(const std::string& id, std::size_t collar_row) {
    const auto summary = summary_.add_row();
    summary_.copy_value(0, summary, collar_, collar_bhid_, collar_row);
    for (std::size_t k = 0; k < 3; ++k)
      summary_.copy_value(1 + k, summary, collar_, collar_xyz_[k], collar_row);
    const Point3 collar{collar_.number(collar_xyz_[0], collar_row),
                        collar_.number(collar_xyz_[1], collar_row),
                        collar_.number(collar_xyz_[2], collar_row)};

    std::vector<SurveyStation> stations;
    if (survey_) {
      std::vector<IntervalProblem> problems;
      stations = survey_->stations(id, problems);
      for (const auto& p : problems)
        errors_.add(id, "SURVEY", survey_->table().number(survey_->at_field(), p.row), kAbsent, p.problem);
      if (survey_->holes().of(id).empty()) errors_.add(id, "SURVEY", kAbsent, kAbsent, kNoSurvey);
    }
    summary_.set_number(kSummaryStations, summary, static_cast<double>(stations.size()));

    std::vector<std::vector<Interval>> intervals;
    for (std::size_t s = 0; s < samples_.size(); ++s) {
      const auto& file = samples_[s];
      const auto& rows = file.holes.of(id);
      summary_.set_number(kSummaryFiles + s, summary, static_cast<double>(rows.size()));
      std::vector<Interval> in_order;
      in_order.reserve(rows.size());
      for (auto r : rows)
        in_order.push_back({file.table.number(file.from, r), file.table.number(file.to, r), r});
      std::vector<IntervalProblem> problems;
      intervals.push_back(usable_intervals(in_order, problems));
      for (const auto& p : problems)
        errors_.add(id, file.label, file.table.number(file.from, p.row), file.table.number(file.to, p.row),
                    p.problem);
    }
    if (is_absent(collar.x) || is_absent(collar.y) || is_absent(collar.z)) {
      errors_.add(id, "COLLAR", kAbsent, kAbsent, kCollarAbsent);
      summary_.set_number(kSummarySamples, summary, 0);
      return std::nullopt;
    }
    auto merged = merge_intervals(intervals);
    summary_.set_number(kSummaryDepth, summary, merged.size() > 0 ? merged.to.back() : kAbsent);
    summary_.set_number(kSummarySamples, summary, static_cast<double>(merged.size()));
    return MergedHole{collar_row, HolePath(collar, stations), std::move(merged)};
  }

  void report_holes_without_collar(const HoleGroups& holes, const std::string& label,
                                   const std::map<std::string, bool>& seen) {
    for (const auto& id : holes.ids)
      if (!seen.count(id)) errors_.add(id, label, kAbsent, kAbsent, kNoCollar);
  }

  CommandContext& context_;
  std::string collar_name_;
  Table collar_;
  std::size_t collar_bhid_;
  std::size_t collar_xyz_[3];
  std::vector<SampleFile> samples_;
  std::optional<SurveyFile> survey_;
  ErrorRecords errors_;

  FieldLayout layout_;
  std::vector<std::size_t> sample_inputs_;
  std::size_t collar_input_ = 0, from_ = 0, to_ = 0, layout_fields_ = 0;
  std::optional<DesurveyFields> desurvey_;
  Table summary_;
  std::vector<MergedHole> merged_;

  // One field's source: a sample file (its number from 0), the collar file or the defaults.
  static constexpr long kFromCollar = -1, kDefault = -2;
  struct FieldSource {
    const Table* table;
    std::size_t field;
    long sample;
  };
  std::vector<std::vector<FieldSource>> sources_;  // per field of the layout
  Table defaults_;                                 // one record of every field's default

  // The chunk being made: its records' pieces, and per sample file the record of each (or -1).
  struct Piece {
    const MergedHole* hole;
    std::size_t piece;
  };
  Table chunk_;
  std::vector<Piece> pieces_;
  std::vector<std::vector<long>> sample_rows_;
};

// "holes3d   &COLLAR=ddcol &SURVEY=ddsur &SAMPLE1=ddass &SAMPLE2=ddzone &OUT=BHADD &HOLESMRY=ddbhsum
// &ERRORS=dderror *BHID=BHID *XCOLLAR=XCOLLAR ... *BRG=BRG *DIP=DIP @ENDPOINT=1": see desurvey.h,
// hole_path.h and interval_merge.h for what is computed. Every file is written only when all of
// them are ready.
void run_holes3d(const CommandText& command, CommandContext& context) {
  Holes3d holes3d(command, context);
  holes3d.run();
  holes3d.write(command);
}

const CommandRegistration holes3d_command({"holes3d"}, run_holes3d);

}  // namespace

}  // namespace platform::dm
