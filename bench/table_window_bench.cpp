// The table windows over 100,000 rows and over 8, each kind beside the sqlite3 shell reading every row
// of the same table: the window opened and drawn, scrolled to its last row and drawn, and one cell of
// that row typed and stored. Two kinds: a parameter table (Tables > Porosity Table: porosity_ruvessa,
// its 25 fields, its cells' rules and its key of material and code), and a site database's grid (a
// table of blast-hole collars, no rules).
//
//   cmake --build build/bench --target oxv_bench_table_window && build/bench/bench/oxv_bench_table_window
//
// Counters, medians over the iterations, each of which runs the window and then the shell:
// - open_cpu_ms, scroll_cpu_ms, edit_cpu_ms: the processor time of each part, this process's;
// - key_edit_cpu_ms (the parameter table): a new key typed into the last row, checked against the
//   key of every other row;
// - shell_cpu_ms: the shell's processor time for `SELECT * FROM table` to /dev/null (wait4);
// - open_vs_shell, scroll_vs_shell: the ratios, pair by pair;
// - window_heap_mib: what the open window holds on the heap, drawn at its last row (mallinfo2, taken
//   before the open and after the scroll); compare the 100,000-row figure with the 8-row one.
// The edit at row 100,000 is compared with the edit at row 8 of the 8-row table by hand.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QTableView>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>

#include "base/drives.h"
#include "child_process.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/forms.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_view.h"
#include "shared/parameter_table_rules.h"

