// How long "Correct Z for Benches" takes in the stand-in: its command script (13 benches of 10 m)
// on string files of 1,000 to 1,000,000 points.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_bench_z && build/bench/bench/oxv_bench_bench_z
#include <benchmark/benchmark.h>

#include <random>

#include "bench_project.h"
#include "dataprep/bench_z_correction.h"

namespace {

// Strings of 100 points each, Z spread over the benches 3840 .. 3960 and beyond.
platform::dm::Table string_file(std::size_t points) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> z(3830, 3970), xy(0, 1000);
  platform::dm::Table table;
  for (const char* f : {"PVALUE", "PTN", "XP", "YP", "ZP"}) table.add_field({f});
  table.resize(points);
  for (std::size_t r = 0; r < points; ++r) {
    const double values[] = {static_cast<double>(r / 100 + 1), static_cast<double>(r % 100 + 1), xy(random),
                             xy(random), z(random)};
    for (std::size_t f = 0; f < 5; ++f) table.set_number(f, r, values[f]);
  }
  return table;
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
