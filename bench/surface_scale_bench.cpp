// How surtri's surface grows with the points at survey scale: 10,000 to 4,000,000 points spread
// evenly over 10 km by 10 km, either as strings of 100 points (break lines that never cross) or as
// the same points, each a spot height of its own (a string of one point). Every surface has
// 2n - 2 - hull triangles; a cost that grows as n log n takes about 12 times as long per tenfold.
//
// Each run is a process of its own, started from this program (it runs itself with "--child"):
// the parent times it from start to exit and takes its peak resident memory from wait4(). The
// counters: seconds (wall), cpu_s (user and system: on a shared machine the wall time also holds
// waiting for a processor), peak_MiB.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_surface_scale && build/bench/bench/oxv_bench_surface_scale
//
// "--write strings|spots N FOLDER" writes the points to FOLDER/points.dm, where a command text
// "surtri  &WIRETR=surf_tr &WIREPT=surf_pt &PERIMIN=points @SURFACE=1" run there (dmcmd -C FOLDER)
// makes the same surface as the benchmark, for timing any build of the command from outside.
//
// BM_MakeTheDtm...BesideCgal make the same surface in the design window (the points loaded by
// get-all-strings, make-the-dtm, the wireframe written by write-wf-data) and, beside it, with a plain
// CGAL program (plain_cgal_surface.cpp, built as oxv_bench_plain_cgal_surface), each run a process,
// in turn, five pairs; the counters give the medians of both processor times, of their ratio and of
// both peaks, and the least and greatest ratio of the pairs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/drives.h"
#include "child_process.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"

namespace {

namespace fs = std::filesystem;

fs::path g_self;

constexpr const char* kSurtri = "surtri  &WIRETR=surf_tr &WIREPT=surf_pt &PERIMIN=points @SURFACE=1";
constexpr const char* kMakeTheDtm[] = {
    "get-all-strings &points ''", "make-the-dtm 'select-colour-5'     @attribute='COLOUR',5.0 'continue'",
    "write-wf-data &dtm_tr &dtm_pt"};

// `count` points over 10 km by 10 km in strings of 100 (PVALUE 1, 2, ...), about evenly spaced: the
// strings lie in rows of cells, one string running east through the middle of each cell, each
// point up to 40 % of its spacing off its place along the string and 40 % of the cell's height
// across it, so no two strings come near enough to cross. With `spots`, each point is a PVALUE of
// its own. Heights on a gently rolling surface.
platform::dm::Table survey_points(std::size_t count, bool spots, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(-0.4, 0.4);
  const std::size_t strings = (count + 99) / 100;
  // Points about 10 km / sqrt(count) apart: sqrt(count) rows of cells, each row as many strings
  // of 100 points as fit its 10 km.
  const auto per_row =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(std::sqrt(count) / 100)));
  const std::size_t rows = (strings + per_row - 1) / per_row;
  const double width = 10000.0 / static_cast<double>(per_row), height = 10000.0 / static_cast<double>(rows);
  const double step = width / 100;
  platform::dm::Table table({{"PVALUE"}, {"PTN"}, {"XP"}, {"YP"}, {"ZP"}});
  table.resize(count);
  for (std::size_t r = 0; r < count; ++r) {
    const std::size_t string = r / 100, along = r % 100;
    const double x = static_cast<double>(string % per_row) * width +
                     (static_cast<double>(along) + 0.5 + unit(random)) * step;
    const double y = (static_cast<double>(string / per_row) + 0.5 + unit(random)) * height;
    const double values[] = {static_cast<double>(spots ? r + 1 : string + 1), static_cast<double>(along + 1),
                             x, y, 1000 + 20 * std::sin(x / 700) + 15 * std::cos(y / 900)};
    for (std::size_t f = 0; f < 5; ++f) table.set_number(f, r, values[f]);
  }
  return table;
}

