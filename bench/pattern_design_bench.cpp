// How long the blast-pattern design takes: the initial grid written to grid.csv and read back by the
// package at 0.5 m spacings (2,600 x 2,800 = 7.28 million points), and the numbering of a blast of
// 2,000 holes (the serpentine over its lines, the hand-over file, and the package's sort, export and
// load of the numbered holes).
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_pattern_design && build/bench/bench/oxv_bench_pattern_design
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/drives.h"
#include "bench_project.h"
#include "patterndesign/hole_numbering.h"
#include "patterndesign/pattern_grid.h"

namespace {

void BM_GridCsv(benchmark::State& state) {
  const bench_support::BenchProject project;
  std::int64_t points = 0;
  for (auto _ : state) {
    const auto grid = pattern_grid(0.5, 0.5, true, -46000, -2907000);
    points = write_grid_csv(base::resolve("grid.csv"), *grid);
  }
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_GridCsv)->Unit(benchmark::kMillisecond);

void BM_GridLoad(benchmark::State& state) {
  const bench_support::BenchProject project;
  const auto points =
      write_grid_csv(base::resolve("grid.csv"), *pattern_grid(0.5, 0.5, true, -46000, -2907000));
  for (auto _ : state)
    project.run("inpfil  &OUT=_tbgrid @PRINT=0 '' 'XPT' '' '' '' 'YPT' '' '' '' '!' 'Y' 'grid.csv'");
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_GridLoad)->Unit(benchmark::kMillisecond);

// A blast of `count` vertical holes, 5 m apart in rows 4 m apart (50 holes a row), collars at 3970
// and toes at 3958.7, sorted by column as the package's sort leaves them.
std::vector<HolePoint> blast(int count) {
  std::vector<HolePoint> points;
  for (int h = 0; h < count; ++h) {
    const double x = 1000 + 5.0 * (h / 40), y = 2000 + 4.0 * (h % 40);
    for (int ptn = 1; ptn <= 2; ++ptn)
      points.push_back({x, y, ptn == 1 ? 3970 : 3958.7, x, y, ptn == 1 ? 3970 : 3958.7,
                        static_cast<double>(h + 1), static_cast<double>(ptn), 55, 0, 0});
  }
  return points;
}

void BM_NumberHoles(benchmark::State& state) {
  const auto points = blast(static_cast<int>(state.range(0)));
  const SweepExtent extent{
      1000, 1000 + 5.0 * ((state.range(0) - 1) / 40), 5.0 * ((state.range(0) - 1) / 40), 2000, 2156, 156};
  for (auto _ : state) {
    const auto paired = pair_holes(points);
    const auto plan = plan_sweep(*sweep_direction(0), 1000, 2000, extent, 5, 4, 2);
    std::string file;
    for (const auto& n : number_holes(paired.holes, *plan, "3960001"))
      file += numbered_hole_line(n.hole.collar, n.id, n.bhid) + numbered_hole_line(n.hole.toe, n.id, n.bhid);
    benchmark::DoNotOptimize(file);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NumberHoles)->Arg(2000)->Unit(benchmark::kMillisecond);

// The package's part of the numbering of 2,000 holes: the sort of the turned holes, their export to
// _tmpgrid.csv and the load of the numbered _tmpgridf.csv.
void BM_NumberingCommands(benchmark::State& state) {
  const bench_support::BenchProject project;
  const auto points = blast(static_cast<int>(state.range(0)));
  platform::dm::Table holes;
  for (const char* f : {"NXP", "NYP", "NZP", "XP", "YP", "ZP", "PVALUE", "PTN", "COLOUR", "SYMBOL", "LSTYLE"})
    holes.add_field({f});
  holes.resize(points.size());
  for (std::size_t r = 0; r < points.size(); ++r) {
    const auto& p = points[r];
    const double values[] = {p.nxp,    p.nyp, p.nzp,    p.xp,     p.yp,    p.zp,
                             p.pvalue, p.ptn, p.colour, p.symbol, p.lstyle};
    for (std::size_t f = 0; f < 11; ++f) holes.set_number(f, r, values[f]);
  }
  project.write("_tmprot", holes);
  {
    const SweepExtent extent{1000, 1245, 245, 2000, 2156, 156};
    std::ofstream out(base::resolve("_tmpgridf.csv"), std::ios::binary);
    for (const auto& n :
         number_holes(pair_holes(points).holes, *plan_sweep(*sweep_direction(0), 1000, 2000, extent, 5, 4, 2),
                      "3960001"))
      out << numbered_hole_line(n.hole.collar, n.id, n.bhid) << numbered_hole_line(n.hole.toe, n.id, n.bhid);
  }
  for (auto _ : state) {
    project.run("sortx  &IN=_tmprot &OUT=_tmpu *KEY1=NXP *KEY2=NYP @BINS=5 @ORDER=1");
    project.run(
        "output  &IN=_tmpu *F1=NXP *F2=NYP *F3=NZP *F4=XP *F5=YP *F6=ZP *F7=PVALUE *F8=PTN *F9=COLOUR "
        "*F10=SYMBOL *F11=LSTYLE @CSV=1 @NODD=1 @ECHO=0 '_tmpgrid.csv'");
    project.run(
        "inpfil  &OUT=_TMPBHID @PRINT=0 '' 'XP' '' '' '' 'YP' '' '' '' 'ZP' '' '' '' 'PVALUE' '' '' '' 'PTN' "
        "'' '' '' 'COLOUR' '' '' '' 'SYMBOL' '' '' '' 'LSTYLE' '' '' '' 'ID' '' '' '' 'BHID' 'A' '16' '' '' "
        "'!' "
        "'Y' '_tmpgridf.csv'");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NumberingCommands)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
