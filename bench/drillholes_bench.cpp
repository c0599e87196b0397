// How long the stand-in's drill-hole commands take: compdh of 10,000 holes of 200 one-metre samples
// at a 1 m interval; modtra down every column of a model of 1,000,000 cells.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_drillholes && build/bench/bench/oxv_bench_drillholes
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench_project.h"
#include "platform/datamine/blockmodels/model_frame.h"

namespace {

using platform::dm::FieldType;
using platform::dm::Table;

// Holes of `samples` one-metre samples, vertical, on a 25 m grid, with a grade and a reef code that
// changes every 50 m.
Table sample_file(std::size_t holes, std::size_t samples) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> grade(0, 10);
  Table table;
  table.add_field({"BHID", FieldType::Alpha, 8});
  for (const char* name : {"FROM", "TO", "AU", "U"}) table.add_field({name, FieldType::Numeric, 0});
  table.add_field({"REEF", FieldType::Alpha, 8});
  for (const char* name : {"LENGTH", "X", "Y", "Z", "A0", "B0"})
    table.add_field({name, FieldType::Numeric, 0});
  table.resize(holes * samples);
  for (std::size_t h = 0, r = 0; h < holes; ++h)
    for (std::size_t s = 0; s < samples; ++s, ++r) {
      table.set_text(0, r, "H" + std::to_string(h));
      const double from = static_cast<double>(s);
      const double values[] = {from, from + 1, grade(random), grade(random) / 10};
      for (std::size_t k = 0; k < 4; ++k) table.set_number(1 + k, r, values[k]);
      table.set_text(5, r, s / 50 % 2 == 0 ? "A1" : "B");
      const double path[] = {
          1, static_cast<double>(h % 100) * 25, static_cast<double>(h / 100) * 25, 1000 - from - 0.5, 0, 90};
      for (std::size_t k = 0; k < 6; ++k) table.set_number(6 + k, r, path[k]);
    }
  return table;
}

void BM_CompdhOneMetre(benchmark::State& state) {
  const bench_support::BenchProject project;
  project.write("samples", sample_file(10000, 200));
  for (auto _ : state)
    project.run(
        "compdh  &IN=samples &OUT=comp *BHID=BHID *FROM=FROM *TO=TO *ZONE=REEF @INTERVAL=1 @MAXGAP=0 "
        "@MINCOMP=0.01 "
        "@START=0 @MODE=0 @PRINT=0 @ECHO=0");
}
BENCHMARK(BM_CompdhOneMetre)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A regular model of 100 x 100 x 100 cells of 10 m, every cell with a ZONE.
Table model_file() {
  platform::dm::ModelFrame frame;
  frame.cell_size = {10, 10, 10};
  frame.counts = {100, 100, 100};
  Table table(frame.fields());
  const auto zone = table.add_field({"ZONE"});
  const auto columns = platform::dm::find_model_columns(table.fields(), "model");
  table.resize(static_cast<std::size_t>(frame.cell_count()));
  for (std::int64_t ijk = 0; ijk < frame.cell_count(); ++ijk) {
    const auto r = static_cast<std::size_t>(ijk);
    platform::dm::set_record_box(table, columns, r, frame.cell_box(frame.indices(ijk)));
    table.set_number(columns.ijk, r, static_cast<double>(ijk));
    table.set_number(zone, r, static_cast<double>(ijk % 7));
  }
  return table;
}

void BM_ModtraOfAMillionCells(benchmark::State& state) {
  const bench_support::BenchProject project;
  project.write("model", model_file());
  for (auto _ : state)
    project.run("modtra  &MODEL=model &OUT=traces *F1=ZONE @PLANE=1 @MISS=0 @PRINT=0 @ECHO=0");
}
BENCHMARK(BM_ModtraOfAMillionCells)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
