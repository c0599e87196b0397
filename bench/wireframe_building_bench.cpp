// How long the stand-in takes to build and use wireframes from data: surtri of 100,000 string
// points (contour strings as break lines over their hull, and spot heights inside a boundary
// perimeter), perdtm of 100,000 points on a surface of 200,000 triangles, conpol's concave outline
// round 100,000 points.
//
//   cmake --build build/bench --target oxv_bench_wireframe_building &&
//   build/bench/bench/oxv_bench_wireframe_building
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "bench_project.h"

namespace {

using platform::dm::Table;

// `count` string points scattered over 10 km by 10 km on a gently rolling surface, 100 per string.
Table string_points(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  Table table({{"PVALUE"}, {"PTN"}, {"XP"}, {"YP"}, {"ZP"}});
  table.resize(count);
  for (std::size_t r = 0; r < count; ++r) {
    const double x = unit(random) * 10000, y = unit(random) * 10000;
    const double values[] = {static_cast<double>(r / 100 + 1), static_cast<double>(r % 100 + 1), x, y,
                             1000 + 20 * std::sin(x / 700) + 15 * std::cos(y / 900)};
    for (std::size_t f = 0; f < 5; ++f) table.set_number(f, r, values[f]);
  }
  return table;
}

// `count` points of contour-like strings over 10 km by 10 km: strings of 100 points running east,
// 10 km long and 10 m apart, each point up to 40 m off its place along the string and 4 m across
// it, so that the strings never cross; the heights as string_points gives them.
Table contour_strings(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(-1, 1);
  Table table({{"PVALUE"}, {"PTN"}, {"XP"}, {"YP"}, {"ZP"}});
  table.resize(count);
  const std::size_t strings = (count + 99) / 100;
  for (std::size_t r = 0; r < count; ++r) {
    const double x = 50 + static_cast<double>(r % 100) * 100 + 40 * unit(random);
    const double y =
        (static_cast<double>(r / 100) + 0.5) * 10000 / static_cast<double>(strings) + 4 * unit(random);
    const double values[] = {static_cast<double>(r / 100 + 1), static_cast<double>(r % 100 + 1), x, y,
                             1000 + 20 * std::sin(x / 700) + 15 * std::cos(y / 900)};
    for (std::size_t f = 0; f < 5; ++f) table.set_number(f, r, values[f]);
  }
  return table;
}

void BM_SurtriOf100000Points(benchmark::State& state) {
  const bench_support::BenchProject project;
  project.write("strings", contour_strings(100000, 3));
  for (auto _ : state) project.run("surtri  &WIRETR=surf_tr &WIREPT=surf_pt &PERIMIN=strings @SURFACE=1");
}
BENCHMARK(BM_SurtriOf100000Points)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same points, each a string of its own (a spot height, no boundary), and a closed perimeter
// of 1,000 points round the middle of the area (a circle of 4 km radius, wavy so that it is not
// convex) bounding the surface.
void BM_SurtriOf100000PointsInsideABoundary(benchmark::State& state) {
  const bench_support::BenchProject project;
  auto strings = string_points(100000, 3);
  for (std::size_t r = 0; r < strings.rows(); ++r) strings.set_number(0, r, static_cast<double>(r + 1));
  for (std::size_t k = 0; k < 1000; ++k) {
    const double angle = 2 * 3.14159265358979 * static_cast<double>(k) / 1000;
    const double radius = 4000 + 500 * std::sin(7 * angle);
    const auto r = strings.add_row();
    const double values[] = {0, static_cast<double>(k + 1), 5000 + radius * std::cos(angle),
                             5000 + radius * std::sin(angle), 1000};
    for (std::size_t f = 0; f < 5; ++f) strings.set_number(f, r, values[f]);
  }
  project.write("strings", strings);
  for (auto _ : state)
    project.run("surtri  &WIRETR=surf_tr &WIREPT=surf_pt &PERIMIN=strings @SURFACE=1 @BOUNDARY=0");
}
BENCHMARK(BM_SurtriOf100000PointsInsideABoundary)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// conpol under @MAXLEN round 100,000 points scattered over 10 km by 10 km (about 30 m apart): a
// limit of 100 m opens the hull wherever the scatter leaves a gap.
void BM_ConpolOf100000PointsUnderMaxlen(benchmark::State& state) {
  const bench_support::BenchProject project;
  project.write("strings", string_points(100000, 5));
  for (auto _ : state) project.run("conpol  &IN=strings &PERIMOUT=outline *X=XP *Y=YP @MAXLEN=100");
}
BENCHMARK(BM_ConpolOf100000PointsUnderMaxlen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PerdtmOf100000PointsOn200000Triangles(benchmark::State& state) {
  const bench_support::BenchProject project;
  // A surface of about 200,000 triangles: the triangulation of 100,000 points has 2n - 2 - hull.
  project.write("dtm", contour_strings(100000, 7));
  project.run("surtri  &WIRETR=dtm_tr &WIREPT=dtm_pt &PERIMIN=dtm");
  project.write("strings", string_points(100000, 9));
  for (auto _ : state) project.run("perdtm  &PERIMIN=strings &PERIMOUT=draped &WIRETR=dtm_tr &WIREPT=dtm_pt");
}
BENCHMARK(BM_PerdtmOf100000PointsOn200000Triangles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
