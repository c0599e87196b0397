// The stand-in's table core side by side with SQLite on one generated table of 1,000,000 sample
// records (BHID text 8, FROM, TO, AU, REEF text 8): loading the CSV, sorting on two keys, copying
// with a selection that keeps about 8 %, copying whole (the table files' checksums read and written
// beside SQLite's CREATE TABLE ... AS SELECT *), joining on BHID, and writing CSV.
//
// Each operation runs as a process of its own, started from this program (it runs itself with
// "--child"), for the stand-in and then for SQLite, three pairs in turn; the parent measures the
// wall time from start to exit and takes the child's processor time and peak resident memory from
// wait4(). Both work on files of a temporary folder: the stand-in on its Datamine files, SQLite on
// one database file (synchronous writes off, as the stand-in does not sync either). Counters, each
// the median over the pairs: the stand-in's processor time and SQLite's, their ratio (cpu_ratio,
// stand-in / SQLite, with its least and greatest), the same for the user time alone (user_ratio),
// the ratio of the wall times, and both peaks of resident memory in MiB. The copy and the output
// also run on 4,000,000 records: a command that streams keeps the same peak. The load, the sort, the
// join and the output also run on 10,000,000 records, which none of them holds whole: the sort and
// the output stay under 128 MiB. The whole copy runs on 2,000,000 and 10,000,000 records.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_table_core && build/bench/bench/oxv_bench_table_core
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/drives.h"
#include "child_process.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"

namespace {

using platform::dm::FieldType;
using platform::dm::Table;

constexpr std::size_t kHoles = 20000;

std::string hole_name(std::size_t h) {
  return "H" + std::to_string(1000000 + h);
}

std::filesystem::path g_self;

// Where one benchmark's files live: the drive map's C: drive holds proj/, where every file is.
struct Place {
  std::filesystem::path root;
  std::size_t records = 0;
  std::filesystem::path proj() const { return root / "c" / "proj"; }
};

// The place made for a benchmark and removed after it.
struct Folder : Place {
  explicit Folder(std::size_t count) {
    root = std::filesystem::temp_directory_path() / ("oxv-table-core-" + std::to_string(::getpid()));
    records = count;
    std::filesystem::create_directories(proj());
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

// --- the data: the same records for both

void write_samples_csv(const Place& folder) {
  std::mt19937 random(7);
  std::ofstream csv(folder.proj() / "samples.csv", std::ios::binary);
  csv << "BHID,FROM,TO,AU,REEF\n";
  char line[128];
  for (std::size_t r = 0; r < folder.records; ++r) {
    const auto hole = random() % kHoles;
    const double from = static_cast<double>(random() % 5000) / 10;
    // AU above 5 for about 8 % of the records: 0.08 of them get 5.01 to 55.
    const bool rich = random() % 100 < 8;
    const double au =
        rich ? 5.01 + static_cast<double>(random() % 5000) / 100 : static_cast<double>(random() % 500) / 100;
    const int n = std::snprintf(line, sizeof line, "%s,%.1f,%.1f,%.2f,R%u\n", hole_name(hole).c_str(), from,
                                from + 1, au, static_cast<unsigned>(random() % 7));
    csv.write(line, n);
  }
  std::ofstream holes(folder.proj() / "holes.csv", std::ios::binary);
  holes << "BHID,XCOLLAR,YCOLLAR\n";
  for (std::size_t h = 0; h < kHoles; ++h)
    holes << hole_name(h) << ',' << 1000 + h << ',' << 2000 + h % 97 << '\n';
}

// --- the stand-in

void standin(const Place& folder, const std::string& command) {
  base::set_drives_root(folder.root);
  base::ch_dir("C:\\proj");
  platform::create_datamine(platform::kDatamineApplication)->ParseCommand(command);
}

const std::map<std::string, std::string> kStandinCommands = {
    {"load",
     "inpfil &OUT=samples @PRINT=0 '' 'BHID' 'A' '8' '' '' 'FROM' '' '' '' 'TO' '' '' '' 'AU' '' '' '' "
     "'REEF' 'A' "
     "'8' '' '' '!' 'Y' 'samples.csv'"},
    {"load_holes",
     "inpfil &OUT=holes @PRINT=0 '' 'BHID' 'A' '8' '' '' 'XCOLLAR' '' '' '' 'YCOLLAR' '' '' '' '!' 'Y' "
     "'holes.csv'"},
    {"sort_holes", "sortx &IN=holes &OUT=holes_s *KEY1=BHID"},
    {"sortx", "sortx &IN=samples &OUT=sorted *KEY1=BHID *KEY2=FROM @ORDER=1"},
    {"copy", "copy &IN=samples &OUT=rich {AU>5}"},
    {"copy_whole", "copy &IN=samples &OUT=c"},
    {"join", "join &IN1=holes_s &IN2=sorted &OUT=joined *KEY1=BHID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0"},
    {"output", "output &IN=samples @CSV=1 @NODD=0 'samples_out.csv'"},
};

// --- SQLite

void exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(sql + ": " + message);
  }
}

// What the shell's ".import" does: each line split at commas, inserted through one prepared
// statement in one transaction (numbers stored as numbers through the column affinity).
void import_csv(sqlite3* db, const std::filesystem::path& path, const std::string& table, int columns) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::getline(in, line);  // the header line names the columns
  exec(db, "BEGIN");
  std::string sql = "INSERT INTO " + table + " VALUES(";
  for (int c = 0; c < columns; ++c) sql += c ? ",?" : "?";
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &insert, nullptr);
  while (std::getline(in, line)) {
    std::size_t at = 0;
    for (int c = 0; c < columns; ++c) {
      const auto end = std::min(line.find(',', at), line.size());
      sqlite3_bind_text(insert, c + 1, line.data() + at, static_cast<int>(end - at), SQLITE_STATIC);
      at = end + 1;
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  exec(db, "COMMIT");
}

// What the shell's ".mode csv" and ".output" do with a SELECT: each value as text, joined by commas.
void export_csv(sqlite3* db, const std::string& select, const std::filesystem::path& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, select.c_str(), -1, &query, nullptr);
  const int columns = sqlite3_column_count(query);
  for (int c = 0; c < columns; ++c) std::fprintf(out, c ? ",%s" : "%s", sqlite3_column_name(query, c));
  std::fputs("\r\n", out);
  while (sqlite3_step(query) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      if (c) std::fputc(',', out);
      std::fputs(reinterpret_cast<const char*>(sqlite3_column_text(query, c)), out);
    }
    std::fputs("\r\n", out);
  }
  sqlite3_finalize(query);
  std::fclose(out);
}

