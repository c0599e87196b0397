// How long the stand-in's geostatistics take: vgram of 20,000 samples (4 directions, 20 lags),
// declust of a million samples, ffunc of two blocks at 10 x 10 x 10 points, and the kriging core
// (search and ordinary kriging) over 100,000 cells.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_geostatistics && build/bench/bench/oxv_bench_geostatistics
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "base/drives.h"
#include "bench_project.h"
#include "platform/datamine.h"
#include "platform/datamine/geostatistics/kriging.h"
#include "platform/datamine/geostatistics/sample_search.h"
#include "platform/datamine/parallel_work.h"
#include "platform/datamine/table.h"

namespace {

using platform::dm::FieldType;
using platform::dm::Table;

using bench_support::BenchProject;

// Samples scattered over a 2,000 x 2,000 m reef plane 20 m thick, with a grade and a hole id.
Table samples(std::size_t count) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  Table t;
  t.add_field({"BHID", FieldType::Alpha, 8});
  for (const char* f : {"X", "Y", "Z", "AU"}) t.add_field({f, FieldType::Numeric, 0});
  t.resize(count);
  for (std::size_t r = 0; r < count; ++r) {
    t.set_text(0, r, "H" + std::to_string(r / 20));
    t.set_number(1, r, unit(random) * 2000);
    t.set_number(2, r, unit(random) * 2000);
    t.set_number(3, r, unit(random) * 20);
    t.set_number(4, r, unit(random) * 10);
  }
  return t;
}

void BM_VgramFourDirectionsTwentyLags(benchmark::State& state) {
  BenchProject project;
  project.write("smp", samples(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state)
    project.run(
        "vgram &IN=smp &OUT=v *X=X *Y=Y *Z=Z *F1=AU @LAG=10 @NLAGS=20 @AZI=0 @HORANG=22.5 @DIP=0"
        " @VERANG=22.5 @NUMHOR=4 @HORINC=45");
}
BENCHMARK(BM_VgramFourDirectionsTwentyLags)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_DeclustOfAMillionSamples(benchmark::State& state) {
  BenchProject project;
  project.write("smp", samples(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state)
    project.run(
        "declust   &IN=smp &OUT=dec *X=X *Y=Y *Z=Z @METHOD=4 @XGRID=50 @YGRID=50 @ZGRID=10 @XORIG=0"
        " @YORIG=0 @ZORIG=0 @CENTRE=1");
}
BENCHMARK(BM_DeclustOfAMillionSamples)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_FfuncTwoBlocksAtTenByTenByTen(benchmark::State& state) {
  BenchProject project;
  Table vpar;
  for (const char* f : {"VREFNUM", "NUGGET", "ST1", "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4", "ST2",
                        "ST2PAR1", "ST2PAR2", "ST2PAR3", "ST2PAR4"})
    vpar.add_field({f, FieldType::Numeric, 0});
  vpar.add_row();
  const double values[] = {11, 0.2, 1, 30, 20, 5, 0.5, 1, 120, 80, 10, 0.3};
  for (std::size_t f = 0; f < std::size(values); ++f) vpar.set_number(f, 0, values[f]);
  project.write("vpar", vpar);
  for (auto _ : state)
    project.run(
        "ffunc  &VMODPARM=vpar &OUT=ff @VMODNUM=11 @LOG=0 @IPOINTS=10 @JPOINTS=10 @KPOINTS=10"
        " '10' '10' '5' '40' '40' '10' '!'");
}
BENCHMARK(BM_FfuncTwoBlocksAtTenByTenByTen)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The kriging core without the command: ordinary kriging of 100,000 cells of 10 x 10 x 5 m from
// 20,000 samples, three search volumes, at most 24 samples; threads over cells. Arg: points per
// cell along X and Y (1: a point estimate at the centre; 4: 4 x 4 x 1).
void BM_OrdinaryKrigingOfAHundredThousandCells(benchmark::State& state) {
  namespace dm = platform::dm;
  const auto table = samples(20000);
  std::vector<dm::Vector3> at;
  std::vector<double> values;
  for (std::size_t r = 0; r < table.rows(); ++r) {
    at.push_back({table.number(1, r), table.number(2, r), table.number(3, r)});
    values.push_back(table.number(4, r));
  }
  dm::SearchSettings search;
  search.distances = {60, 60, 20};
  search.volumes = {{1, 8, 24}, {2, 4, 24}, {4, 1, 24}};
  const dm::SampleSearch finder(at, {}, search);
  const dm::VariogramModel model(0.2, dm::Rotation(), {{{80, 80, 20}, 0.8}});
  const int points = static_cast<int>(state.range(0));
  const std::size_t cells = 100000;  // 200 x 125 x 4 cells of 10 x 16 x 5 m over the plane
  for (auto _ : state) {
    std::vector<double> estimates(cells);
    dm::parallel_for_each_index(cells, [&](std::size_t c) {
      const dm::Vector3 centre = {5.0 + 10.0 * static_cast<double>(c % 200),
                                  8.0 + 16.0 * static_cast<double>((c / 200) % 125),
                                  2.5 + 5.0 * static_cast<double>(c / 25000)};
      const auto found = finder.find(centre);
      std::vector<dm::KrigingSample> used;
      for (auto i : found.samples) used.push_back({at[i], values[i]});
      estimates[c] =
          dm::ordinary_kriging(model, used, dm::block_points(centre, {10, 16, 5}, {points, points, 1})).value;
    });
    benchmark::DoNotOptimize(estimates.data());
  }
}
BENCHMARK(BM_OrdinaryKrigingOfAHundredThousandCells)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
