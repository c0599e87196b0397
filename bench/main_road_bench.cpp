// The main road on the demo project and on the demo grown to 10 times its holes: every step of the
// road's test, each timed on its own (seconds per step in the counters; the total is the benchmark's
// time). The copies of a hole lie a few metres from it, their collars inside the project perimeter
// and through the reefs, so that every step works on all of them.
//
// With OXV_ROAD_KEEP=FOLDER in the environment, each run leaves its project's files in FOLDER/<holes>
// (replacing what was there), for comparing two builds' outputs byte for byte.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/companions/recording_error_log.h"
#include "platform/datamine/table_file.h"
#include "road/main_road_steps.h"
#include "support/demo_project.h"
#include "support/temp_drives.h"

namespace {

// Copy k of a hole: its name with k in three digits after it, its collar moved by up to 18 m east and
// north (every demo collar lies at least 20 m inside the perimeter; a few samples down a moved hole
// may lie outside it).
std::string copy_name(const std::string& hole, int copy) {
  if (copy == 0) return hole;
  const std::string number = std::to_string(copy);
  return hole + std::string(3 - number.size(), '0') + number;
}

// A demo CSV with each line repeated for every copy of its hole; the collar files move the copies.
void write_grown(const std::filesystem::path& to, const char* csv, int copies, bool collars) {
  std::ifstream in(testing_support::demo_folder() / csv);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  std::ofstream out(to / csv, std::ios::binary);
  for (int copy = 0; copy < copies; ++copy)
    for (const std::string& line : lines) {
      std::istringstream items(line);
      std::string hole, x, y, rest;
      std::getline(items, hole, ',');
      if (!collars) {
        std::getline(items, rest);
        out << copy_name(hole, copy) << ',' << rest << "\r\n";
        continue;
      }
      std::getline(items, x, ',');
      std::getline(items, y, ',');
      std::getline(items, rest);
      out << copy_name(hole, copy) << ',' << std::stod(x) + 6.0 * (copy % 4) << ','
          << std::stod(y) + 6.0 * (copy / 4 % 4) << ',' << rest << "\r\n";
    }
}

void MainRoad(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  std::vector<std::pair<std::string, double>> seconds;
  std::map<std::string, double> records;  // of the samples, the waste model and the kriged model
  for (auto _ : state) {
    testing_support::TempDrives drives;
    platform::ScopedCompanion<platform::RecordingErrorLog> log{
        std::make_shared<platform::RecordingErrorLog>()};
    platform::ScopedCompanion<road::RoadHost> host{std::make_shared<road::RoadHost>()};
    forms::TestDriver driver;
    road::open_road_project(drives);
    g_time_delay = 0;
    platform::use_standin();
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::demo_folder()))
      std::filesystem::copy_file(entry.path(), base::resolve("C:\\proj\\" + entry.path().filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
    const auto proj = base::resolve("C:\\proj");
    for (const char* csv : {"ddcol.csv", "rccol.csv"}) write_grown(proj, csv, copies, true);
    for (const char* csv : {"ddass.csv", "ddsur.csv", "ddzone.csv", "rcass.csv", "rczone.csv"})
      write_grown(proj, csv, copies, false);

    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"import", [&] { testing_support::run_demo_import(driver); }},
        {"select", [&] { road::select_data(driver, copies == 1); }},
        {"composite", [&] { road::composite(driver); }},
        {"basic stats", [&] { road::descriptive_statistics(driver, "bench"); }},
        {"declustered stats", [&] { road::declustered_statistics(driver); }},
        {"start", [&] { road::start_models(driver); }},
        {"grade", [&] { road::grade_model(driver); }},
        {"means", [&] { road::local_means(driver); }},
        {"variogram", [&] { road::variography(driver); }},
        {"krig", [&] { road::grade_estimation(driver); }},
        {"geo", [&] { road::geological_model(driver); }},
        {"combine", [&] { road::combination(driver); }},
        {"dilute", [&] { road::diluted_models(driver, "1510", road::Dilution::Percentages); }},
        {"dilute skins", [&] { road::diluted_models(driver, "sk", road::Dilution::Skins); }},
        {"information effect", [&] { road::information_effect(driver); }},
        {"post processing", [&] { road::post_processing(driver); }},
        {"resource", [&] { road::resource_table(driver, "2.7"); }},
    };
    seconds.clear();
    for (const auto& [name, run] : steps) {
      const auto start = std::chrono::steady_clock::now();
      run();
      seconds.emplace_back(name,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (!log->entries().empty()) {
        state.SkipWithError((name + ": " + log->entries().front().description).c_str());
        break;
      }
    }
    // The record counts come from the files' headers: the records themselves are not read.
    for (const char* file : {"bha", "wstm", "A1_krig_ALL1"})
      if (base::file_exists("C:\\proj\\" + std::string(file) + ".dm"))
        records[file] = static_cast<double>(
            platform::dm::TableFileReader(base::resolve("C:\\proj\\" + std::string(file) + ".dm")).rows());
    if (const char* keep = std::getenv("OXV_ROAD_KEEP")) {
      const auto to = std::filesystem::path(keep) / std::to_string(32 * copies);
      std::filesystem::remove_all(to);
      std::filesystem::create_directories(to);
      std::filesystem::copy(proj, to, std::filesystem::copy_options::recursive);
    }
    forms::set_binder(nullptr);
    base::reset_clock();
  }
  for (const auto& [name, s] : seconds) state.counters[name] = s;
  for (const auto& [file, count] : records) state.counters[file] = count;
  state.counters["holes"] = 32.0 * copies;
}
BENCHMARK(MainRoad)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
