// perfil: the cells of a prototype inside perimeters in plan and near their level, each with the
// attributes of the perimeter that claims it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/cell_fill.h"
#include "platform/datamine/geometry/command_arguments.h"
#include "platform/datamine/geometry/perimeter_file.h"

namespace platform::dm {

namespace {

// A perimeter as perfil fills it: its outline in plan, the heights it reaches (from its lowest
// point less DMINUS to its highest plus DPLUS) and the cells within that reach.
struct FillPerimeter {
  PlanPolygon outline;
  double low = 0, high = 0;
  std::size_t values = 0;                       // its value row in the output
  std::array<std::int64_t, 3> first{}, last{};  // cell ranges along X, Y, Z (empty when first > last)
};

// The cells along one axis whose centres can lie in [low, high].
void cell_range(const ModelFrame& frame, int axis, double low, double high, FillPerimeter& perimeter) {
  const auto a = static_cast<std::size_t>(axis);
  const double size = frame.cell_size[a], origin = frame.origin[a];
  perimeter.first[a] =
      std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor((low - origin) / size)));
  perimeter.last[a] = std::min<std::int64_t>(frame.counts[a] - 1,
                                             static_cast<std::int64_t>(std::floor((high - origin) / size)));
}

// Splits a cell into sub_x x sub_y x sub_z subcells (X fastest, then Y, then Z).
class Subcells {
 public:
  Subcells(const ModelFrame& frame, std::array<int, 3> counts) : frame_(frame), counts_(counts) {}
  int count() const { return counts_[0] * counts_[1] * counts_[2]; }
  Box box(const Box& cell, int s) const {
    const int at[3] = {s % counts_[0], s / counts_[0] % counts_[1], s / (counts_[0] * counts_[1])};
    Box box;
    for (std::size_t a = 0; a < 3; ++a) {
      const double step = frame_.cell_size[a] / counts_[a];
      box.low[a] = cell.low[a] + at[a] * step;
      box.high[a] = at[a] + 1 == counts_[a] ? cell.high[a] : cell.low[a] + (at[a] + 1) * step;
    }
    return box;
  }

 private:
  const ModelFrame& frame_;
  std::array<int, 3> counts_;
};

