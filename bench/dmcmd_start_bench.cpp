// What a dmcmd process costs to start, beside a plain tool's start: a script that runs a thousand
// dmcmd commands, one process each, pays this a thousand times.
//
// Each pair runs, in turn, dmcmd counting a table of ten records in a project of the drive map (the
// program's start, the project's hold check, one small command and the journal's line) and the
// sqlite3 shell answering one query on a database in memory (`sqlite3 :memory: 'select 1'`). The
// counters are the medians over the pairs (child_process.h): cpu_ratio is dmcmd's processor time over
// the shell's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench_project.h"
#include "child_process.h"
#include "platform/datamine/table.h"

namespace {

using bench_support::BenchProject;
using bench_support::run_child_process;

void BM_DmcmdStartBesideSqliteShell(benchmark::State& state) {
  const std::filesystem::path shell = "/usr/bin/sqlite3";
  if (!std::filesystem::exists(shell)) {
    state.SkipWithError("the sqlite3 shell (Debian sqlite3) is not installed: there is no yardstick");
    return;
  }
  BenchProject project;
  platform::dm::Table small;
  small.add_field({"DOM", platform::dm::FieldType::Numeric, 0});
  small.resize(10);
  for (std::size_t r = 0; r < small.rows(); ++r) small.set_number(0, r, static_cast<double>(r % 3));
  project.write("t", small);
  // dmcmd finds the drive map where the project was made.
  ::setenv("OXV_DRIVES", project.drives_root().c_str(), 1);
  bench_support::run_beside(
      state, "sqlite3",
      [] {
        return run_child_process(DMCMD_PATH, {"-C", "C:\\proj", "count &IN=t &OUT=u *KEY1=DOM"}, "dmcmd");
      },
      [&shell] {
        return run_child_process(shell, {":memory:", "select 1"}, "the sqlite3 shell", true);
      });
}
BENCHMARK(BM_DmcmdStartBesideSqliteShell)->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
