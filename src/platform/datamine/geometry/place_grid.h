#pragma once
// Finds, among the points held, one within a given distance in plan of a point: the points are kept
// by the square they lie in (squares four times the distance across, so that a point's reach
// touches at most four of them), in one open-addressed table of squares, each square's points
// chained through an array. No allocation per point: a million points cost a few flat arrays, of
// 32-bit point indexes (a grid holds fewer than 2^32 - 1 points).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::dm {

std::uint64_t place_square_key(std::int64_t column, std::int64_t row);

class PlaceGrid {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // A grid for points within `reach` of each other; `expected` points, to size it (it grows).
  PlaceGrid(double reach, std::size_t expected);

  // The point held whose plan distance from (x, y) is below the reach, the one of lowest index when
  // several are (indexes are given in the order points are added: the first added); kNone when none.
  template <class Points>
  std::size_t find(double x, double y, const Points& points) const;
  // Holds point `index` at (x, y); indexes are given in increasing order.
  void add(double x, double y, std::size_t index);
  // Starts fetching into the processor's cache what a look-up near (x, y) reads first, for a caller
  // that knows its points some way ahead: the table is too large to stay in the cache, and a point
  // looked up without it waits for memory.
  void prefetch(double x, double y) const {
    const auto hash = square_hash(place_square_key(column(x), column(y)));
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  // find, and when it finds none, add as point `index`: one look-up of the square for both.
  template <class Points>
  std::size_t find_or_add(double x, double y, const Points& points, std::size_t index);

 private:
  using Index = std::uint32_t;
  static constexpr Index kEmpty = static_cast<Index>(-1);
  // A square of the table: the low 32 bits of its key's hash (two squares that share them share the
  // slot, which only puts more points in its chain to measure), and the latest point added to it
  // (kEmpty: an empty slot).
  struct Slot {
    std::uint32_t hash = 0;
    Index head = kEmpty;
  };
  std::int64_t column(double coordinate) const;
  static std::uint32_t square_hash(std::uint64_t key);
  std::size_t slot_of(std::uint32_t hash) const;
  std::size_t slot_of_square(std::uint64_t key) const;
  static std::size_t point_of(Index index) { return index == kEmpty ? kNone : index; }
  // The first point held in square `key`, kNone when it holds none.
  std::size_t first_in(std::uint64_t key) const;
  // Whether a square of this hash may hold points: false for most empty squares, told from a bit
  // table small enough to stay in the processor's cache, so that the squares around a point are
  // mostly not looked up in the large table.
  bool may_hold(std::uint32_t hash) const {
    const std::size_t bit = hash & (occupied_.size() * 64 - 1);
    return ((occupied_[bit / 64] >> (bit % 64)) & 1u) != 0;
  }
  void mark_occupied(std::uint32_t hash);
  // The held point within reach of (x, y) in square (c, r) and those around it that the reach
  // touches; `home`, the first point of square (c, r).
  template <class Points>
  std::size_t nearby(double x, double y, std::int64_t c, std::int64_t r, std::size_t home,
                     const Points& points) const;
  // Holds point `index` in the slot of its square `key`, found empty or of that key.
  void hold(std::size_t slot, std::uint64_t key, std::size_t index);
  void grow();

  double reach_;
  double side_;
  std::vector<Slot> slots_;
  std::vector<std::uint64_t> occupied_;  // four bits for each slot
  std::vector<Index> next_;              // by point index: the point added before it in its square
  std::size_t used_ = 0;
};

template <class Points>
std::size_t PlaceGrid::nearby(double x, double y, std::int64_t c, std::int64_t r, std::size_t home,
                              const Points& points) const {
  // The neighbouring columns and rows the reach can touch: a little wider than exact, so that no
  // rounding leaves a square out (an extra square is only looked at, never wrong).
  const double margin = reach_ * 1.5;
  const double cx = static_cast<double>(c) * side_, cy = static_cast<double>(r) * side_;
  const std::int64_t c0 = x - cx < margin ? c - 1 : c, c1 = cx + side_ - x < margin ? c + 1 : c;
  const std::int64_t r0 = y - cy < margin ? r - 1 : r, r1 = cy + side_ - y < margin ? r + 1 : r;
  std::size_t found = kNone;
  for (auto i = c0; i <= c1; ++i)
    for (auto j = r0; j <= r1; ++j)
      for (auto p = i == c && j == r ? home : first_in(place_square_key(i, j)); p != kNone;
           p = point_of(next_[p])) {
        const auto& held = points[p];
        if (std::hypot(held[0] - x, held[1] - y) < reach_ && p < found) found = p;
      }
  return found;
}

template <class Points>
std::size_t PlaceGrid::find(double x, double y, const Points& points) const {
  const auto c = column(x), r = column(y);
  return nearby(x, y, c, r, first_in(place_square_key(c, r)), points);
}

template <class Points>
std::size_t PlaceGrid::find_or_add(double x, double y, const Points& points, std::size_t index) {
  const auto c = column(x), r = column(y);
  const auto key = place_square_key(c, r);
  const auto slot = slot_of_square(key);
  const auto held = nearby(x, y, c, r, point_of(slots_[slot].head), points);
  if (held == kNone) hold(slot, key, index);
  return held;
}

}  // namespace platform::dm
