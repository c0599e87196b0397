// selexy: the records of a file whose X, Y lie inside (or outside) the perimeters of a perimeter
// file, seen in plan.
#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/text_rules.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geometry/command_arguments.h"
#include "platform/datamine/geometry/perimeter_file.h"
#include "platform/datamine/geometry/split_selections.h"
#include "platform/datamine/number_text.h"
#include "platform/datamine/selected_input.h"

namespace platform::dm {

namespace {

// The perimeters to select by: all of the file, or with @PERIM=n only that of PVALUE n.
std::vector<PlanPolygon> polygons_of(const PerimeterFile& file, std::optional<double> only) {
  std::vector<PlanPolygon> polygons;
  for (const auto& perimeter : file.perimeters)
    if (!only || number_in_text(perimeter.pvalue) == only)
      polygons.emplace_back(plan_points(file, perimeter));
  return polygons;
}

// A model's cells come a column at a time, so a point is most often the one before it: the answer
// for the last point is given again for a point of the same coordinates, bit for bit, without testing
// the perimeters.
template <typename Test>
class LastPointAnswer {
 public:
  explicit LastPointAnswer(const Test& test) : test_(test) {}

  bool operator()(double x, double y) {
    const auto place = std::pair{std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)};
    if (!last_ || last_->first != place) last_.emplace(place, test_(x, y));
    return last_->second;
  }

 private:
  const Test& test_;
  std::optional<std::pair<std::pair<std::uint64_t, std::uint64_t>, bool>> last_;
};

// "selexy  &IN=comp &PERIM=A1dom_per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PERIM= 3 @PRINT=0 {REEF='A1'}":
// with @OUTSIDE=0 (the default) the records inside any of the perimeters; with @OUTSIDE=1 those
// outside any one of them (every record when no perimeter is left to select by). Record order and
// fields are kept. A condition of the braces on a field &IN lacks and &PERIM has ({DOM=2},
// {PVALUE=4}) chooses the perimeters; the others choose the records.
void run_selexy(const CommandText& command, CommandContext& context) {
  const auto perimeter_name = context.required_file(command, "PERIM");
  const auto out_name = context.required_file(command, "OUT");
  const bool outside = switch_parameter(command, "OUTSIDE", false);
  const auto only = optional_number_parameter(command, "PERIM");
  std::vector<std::string> other_selections;
  const auto in = open_with_shared_selections(command, context, perimeter_name, other_selections);
  const auto x = coordinate_field(command, "X", in.fields());
  const auto y = coordinate_field(command, "Y", in.fields());
  const auto polygons = polygons_of(read_perimeters(context, perimeter_name, other_selections), only);

  const auto chosen = [&](double px, double py) {
    if (!outside) {
      for (const auto& polygon : polygons)
        if (polygon.contains(px, py)) return true;
      return false;
    }
    for (const auto& polygon : polygons)
      if (!polygon.contains(px, py)) return true;
    return polygons.empty();
  };

  LastPointAnswer answer(chosen);
  TableFileWriter out(context.table_path(out_name), in.fields());
  std::vector<std::size_t> kept;
  in.for_each_chunk(in.file().all_fields(), [&](const Table& chunk, const std::vector<std::size_t>& rows) {
    kept.clear();
    const auto& xs = chunk.numbers(x);
    const auto& ys = chunk.numbers(y);
    for (auto r : rows)
      if (answer(xs[r], ys[r])) kept.push_back(r);
    if (!kept.empty()) out.append(chunk, kept);
  });
  out.commit();
}

const CommandRegistration selexy_command({"selexy"}, run_selexy);

}  // namespace

}  // namespace platform::dm
