// selper: the records of a file that lie on or near perimeters drawn in planes of constant X, Y or
// Z, each record written with the attributes of the perimeter it lies in.
#include <algorithm>
#include <array>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/command_arguments.h"
#include "platform/datamine/geometry/perimeter_file.h"
#include "platform/datamine/geometry/split_selections.h"
#include "platform/datamine/selected_input.h"

namespace platform::dm {

namespace {

// How far a perimeter's points may stray from its plane.
constexpr double kPlanar = 1e-6;

// A perimeter in its plane: `across` is the axis the plane is constant in (0 X, 1 Y, 2 Z), at
// `level`; the polygon is drawn in the two other axes, in order (X Y, X Z or Y Z).
struct PlanarPerimeter {
  int across = 2;
  double level = 0;
  PlanPolygon polygon;
  std::size_t first_record = 0;  // of the perimeter file: the point whose attributes are copied
};

PlanarPerimeter planar(const PerimeterFile& file, const Perimeter& perimeter) {
  const std::array<std::size_t, 3> axes{file.coordinate("XP"), file.coordinate("YP"), file.coordinate("ZP")};
  for (int across : {2, 1, 0}) {
    const auto f = axes[static_cast<std::size_t>(across)];
    double low = file.table.number(f, perimeter.records[0]), high = low;
    for (auto r : perimeter.records) {
      low = std::min(low, file.table.number(f, r));
      high = std::max(high, file.table.number(f, r));
    }
    if (high - low > kPlanar) continue;
    const auto u = axes[across == 0 ? 1 : 0];
    const auto v = axes[across == 2 ? 1 : 2];
    std::vector<PlanPoint> points;
    for (auto r : perimeter.records) points.push_back({file.table.number(u, r), file.table.number(v, r)});
    return {across, file.table.number(f, perimeter.records[0]), PlanPolygon(std::move(points)),
            perimeter.records[0]};
  }
  reject("perimeter " + perimeter.pvalue + " does not lie in a plane of constant X, Y or Z");
}

// Where a perimeter attribute goes in the output: `column` of the output, from `from` of the
// perimeter file.
struct Attribute {
  std::size_t from = 0;
  std::size_t column = 0;
};

// "selper  &IN=comp &PERIMIN=A1dom_per &OUT=_tmp *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0
// @PRINT=0 {REEF='A1',COLOUR=3}" (@PVALUE=n: only the perimeter of that PVALUE): a record is taken when it
// projects inside a perimeter and lies from DMINUS below to DPLUS above its plane (above: toward +Z, +Y or
// +X). The output holds the fields of &IN and the attributes of the perimeter file (all its fields but XP,
// YP, ZP, PTN and PVALUE) from the perimeter's first point; an attribute &IN has too takes the perimeter's
// value when the types agree. A record inside two perimeters is written once for each. Conditions of the
// braces on fields &IN lacks and &PERIMIN has choose the perimeters, the others the records.
void run_selper(const CommandText& command, CommandContext& context) {
  const auto perimeter_name = context.required_file(command, "PERIMIN");
  const auto out_name = context.required_file(command, "OUT");
  if (switch_parameter(command, "OUTSIDE", false)) reject("@OUTSIDE=1 is not carried out by the stand-in");
  if (switch_parameter(command, "CLIP", false)) reject("@CLIP=1 is not carried out by the stand-in");
  const double above = number_parameter(command, "DPLUS", 0);
  const double below = number_parameter(command, "DMINUS", 0);
  std::vector<std::string> other_selections;
  const auto in = open_with_shared_selections(command, context, perimeter_name, other_selections);
  const auto xyz = point_fields(command, in.fields());
  const auto file = read_perimeters(context, perimeter_name, other_selections);
  // @PVALUE keeps the one perimeter it names.
  const auto wanted = optional_number_parameter(command, "PVALUE");
  std::vector<PlanarPerimeter> perimeters;
  for (const auto& perimeter : file.perimeters) {
    const auto pvalue = base::parse_number(perimeter.pvalue);
    if (!wanted || (pvalue && *pvalue == *wanted)) perimeters.push_back(planar(file, perimeter));
  }
  if (wanted && perimeters.empty())
    reject("no perimeter of " + perimeter_name + " has PVALUE " + format_number(*wanted));

  auto out_fields = in.fields();
  std::vector<Attribute> attributes;
  for (std::size_t f = 0; f < file.table.field_count(); ++f) {
    const auto& field = file.table.field(f);
    if (is_string_point_field(field.name)) continue;
    const auto same = std::find_if(out_fields.begin(), out_fields.end(),
                                   [&](const Field& o) { return base::iequals(o.name, field.name); });
    if (same == out_fields.end()) {
      attributes.push_back({f, out_fields.size()});
      out_fields.push_back(field);
    } else if (same->type == field.type) {
      attributes.push_back({f, static_cast<std::size_t>(same - out_fields.begin())});
    }
  }
  const auto added = out_fields.size() - in.fields().size();

  TableFileWriter out(context.table_path(out_name), out_fields);
  std::vector<std::size_t> rows_out, perimeter_of;
  in.for_each_chunk(in.file().all_fields(), [&](const Table& chunk, const std::vector<std::size_t>& rows) {
    rows_out.clear();
    perimeter_of.clear();
    for (auto r : rows) {
      const std::array<double, 3> p{chunk.number(xyz[0], r), chunk.number(xyz[1], r),
                                    chunk.number(xyz[2], r)};
      for (std::size_t i = 0; i < perimeters.size(); ++i) {
        const auto& perimeter = perimeters[i];
        const auto a = static_cast<std::size_t>(perimeter.across);
        const double distance = p[a] - perimeter.level;
        if (!(distance >= -below && distance <= above)) continue;
        const double u = p[a == 0 ? 1 : 0], v = p[a == 2 ? 1 : 2];
        if (!perimeter.polygon.contains(u, v)) continue;
        rows_out.push_back(r);
        perimeter_of.push_back(i);
      }
    }
    if (rows_out.empty()) return;
    auto written = chunk.pick_rows(rows_out);
    for (std::size_t f = out_fields.size() - added; f < out_fields.size(); ++f)
      written.add_field(out_fields[f]);
    for (std::size_t k = 0; k < rows_out.size(); ++k)
      for (const auto& attribute : attributes)
        written.copy_value(attribute.column, k, file.table, attribute.from,
                           perimeters[perimeter_of[k]].first_record);
    out.append(written);
  });
  out.commit();
}

const CommandRegistration selper_command({"selper"}, run_selper);

}  // namespace

}  // namespace platform::dm
