// How long the Surpac DTM import takes: a DTM of 1,000 to 1,000,000 triangles on a grid of points
// made into the definition files, and the files read by the stand-in's inpddf into _tmp_tr/_tmp_pt.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_surpac_dtm && build/bench/bench/oxv_bench_surpac_dtm
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>

#include "bench_project.h"
#include "dataprep/surpac_dtm_import.h"

namespace {

struct SurpacFiles {
  std::string dtm, strings;
};

// A square grid of points, two triangles per cell, in one object.
SurpacFiles grid_surface(std::size_t triangles) {
  const auto cells = static_cast<std::size_t>(std::ceil(std::sqrt(triangles / 2.0)));
  const std::size_t side = cells + 1;
  SurpacFiles files;
  files.strings = "grid.str,14-Dec-26,,\r\n0, 0.000, 0.000, 0.000\r\n";
  for (std::size_t j = 0; j < side; ++j)
    for (std::size_t i = 0; i < side; ++i)
      files.strings += "1, " + std::to_string(2000 + 2.5 * j) + ", " + std::to_string(1000 + 2.5 * i) + ", " +
                       std::to_string(1100 + 0.01 * (i + j)) + ",\r\n";
  files.dtm =
      "grid.dtm,14-Dec-26,,\r\n0, 0.000, 0.000, 0.000\r\nOBJECT, 1,\r\nTRISOLATION, 1, neighbours=no\r\n";
  std::size_t written = 0;
  for (std::size_t j = 0; j < cells && written < triangles; ++j)
    for (std::size_t i = 0; i < cells && written < triangles; ++i) {
      const std::size_t a = j * side + i + 1, b = a + 1, c = a + side, d = c + 1;
      for (const auto& t : {std::array{a, b, d}, std::array{a, d, c}}) {
        if (written == triangles) break;
        ++written;
        files.dtm += std::to_string(written) + ", " + std::to_string(t[0]) + ", " + std::to_string(t[1]) +
                     ", " + std::to_string(t[2]) + ", 0, 0, 0,\r\n";
      }
    }
  files.dtm += "END\r\n";
  return files;
}

void BM_DefinitionFiles(benchmark::State& state) {
  const auto files = grid_surface(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(triangle_definitions(files.dtm));
    benchmark::DoNotOptimize(point_definitions(files.strings));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_DefinitionFiles)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// The definition files written and read by the stand-in, as the import hands them over.
void BM_ImportedByTheStandIn(benchmark::State& state) {
  const bench_support::BenchProject project;
  const auto files = grid_surface(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::ofstream(base::resolve("_tmp_tr.out"), std::ios::binary) << triangle_definitions(files.dtm);
    project.run("inpddf  &OUT=_tmp_tr @PRINT=0 '_tmp_tr.out'");
    std::ofstream(base::resolve("_tmp_pt.out"), std::ios::binary) << point_definitions(files.strings);
    project.run("inpddf  &OUT=_tmp_pt @PRINT=0 '_tmp_pt.out'");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_ImportedByTheStandIn)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
