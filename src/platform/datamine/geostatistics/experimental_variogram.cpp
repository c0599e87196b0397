#include "platform/datamine/geostatistics/experimental_variogram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <unordered_map>

#include "platform/datamine/parallel_work.h"

namespace platform::dm {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr std::size_t kGroupSize = 256;  // samples per group worked as one task

using CellKey = std::array<std::int64_t, 3>;

struct CellKeyHash {
  std::size_t operator()(const CellKey& key) const {
    return std::hash<std::int64_t>()(key[0] * 73856093 ^ key[1] * 19349663 ^ key[2] * 83492791);
  }
};

// A separation with its azimuth and dip (degrees) as it points.
struct PairAngles {
  Vector3 h{};
  double length = 0.0, azimuth = 0.0, dip = 0.0;
  bool vertical = false;  // no azimuth

  PairAngles(const Vector3& separation, double length_) : h(separation), length(length_) {
    const double horizontal = std::hypot(h[0], h[1]);
    dip = std::atan2(-h[2], horizontal) / kDegree;
    vertical = horizontal <= 1e-9 * length;
    azimuth = vertical ? 0.0 : std::atan2(h[0], h[1]) / kDegree;
  }
};

// A direction made ready for the pair tests.
struct DirectionTest {
  Vector3 unit{};
  double azimuth = 0.0, dip = 0.0;
  bool vertical = false;  // the azimuth is no test

  explicit DirectionTest(const VariogramDirection& d)
      : unit(direction_unit(d)), azimuth(d.azimuth), dip(d.dip) {
    vertical = std::abs(std::cos(d.dip * kDegree)) < 1e-9;
  }

  // `pair` is the separation's azimuth and dip as it points, worked out once for all directions.
  bool holds(const PairAngles& pair, const VariogramSettings& s) const {
    double along = pair.h[0] * unit[0] + pair.h[1] * unit[1] + pair.h[2] * unit[2];
    // A pair square to the direction is taken pointing down, so that it gives one dip.
    if (std::abs(along) <= 1e-12 * pair.length) along = pair.h[2] > 0 ? -1.0 : 1.0;
    const bool reversed = along < 0;
    const double pair_dip = reversed ? -pair.dip : pair.dip;
    if (std::abs(pair_dip - dip) > s.vertical_tolerance + 1e-9) return false;
    if (vertical || pair.vertical) return true;
    double difference = std::fmod(pair.azimuth + (reversed ? 180.0 : 0.0) - azimuth, 360.0);
    if (difference > 180.0) difference -= 360.0;
    if (difference < -180.0) difference += 360.0;
    return std::abs(difference) <= s.horizontal_tolerance + 1e-9;
  }
};

}  // namespace

Vector3 direction_unit(const VariogramDirection& direction) {
  const double a = direction.azimuth * kDegree, p = direction.dip * kDegree;
  return {std::sin(a) * std::cos(p), std::cos(a) * std::cos(p), -std::sin(p)};
}

std::vector<std::vector<LagFigures>> experimental_variogram(const std::vector<Sample>& samples,
                                                            const VariogramSettings& settings) {
  const auto directions = settings.directions.size();
  const auto lags = static_cast<std::size_t>(settings.lags);
  const double reach = (settings.lags + 0.5) * settings.lag;
  std::vector<DirectionTest> tests;
  for (const auto& d : settings.directions) tests.emplace_back(d);

  // The samples turned into the directions' frame and sorted by the cell of a reach-sized grid.
  std::vector<Sample> turned(samples.size());
  std::vector<CellKey> keys(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    turned[i] = {settings.frame.apply(samples[i].at), samples[i].value};
    for (int a = 0; a < 3; ++a) keys[i][a] = static_cast<std::int64_t>(std::floor(turned[i].at[a] / reach));
  }
  std::vector<std::size_t> order(samples.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<Sample> sorted(samples.size());
  std::vector<CellKey> sorted_keys(samples.size());
  std::unordered_map<CellKey, std::pair<std::size_t, std::size_t>, CellKeyHash> cells;  // first, end
  for (std::size_t i = 0; i < order.size(); ++i) {
    sorted[i] = turned[order[i]];
    sorted_keys[i] = keys[order[i]];
    auto [at, is_new] = cells.try_emplace(sorted_keys[i], i, i + 1);
    if (!is_new) at->second.second = i + 1;
  }

  // Every pair once: sample i with the samples after it in sorted order, in its own and the
  // neighbouring cells.
  const std::size_t groups = (sorted.size() + kGroupSize - 1) / kGroupSize;
  std::vector<std::vector<LagFigures>> group_figures(groups);
  parallel_for_each_index(groups, [&](std::size_t g) {
    auto& figures = group_figures[g];
    figures.assign(directions * lags, LagFigures{});
    const auto end = std::min(sorted.size(), (g + 1) * kGroupSize);
    for (std::size_t i = g * kGroupSize; i < end; ++i) {
      const auto& p = sorted[i];
      for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
          for (std::int64_t dz = -1; dz <= 1; ++dz) {
            const auto cell =
                cells.find({sorted_keys[i][0] + dx, sorted_keys[i][1] + dy, sorted_keys[i][2] + dz});
            if (cell == cells.end()) continue;
            for (auto j = std::max(cell->second.first, i + 1); j < cell->second.second; ++j) {
              const auto& q = sorted[j];
              const Vector3 h = {q.at[0] - p.at[0], q.at[1] - p.at[1], q.at[2] - p.at[2]};
              const double length = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
              const double k = std::ceil(length / settings.lag - 0.5);
              if (k < 1 || k > settings.lags) continue;
              const double difference = (q.value - p.value) * (q.value - p.value);
              const PairAngles angles(h, length);
              for (std::size_t d = 0; d < directions; ++d) {
                if (!tests[d].holds(angles, settings)) continue;
                auto& f = figures[d * lags + static_cast<std::size_t>(k) - 1];
                f.pairs += 1;
                f.distance_sum += length;
                f.difference_sum += difference;
              }
            }
          }
    }
  });

  std::vector<std::vector<LagFigures>> result(directions, std::vector<LagFigures>(lags));
  for (const auto& figures : group_figures)
    for (std::size_t d = 0; d < directions; ++d)
      for (std::size_t k = 0; k < lags; ++k) {
        const auto& f = figures[d * lags + k];
        auto& r = result[d][k];
        r.pairs += f.pairs;
        r.distance_sum += f.distance_sum;
        r.difference_sum += f.difference_sum;
      }
  return result;
}

}  // namespace platform::dm
