// The reconciliations: the block reconciliation's polygon sheet of block model 2 (2,000 polygon rows
// with the four ZONEM zones' columns and the R and S formulas, the total row and the table's formats,
// then the workbook saved as an .xlsx), and the monthly statistics of a final monthly model of 200,000
// cells read from its two CSV files.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/drives.h"
#include "platform/excel.h"
#include "reconciliation/monthly_statistics.h"
#include "reconciliation/polygon_sheets.h"

namespace {

constexpr int kPolygons = 2000;

struct Drives {
  Drives() {
    root = std::filesystem::temp_directory_path() /
           ("oxv-bench-recon-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root / "c" / "proj");
    base::set_drives_root(root);
  }
  ~Drives() { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

void BM_ModelTwoPolygonSheet(benchmark::State& state) {
  Drives drives;
  const ReconTotals polygon{100, 250, 311, 1, 2.5, 625};
  const std::array<ReconTotals, 4> zones = {ReconTotals{60, 150, 150, 3, 1.5, 375},
                                            ReconTotals{40, 100, 161, 1, 1, 250}, ReconTotals{},
                                            ReconTotals{}};
  for (auto _ : state) {
    office::ExcelApplication excel;
    excel.add_workbook();
    excel.add_sheet("mod2");
    ReconTotals sums;
    for (int p = 0; p < kPolygons; ++p) {
      const GradeControlPolygon record{300, static_cast<double>(p + 1), "G" + std::to_string(p + 1), 1,
                                       "ore"};
      write_polygon_row(excel, 5 + p, record, polygon, &zones);
      sums.volume += polygon.volume;
      sums.tonnage += polygon.tonnage;
      sums.gold += polygon.gold;
    }
    write_polygon_total_row(excel, 5 + kPolygons, sums);
    format_polygon_table(excel, 5 + kPolygons);
    excel.save_as("C:\\proj\\recon.xlsx", office::xl::kOpenXmlWorkbook);
    base::kill("C:\\proj\\recon.xlsx");
  }
  state.counters["rows"] = kPolygons;
}
BENCHMARK(BM_ModelTwoPolygonSheet)->Unit(benchmark::kMillisecond);

void BM_MonthlyStatistics(benchmark::State& state) {
  Drives drives;
  base::ch_dir("C:\\proj");
  constexpr int kCells = 200000;
  {
    std::ofstream first(base::resolve("_TMP.CSV"), std::ios::binary);
    std::ofstream second(base::resolve("_TMP2.CSV"), std::ios::binary);
    for (int cell = 0; cell < kCells; ++cell) {
      const double volm = 10 + cell % 7;
      first << volm << ",20,2.7,3,4,5,6,1,2,0," << 1 + cell % 5 << ",2,3,4,5,6,7\r\n";
      second << "1,2,3,4,5,6,7,." << cell % 9 << ",.5,.66,.7,.1,.2,.3\r\n";
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(read_month_statistics("_TMP.CSV", "_TMP2.CSV"));
  state.counters["cells"] = kCells;
}
BENCHMARK(BM_MonthlyStatistics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
