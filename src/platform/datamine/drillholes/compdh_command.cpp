// compdh: down-hole composites of a desurveyed sample file, per hole and zone.
#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

#include "base/text_rules.h"
#include "platform/datamine/command_parameters.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/drillhole_files.h"
#include "platform/datamine/drillholes/composite_intervals.h"
#include "platform/datamine/drillholes/sample_track.h"
#include "platform/datamine/interval_merge.h"
#include "platform/datamine/selected_input.h"
#include "platform/datamine/table_file.h"

namespace platform::dm {

namespace {

// The fields of the hole's path: placed at the composite's centre (X, Y, Z, A0, B0) or at its ends
// (XSTART ... ZEND), never averaged.
constexpr std::array<const char*, 5> kCentreFields{"X", "Y", "Z", "A0", "B0"};
constexpr std::array<const char*, 6> kEndFields{"XSTART", "YSTART", "ZSTART", "XEND", "YEND", "ZEND"};

bool is_path_field(const std::string& name) {
  const auto named = [&](const char* n) { return name == n; };
  return name == "LENGTH" || std::any_of(kCentreFields.begin(), kCentreFields.end(), named) ||
         std::any_of(kEndFields.begin(), kEndFields.end(), named);
}

// Whether record `a` of one table and record `b` of another of the same fields hold one value of
// field f.
bool same_value(const Table& ta, std::size_t a, const Table& tb, std::size_t b, std::size_t f) {
  return ta.is_numeric(f) ? ta.number(f, a) == tb.number(f, b) : ta.padded_text(f, a) == tb.padded_text(f, b);
}

int find_field(const std::vector<Field>& fields, std::string_view name) {
  for (std::size_t f = 0; f < fields.size(); ++f)
    if (fields[f].name == name) return static_cast<int>(f);
  return -1;
}

// The composite file's fields and where each comes from.
struct CompositeLayout {
  std::vector<Field> fields;
  std::size_t from = 0, to = 0, length = 0;
  std::optional<std::size_t> zone;                            // in the input
  std::vector<std::pair<std::size_t, std::size_t>> averaged;  // input field, output field
  std::vector<std::pair<std::size_t, std::size_t>> longest;   // input text field, output field
  std::vector<std::size_t> centre;                            // output X, Y, Z [, A0, B0]
  std::vector<std::size_t> ends;                              // output XSTART ... ZEND
  std::array<int, 5> centre_input{-1, -1, -1, -1, -1};        // input X, Y, Z, A0, B0
};

// BHID, FROM, TO, LENGTH, the zone, every other field of the input in its order (numbers averaged,
// texts from the longest part), then X, Y, Z, A0, B0 and the end points where the input has them.
CompositeLayout lay_out(const std::vector<Field>& in, std::size_t bhid, std::size_t from, std::size_t to,
                        std::optional<std::size_t> zone) {
  CompositeLayout layout;
  const auto add = [&](Field field) {
    field.implicit = false;
    layout.fields.push_back(std::move(field));
    return layout.fields.size() - 1;
  };
  add(in[bhid]);
  layout.from = add({in[from].name, FieldType::Numeric, 0});
  layout.to = add({in[to].name, FieldType::Numeric, 0});
  layout.length = add({"LENGTH", FieldType::Numeric, 0});
  layout.zone = zone;
  if (zone) add(in[*zone]);
  for (std::size_t f = 0; f < in.size(); ++f) {
    if (f == bhid || f == from || f == to || (zone && f == *zone) || is_path_field(in[f].name)) continue;
    const auto out = add(in[f]);
    (in[f].type == FieldType::Numeric ? layout.averaged : layout.longest).emplace_back(f, out);
  }
  const auto numeric = [&](const char* name) {
    const int f = find_field(in, name);
    return f >= 0 && in[static_cast<std::size_t>(f)].type == FieldType::Numeric ? f : -1;
  };
  const bool placed = numeric("X") >= 0 && numeric("Y") >= 0 && numeric("Z") >= 0;
  for (std::size_t k = 0; placed && k < kCentreFields.size(); ++k) {
    layout.centre_input[k] = numeric(kCentreFields[k]);
    if (layout.centre_input[k] >= 0) layout.centre.push_back(add({kCentreFields[k], FieldType::Numeric, 0}));
  }
  const bool has_ends =
      std::all_of(kEndFields.begin(), kEndFields.end(), [&](const char* n) { return numeric(n) >= 0; });
  for (std::size_t k = 0; placed && has_ends && k < kEndFields.size(); ++k)
    layout.ends.push_back(add({kEndFields[k], FieldType::Numeric, 0}));
  return layout;
}

// The composites of one hole's records, `rows` of `in`.
class HoleCompositor {
 public:
  HoleCompositor(const CompositeLayout& layout, const CompositeRules& rules, double min_length,
                 std::size_t bhid, std::size_t from, std::size_t to, std::optional<std::size_t> zone)
      : layout_(layout),
        rules_(rules),
        min_length_(min_length),
        bhid_(bhid),
        from_(from),
        to_(to),
        zone_(zone) {}

