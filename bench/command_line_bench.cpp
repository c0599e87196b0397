// What the command line's check and hold of the folders a command writes in cost a small command:
// 1,000 x (copy &IN=t &OUT=u of a table of ten records, delete &IN=u) in one process, with the check
// and hold set as dmcmd sets them, beside the same commands with no check at all (the cost of the
// work itself). The two run in turn, A B A B ..., seven pairs; the counters give the median
// processor time a command costs each way, and the median, least and greatest ratio of the pairs.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_command_line && build/bench/bench/oxv_bench_command_line
//
// The same 2,000 commands fed to one dmcmd process ("dmcmd -C FOLDER < commands.txt", a folder
// holding t.dm) time a build of another commit from outside, against which this one is held.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_project.h"
#include "platform/datamine.h"
#include "platform/datamine/command_line_hold.h"
#include "platform/datamine/table.h"
#include "platform/datamine/written_folders.h"

namespace {

using platform::dm::FieldType;
using platform::dm::Table;

constexpr int kRounds = 1000;
constexpr int kPairs = 7;

double cpu_seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processor time of the 2,000 commands, in seconds.
double run_rounds(platform::DatamineObject& dm) {
  const double start = cpu_seconds();
  for (int i = 0; i < kRounds; ++i) {
    dm.ParseCommand("copy &IN=t &OUT=u");
    dm.ParseCommand("delete &IN=u");
  }
  return cpu_seconds() - start;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_SmallCommandsCheckedAndHeld(benchmark::State& state) {
  bench_support::BenchProject project;
  Table t;
  t.add_field({"AU", FieldType::Numeric, 0});
  t.resize(10);
  for (std::size_t r = 0; r < t.rows(); ++r) t.set_number(0, r, static_cast<double>(r) * 0.5);
  project.write("t", t);
  const auto dm = platform::create_datamine(platform::kDatamineApplication);
  std::vector<double> checked, plain, ratios;
  for (auto _ : state) {
    for (int pair = 0; pair < kPairs; ++pair) {
      platform::dm::hold_written_projects(base::resolve(base::cur_dir()),
                                          ". Its files can still be looked at (dmcmd -C DIR --dump NAME).");
      checked.push_back(run_rounds(*dm));
      platform::dm::set_folder_check({});
      plain.push_back(run_rounds(*dm));
      ratios.push_back(checked.back() / plain.back());
    }
  }
  constexpr double kCommands = 2.0 * kRounds;
  state.counters["checked_us_per_command"] = median(checked) / kCommands * 1e6;
  state.counters["unchecked_us_per_command"] = median(plain) / kCommands * 1e6;
  state.counters["ratio_median"] = median(ratios);
  state.counters["ratio_least"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_greatest"] = *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_SmallCommandsCheckedAndHeld)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
