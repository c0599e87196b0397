#include "platform/qt/window_placement.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

namespace qtview {

namespace {

constexpr int kGap = 4;  // between windows set side by side

long long overlap(const QRect& a, const QRect& b) {
  const QRect shared = a & b;
  // Edges that share a pixel row or column hide nothing.
  return shared.width() > 1 && shared.height() > 1 ? static_cast<long long>(shared.width()) * shared.height()
                                                   : 0;
}

long long covered(const std::vector<QRect>& parts, const QRect& over) {
  long long sum = 0;
  for (const QRect& part : parts) sum += overlap(part, over);
  return sum;
}

std::vector<QRect> moved(const std::vector<QRect>& parts, const QPoint& by) {
  std::vector<QRect> out;
  out.reserve(parts.size());
  for (const QRect& part : parts) out.push_back(part.translated(by));
  return out;
}

// How bad a place is: what is needed, then what are controls, of either window covered by the other;
// then how far the window went from where it asked to be.
using Cost = std::tuple<long long, long long, long long>;

Cost cost_at(const WindowInSight& placed, const QPoint& corner, const QPoint& asked,
             const std::vector<WindowInSight>& others) {
  const QPoint by = corner - placed.frame.topLeft();
  const QRect frame = placed.frame.translated(by);
  const auto needed = moved(placed.needed, by);
  const auto controls = moved(placed.controls, by);
  long long needed_cover = 0, controls_cover = 0;
  for (const WindowInSight& other : others) {
    if (!other.frame.intersects(frame)) continue;
    needed_cover += covered(other.needed, frame) + covered(needed, other.frame);
    controls_cover += covered(other.controls, frame) + covered(controls, other.frame);
  }
  const long long distance = std::abs(corner.x() - asked.x()) + std::abs(corner.y() - asked.y());
  return {needed_cover, controls_cover, distance};
}

// The corner at `wanted` moved as little as it takes to bring the frame inside the area; a frame wider
// or taller than the area keeps its title bar and left edge in it.
QPoint inside(QPoint wanted, const QSize& size, const QRect& area) {
  wanted.setX(std::max(area.left(), std::min(wanted.x(), area.right() + 1 - size.width())));
  wanted.setY(std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - size.height())));
  return wanted;
}

}  // namespace

QPoint place_window(const WindowInSight& placed, const QRect& area,
                    const std::vector<WindowInSight>& others) {
  const QSize size = placed.frame.size();
  const QPoint asked = inside(placed.frame.topLeft(), size, area);
  const Cost there = cost_at(placed, asked, asked, others);
  if (std::get<0>(there) == 0 && std::get<1>(there) == 0) return asked;

  // The places worth trying: against the area's edges, beside every other window, and beside or below
  // each part of one that must stay in sight (below a design window's tool rows, say).
  std::set<int> xs{asked.x(), area.left(), area.right() + 1 - size.width()};
  std::set<int> ys{asked.y(), area.top(), area.bottom() + 1 - size.height()};
  for (const WindowInSight& other : others) {
    xs.insert({other.frame.right() + 1 + kGap, other.frame.left() - kGap - size.width()});
    ys.insert({other.frame.bottom() + 1 + kGap, other.frame.top() - kGap - size.height()});
    for (const QRect& part : other.needed) {
      xs.insert({part.right() + 1 + kGap, part.left() - kGap - size.width()});
      ys.insert({part.bottom() + 1 + kGap, part.top() - kGap - size.height()});
    }
  }
  QPoint best = asked;
  Cost best_cost = there;
  for (int x : xs)
    for (int y : ys) {
      const QPoint corner = inside({x, y}, size, area);
      const Cost c = cost_at(placed, corner, asked, others);
      if (c < best_cost) {
        best_cost = c;
        best = corner;
      }
    }
  return best;
}

}  // namespace qtview