  // Appends the composites to `out`; counts the records left out.
  void composite(const Table& in, const std::vector<std::size_t>& rows, Table& out, std::size_t& left_out) {
    in_ = &in;
    std::vector<Interval> in_order;
    in_order.reserve(rows.size());
    for (auto r : rows) in_order.push_back({in.number(from_, r), in.number(to_, r), r});
    std::vector<IntervalProblem> problems;
    const auto usable = usable_intervals(in_order, problems);
    for (const auto& p : problems) left_out += p.problem != std::string(kOutOfOrder);

    std::vector<HoleSample> samples;
    samples.reserve(usable.size());
    std::size_t zone = 0;
    for (std::size_t s = 0; s < usable.size(); ++s) {
      if (zone_ && s > 0 && !same_value(in, usable[s - 1].row, in, usable[s].row, *zone_)) ++zone;
      samples.push_back({usable[s].from, usable[s].to, zone});
    }
    const auto track = sample_track(usable);
    const auto composites = composite_intervals(samples, rules_);
    const auto first_out = out.rows();
    out.resize(first_out + composites.size());
    for (std::size_t k = 0; k < composites.size(); ++k) {
      const auto& c = composites[k];
      const auto row = first_out + k;
      const auto first_row = usable[c.first].row;
      out.copy_value(0, row, in, bhid_, first_row);
      out.set_number(layout_.from, row, c.from);
      out.set_number(layout_.to, row, c.to);
      out.set_number(layout_.length, row, c.to - c.from);
      if (zone_) out.copy_value(layout_.length + 1, row, in, *zone_, first_row);
      for (const auto& [f, o] : layout_.averaged) out.set_number(o, row, average(usable, c, f));
      for (const auto& [f, o] : layout_.longest) out.copy_value(o, row, in, f, longest_part(usable, c));
      place(track, c, out, row);
    }
  }

 private:
  // The length-weighted mean of a field's present values over the composite; absent when they
  // cover less than the minimum composite length (or nothing).
  double average(const std::vector<Interval>& usable, const CompositeInterval& c, std::size_t f) const {
    double sum = 0, length = 0;
    for (auto s = c.first; s < c.last; ++s) {
      const double value = in_->number(f, usable[s].row);
      if (is_absent(value)) continue;
      const double part = overlap(c.from, c.to, usable[s].from, usable[s].to);
      sum += value * part;
      length += part;
    }
    return length > 0 && length >= min_length_ ? sum / length : kAbsent;
  }

  // The record of the sample with the longest part in the composite (the upper one of equal parts).
  static std::size_t longest_part(const std::vector<Interval>& usable, const CompositeInterval& c) {
    std::size_t best = c.first;
    double best_part = -1;
    for (auto s = c.first; s < c.last; ++s)
      if (const double part = overlap(c.from, c.to, usable[s].from, usable[s].to); part > best_part) {
        best = s;
        best_part = part;
      }
    return usable[best].row;
  }

  SampleTrack sample_track(const std::vector<Interval>& usable) const {
    std::vector<TrackPoint> points;
    const bool has_direction = layout_.centre_input[3] >= 0 && layout_.centre_input[4] >= 0;
    if (layout_.centre.empty()) return SampleTrack(points, has_direction);
    for (const auto& s : usable) {
      TrackPoint p;
      p.depth = (s.from + s.to) / 2;
      bool placed = true;
      for (std::size_t k = 0; k < 5; ++k)
        if (layout_.centre_input[k] >= 0) {
          p.values[k] = in_->number(static_cast<std::size_t>(layout_.centre_input[k]), s.row);
          placed = placed && !is_absent(p.values[k]);
        }
      if (placed) points.push_back(p);
    }
    return SampleTrack(std::move(points), has_direction);
  }

  // X, Y, Z (A0, B0) at the composite's centre and the end points at its FROM and TO.
  void place(const SampleTrack& track, const CompositeInterval& c, Table& out, std::size_t row) const {
    const auto centre = track.at((c.from + c.to) / 2);
    std::size_t next = 0;
    for (std::size_t k = 0; k < 5; ++k)
      if (layout_.centre_input[k] >= 0)
        out.set_number(layout_.centre[next++], row, centre ? centre->values[k] : kAbsent);
    if (layout_.ends.empty()) return;
    const auto top = track.at(c.from), bottom = track.at(c.to);
    for (std::size_t k = 0; k < 3; ++k) {
      out.set_number(layout_.ends[k], row, top ? top->values[k] : kAbsent);
      out.set_number(layout_.ends[3 + k], row, bottom ? bottom->values[k] : kAbsent);
    }
  }

