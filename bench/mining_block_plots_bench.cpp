// The result files of the ZBL mining-block plots read from a res_log.csv of 2,000 per-perimeter
// blocks (1,000 planned and 1,000 actual perimeters of one reef, three cut-off classes, two
// variables).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "gradecontrol/mining_block_results.h"

namespace {

std::string res_log(int perimeters) {
  std::string text = "\r\n";
  const std::string header = "Reef,BLK_ID,BLOCKNO,OREBLOCK,File,Date,Cut_Off,AREA,Tonnage,AU,U3O8,\r\n";
  for (const char* kind : {"Planned", "Actual"})
    for (int k = 1; k <= perimeters; ++k) {
      const std::string start = "BLR, " + std::to_string(k) + ", 12 ,ORE,gc_blr_mod,03-14-2026,";
      text += "\r\n" + std::string(kind) + "\r\n" + header;
      for (const char* cutoff : {"", "0.5", "1.0"})
        text += start + cutoff + ", 2500 , 1000 , 1.2 , 2.2 ,\r\n";
    }
  return text;
}

void BM_PlannedResultFile(benchmark::State& state) {
  const int perimeters = static_cast<int>(state.range(0));
  const std::string log = res_log(perimeters);
  std::vector<std::string> numbers;
  for (int k = 1; k <= perimeters; ++k) numbers.push_back(std::to_string(k));
  for (auto _ : state) {
    std::istringstream in(log);
    benchmark::DoNotOptimize(mining_block_result_file(in, "BLR", "Planned", numbers));
  }
}
BENCHMARK(BM_PlannedResultFile)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
