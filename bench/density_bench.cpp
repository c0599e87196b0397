// "Add Pcode/SG/Dissol" of site profiles 2 and 5 (weathering codes and SG), carried out by the
// stand-in in a batch run on a geological model of 10^4, 10^5 and 10^6 cells (10 m cells, 100 x 100
// columns, 1, 10 or 100 levels), split by three flat weathering surfaces.
//
//   cmake --build build/dev --target oxv_bench_density && build/dev/bench/oxv_bench_density
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_project.h"
#include "blockmodels/fixed_table.h"
#include "blockmodels/weathering_codes.h"
#include "platform/forms/data_controls.h"
#include "platform/forms/test_driver.h"
#include "shared/frm_reefs.h"
#include "site_batch_run.h"

namespace {

using platform::dm::Field;
using platform::dm::Table;

void write_flat_surface(const bench_support::BenchProject& project, const std::string& name, double z) {
  Table points({Field("PID"), Field("XP"), Field("YP"), Field("ZP")});
  const double corners[4][2] = {{-10, -10}, {1010, -10}, {1010, 1010}, {-10, 1010}};
  for (int k = 0; k < 4; ++k) {
    const std::size_t r = points.add_row();
    const double values[] = {double(k + 1), corners[k][0], corners[k][1], z};
    for (std::size_t f = 0; f < 4; ++f) points.set_number(f, r, values[f]);
  }
  Table triangles({Field("TRIANGLE"), Field("PID1"), Field("PID2"), Field("PID3")});
  const double faces[2][4] = {{1, 1, 2, 3}, {2, 1, 3, 4}};
  for (const auto& face : faces) {
    const std::size_t r = triangles.add_row();
    for (std::size_t f = 0; f < 4; ++f) triangles.set_number(f, r, face[f]);
  }
  project.write(name + "_pt", points);
  project.write(name + "_tr", triangles);
}

void write_model(const bench_support::BenchProject& project, int levels) {
  Table centres({Field("X"), Field("Y"), Field("Z")});
  for (int k = 0; k < levels; ++k)
    for (int j = 0; j < 100; ++j)
      for (int i = 0; i < 100; ++i) {
        const std::size_t r = centres.add_row();
        centres.set_number(0, r, 5 + 10 * i);
        centres.set_number(1, r, 5 + 10 * j);
        centres.set_number(2, r, 5 + 10 * k);
      }
  project.write("_centres", centres);
  project.run("protom  &OUT=sprogeo @ROTMOD=0 'N' 'N' '0' '0' '0' '10' '10' '10' '100' '100' '" +
              std::to_string(levels) + "'");
  project.run("ijkgen  &PROTO=sprogeo &IN=_centres &OUT=A1_pgeom *X=X *Y=Y *Z=Z");
  // The zones' boundaries between the cells' centres, at 72, 47 and 22 % of the model's height.
  const double height = 10.0 * levels;
  write_flat_surface(project, "wz_b_lat", 0.72 * height);
  write_flat_surface(project, "wz_b_ox", 0.47 * height);
  write_flat_surface(project, "wz_b_tran", 0.22 * height);
  write_flat_surface(project, "dtopo", height);
}

void WeatheringCodes(benchmark::State& state) {
  bench_support::SiteBatchRun run;
  const auto& project = run.project;
  auto table = std::make_shared<testing_support::FixedTable>(
      std::vector<std::string>{"REEF", "LATERITE", "OXIDE", "TRANSITION", "FRESH"},
      std::vector<testing_support::FixedTable::Row>{{"A1", "1.8", "2.2", "2.5", "2.7"}});
  forms::set_binder([table](const forms::Data&) -> forms::BindResult { return table; });
  forms::TestDriver driver;
  write_model(project, static_cast<int>(state.range(0)));
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  for (auto _ : state) m_op20_p078();  // a second run recodes the same cells
  forms::set_binder(nullptr);
  run.throw_logged_error();
  state.SetItemsProcessed(state.iterations() * state.range(0) * 10000);
}

BENCHMARK(WeatheringCodes)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
