// The kriging run's own work (frame, selections, dip-domain estimation commands, read-backs and the
// log) over 30 domains of 10 dip domains each, with the package's outputs scripted by a recorder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "base/drives.h"
#include "estimation/frm_krig.h"
#include "estimation/m_krig_p014.h"
#include "kriging_bench_host.h"
#include "platform/companions.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine/recorder.h"
#include "platform/forms.h"
#include "platform/forms/test_driver.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/shared_state.h"

namespace {

using platform::FieldDef;
using platform::FieldType;
using platform::Value;

constexpr int kDomains = 30;
constexpr int kDipDomains = 10;

void write(const std::string& name, const std::string& content) {
  std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
}

void make_database() {
  auto db = platform::create_database("C:\\proj\\OXV.mdb");
  std::vector<FieldDef> spar{{"REEF", FieldType::Text, 20},
                             {"DOMAIN", FieldType::Long, 0},
                             {"DIPDOMAIN", FieldType::Long, 0},
                             {"INTERP", FieldType::Text, 20}};
  for (int f = 4; f < 24; ++f) spar.push_back({"F" + std::to_string(f), FieldType::Double, 0});
  db->create_table({"Spar", spar});
  db->create_table({"Ktop_cut",
                    {{"REEF", FieldType::Text, 20},
                     {"DOMAIN", FieldType::Long, 0},
                     {"INTERP", FieldType::Text, 20},
                     {"TOPCUT", FieldType::Double, 0}}});
  db->create_table({"Grade", {{"INTERP", FieldType::Text, 20}}});
  db->execute("BEGIN");
  for (int d = 1; d <= kDomains; ++d) {
    db->execute("INSERT INTO Ktop_cut VALUES (?,?,?,?)", {Value("A1"), Value(d), Value("AU"), Value(30)});
    for (int k = 1; k <= kDipDomains; ++k) {
      std::vector<Value> row{Value("A1"), Value(d), Value(k), Value("AU")};
      for (double v :
           {11., 2., 100., 50., 10., 0., 0., 30., 3., 1., 3., 5., 20., 2., 4., 20., 3., 2., 20., 4.})
        row.emplace_back(v);
      db->execute("INSERT INTO Spar VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", row);
    }
  }
  db->execute("COMMIT");
}

void BM_KrigRunThirtyDomainsOfTenDipDomains(benchmark::State& state) {
  const auto root =
      std::filesystem::temp_directory_path() / ("oxv-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(root / "c" / "proj");
  base::set_drives_root(root);
  base::ch_dir("C:\\proj");
  platform::ScopedCompanion<bench_support::KrigingBenchHost> host{
      std::make_shared<bench_support::KrigingBenchHost>()};
  platform::install_data_binding();
  make_database();
  platform::DatamineRecorder recorder;
  std::string domains, dips;
  for (int d = 1; d <= kDomains; ++d) domains += std::to_string(d) + "\r\n";
  for (int k = 1; k <= kDipDomains; ++k) dips += std::to_string(k) + "\r\n";
  std::string next;
  recorder.on_command("{DOM<99}", [&](const std::string&) { next = domains; });
  recorder.on_command("{DOM>100}", [&](const std::string&) { next = domains; });
  recorder.on_command("dipdom_per &OUT=_tmp ", [&](const std::string&) { next = dips; });
  recorder.on_command("'_TMP.TXT'", [&](const std::string&) { write("_TMP.TXT", next); });
  recorder.write_file_on("'_tmpstats2.csv'", "_tmpstats2.csv", "12,11,0.5,9.5,2.3,1.1\r\n");
  recorder.write_file_on("'_tmpstats1.csv'", "_tmpstats1.csv", "20,18,0.1,12,2.5,1.5\r\n");
  recorder.write_file_on("'_Tcount.TXT'", "_Tcount.TXT", "1\r\n1\r\n1\r\n");
  recorder.write_file_on("'_tffunc.csv'", "_tffunc.csv", "0.4\r\n");
  recorder.write_file_on("'_tvpar.csv'", "_tvpar.csv", "0.2,0.5,0.3\r\n");
  recorder.write_file_on("'_tvpar2.csv'", "_tvpar2.csv", "2,1.5\r\n");
  recorder.write_file_on("'_tstats2.csv'", "_tstats2.csv",
                         "10,9,0.01,5,2,1,20\r\n10,9,0.02,5,2,1,21\r\n10,10,1,2,1.5,0,16\r\n"
                         "10,10,0,100,50,10,500\r\n10,9,0,400,120,5,1000\r\n10,9,0,400,120,5,1000\r\n");
  for (auto _ : state) {
    state.PauseTiming();
    forms::TestDriver driver;
    reset_shared_state();
    g_project_dir = "C:\\proj";
    g_site_profile = 1;
    g_batch_flag = kTrue;  // a chain run: no box at the end
    g_time_delay = 1;
    forms::instance<frm_reefs>().rcb[13].set_value(forms::vbChecked);  // A1
    forms::instance<frm_sel_var>().List2.add_item("AU");
    std::filesystem::remove(base::resolve("C:\\proj\\log_krig.doc"));  // each run starts a new log
    state.ResumeTiming();
    m_krig_p014();
    if (g_step_done != kTrue) state.SkipWithError("the run did not estimate every dip domain");
  }
  forms::set_binder(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_KrigRunThirtyDomainsOfTenDipDomains)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
