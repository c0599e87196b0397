// The site import's extraction: ASSAY rows tested and written to ass.csv, at two table sizes, so that
// the cost per row shows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "platform/forms.h"
#include "sitesuite/menu_import/site_extraction.h"

namespace {

// ASSAY rows as the database delivers them through the form's data control.
class AssayRows : public forms::DataSource {
 public:
  explicit AssayRows(int rows) : rows_(rows) {}
  std::vector<std::string> columns() const override {
    return {"BHID", "FROM",  "TO",   "SAMPLEID", "METHOD", "SSIZE", "TYPE", "ASS_USE", "AUTOT",
            "AUCN", "CUTOT", "CUCN", "CUAS",     "FETOT",  "STOT",  "PH",   "LAB"};
  }
  int row_count() const override { return rows_; }
  std::optional<std::string> value(int row, int column) const override {
    switch (column) {
      case 0:
        return "BH" + std::to_string(1000000 + row / 10);
      case 1:
        return std::to_string((row % 10) * 1.5);
      case 2:
        return std::to_string((row % 10) * 1.5 + 1.5);
      case 3:
        return "S" + std::to_string(row);
      case 4:
      case 6:
        return std::string("FA");
      case 7:
        return std::string(row % 7 ? "Y" : "N");
      case 8:
        return std::to_string(0.001 * (row % 500));  // some below the gold limit
      case 16:
        return std::string("LAB,1");
      default:
        return row % 13 ? std::to_string(0.01 * (row % 100)) : std::string("-1");
    }
  }
  bool editable(int, int) const override { return false; }
  void set_value(int, int, std::optional<std::string>) override {}
  void refresh() override {}

 private:
  int rows_;
};

void SiteAssayExtraction(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "oxv-bench-site-import";
  std::filesystem::create_directories(root / "c" / "proj");
  base::set_drives_root(root);
  base::ch_dir("C:\\proj");
  const AssayRows rows(static_cast<int>(state.range(0)));
  const SiteTable& assay = blast_hole_tables()[1];
  long logged = 0;
  for (auto _ : state) {
    base::open_channel(1, "ass.csv", base::OpenMode::Output);
    base::open_channel(5, "log_import.txt", base::OpenMode::Output);
    extract_rows(
        rows, assay, {true, false, false}, 1,
        [&](const std::string& line) {
          base::print(5, {line});
          ++logged;
        },
        [](float) {});
    base::close_channel(1);
    base::close_channel(5);
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
  state.counters["logged per run"] = static_cast<double>(logged) / static_cast<double>(state.iterations());
  std::filesystem::remove_all(root);
}
BENCHMARK(SiteAssayExtraction)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
