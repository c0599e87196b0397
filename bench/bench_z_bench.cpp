// How long "Correct Z for Benches" takes in the stand-in: its command script (13 benches of 10 m)
// on string files of 1,000 to 1,000,000 points.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_bench_z && build/bench/bench/oxv_bench_bench_z
#include <benchmark/benchmark.h>

#include "bench_project.h"
#include "dataprep/bench_z_correction.h"

namespace {

// Strings of 100 points each, Z spread over the benches 3840 .. 3960 and beyond.
platform::dm::Table string_file(std::size_t points) {
  return bench_support::point_strings(points, 3, 1000, 3830, 3970);
}

void BM_BenchZCorrection(benchmark::State& state) {
  const bench_support::BenchProject project;
  const auto points = static_cast<std::size_t>(state.range(0));
  const auto commands = bench_z_commands("pit_str", {3840, 10, 13});
  for (auto _ : state) {
    state.PauseTiming();
    project.write("pit_str", string_file(points));
    state.ResumeTiming();
    for (const auto& command : commands) project.run(command);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points));
}
BENCHMARK(BM_BenchZCorrection)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