// Writes FOLDER/points.dm: `count` points of `kind` ("strings" or "spots").
void write_points(const std::string& kind, const std::string& count, const fs::path& folder) {
  fs::create_directories(folder);
  platform::dm::write_table_file(folder / "points.dm", survey_points(std::stoul(count), kind == "spots", 3));
}

int child_main(int argc, char** argv) {
  try {
    const std::string what = argv[2];
    if (what == "write" && argc == 6) {
      write_points(argv[3], argv[4], argv[5]);
    } else if ((what == "surtri" || what == "dtm") && argc == 4) {
      const fs::path root = argv[3];
      base::set_drives_root(root);
      base::ch_dir("C:\\");
      auto dm = platform::create_datamine(platform::kDatamineApplication);
      if (what == "surtri")
        dm->ParseCommand(kSurtri);
      else
        for (const char* command : kMakeTheDtm) dm->ParseCommand(command);
    } else {
      std::fprintf(stderr, "unknown child call\n");
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

bench_support::ChildRun run_child(std::vector<std::string> args) {
  const auto what = args.front();
  args.insert(args.begin(), "--child");
  return bench_support::run_child_process(g_self, std::move(args), what);
}

class Folder {
 public:
  Folder()
      : root_(fs::temp_directory_path() / ("oxv-bench-surface-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(root_ / "c");
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

void surface(benchmark::State& state, const char* kind) {
  const Folder folder;
  run_child({"write", kind, std::to_string(state.range(0)), (folder.root() / "c").string()});
  bench_support::ChildRun run;
  for (auto _ : state) {
    run = run_child({"surtri", folder.root().string()});
    state.SetIterationTime(run.seconds);
  }
  state.counters["seconds"] = run.seconds;
  state.counters["cpu_s"] = run.cpu_seconds;
  state.counters["peak_MiB"] = run.peak_mib;
}

void BM_SurtriOfStrings(benchmark::State& state) {
  surface(state, "strings");
}
void BM_SurtriOfSpotHeights(benchmark::State& state) {
  surface(state, "spots");
}

void dtm_beside_cgal(benchmark::State& state, const char* kind) {
  const Folder folder;
  run_child({"write", kind, std::to_string(state.range(0)), (folder.root() / "c").string()});
  bench_support::run_beside(
      state, "cgal",
      [&] {
        return run_child({"dtm", folder.root().string()});
      },
      [&] {
        return bench_support::run_child_process(OXV_PLAIN_CGAL, {(folder.root() / "c").string()},
                                                "plain CGAL");
      });
}

void BM_MakeTheDtmOfStringsBesideCgal(benchmark::State& state) {
  dtm_beside_cgal(state, "strings");
}
void BM_MakeTheDtmOfSpotHeightsBesideCgal(benchmark::State& state) {
  dtm_beside_cgal(state, "spots");
}

#define SURFACE_BENCHMARK(name)                                                                 \
  BENCHMARK(name)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(3)->UseManualTime()->Unit( \
      benchmark::kMillisecond);                                                                 \
  BENCHMARK(name)->Arg(4000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
SURFACE_BENCHMARK(BM_SurtriOfStrings);
SURFACE_BENCHMARK(BM_SurtriOfSpotHeights);
#define BESIDE_CGAL_BENCHMARK(name) \
  BENCHMARK(name)->Arg(1000000)->Arg(4000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond)
BESIDE_CGAL_BENCHMARK(BM_MakeTheDtmOfStringsBesideCgal);
BESIDE_CGAL_BENCHMARK(BM_MakeTheDtmOfSpotHeightsBesideCgal);

}  // namespace

int main(int argc, char** argv) {
  g_self = fs::canonical("/proc/self/exe");
  if (argc > 1 && std::string(argv[1]) == "--child") return child_main(argc, argv);
  if (argc == 5 && std::string(argv[1]) == "--write") {
    write_points(argv[2], argv[3], argv[4]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