namespace {

const std::filesystem::path kShell = "/usr/bin/sqlite3";

class bench_table_window : public forms::Form {
 public:
  static constexpr const char* form_name = "bench_table_window";
  bench_table_window() : Form(form_name) {
    move(0, 0, 12000, 8000);
    DBGrid1.set_data_source(Data1);
    DBGrid1.set_geometry({240, 240, 11500, 6170});
  }
  forms::Data Data1{*this, "Data1"};
  forms::DBGrid DBGrid1{*this, "DBGrid1"};
};

struct Kind {
  const char* database;
  const char* table;
  bool parameter_rules;  // the cells' rules and the key of a parameter table's window
  int edited_column;     // a cell that is no key: DISSOL, ZCOLLAR
  int key_column;        // a key cell (MATERIAL), -1 for a grid without a key
};
const Kind kParameterTable{"OXV.mdb", "porosity_ruvessa", true, 2, 0};
const Kind kSiteGrid{"gcs_database.mdb", "COLLAR", false, 3, -1};

double cpu_now() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double heap_mib() {
  const auto heap = mallinfo2();  // the chunks in use, the large ones (mapped on their own) among them
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// A drive map of its own with the kind's database of `rows` rows, made by one statement.
class BenchDatabase {
 public:
  BenchDatabase(const Kind& kind, int rows)
      : root_(std::filesystem::temp_directory_path() /
              ("oxv-table-window-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(root_ / "c" / "proj");
    base::set_drives_root(root_);
    auto db = platform::create_database(windows_path(kind));
    using platform::FieldType;
    std::vector<platform::FieldDef> fields;
    std::string values;
    if (kind.parameter_rules) {
      fields = {{"MATERIAL", FieldType::Text, 50}, {"PCODE", FieldType::Long}, {"DISSOL", FieldType::Double}};
      for (int reef = 0; reef < 22; ++reef) fields.push_back({"R" + std::to_string(reef), FieldType::Double});
      values = "'m' || i, i % 6, 1";
      for (int reef = 0; reef < 22; ++reef) values += ", 2.5 + i % 10 / 100.0";
    } else {
      fields = {{"BHID", FieldType::Text, 20},  {"XCOLLAR", FieldType::Double},
                {"YCOLLAR", FieldType::Double}, {"ZCOLLAR", FieldType::Double},
                {"DEPTH", FieldType::Double},   {"BLAST", FieldType::Text, 20}};
      values = "'B3970-' || i, 1000 + i % 300 * 2.5, 2000 + i / 300 * 2.5, 3970, 6, 'B3970'";
    }
    db->create_table({kind.table, fields});
    db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO " +
                    platform::quote_identifier(kind.table) + " SELECT " + values + " FROM n",
                {platform::Value(rows)});
  }
  ~BenchDatabase() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  static std::string windows_path(const Kind& kind) { return std::string("C:\\proj\\") + kind.database; }
  std::filesystem::path host_path(const Kind& kind) const { return root_ / "c" / "proj" / kind.database; }

 private:
  std::filesystem::path root_;
};

void draw(QTableView* grid) {
  QCoreApplication::processEvents();
  grid->viewport()->grab();  // paints the cells shown, asking the model for each
}

// A value typed into a cell and the grid drawn again.
void type_into(QTableView* grid, const QModelIndex& cell, const QString& value) {
  grid->model()->setData(cell, value, Qt::EditRole);
  draw(grid);
}
// The edit of a cell that is no key, and of a key cell (the cell's place given): functions of their
// own, so that a profiler can count each alone (valgrind --tool=callgrind --toggle-collect='*type_value*').
[[gnu::noinline]] void type_value(QTableView* grid, const QModelIndex& cell, const QString& value) {
  type_into(grid, cell, value);
}
[[gnu::noinline]] void type_key(QTableView* grid, int row, int column, const QString& value) {
  type_into(grid, grid->model()->index(row, column), value);
}

void run_window(benchmark::State& state, const Kind& kind) {
  if (!std::filesystem::exists(kShell)) {
    state.SkipWithError("the sqlite3 shell (Debian sqlite3) is not installed: there is no yardstick");
    return;
  }
  const int rows = static_cast<int>(state.range(0));
  const BenchDatabase database(kind, rows);
  qtview::QtView view;
  forms::set_view(&view);
  auto& window = forms::instance<bench_table_window>();
  if (kind.parameter_rules) edits_parameter_rows(window.DBGrid1);
  std::vector<double> open, scroll, edit, key_edit, shell, open_ratio, scroll_ratio, heap;
  int typed = 0;
  for (auto _ : state) {
    const double heap_before = heap_mib();
    double t = cpu_now();
    window.Data1.set_database_name(BenchDatabase::windows_path(kind));
    window.Data1.set_record_source(kind.table);
    window.show();
    window.Data1.refresh();
    auto* grid = view.window(window)->findChild<QTableView*>();
    draw(grid);
    open.push_back((cpu_now() - t) * 1000);

    t = cpu_now();
    const QModelIndex last = grid->model()->index(rows - 1, kind.edited_column);
    grid->setCurrentIndex(last);
    grid->scrollToBottom();
    draw(grid);
    scroll.push_back((cpu_now() - t) * 1000);
    heap.push_back(heap_mib() - heap_before);

    t = cpu_now();
    const QString value = QString::number(3 + typed % 2);
    type_value(grid, last, value);
    edit.push_back((cpu_now() - t) * 1000);
    bool stored = grid->model()->rowCount() == rows && last.data().toString() == value;
    if (kind.key_column >= 0) {
      // A key of the row's own, which every other row's is checked against.
      const QModelIndex key = grid->model()->index(rows - 1, kind.key_column);
      const QString own_key = "k" + QString::number(typed % 2);
      t = cpu_now();
      type_key(grid, rows - 1, kind.key_column, own_key);
      key_edit.push_back((cpu_now() - t) * 1000);
      stored = stored && key.data().toString() == own_key;
    }
    ++typed;
    if (!stored) {
      state.SkipWithError("the window did not show the rows or did not store the edit");
      break;
    }
    window.unload();

    const auto read = bench_support::run_child_process(
        kShell, {"-readonly", database.host_path(kind).string(), std::string("SELECT * FROM ") + kind.table},
        "the sqlite3 shell", true);
    shell.push_back(read.cpu_seconds * 1000);
    open_ratio.push_back(open.back() / shell.back());
    scroll_ratio.push_back(scroll.back() / shell.back());
  }
  forms::set_view(nullptr);
  using bench_support::spread_of;
  state.counters["open_cpu_ms"] = spread_of(open).median;
  state.counters["scroll_cpu_ms"] = spread_of(scroll).median;
  state.counters["edit_cpu_ms"] = spread_of(edit).median;
  if (!key_edit.empty()) state.counters["key_edit_cpu_ms"] = spread_of(key_edit).median;
  state.counters["shell_cpu_ms"] = spread_of(shell).median;
  state.counters["open_vs_shell"] = spread_of(open_ratio).median;
  state.counters["scroll_vs_shell"] = spread_of(scroll_ratio).median;
  state.counters["window_heap_mib"] = spread_of(heap).median;
}

void BM_ParameterTableWindow(benchmark::State& state) {
  run_window(state, kParameterTable);
}
BENCHMARK(BM_ParameterTableWindow)->Arg(8)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_SiteDatabaseGrid(benchmark::State& state) {
  run_window(state, kSiteGrid);
}
BENCHMARK(BM_SiteDatabaseGrid)->Arg(8)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  forms::reset_runtime();
  platform::install_data_binding();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
