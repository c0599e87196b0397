// Workbooks of the spreadsheet stand-in: writing and reading a sheet of 5,000 rows by 60 columns
// (numbers, a text column, a bold header row), the size of the largest tables the steps write; the
// same sheet written with a chart.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "base/drives.h"
#include "platform/excel.h"

namespace {

constexpr int kRows = 5000, kColumns = 60;

struct Drives {
  Drives() {
    std::random_device rd;
    root = std::filesystem::temp_directory_path() / ("oxv-bench-xlsx-" + std::to_string(rd()));
    std::filesystem::create_directories(root / "c");
    base::set_drives_root(root);
  }
  ~Drives() { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

office::Workbook big_workbook() {
  office::Workbook book("Book1");
  office::Sheet& sheet = book.active_sheet();
  for (int c = 1; c <= kColumns; ++c) {
    office::Cell& header = sheet.cell(1, c);
    header.value = "Field " + std::to_string(c);
    header.format.bold = true;
  }
  for (int r = 2; r <= kRows + 1; ++r) {
    sheet.cell(r, 1).value = "P" + std::to_string(r);
    for (int c = 2; c <= kColumns; ++c) sheet.cell(r, c).value = r * 0.25 + c;
  }
  return book;
}

void BM_WriteSheet5000x60(benchmark::State& state) {
  Drives drives;
  office::Workbook book = big_workbook();
  for (auto _ : state) book.save_to("C:\\big.xlsx", office::xl::kOpenXmlWorkbook);
}
BENCHMARK(BM_WriteSheet5000x60)->Unit(benchmark::kMillisecond);

// The same sheet with a line chart: the chart's part is put into the written package afterwards, which
// copies every other part of it as it is stored.
void BM_WriteSheetWithChart5000x60(benchmark::State& state) {
  Drives drives;
  office::Workbook book = big_workbook();
  office::Chart chart;
  chart.series.push_back({"", "", "'Sheet1'!$A$2:$A$5001", "'Sheet1'!$B$2:$B$5001"});
  book.active_sheet().charts.push_back(chart);
  for (auto _ : state) book.save_to("C:\\big.xlsx", office::xl::kOpenXmlWorkbook);
}
BENCHMARK(BM_WriteSheetWithChart5000x60)->Unit(benchmark::kMillisecond);

void BM_ReadSheet5000x60(benchmark::State& state) {
  Drives drives;
  big_workbook().save_to("C:\\big.xlsx", office::xl::kOpenXmlWorkbook);
  for (auto _ : state) {
    auto book = office::Workbook::read("C:\\big.xlsx");
    benchmark::DoNotOptimize(book.active_sheet().cells().size());
  }
}
BENCHMARK(BM_ReadSheet5000x60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
