#include "patterndesign/hole_numbering.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/text_rules.h"

namespace {

int round_half_even(double value) {
  return static_cast<int>(std::nearbyint(value));
}

std::string printed(double value) {
  return base::label_text(value, base::Precision::Double) + " ";
}

}  // namespace

std::optional<SweepDirection> sweep_direction(double direction) {
  const int d = round_half_even(direction);
  if (d < 0 || d > 359) return std::nullopt;
  if (d % 90 == 0) return SweepDirection{0, d};
  const int quarter_end = (d / 90 + 1) * 90;  // 90, 180, 270 or 360
  return SweepDirection{quarter_end - d, quarter_end % 360};
}

int preview_rotation(double direction) {
  for (int end : {90, 180, 270, 360}) {
    if (direction > end - 90 && direction < end) return round_half_even(end - direction);
  }
  return 0;
}

PairedHoles pair_holes(const std::vector<HolePoint>& points) {
  struct Ends {
    int collars = 0, toes = 0;
    HolePoint collar, toe;
    std::size_t order = 0;
  };
  std::map<double, Ends> by_hole;
  std::vector<double> collar_order;
  for (const auto& point : points) {
    auto& ends = by_hole[point.pvalue];
    if (point.ptn == 1) {
      if (ends.collars++ == 0) collar_order.push_back(point.pvalue);
      ends.collar = point;
    } else if (point.ptn == 2) {
      ++ends.toes;
      ends.toe = point;
    } else {
      ends.toes = 2;  // a third point: not a hole string
    }
  }
  PairedHoles paired;
  for (const auto& [pvalue, ends] : by_hole) {
    if (ends.collars != 1 || ends.toes != 1) {
      paired.refusal =
          "Hole " + base::number_text(pvalue) +
          " is not a blast hole of two points (a collar and a toe). Only blast holes can be numbered.";
      return paired;
    }
  }
  for (double pvalue : collar_order) paired.holes.push_back({by_hole[pvalue].collar, by_hole[pvalue].toe});
  return paired;
}

std::optional<SweepPlan> plan_sweep(const SweepDirection& direction, double start_x, double start_y,
                                    const SweepExtent& extent, double x_dist, double y_dist,
                                    double tolerance) {
  SweepPlan plan;
  plan.tolerance = tolerance;
  plan.first_reversed = direction.orientation == 180 || direction.orientation == 270;
  const bool columns = direction.orientation == 0 || direction.orientation == 180;
  plan.orientation_code = columns ? 1 : 2;
  const double spacing = columns ? x_dist : y_dist;
  if (spacing == 0) return std::nullopt;
  const double min = columns ? extent.min_x : extent.min_y;
  const double max = columns ? extent.max_x : extent.max_y;
  const double range = columns ? extent.range_x : extent.range_y;
  const double centre = min + range / 2;
  const double start = columns ? start_x : start_y;
  const bool from_smallest = start < centre;  // "R" or "U"; a start at the centre counts as "L" or "D"
  plan.first_line = from_smallest ? min : max;
  plan.step = from_smallest ? spacing : -spacing;
  plan.passes = 2 + static_cast<std::int32_t>(std::floor(range / spacing));
  return plan;
}

std::optional<double> hole_line_spacing(const std::vector<PatternHole>& holes, int orientation_code,
                                        double tolerance) {
  std::vector<double> lines;
  for (const auto& hole : holes) lines.push_back(orientation_code == 1 ? hole.collar.nxp : hole.collar.nyp);
  std::sort(lines.begin(), lines.end());
  std::optional<double> spacing;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const double gap = lines[i] - lines[i - 1];
    if (gap > tolerance && (!spacing || gap < *spacing)) spacing = gap;
  }
  return spacing;
}

std::string hole_id(std::string_view perimeter_id, std::int32_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return std::string(perimeter_id) + digits;
}

std::vector<NumberedHole> number_holes(const std::vector<PatternHole>& holes, const SweepPlan& plan,
                                       std::string_view perimeter_id) {
  std::vector<NumberedHole> numbered;
  std::vector<PatternHole> left = holes;
  std::int32_t counter = 0;
  bool reversed = plan.first_reversed;
  double position = plan.first_line;
  for (std::int32_t pass = 0; pass < plan.passes; ++pass) {
    std::vector<PatternHole> on_line, others;
    for (const auto& hole : left) {
      const double c = plan.orientation_code == 1 ? hole.collar.nxp : hole.collar.nyp;
      const bool on = position - plan.tolerance < c && c < position + plan.tolerance;
      (on ? on_line : others).push_back(hole);
    }
    const auto m = static_cast<std::int32_t>(on_line.size());
    for (std::int32_t j = 1; j <= m; ++j) {
      const std::int32_t number = reversed ? counter + m - j + 1 : counter + j;
      numbered.push_back({on_line[static_cast<std::size_t>(j - 1)], number, hole_id(perimeter_id, number)});
    }
    counter += m;
    reversed = !reversed;
    position += plan.step;
    left = std::move(others);
  }
  for (const auto& hole : left) numbered.push_back({hole, 0, "0"});
  return numbered;
}

std::string numbered_hole_line(const HolePoint& point, std::int32_t id, const std::string& bhid) {
  std::string line;
  for (double value : {point.xp, point.yp, point.zp, point.pvalue, point.ptn, point.colour, point.symbol,
                       point.lstyle, static_cast<double>(id)}) {
    line += printed(value);
    line += ',';
  }
  return line + bhid + "\r\n";
}
