// trifil: the cells of a prototype inside wireframe solids, below a surface, or between the upper
// and lower surface of a wireframe, optionally only inside a perimeter.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/column_fill.h"
#include "platform/datamine/geometry/column_splits.h"
#include "platform/datamine/geometry/command_arguments.h"
#include "platform/datamine/geometry/perimeter_file.h"
#include "platform/datamine/geometry/triangle_index.h"
#include "platform/datamine/parallel_work.h"

namespace platform::dm {

namespace {

enum class FillType { InsideSolids = 1, BelowSurface = 3, BetweenSurfaces = 5 };

// The heights a fill type fills along the vertical line through a point, from the heights at
// which the line crosses the wireframe's triangles.
class WireframeFill {
 public:
  WireframeFill(const Wireframe& wireframe, FillType type) : index_(wireframe.triangles, 0), type_(type) {}

  void filled_along(double x, double y, std::vector<HeightSpan>& filled) const {
    filled.clear();
    thread_local std::vector<std::pair<std::size_t, double>> crossings;  // solid, height
    crossings.clear();
    index_.for_each_crossing(
        {x, y, 0}, [&](const WireTriangle& t, double height) { crossings.emplace_back(t.solid, height); });
    if (crossings.empty()) return;  // beyond the wireframe in plan
    std::sort(crossings.begin(), crossings.end());
    switch (type_) {
      case FillType::InsideSolids:
        // Inside a closed solid between its 1st and 2nd crossing, its 3rd and 4th, ...
        for (std::size_t a = 0; a + 1 < crossings.size();) {
          if (crossings[a + 1].first != crossings[a].first) {
            ++a;  // an unpaired crossing: rounding at a seam of an edge; nothing is filled from it
            continue;
          }
          filled.push_back({crossings[a].second, crossings[a + 1].second});
          a += 2;
        }
        join_spans(filled);
        return;
      case FillType::BelowSurface:
      case FillType::BetweenSurfaces: {
        double lowest = crossings.front().second, highest = lowest;
        for (const auto& [solid, height] : crossings)
          lowest = std::min(lowest, height), highest = std::max(highest, height);
        if (type_ == FillType::BelowSurface)
          filled.push_back({-std::numeric_limits<double>::infinity(), lowest});
        else if (highest > lowest)
          filled.push_back({lowest, highest});
        return;
      }
    }
  }