void sqlite(const Place& folder, const std::string& operation) {
  sqlite3* db = nullptr;
  sqlite3_open((folder.proj() / "samples.db").c_str(), &db);
  exec(db, "PRAGMA synchronous=OFF");
  if (operation == "load") {
    exec(db, "DROP TABLE IF EXISTS samples");
    exec(db, "CREATE TABLE samples(BHID TEXT, \"FROM\" REAL, \"TO\" REAL, AU REAL, REEF TEXT)");
    import_csv(db, folder.proj() / "samples.csv", "samples", 5);
  } else if (operation == "load_holes") {
    exec(db, "DROP TABLE IF EXISTS holes");
    exec(db, "CREATE TABLE holes(BHID TEXT, XCOLLAR REAL, YCOLLAR REAL)");
    import_csv(db, folder.proj() / "holes.csv", "holes", 3);
  } else if (operation == "sort_holes") {
    exec(db, "DROP TABLE IF EXISTS holes_s");
    exec(db, "CREATE TABLE holes_s AS SELECT * FROM holes ORDER BY BHID");
  } else if (operation == "sortx") {
    exec(db, "DROP TABLE IF EXISTS sorted");
    exec(db, "CREATE TABLE sorted AS SELECT * FROM samples ORDER BY BHID, \"FROM\"");
  } else if (operation == "copy") {
    exec(db, "DROP TABLE IF EXISTS rich");
    exec(db, "CREATE TABLE rich AS SELECT * FROM samples WHERE AU > 5");
  } else if (operation == "copy_whole") {
    exec(db, "DROP TABLE IF EXISTS c");
    exec(db, "CREATE TABLE c AS SELECT * FROM samples");
  } else if (operation == "join") {
    exec(db, "DROP TABLE IF EXISTS joined");
    exec(db,
         "CREATE TABLE joined AS SELECT h.BHID, h.XCOLLAR, h.YCOLLAR, s.\"FROM\", s.\"TO\", s.AU, s.REEF "
         "FROM holes_s h JOIN sorted s ON s.BHID = h.BHID");
  } else if (operation == "output") {
    export_csv(db, "SELECT * FROM samples", folder.proj() / "samples_out_sqlite.csv");
  }
  sqlite3_close(db);
}

