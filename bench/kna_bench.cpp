// The neighbourhood analysis's "Get From Comp File" carried out by the Datamine stand-in: the X and
// Y spacing and the Z length of 100,000 composites of one domain and dip domain (10,000 holes on a
// 20 x 25 m grid, ten 1 m composites each), from the selections through the sorts, the spacing
// expressions, the statistics and their read-back.
// The form must come back with 20, 25 and 1.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_kna && build/bench/bench/oxv_bench_kna
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_project.h"
#include "blockmodels/frm_prop.h"
#include "estimation/kna.h"
#include "estimation/kna_data_grid.h"
#include "kriging_bench_host.h"
#include "platform/companions.h"
#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/datamine/table.h"
#include "platform/forms.h"
#include "platform/forms/test_driver.h"
#include "shared/frm_sel_var.h"
#include "shared/project_database_file.h"
#include "shared/shared_state.h"
#include "spar_bench_database.h"

namespace {

using platform::dm::Field;
using platform::dm::FieldType;
using platform::dm::Table;

constexpr int kHolesX = 100, kHolesY = 100, kCompositesPerHole = 10;
constexpr double kSpacingX = 20, kSpacingY = 25, kOriginX = 1000, kOriginY = 2000;

// Ten composites down each hole of the grid, every composite of one level at the same elevation.
// The collars lie on the grid lines: the analysis orders a level by Y before X (and by X before Y),
// so collars off their lines would order a row by the offsets rather than along it.
Table composites() {
  Table t({Field("BHID", FieldType::Alpha, 8), Field("X"), Field("Y"), Field("Z"),
           Field("REEF", FieldType::Alpha, 8), Field("AU"), Field("LENGTH")});
  t.resize(static_cast<std::size_t>(kHolesX) * kHolesY * kCompositesPerHole);
  std::size_t r = 0;
  for (int i = 0; i < kHolesX; ++i)
    for (int j = 0; j < kHolesY; ++j) {
      const double x = kOriginX + i * kSpacingX, y = kOriginY + j * kSpacingY;
      for (int k = 0; k < kCompositesPerHole; ++k, ++r) {
        t.set_text(0, r, "H" + std::to_string(i * kHolesY + j));
        t.set_number(1, r, x);
        t.set_number(2, r, y);
        t.set_number(3, r, 1100.5 - k);
        t.set_text(4, r, "A1");
        t.set_number(5, r, 2);
        t.set_number(6, r, 1);
      }
    }
  return t;
}

// One square perimeter around every hole; `extra` names the attribute the domain copy selects on.
Table perimeter(const char* extra) {
  Table t({Field("PVALUE"), Field("PTN"), Field("XP"), Field("YP"), Field("ZP"), Field(extra)});
  const double corners[][2] = {{kOriginX - 10, kOriginY - 10},
                               {kOriginX + kHolesX * kSpacingX, kOriginY - 10},
                               {kOriginX + kHolesX * kSpacingX, kOriginY + kHolesY * kSpacingY},
                               {kOriginX - 10, kOriginY + kHolesY * kSpacingY}};
  for (int p = 0; p < 4; ++p) {
    const auto r = t.add_row();
    for (const auto& [f, v] : {std::pair<std::size_t, double>{0, 1},
                               {1, p + 1},
                               {2, corners[p][0]},
                               {3, corners[p][1]},
                               {4, 1100},
                               {5, 1}})
      t.set_number(f, r, v);
  }
  return t;
}

// The project database: the search parameters the form loads and the variable list's source.
void make_database() {
  auto db = bench_support::database_with_spar_of_a1();
  db->create_table({"Grade", {{"INTERP", platform::FieldType::Text, 20}}});
}

void BM_KnaDataGridOfAHundredThousandComposites(benchmark::State& state) {
  bench_support::BenchProject project;
  platform::ScopedCompanion<bench_support::KrigingBenchHost> host{
      std::make_shared<bench_support::KrigingBenchHost>()};
  platform::install_data_binding();
  forms::TestDriver driver;
  driver.on_modal("kna", [](forms::Form& form) { form.hide(); });
  reset_shared_state();
  g_project_dir = "C:\\proj";
  g_site_profile = 1;
  g_domain_type = 1;
  g_current_reef = "A1";
  g_time_delay = 1;
  make_database();
  auto& prop = forms::instance<FRM_PROP>();
  prop.Data1.set_database_name(project_database_file());
  prop.Data1.set_record_source("Spar");
  forms::instance<frm_sel_var>().List2.add_item("AU");
  g_kna_domain = 11;
  project.write("compALL1", composites());
  project.write("A1dom_per", perimeter("DOM"));
  project.write("A1dipdom_per", perimeter("COLOUR"));
  auto& f = forms::instance<kna>();
  f.Label49.set_caption(" 1");
  f.Label51.set_caption(" 1");
  // Tolerances V and H, X and Y separations (min, max).
  f.Text19.set_text("0.5");
  f.Text20.set_text("5");
  f.Text22.set_text("2.5");
  f.Text21.set_text("50");
  f.Text23.set_text("2.5");
  f.Text24.set_text("50");
  for (auto _ : state) {
    for (auto* label : {&f.Label32, &f.Label33, &f.Label34}) label->set_caption("");
    kna_data_grid(f);
    if (f.Label32.caption() != "20" || f.Label33.caption() != "25" || f.Label34.caption() != "1")
      state.SkipWithError(("the data grid came back as " + f.Label32.caption() + " x " + f.Label33.caption() +
                           " x " + f.Label34.caption())
                              .c_str());
  }
  f.unload();
  forms::set_binder(nullptr);
}
BENCHMARK(BM_KnaDataGridOfAHundredThousandComposites)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
