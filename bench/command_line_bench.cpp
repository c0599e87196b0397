// What the command line's check and hold of the folders a command writes in cost a small command:
// 1,000 x (copy &IN=t &OUT=u of a table of ten records, delete &IN=u) in one process, with the check
// and hold set as dmcmd sets them, beside the same commands with no check at all (the cost of the
// work itself). The two run in turn, A B A B ..., seven pairs; the counters give the median
// processor time a command costs each way, and the median, least and greatest ratio of the pairs.
//
// BM_CommandScriptBesideOtherDmcmd: the same 2,000 commands fed to one dmcmd process ("dmcmd -C DIR <
// commands.txt"), this build's beside another's (another commit built the same way, named by
// $OXV_OTHER_DMCMD), in turn, in a project of the drive map (C:\proj) and in a folder outside it; the
// counters are run_beside's (child_process.h): cpu_ratio is this build's processor time over the other's.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF
//   cmake --build build/bench --target oxv_bench_command_line && build/bench/bench/oxv_bench_command_line
//
// The other build, of commit C, in a worktree of its own (one command a line):
//   git worktree add --detach ../other C
//   cmake -S ../other -B ../other/build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF
//   cmake --build ../other/build/bench --target dmcmd
//   export OXV_OTHER_DMCMD=../other/build/bench/tools/dmcmd/dmcmd
//   build/bench/bench/oxv_bench_command_line --benchmark_filter=OtherDmcmd --benchmark_repetitions=5
//
// The instructions of a command, which the machine's load does not move, for both builds:
//   bench/command_script_instructions.sh build/bench/tools/dmcmd/dmcmd ../other/build/bench/tools/dmcmd/dmcmd
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_project.h"
#include "child_process.h"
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

// Ten records of AU 0, 0.5, 1, ...
Table small_table() {
  Table t;
  t.add_field({"AU", FieldType::Numeric, 0});
  t.resize(10);
  for (std::size_t r = 0; r < t.rows(); ++r) t.set_number(0, r, static_cast<double>(r) * 0.5);
  return t;
}

void BM_SmallCommandsCheckedAndHeld(benchmark::State& state) {
  bench_support::BenchProject project;
  project.write("t", small_table());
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

void BM_CommandScriptBesideOtherDmcmd(benchmark::State& state) {
  const char* other = std::getenv("OXV_OTHER_DMCMD");
  if (!other || !*other) {
    state.SkipWithError("no other build: set OXV_OTHER_DMCMD to another commit's dmcmd");
    return;
  }
  const bool outside = state.range(0) == 1;
  bench_support::BenchProject project;
  project.write("t", small_table());
  // dmcmd finds the drive map where the project was made.
  ::setenv("OXV_DRIVES", project.drives_root().c_str(), 1);
  const auto folder =
      project.drives_root().parent_path() / (project.drives_root().filename().string() + "-out");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(project.drives_root() / "c" / "proj" / "t.dm", folder / "t.dm");
  const auto script = folder / "commands.txt";
  {
    std::ofstream out(script);
    for (int i = 0; i < kRounds; ++i) out << "copy &IN=t &OUT=u\ndelete &IN=u\n";
  }
  const std::vector<std::string> args{"-C", outside ? folder.string() : "C:\\proj"};
  bench_support::run_beside(
      state, "other",
      [&] { return bench_support::run_child_process(DMCMD_PATH, args, "dmcmd", true, script); },
      [&] { return bench_support::run_child_process(other, args, "the other dmcmd", true, script); });
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
// Argument: 1 in a folder outside the drive map.
BENCHMARK(BM_CommandScriptBesideOtherDmcmd)
    ->ArgName("outside")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