// "perfil  &PROTO=<pfx>spros &MODEL=_tmpm &PERIMIN=<pfx><reef>dom_per @MODE=0 @DPLUS=10 @DMINUS=10
// @PLANE='XY' @ZONE=0 @OPTIMISE=2 @FULLCELL=0 @XSUBCELL=<x> @YSUBCELL=<y> @ZSUBCELL=1 @RESOL=0
// @OVCHECK=1 {DOM=<dom>}": the cells (or, with subcells, the subcells) whose centres lie inside a
// perimeter in plan and from DMINUS below its lowest point to DPLUS above its highest, each record
// with the perimeter's attributes (every field of the file but XP, YP, ZP, PTN and PVALUE, from its
// first point). A cell all of whose subcells one perimeter claims is written whole. With
// @OVCHECK=1 (the default) a cell or subcell inside several perimeters is written once, for the
// first of them in the file; with 0 once for each. The braces choose the perimeters. @ZONE=1
// writes ZONE=1 as well. OPTIMISE, FULLCELL and RESOL are taken and not used.
void run_perfil(const CommandText& command, CommandContext& context) {
  const auto proto_name = context.required_file(command, "PROTO");
  const auto out_name = context.required_file(command, "MODEL");
  const auto perimeter_name = context.required_file(command, "PERIMIN");
  if (number_parameter(command, "MODE", 0) != 0)
    reject("@MODE=" + command.param("MODE").value_or("") + " is not carried out by the stand-in (only 0)");
  require_plan_plane(command);
  const double above = number_parameter(command, "DPLUS", 0), below = number_parameter(command, "DMINUS", 0);
  if (!(above >= -below)) reject("@DPLUS and @DMINUS leave no heights between them");
  const std::array<int, 3> sub{subcell_count(command, "XSUBCELL"), subcell_count(command, "YSUBCELL"),
                               subcell_count(command, "ZSUBCELL")};
  const bool once = switch_parameter(command, "OVCHECK", true);
  const bool zone = switch_parameter(command, "ZONE", false);
  const auto proto_fields = context.open_table(proto_name)->fields();
  const auto frame = read_model_frame(proto_fields, proto_name);
  find_model_columns(proto_fields, proto_name);
  const auto file = read_perimeters(context, perimeter_name, command.selections);
  const auto zp = string_point_fields(file.table, perimeter_name)[2];

  std::vector<Field> value_fields;
  for (std::size_t f = 0; f < file.table.field_count(); ++f)
    if (!is_string_point_field(file.table.field(f).name)) value_fields.push_back(file.table.field(f));
  for (auto& field : value_fields) field.implicit = false;
  if (zone && std::none_of(value_fields.begin(), value_fields.end(),
                           [](const Field& f) { return f.name == "ZONE"; })) {
    Field zone_field("ZONE");
    zone_field.default_number = 1;
    value_fields.push_back(zone_field);
  }
  CellFillWriter out(context.table_path(out_name), proto_fields, value_fields);

  std::vector<FillPerimeter> perimeters;
  // The cells any perimeter reaches.
  std::array<std::int64_t, 3> first{frame.counts[0], frame.counts[1], frame.counts[2]}, last{-1, -1, -1};
  for (const auto& perimeter : file.perimeters) {
    const auto points = plan_points(file, perimeter);
    FillPerimeter p{PlanPolygon(points), 0, 0, 0, {}, {}};
    double low = file.table.number(zp, perimeter.records[0]), high = low;
    for (auto r : perimeter.records)
      low = std::min(low, file.table.number(zp, r)), high = std::max(high, file.table.number(zp, r));
    p.low = low - below, p.high = high + above;
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const auto& point : points)
      x0 = std::min(x0, point.x), x1 = std::max(x1, point.x), y0 = std::min(y0, point.y),
      y1 = std::max(y1, point.y);
    // A cell whose extent reaches the outline's box may hold a subcell centre inside it.
    const auto& size = frame.cell_size;
    cell_range(frame, 0, x0 - size[0], x1, p);
    cell_range(frame, 1, y0 - size[1], y1, p);
    cell_range(frame, 2, p.low - size[2], p.high, p);
    p.values = out.add_values(file.table, perimeter.records[0]);
    for (std::size_t a = 0; a < 3; ++a)
      first[a] = std::min(first[a], p.first[a]), last[a] = std::max(last[a], p.last[a]);
    perimeters.push_back(std::move(p));
  }

  const Subcells subcells(frame, sub);
  std::vector<char> claimed(static_cast<std::size_t>(subcells.count()));
  std::vector<int> mine;
  std::vector<FilledPiece> pieces;
  for (auto i = first[0]; i <= last[0]; ++i) {
    pieces.clear();
    for (auto j = first[1]; j <= last[1]; ++j)
      for (auto k = first[2]; k <= last[2]; ++k) {
        const CellIndex index{i, j, k};
        const auto cell = frame.cell_box(index);
        std::fill(claimed.begin(), claimed.end(), 0);
        for (const auto& p : perimeters) {
          if (i < p.first[0] || i > p.last[0] || j < p.first[1] || j > p.last[1] || k < p.first[2] ||
              k > p.last[2])
            continue;
          mine.clear();
          for (int s = 0; s < subcells.count(); ++s) {
            if (once && claimed[static_cast<std::size_t>(s)]) continue;
            const auto centre = subcells.box(cell, s).centre();
            if (centre[2] >= p.low && centre[2] <= p.high && p.outline.contains(centre[0], centre[1]))
              mine.push_back(s);
          }
          for (auto s : mine) claimed[static_cast<std::size_t>(s)] = 1;
          if (static_cast<int>(mine.size()) == subcells.count())
            pieces.push_back({frame.ijk(index), cell, p.values});
          else
            for (auto s : mine) pieces.push_back({frame.ijk(index), subcells.box(cell, s), p.values});
        }
      }
    out.write(pieces);
  }
  out.commit();
  context.note(std::to_string(out.records()) + " cells and subcells, " + format_number(out.volume()) +
               " m3 filled");
}

const CommandRegistration perfil_command({"perfil"}, run_perfil);

}  // namespace

}  // namespace platform::dm
