// The Surpac string-file and DXF writers over 100,000 points.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/drives.h"
#include "reporting/point_file_exports.h"
#include "shared/shared_state.h"

namespace {

// A drive map in a temporary folder with the project C:\proj current.
struct Project {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "oxv-bench-point-exports";
  Project() {
    std::filesystem::create_directories(root / "c" / "proj");
    base::set_drives_root(root);
    base::ch_dir("C:\\proj");
    g_project_dir = "C:\\proj";
  }
  ~Project() { std::filesystem::remove_all(root); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << text;
  }
};

std::string points(long count, bool with_names) {
  std::string text = with_names ? "BHID,REEF,XEND,YEND,ZEND\r\n" : "XP,YP,ZP\r\n";
  for (long i = 0; i < count; ++i) {
    const std::string xyz = std::to_string(1000 + i * 0.37) + "," + std::to_string(-500 + i * 0.11) + "," +
                            std::to_string(900 + (i % 97) * 0.5);
    text += (with_names ? "\"KD" + std::to_string(i / 10) + "\",\"A1\"," : std::string()) + xyz + "\r\n";
  }
  return text;
}

void SurpacStringFile(benchmark::State& state) {
  Project project;
  project.write("A1_bxyz.csv", points(state.range(0), true));
  for (auto _ : state) m_output_surpac_stringfile_p086("A1_bxyz.csv", "C:\\proj\\A1bot0.str");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SurpacStringFile)->Arg(100000)->Unit(benchmark::kMillisecond);

void DxfLines(benchmark::State& state) {
  Project project;
  project.write("project_per.csv", points(state.range(0), false));
  for (auto _ : state) m_dxfout_f005("project_per");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DxfLines)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
