// What a dmcmd process costs to start, beside a plain tool's start: a script that runs a thousand
// dmcmd commands, one process each, pays this a thousand times.
//
// Each pair runs, in turn, dmcmd and the sqlite3 shell. BM_DmcmdStartBesideSqliteShell: dmcmd in a
// project of the drive map, beside the shell answering one query on a database in memory (`sqlite3
// :memory: 'select 1'`); dmcmd either counts a table of ten records (the program's start, the
// project's hold check, one small command that writes a table, and the journal's line) or runs no
// command at all (the program's start and the project's hold check, its standard input empty).
// BM_DmcmdSmallTableBesideSqliteSelect: the same ten records counted (`count`) or printed (`--dump`),
// in the project or in a folder outside the drive map, beside the shell's matching select on a
// database file of the same records ("select DOM, count(*) from t group by DOM", "select * from t").
// The counters are the medians over the pairs (child_process.h): cpu_ratio is dmcmd's processor time
// over the shell's. A start is timed only when the build's start-up lists fit it (start_order_check.h).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_project.h"
#include "child_process.h"
#include "platform/datamine/table.h"
#include "start_order_check.h"

namespace {

using bench_support::BenchProject;
using bench_support::run_child_process;

const std::filesystem::path kShell = "/usr/bin/sqlite3";

// Ten records of DOM 0, 1, 2, 0, ... in the project (t.dm), and the drive map set for dmcmd.
void write_small_table(const BenchProject& project) {
  platform::dm::Table small;
  small.add_field({"DOM", platform::dm::FieldType::Numeric, 0});
  small.resize(10);
  for (std::size_t r = 0; r < small.rows(); ++r) small.set_number(0, r, static_cast<double>(r % 3));
  project.write("t", small);
  // dmcmd finds the drive map where the project was made.
  ::setenv("OXV_DRIVES", project.drives_root().c_str(), 1);
}

void BM_DmcmdStartBesideSqliteShell(benchmark::State& state) {
  if (const auto stale = bench_support::stale_start_order_lists(); !stale.empty()) {
    state.SkipWithError(stale.c_str());
    return;
  }
  if (!std::filesystem::exists(kShell)) {
    state.SkipWithError("the sqlite3 shell (Debian sqlite3) is not installed: there is no yardstick");
    return;
  }
  BenchProject project;
  write_small_table(project);
  std::vector<std::string> args{"-C", "C:\\proj"};
  if (state.range(0) == 0) args.push_back("count &IN=t &OUT=u *KEY1=DOM");
  bench_support::run_beside(
      state, "sqlite3", [&] { return run_child_process(DMCMD_PATH, args, "dmcmd"); },
      [] {
        return run_child_process(kShell, {":memory:", "select 1"}, "the sqlite3 shell", true);
      });
}
// Argument: 1 when dmcmd runs no command.
BENCHMARK(BM_DmcmdStartBesideSqliteShell)
    ->ArgName("nothing_run")
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->UseManualTime();

// Arguments: 0 count, 1 --dump; 0 in the project (C:\proj), 1 in a folder outside the drive map.
void BM_DmcmdSmallTableBesideSqliteSelect(benchmark::State& state) {
  if (const auto stale = bench_support::stale_start_order_lists(); !stale.empty()) {
    state.SkipWithError(stale.c_str());
    return;
  }
  if (!std::filesystem::exists(kShell)) {
    state.SkipWithError("the sqlite3 shell (Debian sqlite3) is not installed: there is no yardstick");
    return;
  }
  const bool dump = state.range(0) == 1, outside = state.range(1) == 1;
  BenchProject project;
  write_small_table(project);
  // The folder outside the map holds the same file, and the database the shell reads.
  const auto folder =
      project.drives_root().parent_path() / (project.drives_root().filename().string() + "-out");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(project.drives_root() / "c" / "proj" / "t.dm", folder / "t.dm");
  const auto database = (folder / "t.db").string();
  run_child_process(
      kShell,
      {database, "create table t(DOM real); insert into t values (0),(1),(2),(0),(1),(2),(0),(1),(2),(0)"},
      "the sqlite3 shell", true);
  const std::string dir = outside ? folder.string() : "C:\\proj";
  std::vector<std::string> args{"-C", dir};
  if (dump) {
    args.insert(args.end(), {"--dump", "t"});
  } else {
    args.push_back("count &IN=t &OUT=u *KEY1=DOM");
  }
  const std::string select = dump ? "select * from t" : "select DOM, count(*) from t group by DOM";
  bench_support::run_beside(
      state, "sqlite3", [&] { return run_child_process(DMCMD_PATH, args, "dmcmd", true); },
      [&] {
        return run_child_process(kShell, {database, select}, "the sqlite3 shell", true);
      });
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DmcmdSmallTableBesideSqliteSelect)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"dump", "outside"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
