// How long the rotation of project data takes in the stand-in: a perimeter file of 1,000 to 1,000,000
// points turned into the rotated frame and back with the design settings, by the commands the
// rotation sends.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_rotation && build/bench/bench/oxv_bench_rotation
#include <benchmark/benchmark.h>

#include "bench_project.h"
#include "dataprep/rotation.h"

namespace {

// Perimeters of 100 points each, spread over a 10 km square and 1 km of depth.
platform::dm::Table perimeter_file(std::size_t points) {
  return bench_support::point_strings(points, 5, 10000, -500, 500);
}

std::array<std::string, kRotationSettingCount> design_settings() {
  std::array<std::string, kRotationSettingCount> settings;
  for (std::size_t i = 0; i < settings.size(); ++i) settings[i] = kRotationSettings[i].design_default;
  return settings;
}

void BM_RotateProjectDataThereAndBack(benchmark::State& state) {
  const bench_support::BenchProject project;
  const auto points = static_cast<std::size_t>(state.range(0));
  project.write("project_per", perimeter_file(points));
  const CoordinateFields fields{"XP", "YP", "ZP"};
  const auto settings = design_settings();
  const std::string there =
      transformation_command("project_per", "rt_project_per", fields, fields, settings, false);
  const std::string back =
      transformation_command("rt_project_per", "_back_per", fields, fields, settings, true);
  for (auto _ : state) {
    project.run(there);
    project.run(back);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points));
}
BENCHMARK(BM_RotateProjectDataThereAndBack)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
