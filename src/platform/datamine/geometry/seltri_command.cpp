// seltri and selwf: the records of a file above or below a wireframe surface, or inside or outside
// closed wireframe solids.
#include <algorithm>
#include <array>
#include <limits>

#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/command_arguments.h"
#include "platform/datamine/geometry/perimeter_file.h"
#include "platform/datamine/geometry/split_selections.h"
#include "platform/datamine/geometry/triangle_index.h"
#include "platform/datamine/parallel_work.h"
#include "platform/datamine/selected_input.h"

namespace platform::dm {

namespace {

enum class Side { Above = 1, Below = 2, Inside = 3, Outside = 4 };

// Where a point lies against the wireframe. A point within the tolerance of a triangle is on the
// surface: above, below and inside at once. Above and below look along the vertical line through
// the point: above the highest triangle it crosses, below the lowest; a point beyond the surface in
// plan is neither. Inside a solid means that the line above the point crosses that solid's
// triangles an odd number of times.
class WireframeTest {
 public:
  WireframeTest(const Wireframe& wireframe, double tolerance, Side side)
      : index_(wireframe.triangles, tolerance), side_(side) {}

  bool holds(const Vector3& p) const {
    const bool on_surface = index_.within(p);
    switch (side_) {
      case Side::Above:
      case Side::Below:
        return on_surface || above_or_below(p);
      case Side::Inside:
        return on_surface || inside(p);
      case Side::Outside:
        return !on_surface && !inside(p);
    }
    return false;
  }

 private:
  bool above_or_below(const Vector3& p) const {
    double highest = -std::numeric_limits<double>::infinity(),
           lowest = std::numeric_limits<double>::infinity();
    index_.for_each_crossing(p, [&](const WireTriangle&, double height) {
      highest = std::max(highest, height);
      lowest = std::min(lowest, height);
    });
    if (highest < lowest) return false;  // beyond the surface in plan
    return side_ == Side::Above ? p[2] > highest : p[2] < lowest;
  }

  bool inside(const Vector3& p) const {
    thread_local std::vector<std::size_t> solids;
    solids.clear();
    index_.for_each_crossing(p, [&](const WireTriangle& t, double height) {
      if (height > p[2]) solids.push_back(t.solid);
    });
    std::sort(solids.begin(), solids.end());
    for (std::size_t i = 0; i < solids.size();) {
      auto j = i;
      while (j < solids.size() && solids[j] == solids[i]) ++j;
      if ((j - i) % 2 == 1) return true;
      i = j;
    }
    return false;
  }

  TriangleIndex index_;
  Side side_;
};

// The records of &IN chosen by @SELECT against the wireframe &WIRETR/&WIREPT, each written once, in
// order; `exclude` writes the others instead. A condition of the braces on a field &IN lacks and
// the triangles have ({WFVALUE=11}, {COLOUR=3}) chooses triangles, the others choose records.
void select_by_wireframe(const CommandText& command, CommandContext& context, bool exclude) {
  const auto out_name = context.required_file(command, "OUT");
  const auto triangle_name = context.required_file(command, "WIRETR");
  const auto point_name = context.required_file(command, "WIREPT");
  const double select = number_parameter(command, "SELECT", 3);
  if (select != 1 && select != 2 && select != 3 && select != 4)
    reject("@SELECT=" + command.param("SELECT").value_or("") +
           " is not 1 (above), 2 (below), 3 (inside) or 4 (outside)");
  const auto side = static_cast<Side>(static_cast<int>(select));
  const double tolerance = number_parameter(command, "TOLERANC", 0);
  if (!(tolerance >= 0)) reject("@TOLERANC=" + command.param("TOLERANC").value_or("") + " is negative");
  std::vector<std::string> other_selections;
  const auto in = open_with_shared_selections(command, context, triangle_name, other_selections);
  const auto xyz = point_fields(command, in.fields());
  const auto wireframe = read_wireframe(context, triangle_name, point_name, other_selections);
  if (side == Side::Inside || side == Side::Outside)
    if (const auto open = wireframe.open_triangle())
      reject("the wireframe " + triangle_name + " is not a closed solid: triangle " +
             wireframe.triangles[*open].name + " has an edge no other triangle shares");
  const WireframeTest test(wireframe, tolerance, side);

  TableFileWriter out(context.table_path(out_name), in.fields());
  std::vector<unsigned char> chosen;
  std::vector<std::size_t> kept;
  in.for_each_chunk(in.file().all_fields(), [&](const Table& chunk, const std::vector<std::size_t>& rows) {
    chosen.assign(rows.size(), 0);
    const double* x = chunk.numbers(xyz[0]).data();
    const double* y = chunk.numbers(xyz[1]).data();
    const double* z = chunk.numbers(xyz[2]).data();
    parallel_ranges(rows.size(), 1024, [&](std::size_t begin, std::size_t end) {
      for (auto k = begin; k < end; ++k) {
        const auto r = rows[k];
        const bool absent = is_absent(x[r]) || is_absent(y[r]) || is_absent(z[r]);
        chosen[k] = !absent && test.holds({x[r], y[r], z[r]}) != exclude;
      }
    });
    kept.clear();
    for (std::size_t k = 0; k < rows.size(); ++k)
      if (chosen[k]) kept.push_back(rows[k]);
    if (!kept.empty()) out.append(chunk, kept);
  });
  out.commit();
}

// "seltri  &IN=comp &OUT=_tmp &WIRETR=A1dom_tr &WIREPT=A1dom_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001
// {COLOUR=3,REEF='A1'}": @SELECT 1 above or 2 below a surface, 3 (the default) inside or 4 outside
// closed solids.
void run_seltri(const CommandText& command, CommandContext& context) {
  select_by_wireframe(command, context, false);
}

// "selwf  &IN=bha &OUT=_tmp &WIRETR=fb_tr &WIREPT=fb_pt *X=X *Y=Y *Z=Z @SELECT=3 @EXCLUDE=0
// @TOLERANC=0.0001 @PRINT=0": as seltri; @EXCLUDE=1 writes the records seltri would leave out.
void run_selwf(const CommandText& command, CommandContext& context) {
  select_by_wireframe(command, context, switch_parameter(command, "EXCLUDE", false));
}

const CommandRegistration seltri_command({"seltri"}, run_seltri);
const CommandRegistration selwf_command({"selwf"}, run_selwf);

}  // namespace

}  // namespace platform::dm