// --- processes

using Run = bench_support::ChildRun;

Run run_child(const Place& folder, const std::string& engine, const std::string& operation) {
  return bench_support::run_child_process(
      g_self, {"--child", engine, operation, folder.root.string(), std::to_string(folder.records)},
      engine + " " + operation);
}

int child_main(const std::string& engine, const std::string& operation, const std::string& root,
               const std::string& records) {
  const Place place{root, std::stoul(records)};
  try {
    if (engine == "standin")
      standin(place, kStandinCommands.at(operation));
    else
      sqlite(place, operation);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s %s: %s\n", engine.c_str(), operation.c_str(), e.what());
    return 1;
  }
  return 0;
}

// The files every operation after the load needs, made by the operations that come before it.
void prepare(const Place& folder, const std::vector<std::string>& steps) {
  for (const auto& step : steps) {
    run_child(folder, "standin", step);
    run_child(folder, "sqlite", step);
  }
}

// Pairs of runs, ours then SQLite's, in turn (the iterations): the counters are the medians over the
// pairs (child_process.h's run_beside), so that a shared machine whose speed drifts weighs on both.
void compare(benchmark::State& state, const std::string& operation, const std::vector<std::string>& before) {
  Folder folder(static_cast<std::size_t>(state.range(0)));
  write_samples_csv(folder);
  prepare(folder, before);
  bench_support::run_beside(
      state, "sqlite", [&] { return run_child(folder, "standin", operation); },
      [&] { return run_child(folder, "sqlite", operation); });
}

void BM_LoadCsv(benchmark::State& state) {
  compare(state, "load", {});
}
void BM_SortxTwoKeys(benchmark::State& state) {
  compare(state, "sortx", {"load"});
}
void BM_CopyWithSelection(benchmark::State& state) {
  compare(state, "copy", {"load"});
}
void BM_CopyWhole(benchmark::State& state) {
  compare(state, "copy_whole", {"load"});
}
void BM_JoinOnBhid(benchmark::State& state) {
  compare(state, "join", {"load", "load_holes", "sort_holes", "sortx"});
}
void BM_OutputCsv(benchmark::State& state) {
  compare(state, "output", {"load"});
}

// Three pairs each: a median that one slow run on a shared machine does not move.
#define TABLE_CORE_BENCHMARK(name, ...) \
  BENCHMARK(name)->__VA_ARGS__->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond)

TABLE_CORE_BENCHMARK(BM_LoadCsv, Arg(1000000)->Arg(10000000));
TABLE_CORE_BENCHMARK(BM_SortxTwoKeys, Arg(1000000)->Arg(10000000));
TABLE_CORE_BENCHMARK(BM_CopyWithSelection, Arg(1000000)->Arg(4000000));
TABLE_CORE_BENCHMARK(BM_CopyWhole, Arg(2000000)->Arg(10000000));
TABLE_CORE_BENCHMARK(BM_JoinOnBhid, Arg(1000000)->Arg(10000000));
TABLE_CORE_BENCHMARK(BM_OutputCsv, Arg(1000000)->Arg(4000000)->Arg(10000000));

}  // namespace

int main(int argc, char** argv) {
  g_self = std::filesystem::canonical("/proc/self/exe");
  if (argc == 6 && std::string(argv[1]) == "--child") return child_main(argv[2], argv[3], argv[4], argv[5]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
