// stats: summary statistics of numeric fields, one record per field.
#include <algorithm>
#include <cmath>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/number_text.h"
#include "platform/datamine/selected_input.h"

namespace platform::dm {

namespace {

constexpr const char* kStatisticNames[] = {"NRECORDS", "NSAMPLES", "NMISVALS", "NUMTRACE",
                                           "MINIMUM",  "MAXIMUM",  "RANGE",    "TOTAL",
                                           "MEAN",     "VARIANCE", "STANDDEV"};

struct Summary {
  double records = 0, samples = 0, missing = 0, trace = 0;
  double minimum = kAbsent, maximum = kAbsent, range = kAbsent, total = kAbsent;
  double mean = kAbsent, variance = kAbsent, standard_deviation = kAbsent;
};

// The figures of one field gathered in two passes over the selected records: counts, extremes
// and total first, then the squared deviations from the mean.
class FieldSummary {
 public:
  explicit FieldSummary(double trace_value) : trace_value_(trace_value) {}

  void first_pass(const NumberColumn& values, const std::vector<std::size_t>& rows) {
    for (auto r : rows) {
      const double v = values[r];
      s_.records += 1;
      if (is_absent(v)) {
        s_.missing += 1;
        continue;
      }
      if (v <= trace_value_) s_.trace += 1;
      minimum_ = s_.samples == 0 ? v : std::min(minimum_, v);
      maximum_ = s_.samples == 0 ? v : std::max(maximum_, v);
      total_ += v;
      s_.samples += 1;
    }
  }
  bool needs_second_pass() const { return s_.samples > 0; }
  void second_pass(const NumberColumn& values, const std::vector<std::size_t>& rows) {
    const double mean = total_ / s_.samples;
    for (auto r : rows)
      if (!is_absent(values[r])) squares_ += (values[r] - mean) * (values[r] - mean);
  }

  Summary result() const {
    Summary s = s_;
    if (s.samples == 0) return s;
    s.minimum = minimum_;
    s.maximum = maximum_;
    s.range = maximum_ - minimum_;
    s.total = total_;
    s.mean = total_ / s.samples;
    s.variance = squares_ / s.samples;
    s.standard_deviation = std::sqrt(s.variance);
    return s;
  }

 private:
  double trace_value_;
  Summary s_;
  double total_ = 0, minimum_ = 0, maximum_ = 0, squares_ = 0;
};

// Fields named but not in the file are left out (the package lists only the fields it finds), and
// named in `missing` for the journal.
std::vector<std::size_t> analysed_fields(const std::vector<Field>& fields, const CommandText& command,
                                         std::vector<std::string>& missing) {
  std::vector<std::size_t> analysed;
  const auto names = command.numbered_fields("F");
  if (names.empty()) {
    for (std::size_t f = 0; f < fields.size(); ++f)
      if (fields[f].type == FieldType::Numeric) analysed.push_back(f);
    return analysed;
  }
  for (const auto& name : names) {
    const auto at = std::find_if(fields.begin(), fields.end(),
                                 [&](const Field& f) { return base::iequals(f.name, name); });
    if (at == fields.end()) {
      missing.push_back(name);
      continue;
    }
    if (at->type != FieldType::Numeric) reject("field " + name + " is not numeric");
    analysed.push_back(static_cast<std::size_t>(at - fields.begin()));
  }
  return analysed;
}

// "stats  &IN=perim &OUT=_tstat *F1=XP *F2=YP": for each field *F1, *F2, ... (every numeric field
// when none is named) one record of &OUT, in that order: FIELD (its name), NRECORDS, NSAMPLES
// (values present), NMISVALS (absent values), NUMTRACE (values not above @TRACE, 0 by default),
// MINIMUM, MAXIMUM, RANGE, TOTAL, MEAN, VARIANCE (of the population) and STANDDEV; absent when
// the field has no value. Without &OUT nothing is written (the package only prints the figures).
void run_stats(const CommandText& command, CommandContext& context) {
  const SelectedInput in(context, command);
  std::vector<std::string> missing;
  const auto fields = analysed_fields(in.fields(), command, missing);
  for (const auto& name : missing) context.note("field " + name + " is not in the file: left out");
  const auto out_name = command.file("OUT");
  if (!out_name || base::trim(*out_name).empty()) {
    context.note("no &OUT: nothing written");
    return;
  }
  const double trace_value = number_in_text(command.param("TRACE").value_or("0")).value_or(0);

  // Two passes over the input, a chunk at a time, reading only the analysed fields.
  std::vector<FieldSummary> summaries(fields.size(), FieldSummary(trace_value));
  in.for_each_chunk(fields, [&](const Table& chunk, const std::vector<std::size_t>& rows) {
    for (std::size_t i = 0; i < fields.size(); ++i) summaries[i].first_pass(chunk.numbers(i), rows);
  });
  if (std::any_of(summaries.begin(), summaries.end(),
                  [](const FieldSummary& s) { return s.needs_second_pass(); }))
    in.for_each_chunk(fields, [&](const Table& chunk, const std::vector<std::size_t>& rows) {
      for (std::size_t i = 0; i < fields.size(); ++i)
        if (summaries[i].needs_second_pass()) summaries[i].second_pass(chunk.numbers(i), rows);
    });

  std::size_t name_width = 8;
  for (auto f : fields) name_width = std::max(name_width, in.fields()[f].name.size());
  Table out;
  out.add_field({"FIELD", FieldType::Alpha, static_cast<int>(name_width)});
  for (const char* name : kStatisticNames) out.add_field({name, FieldType::Numeric, 0});
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto s = summaries[i].result();
    const auto row = out.add_row();
    out.set_text(0, row, in.fields()[fields[i]].name);
    const double figures[] = {s.records, s.samples, s.missing, s.trace,    s.minimum,           s.maximum,
                              s.range,   s.total,   s.mean,    s.variance, s.standard_deviation};
    for (std::size_t k = 0; k < std::size(figures); ++k) out.set_number(k + 1, row, figures[k]);
  }
  context.write_table(base::trim(*out_name), out);
}

const CommandRegistration stats_command({"stats"}, run_stats);

}  // namespace

}  // namespace platform::dm