  const CompositeLayout& layout_;
  CompositeRules rules_;
  double min_length_;
  std::size_t bhid_, from_, to_;
  std::optional<std::size_t> zone_;
  const Table* in_ = nullptr;
};

bool equal_lengths(const CommandText& command) {
  const double value = number_parameter(command, "MODE", 0);
  if (value != 0 && value != 1) reject("@MODE=" + command.param("MODE").value_or("") + " is neither 0 nor 1");
  return value == 1;
}

// The input is read a chunk at a time and composited hole by hole: a hole is a run of records with
// one BHID, so the records of a hole belong together in the file (as the package asks: sorted on
// BHID). A hole whose records come again further down is composited again there; the journal
// says so.
void run_compdh(const CommandText& command, CommandContext& context) {
  const auto out_name = context.required_file(command, "OUT");
  const CompositeRules rules{positive_parameter(command, "INTERVAL"), number_parameter(command, "MAXGAP", 0),
                             number_parameter(command, "START", 0), equal_lengths(command)};
  if (rules.max_gap < 0) reject("@MAXGAP must not be negative");
  const double min_length = number_parameter(command, "MINCOMP", 0);
  const SelectedInput in(context, command);
  const auto in_name = context.required_file(command, "IN");
  const auto field = [&](const std::string& name) {
    const int f = in.file().find(name);
    if (f < 0) reject("field " + name + " is not in file " + in_name);
    return static_cast<std::size_t>(f);
  };
  const auto bhid = field(role_field(command, "BHID")), from = field(role_field(command, "FROM")),
             to = field(role_field(command, "TO"));
  std::optional<std::size_t> zone;
  if (const auto named = command.field("ZONE"); named && !base::trim(*named).empty())
    zone = field(base::to_upper(base::trim(*named)));
  for (auto f : {from, to})
    if (in.fields()[f].type != FieldType::Numeric) reject("field " + in.fields()[f].name + " is not numeric");
  const auto layout = lay_out(in.fields(), bhid, from, to, zone);
  HoleCompositor compositor(layout, rules, min_length, bhid, from, to, zone);

  TableFileWriter writer(context.table_path(out_name), layout.fields);
  Table out(layout.fields);
  const auto out_chunk = chunk_rows_for(layout.fields);
  std::size_t left_out = 0, repeated = 0;
  std::unordered_set<std::string> holes_done;
  // The last hole of a chunk, which may go on in the next, gathered until a record of another hole
  // comes.
  Table pending(in.fields());
  std::vector<std::size_t> run, all_rows;
  const auto finish_hole = [&](const Table& table, const std::vector<std::size_t>& rows) {
    if (!holes_done.insert(hole_id(table, bhid, rows.front())).second) ++repeated;
    compositor.composite(table, rows, out, left_out);
    if (out.rows() >= out_chunk) {
      writer.append(out);
      out.resize(0);
    }
  };
  const auto finish_pending = [&]() {
    if (pending.rows() == 0) return;
    all_rows.resize(pending.rows());
    for (std::size_t r = 0; r < all_rows.size(); ++r) all_rows[r] = r;
    finish_hole(pending, all_rows);
    pending.resize(0);
  };
  in.for_each_chunk(in.file().all_fields(), [&](const Table& chunk, const std::vector<std::size_t>& rows) {
    for (std::size_t k = 0; k < rows.size();) {
      run.assign(1, rows[k++]);
      while (k < rows.size() && same_value(chunk, run.front(), chunk, rows[k], bhid))
        run.push_back(rows[k++]);
      if (pending.rows() > 0 && !same_value(pending, 0, chunk, run.front(), bhid)) finish_pending();
      if (pending.rows() == 0 && k < rows.size()) {
        finish_hole(chunk, run);
        continue;
      }
      pending.append_rows(chunk, run);
      if (k < rows.size()) finish_pending();
    }
  });
  finish_pending();
  writer.append(out);
  writer.commit();
  if (left_out > 0)
    context.note(std::to_string(left_out) +
                 " samples left out: depths absent, TO not below FROM, or overlapping the sample above");
  if (repeated > 0)
    context.note(std::to_string(repeated) +
                 " holes come again further down the file (not sorted on BHID): composited apart");
}

// "compdh  &IN=bha &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=100 @MAXGAP=1
// @MINCOMP=0.01 @START=0 @MODE=0 @PRINT=0 @ECHO=0 {ASS_USE='Y'}": see composite_intervals.h for
// where the composites lie and sample_track.h for their positions.
const CommandRegistration compdh_command({"compdh"}, run_compdh);

}  // namespace

}  // namespace platform::dm
