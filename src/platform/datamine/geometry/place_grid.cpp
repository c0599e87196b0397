#include "platform/datamine/geometry/place_grid.h"

#include <algorithm>
#include <stdexcept>

namespace platform::dm {

namespace {

// A 64-bit mix of a key (splitmix64's finaliser), so that neighbouring squares spread over the table.
std::uint64_t mixed(std::uint64_t key) {
  key ^= key >> 30;
  key *= 0xBF58476D1CE4E5B9u;
  key ^= key >> 27;
  key *= 0x94D049BB133111EBu;
  return key ^ (key >> 31);
}

}  // namespace

std::uint64_t place_square_key(std::int64_t column, std::int64_t row) {
  return static_cast<std::uint64_t>(column) * 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(row);
}

PlaceGrid::PlaceGrid(double reach, std::size_t expected) : reach_(reach), side_(4 * reach) {
  std::size_t slots = 16;
  while (slots < 2 * expected) slots *= 2;
  slots_.resize(slots);
  occupied_.resize(slots / 16);
  next_.reserve(expected);
}

std::int64_t PlaceGrid::column(double coordinate) const {
  // Kept within the range of the integer, far beyond any real coordinate.
  return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / side_), -1e18, 1e18));
}

std::size_t PlaceGrid::slot_of(std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  auto slot = hash & mask;
  while (slots_[slot].head != kEmpty && slots_[slot].hash != hash) slot = (slot + 1) & mask;
  return slot;
}

std::uint32_t PlaceGrid::square_hash(std::uint64_t key) {
  return static_cast<std::uint32_t>(mixed(key));
}

std::size_t PlaceGrid::slot_of_square(std::uint64_t key) const {
  return slot_of(square_hash(key));
}

std::size_t PlaceGrid::first_in(std::uint64_t key) const {
  const auto hash = square_hash(key);
  return may_hold(hash) ? point_of(slots_[slot_of(hash)].head) : kNone;
}

void PlaceGrid::mark_occupied(std::uint32_t hash) {
  const std::size_t bit = hash & (occupied_.size() * 64 - 1);
  occupied_[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

void PlaceGrid::add(double x, double y, std::size_t index) {
  const auto key = place_square_key(column(x), column(y));
  hold(slot_of_square(key), key, index);
}

void PlaceGrid::hold(std::size_t slot, std::uint64_t key, std::size_t index) {
  if (index >= kEmpty) throw std::length_error("a surface of 4,294,967,295 points or more");
  if (slots_[slot].head == kEmpty) {
    if (2 * (used_ + 1) > slots_.size()) {
      grow();
      slot = slot_of_square(key);
    }
    slots_[slot].hash = square_hash(key);
    mark_occupied(slots_[slot].hash);
    ++used_;
  }
  if (next_.size() <= index) next_.resize(index + 1, kEmpty);
  next_[index] = slots_[slot].head;
  slots_[slot].head = static_cast<Index>(index);
}

void PlaceGrid::grow() {
  auto slots = std::move(slots_);
  slots_.assign(2 * slots.size(), Slot{});
  occupied_.assign(slots_.size() / 16, 0);
  for (const auto& held : slots)
    if (held.head != kEmpty) {
      slots_[slot_of(held.hash)] = held;
      mark_occupied(held.hash);
    }
}

}  // namespace platform::dm