 private:
  TriangleIndex index_;
  FillType type_;
};

FillType fill_type(const CommandText& command) {
  const double type = number_parameter(command, "MODLTYPE", 1);
  if (type != 1 && type != 3 && type != 5)
    reject("@MODLTYPE=" + command.param("MODLTYPE").value_or("") +
           " is not 1 (inside a solid), 3 (below a surface) or 5 (between the upper and lower surface)");
  return static_cast<FillType>(static_cast<int>(type));
}

// The plan outlines of the perimeters of &PERIMIN that @PVALUE (or @DOM) names, all of them when
// neither is given; nothing without &PERIMIN.
std::optional<std::vector<PlanPolygon>> fill_perimeters(const CommandText& command, CommandContext& context) {
  const auto name = command.file("PERIMIN");
  if (!name || base::trim(*name).empty()) return std::nullopt;
  const auto file = read_perimeters(context, base::trim(*name), {});
  auto wanted = optional_number_parameter(command, "PVALUE");
  if (!wanted) wanted = optional_number_parameter(command, "DOM");
  std::vector<PlanPolygon> polygons;
  for (const auto& perimeter : file.perimeters) {
    const auto pvalue = base::parse_number(perimeter.pvalue);
    if (!wanted || (pvalue && *pvalue == *wanted)) polygons.emplace_back(plan_points(file, perimeter));
  }
  if (polygons.empty())
    reject("no perimeter of " + base::trim(*name) + " has PVALUE " + format_number(wanted.value_or(0)));
  return polygons;
}

// @SPLITS: how often each sub-column is halved along X and Y (column_splits.h); no side may come
// to more than 1,000 sub-columns, as for XSUBCELL and YSUBCELL.
int split_count(const CommandText& command, int sub_x, int sub_y) {
  const double splits = number_parameter(command, "SPLITS", 0);
  if (!(splits >= 0 && splits <= 10) || splits != std::floor(splits))
    reject("@SPLITS must be a whole number from 0 to 10");
  const int count = static_cast<int>(splits);
  if ((std::max(sub_x, sub_y) << count) > 1000)
    reject("@SPLITS=" + std::to_string(count) +
           " splits the cells into more than 1000 sub-columns along a side");
  return count;
}

// @MAXDIP: the dip in degrees at which a column takes every split; 0, the default, splits every
// column alike.
double reference_dip(const CommandText& command) {
  const double dip = number_parameter(command, "MAXDIP", 0);
  if (!(dip >= 0 && dip <= 90)) reject("@MAXDIP must be from 0 to 90 degrees");
  return dip;
}

// "trifil  &PROTO=<pfx>spros &MODEL=_tmp &WIRETR=_tmptr &WIREPT=<pfx>REEF_pt @MODLTYPE=1 @MAXDIP=0
// @SPLITS=0 @PLANE='XY' @XSUBCELL=5 @YSUBCELL=5 @ZSUBCELL=1 @RESOL=0": the prototype's cells filled
// by @MODLTYPE 1 inside the closed solids of the wireframe, 3 below its surface (below the lowest
// triangle over a point), 5 between its upper and lower surface (the highest and the lowest
// triangle over a point), each parent column split in plan into XSUBCELL x YSUBCELL sub-columns,
// each of those halved along X and Y as often as SPLITS and MAXDIP ask (column_splits.h), where a
// cell is only partly filled (column_fill.h). With &PERIMIN only inside the perimeter whose PVALUE
// @PVALUE (or @DOM) gives. @ZONE=1, the default, writes ZONE=1 on every record; @ZONE=0 leaves
// the field out. ZSUBCELL and RESOL are taken and not used: the cells are cut in Z at the
// wireframe's own heights, as fine as any resolution, which keeps the volume without them.
void run_trifil(const CommandText& command, CommandContext& context) {
  const auto proto_name = context.required_file(command, "PROTO");
  const auto out_name = context.required_file(command, "MODEL");
  const auto triangle_name = context.required_file(command, "WIRETR");
  const auto point_name = context.required_file(command, "WIREPT");
  const auto type = fill_type(command);
  require_plan_plane(command);
  const int sub_x = subcell_count(command, "XSUBCELL"), sub_y = subcell_count(command, "YSUBCELL");
  subcell_count(command, "ZSUBCELL");
  const int splits = split_count(command, sub_x, sub_y);
  const double dip = reference_dip(command);
  const bool zone = switch_parameter(command, "ZONE", true);
  if (switch_parameter(command, "ROTMOD", false)) reject("rotated prototypes are not filled by the stand-in");
  const auto proto_fields = context.open_table(proto_name)->fields();
  const auto frame = read_model_frame(proto_fields, proto_name);
  find_model_columns(proto_fields, proto_name);
  const auto perimeters = fill_perimeters(command, context);
  const auto wireframe = read_wireframe(context, triangle_name, point_name, command.selections);
  if (type == FillType::InsideSolids)
    if (const auto open = wireframe.open_triangle())
      reject("the wireframe " + triangle_name + " is not a closed solid: triangle " +
             wireframe.triangles[*open].name + " has an edge no other triangle shares");
  const WireframeFill fill(wireframe, type);
  const ColumnSplits column_splits(frame, wireframe, splits, dip);
  std::vector<ColumnFill> split_levels;  // by the number of splits
  split_levels.reserve(static_cast<std::size_t>(splits) + 1);
  for (int level = 0; level <= splits; ++level)
    split_levels.emplace_back(frame, sub_x << level, sub_y << level);

  std::vector<Field> value_fields;
  if (zone) {
    Field zone_field("ZONE");
    zone_field.default_number = 1;
    value_fields.push_back(zone_field);
  }
  CellFillWriter out(context.table_path(out_name), proto_fields, value_fields);
  const auto values = out.add_default_values();
  const auto inside_perimeters = [&](const std::array<double, 2>& p) {
    return !perimeters ||
           std::any_of(perimeters->begin(), perimeters->end(),
                       [&](const PlanPolygon& polygon) { return polygon.contains(p[0], p[1]); });
  };
  // Rows of columns (one I each) are filled in parallel a batch at a time and written in order.
  constexpr std::int64_t kBatch = 64;
  std::vector<std::vector<FilledPiece>> rows(kBatch);
  for (std::int64_t first = 0; first < frame.counts[0]; first += kBatch) {
    const auto count = std::min(kBatch, frame.counts[0] - first);
    parallel_for_each_index(static_cast<std::size_t>(count), [&](std::size_t i) {
      const auto n = static_cast<std::int64_t>(i);
      auto& pieces = rows[i];
      pieces.clear();
      std::vector<std::vector<HeightSpan>> filled;
      for (std::int64_t j = 0; j < frame.counts[1]; ++j) {
        const auto& columns = split_levels[static_cast<std::size_t>(column_splits.at(first + n, j))];
        filled.resize(static_cast<std::size_t>(columns.sub_columns()));
        for (int s = 0; s < columns.sub_columns(); ++s) {
          const auto centre = columns.sub_centre(first + n, j, s);
          auto& along = filled[static_cast<std::size_t>(s)];
          if (inside_perimeters(centre))
            fill.filled_along(centre[0], centre[1], along);
          else
            along.clear();
        }
        columns.add_column(first + n, j, filled, values, pieces);
      }
    });
    for (std::int64_t n = 0; n < count; ++n) out.write(rows[static_cast<std::size_t>(n)]);
  }
  out.commit();
  context.note(std::to_string(out.records()) + " cells and subcells, " + format_number(out.volume()) +
               " m3 filled");
}

const CommandRegistration trifil_command({"trifil"}, run_trifil);

}  // namespace

}  // namespace platform::dm
