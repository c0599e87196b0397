// The Vek project's mining-block table over all its 324 models (108 blocks of three reefs), diluted,
// with the package's part played by the recorder: every model's two extracts are canned CSVs of
// 200 cells, so what is timed is the step's own work (commands, waits, reading, sums, the log).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "base/drives.h"
#include "platform/companions.h"
#include "platform/datamine/recorder.h"
#include "platform/forms/test_driver.h"
#include "reporting/vek_res_table.h"
#include "shared/shared_state.h"
#include "support/shell_windows.h"
#include "support/step_project.h"

namespace {

constexpr int kCells = 200;

std::string header_csv() {
  std::string text = "XC,YC,ZC,IJK,XINC,YINC,ZINC\r\n";
  for (int c = 0; c < kCells; ++c)
    text += std::to_string(c * 10 + 5) + ",5,0," + std::to_string(c) + ",10,10,1\r\n";
  return text;
}

std::string values_csv() {
  std::string text = "UCMKGT,DISSOL,SG,DIP,CW,TP1,TP2,TP3,TP4,TP5,TP6,TP7,GP1,GP2,GP3,GP4,GP5,GP6,GP7\r\n";
  for (int c = 0; c < kCells; ++c)
    text += std::string(c % 2 ? "5,0,2.7,12,.6," : "5,0,2.7,12,1.4,") +
            ".3,.2,.1,.1,.1,.1,.1,.4,.6,.8,1,1.2,1.6,2.4\r\n";
  return text;
}

void BM_VekTableOf324Models(benchmark::State& state) {
  const auto root =
      std::filesystem::temp_directory_path() / ("oxv-bench-vek-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(root / "c" / "proj");
  base::set_drives_root(root);
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  const std::string header = header_csv(), values = values_csv();
  for (auto _ : state) {
    state.PauseTiming();
    reset_shared_state();
    g_project_dir = "C:\\proj";
    g_time_delay = 0;
    base::ch_dir("C:\\proj");
    std::filesystem::remove(root / "c" / "proj" / "whittle_log.csv");
    std::ofstream(root / "c" / "proj" / "cur_cutoff.txt", std::ios::binary)
        << " 6 \r\n0.5\r\n0.7\r\n0.9\r\n1.1\r\n1.5\r\n2.0\r\n";
    forms::TestDriver driver;
    testing_support::register_shell_windows();
    platform::DatamineRecorder recorder;
    recorder.on_command("extra  &IN=", [&](const std::string&) {
      std::ofstream(root / "c" / "proj" / "_tmpw.dm", std::ios::binary) << "";
    });
    recorder.write_file_on("'header.CSV'", "header.CSV", header);
    recorder.write_file_on("'_tmpres.csv'", "_tmpres.csv", values);
    driver.answer_input("Y");
    driver.answer_input("108");
    driver.answer(dialogs::vbOK);
    state.ResumeTiming();
    m_vek_res_p062();
  }
  state.counters["models"] = 324;
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_VekTableOf324Models)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
