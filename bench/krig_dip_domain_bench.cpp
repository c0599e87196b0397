// One dip domain of the kriging run carried out by the Datamine stand-in, from the search
// parameters to the merge into the working model: 100,000 cells of a reef model estimated from
// 5,000 composites (nearest sample, simple and ordinary kriging), the block variance, the derived
// fields, the statistics read back and addmod. Arg: the discretisation points along X and Y (Z takes
// 1 for 1 and the kriging form's 3 otherwise).
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_krig_dip_domain &&
//   build/bench/bench/oxv_bench_krig_dip_domain
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench_project.h"
#include "estimation/krig_dip_domain.h"
#include "estimation/krig_session.h"
#include "estimation/search_parameters.h"
#include "kriging_bench_host.h"
#include "platform/companions.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine/table.h"
#include "platform/forms.h"
#include "platform/forms/test_driver.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "spar_bench_database.h"

namespace {

using platform::dm::Field;
using platform::dm::FieldType;
using platform::dm::Table;

constexpr int kCellsX = 400, kCellsY = 250;  // 100,000 cells of 10 x 10 x 2 m
constexpr int kSamples = 5000;

// The cells of the dip domain, one layer on a flat reef, with the start model's fields.
Table cells() {
  Table t({Field("XC"), Field("YC"), Field("ZC")});
  for (const auto& [name, value] : {std::pair<const char*, double>{"XINC", 10},
                                    {"YINC", 10},
                                    {"ZINC", 2},
                                    {"XMORIG", 0},
                                    {"YMORIG", 0},
                                    {"ZMORIG", 0},
                                    {"NX", kCellsX},
                                    {"NY", kCellsY},
                                    {"NZ", 1}})
    t.add_field(bench_support::implicit_number(name, value));
  for (const char* name : {"IJK", "PROPGR", "GM_AU", "LM_AU"}) t.add_field(Field(name));
  t.resize(static_cast<std::size_t>(kCellsX) * kCellsY);
  std::size_t r = 0;
  for (int i = 0; i < kCellsX; ++i)
    for (int j = 0; j < kCellsY; ++j, ++r) {
      t.set_number(0, r, i * 10 + 5);
      t.set_number(1, r, j * 10 + 5);
      t.set_number(2, r, 1);
      for (const auto& [f, v] :
           {std::pair<std::size_t, double>{12, static_cast<double>(r)}, {13, .8}, {14, 2}, {15, 2}})
        t.set_number(f, r, v);
    }
  return t;
}

// Composites scattered over the reef, one per hole.
Table composites() {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> unit(0, 1);
  Table t({Field("BHID", FieldType::Alpha, 8), Field("X"), Field("Y"), Field("Z"), Field("AU")});
  t.resize(kSamples);
  for (std::size_t r = 0; r < kSamples; ++r) {
    t.set_text(0, r, "H" + std::to_string(r));
    t.set_number(1, r, unit(random) * kCellsX * 10);
    t.set_number(2, r, unit(random) * kCellsY * 10);
    t.set_number(3, r, unit(random) * 2);
    t.set_number(4, r, unit(random) * 4);
  }
  return t;
}

Table record(const std::vector<std::pair<const char*, double>>& numbers) {
  Table t;
  for (const auto& [name, value] : numbers) t.add_field(Field(name));
  const auto r = t.add_row();
  for (std::size_t f = 0; f < numbers.size(); ++f) t.set_number(f, r, numbers[f].second);
  return t;
}

// The default epar: nearest sample, simple and ordinary kriging.
Table estimation_parameters() {
  Table t;
  for (const char* name : {"VALUE_IN", "VALUE_OU", "LOCALM_F", "VAR_F", "LAGRAN_F"})
    t.add_field(Field(name, FieldType::Alpha, 8));
  for (const char* name : {"SREFNUM", "VREFNUM", "IMETHOD", "LOCALMNP"}) t.add_field(Field(name));
  const std::vector<std::vector<std::string>> texts{{"AU", "I", "LM_AU", "", ""},
                                                    {"AU", "SK", "LM_AU", "KVARSK", ""},
                                                    {"AU", "OK", "LM_AU", "KVAROK", "LG"}};
  const double methods[] = {1, 4, 3};
  for (std::size_t e = 0; e < 3; ++e) {
    const auto r = t.add_row();
    for (std::size_t f = 0; f < 5; ++f) t.set_text(f, r, texts[e][f]);
    for (std::size_t f = 5; f < 8; ++f) t.set_number(f, r, f == 7 ? methods[e] : 11);
    t.set_number(8, r, 1);
  }
  return t;
}

void make_database() {
  auto db = bench_support::database_with_spar_of_a1();
  db->create_table({"Ktop_cut",
                    {{"REEF", platform::FieldType::Text, 20},
                     {"DOMAIN", platform::FieldType::Long, 0},
                     {"INTERP", platform::FieldType::Text, 20},
                     {"TOPCUT", platform::FieldType::Double, 0}}});
}

void BM_KrigOneDipDomainOfAHundredThousandCells(benchmark::State& state) {
  bench_support::BenchProject project;
  platform::ScopedCompanion<bench_support::KrigingBenchHost> host{
      std::make_shared<bench_support::KrigingBenchHost>()};
  platform::install_data_binding();
  forms::TestDriver driver;
  reset_shared_state();
  g_project_dir = "C:\\proj";
  g_batch_flag = kTrue;  // a chain run: what is not estimated stays absent
  g_time_delay = 1;
  make_database();
  const Table model = cells();
  project.write("_tdomm", model);
  project.write("_tmpest", composites());
  project.write("spar", record({{"SREFNUM", 1}}));
  project.write("epar", estimation_parameters());
  project.write("vparA1_AU_all1", record({{"VREFNUM", 11},
                                          {"VANGLE1", 0},
                                          {"VANGLE2", 0},
                                          {"VANGLE3", 0},
                                          {"VAXIS1", 3},
                                          {"VAXIS2", 1},
                                          {"VAXIS3", 3},
                                          {"NUGGET", .3},
                                          {"ST1", 1},
                                          {"ST1PAR1", 60},
                                          {"ST1PAR2", 40},
                                          {"ST1PAR3", 5},
                                          {"ST1PAR4", .5},
                                          {"ST2", 1},
                                          {"ST2PAR1", 150},
                                          {"ST2PAR2", 100},
                                          {"ST2PAR3", 10},
                                          {"ST2PAR4", .2}}));
  project.write("vA1d11_AU_all1", record({{"AVGRADE", 2}, {"VRGRADE", 1.1}}));
  const auto points = std::to_string(state.range(0));
  KrigSettings settings;
  settings.batch = true;
  settings.ft = "all1";
  for (auto _ : state) {
    state.PauseTiming();
    project.write("_tkrig", model);
    project.write("_tmpm", model);
    state.ResumeTiming();
    Procedure p({293, "", "m_krig_p014.bas"});
    KrigLog log;
    log.open(g_project_dir, true);
    KrigSession s(p.create_datamine(), log, p, settings);
    s.discretisation = {points, points, state.range(0) == 1 ? "1" : "3"};
    s.cell_size = {"10", "10", "2"};
    s.reef = "A1";
    s.variable = "AU";
    s.domain = 1;
    s.dip = 1;
    s.soft_samples = kSamples;
    try {
      if (!krig_dip_domain(s)) state.SkipWithError("no search parameters");
    } catch (const base::RuntimeError& e) {
      state.SkipWithError(e.description().c_str());
    }
    log.save_and_close(g_project_dir);
  }
  forms::set_binder(nullptr);
}
BENCHMARK(BM_KrigOneDipDomainOfAHundredThousandCells)
    ->Arg(1)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
