#include "shared/reef_coverage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "base/fixed_text.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "shared/listed_words.h"
#include "shared/shared_state.h"

namespace {

constexpr const char* kAxes = "XYZ";

// The length of [low, high] that lies below `edge`, and above it.
double below(double low, double high, double edge) {
  return std::max(0.0, std::min(high, edge) - low);
}
double above(double low, double high, double edge) {
  return std::max(0.0, high - std::max(low, edge));
}
double within(double low, double high, double from, double to) {
  return std::max(0.0, std::min(high, to) - std::max(low, from));
}

std::string position(double value) {
  return base::number_text(value);
}

// "143,375"; a volume that rounds to nothing but is there is said to be below 1 m3.
std::string volume_text(double volume) {
  if (volume > 0 && volume < 0.5) return "less than 1";
  return base::grouped_count(static_cast<std::size_t>(std::llround(volume)));
}

// How much of a reef's volume rounding leaves: the package writes positions and sizes as doubles, so
// a cell that ends on the box's side may reach past it by a rounding's width.
double rounding(double reef) {
  return std::max(1e-3, 1e-9 * reef);
}

// "37.5 %"; a share that one decimal would show as nothing is said to be below it.
std::string share_text(double part, double whole) {
  const double percent = whole > 0 ? 100 * part / whole : 100;
  return percent < 0.05 ? "less than 0.1 %" : base::fixed_text(percent, 1) + " %";
}

// Where the part beyond side `side` of `axis` lies: "below Z 1100", "east of X 1560".
std::string where_text(int axis, int side, const PrototypeBox& box) {
  static const char* const kWords[3][2] = {
      {"west of", "east of"}, {"south of", "north of"}, {"below", "above"}};
  const double edge = side == 0 ? box.low(axis) : box.high(axis);
  return std::string(kWords[axis][side]) + " " + kAxes[axis] + " " + position(edge);
}

}  // namespace

bool no_value(double value) {
  return !std::isfinite(value) || std::abs(value) >= 0.99999e30;
}

