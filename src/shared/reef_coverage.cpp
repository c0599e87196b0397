#include "shared/reef_coverage.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "base/drives.h"
#include "base/fixed_text.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "shared/listed_words.h"
#include "shared/shared_state.h"

namespace {

using platform::dm::is_absent;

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

std::string volume_text(double volume) {
  return base::grouped_count(static_cast<std::size_t>(std::llround(volume)));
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

PrototypeBox prototype_box(const std::array<double, 9>& values) {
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
  // The package writes positions and sizes as doubles: a cell that ends on the box's side may reach
  // past it by a rounding's width.
  return left_out() > std::max(1e-3, 1e-9 * reef);
}

std::optional<ReefOutside> model_outside(const std::string& model, const PrototypeBox& box,
                                         std::optional<ZBand> band) {
  try {
    const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + model));
    std::vector<std::size_t> fields;
    for (const char* name : {"XC", "YC", "ZC", "XINC", "YINC", "ZINC"}) {
      const int f = in.find(name);
      if (f < 0) return std::nullopt;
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
          known = known && !is_absent(centre) && !is_absent(size) && size > 0;
          low[a] = centre - size / 2;
          high[a] = centre + size / 2;
        }
        if (!known) continue;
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
    return outside;
  } catch (const std::exception&) {
    return std::nullopt;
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
  for (int axis : {2, 0, 1}) {
    const auto a = static_cast<std::size_t>(axis);
    for (int side = 0; side < 2; ++side) {
      const double part = outside.beyond[a][static_cast<std::size_t>(side)];
      if (part <= std::max(1e-3, 1e-9 * outside.reef)) continue;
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

std::optional<std::string> start_model_left_out(const std::string& reef, const std::string& made,
                                                const std::string& start_model, const PrototypeBox& box,
                                                const PrototypeBoxes& boxes, std::optional<ZBand> band) {
  const auto outside = model_outside(start_model, box, band);
  if (!outside || !outside->leaves_out()) return std::nullopt;
  const std::string shown =
      start_model.size() > 3 ? start_model.substr(0, start_model.size() - 3) : start_model;
  return reef_left_out_text({reef, made, "its start model " + shown}, *outside, box, boxes);
}