std::string counted(std::size_t count, const std::string& noun) {
  return base::grouped_count(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string shown_file_name(const std::string& file) {
  const bool dm = file.size() > 3 && base::iequals(std::string_view(file).substr(file.size() - 3), ".dm");
  return dm ? file.substr(0, file.size() - 3) : file;
}

PrototypeBox prototype_box_from_values(const std::array<double, 9>& values) {
  PrototypeBox box;
  for (std::size_t a = 0; a < 3; ++a) {
    box.origin[a] = values[a];
    box.cell[a] = values[3 + a];
    box.count[a] = values[6 + a];
  }
  return box;
}

double ReefOutside::left_out() const {
  double sum = 0;
  for (const auto& sides : beyond) sum += sides[0] + sides[1];
  return sum;
}

bool ReefOutside::leaves_out() const {
  return left_out() > rounding(reef);
}

std::array<std::array<bool, 2>, 3> ReefOutside::named_sides() const {
  std::array<std::array<bool, 2>, 3> named{};
  if (!leaves_out()) return named;
  std::vector<std::pair<std::size_t, std::size_t>> sides;
  for (std::size_t a = 0; a < 3; ++a)
    for (std::size_t s = 0; s < 2; ++s)
      if (beyond[a][s] > 0) sides.emplace_back(a, s);
  std::stable_sort(sides.begin(), sides.end(), [&](const auto& p, const auto& q) {
    return beyond[p.first][p.second] > beyond[q.first][q.second];
  });
  double unnamed = left_out();
  for (const auto& [a, s] : sides) {
    if (unnamed <= rounding(reef)) break;
    named[a][s] = true;
    unnamed -= beyond[a][s];
  }
  return named;
}

ReefCheck model_outside(const std::string& model, const PrototypeBox& box, std::optional<ZBand> band) {
  const std::string shown = shown_file_name(model);
  ReefCheck check;
  std::size_t unplaced = 0;
  try {
    const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + model));
    std::vector<std::size_t> fields;
    for (const char* name : {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"}) {
      const int f = in.find(name);
      if (f < 0) {
        check.not_made = shown + " has no field " + name;
        return check;
      }
      fields.push_back(static_cast<std::size_t>(f));
    }
    ReefOutside outside;
    platform::dm::Table chunk;
    for (std::size_t first = 0; first < in.rows(); first += in.chunk_rows()) {
      in.read(first, in.chunk_rows(), fields, chunk);
      for (std::size_t r = 0; r < chunk.rows(); ++r) {
        std::array<double, 3> low{}, high{};
        bool known = true;
        for (std::size_t a = 0; a < 3; ++a) {
          const double centre = chunk.number(a, r), size = chunk.number(3 + a, r);
          known = known && !no_value(centre) && !no_value(size) && size > 0;
          low[a] = centre - size / 2;
          high[a] = centre + size / 2;
        }
        if (!known) {
          ++unplaced;
          continue;
        }
        const double zc = chunk.number(2, r);
        if (band && !(zc > band->low && zc < band->high)) continue;
        const double dx = high[0] - low[0], dy = high[1] - low[1];
        outside.reef += dx * dy * (high[2] - low[2]);
        // Below and above the box's levels, whatever its plan.
        outside.beyond[2][0] += dx * dy * below(low[2], high[2], box.low(2));
        outside.beyond[2][1] += dx * dy * above(low[2], high[2], box.high(2));
        // At its levels: west and east of it, then south and north of its X range.
        const double levels = within(low[2], high[2], box.low(2), box.high(2));
        outside.beyond[0][0] += levels * dy * below(low[0], high[0], box.low(0));
        outside.beyond[0][1] += levels * dy * above(low[0], high[0], box.high(0));
        const double across = within(low[0], high[0], box.low(0), box.high(0));
        outside.beyond[1][0] += levels * across * below(low[1], high[1], box.low(1));
        outside.beyond[1][1] += levels * across * above(low[1], high[1], box.high(1));
      }
    }
    if (unplaced > 0)
      check.skipped = counted(unplaced, "record") + " of " + shown +
                      " that has no number in XC, YC, ZC, XINC, YINC or ZINC, or a size not above 0";
    if (!(outside.reef > 0)) {
      check.not_made =
          shown + " holds no cell" +
          (band ? " with its centre between Z " + position(band->low) + " and " + position(band->high)
                : std::string(unplaced > 0 ? " with its position and size" : ""));
      return check;
    }
    check.outside = outside;
    return check;
  } catch (const std::exception&) {
    check.not_made = shown + " cannot be read";
    return check;
  }
}

std::string reef_left_out_text(const ReefNames& names, const ReefOutside& outside, const PrototypeBox& box,
                               const PrototypeBoxes& boxes) {
  std::vector<std::string> parts;
  std::vector<std::string> captions;
  const auto name_box = [&](const std::string& caption) {
    if (!caption.empty() && std::find(captions.begin(), captions.end(), caption) == captions.end())
      captions.push_back(caption);
  };
  // Below and above first, as the reef's levels are what a prototype most often misses.
  const auto named = outside.named_sides();
  for (int axis : {2, 0, 1}) {
    const auto a = static_cast<std::size_t>(axis);
    for (int side = 0; side < 2; ++side) {
      const double part = outside.beyond[a][static_cast<std::size_t>(side)];
      if (!named[a][static_cast<std::size_t>(side)]) continue;
      parts.push_back(volume_text(part) + " m3 " + where_text(axis, side, box));
      // The low side moves with the origin, and the count keeps the high side where it was; the high
      // side moves with the count. A side no box moves alone is moved by the axis's other box.
      if (side == 0) name_box(boxes.origin[a]);
      name_box(!boxes.count[a].empty() ? boxes.count[a] : boxes.origin[a]);
    }
  }
  for (std::string& caption : captions) caption = "\"" + caption + "\"";
  const std::string extent = "X " + position(box.low(0)) + " to " + position(box.high(0)) + ", Y " +
                             position(box.low(1)) + " to " + position(box.high(1)) + ", Z " +
                             position(box.low(2)) + " to " + position(box.high(2));
  return names.made + " leaves out " + volume_text(outside.left_out()) + " m3 of reef " + names.reef + ", " +
         share_text(outside.left_out(), outside.reef) + " of the " + volume_text(outside.reef) + " m3 of " +
         names.whole + ": " + listed_words(parts) + " (its prototype spans " + extent + "). Change the box" +
         (captions.size() > 1 ? "es " : " ") + listed_words(captions) + " of " + boxes.where +
         " so that the prototype takes in the whole reef.";
}

std::optional<std::string> reef_check_text(const ReefNames& names, const ReefCheck& check,
                                           const PrototypeBox& box, const PrototypeBoxes& boxes) {
  const std::string whether = "Whether " + names.made + " holds the whole of reef " + names.reef;
  if (!check.outside) return whether + " was not checked: " + check.not_made + ".";
  const std::string without = check.skipped.empty() ? "" : " without " + check.skipped + ".";
  if (check.outside->leaves_out())
    return reef_left_out_text(names, *check.outside, box, boxes) +
           (without.empty() ? "" : " The check went" + without);
  if (!without.empty()) return whether + " was checked" + without;
  return std::nullopt;
}

std::optional<std::string> start_model_left_out(const std::string& reef, const std::string& made,
                                                const std::string& start_model, const PrototypeBox& box,
                                                const PrototypeBoxes& boxes, std::optional<ZBand> band) {
  return reef_check_text({reef, made, "its start model " + shown_file_name(start_model)},
                         model_outside(start_model, box, band), box, boxes);
}
