// The dip run of one reef, carried out by the stand-in: "Dip Perimeters" (dip points from the solid's
// triangles, the dip band, the perimeter round them) and "Add Dip/VT/CW" (the dip and dip direction
// of the nearest dip point into each start-model cell, VT and CW), both in a batch run, on reef
// solids of about 10^3, 10^4 and 10^5 triangles. The solid is a slab 2 m thick under a plane dipping
// about 6 degrees over 1000 x 1000 m; the start model has one 10 x 10 x 2 m cell per column
// (10,000 cells).
//
//   cmake --build build/rel --target oxv_bench_dip_fields && build/rel/bench/oxv_bench_dip_fields
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench_project.h"
#include "blockmodels/dip_fields.h"
#include "blockmodels/dip_points.h"
#include "blockmodels/diptol.h"
#include "blockmodels/frm_prop.h"
#include "platform/forms/test_driver.h"
#include "shared/frm_reefs.h"
#include "site_batch_run.h"

namespace {

using platform::dm::Field;
using platform::dm::Table;

double reef_top(double x, double y) {
  return 500 - 0.1 * x + 0.05 * y;
}

// A closed slab between the plane and the plane 2 m below, on an n x n grid of points: both grids
// and the four side walls, 4 (n - 1)^2 + 8 (n - 1) triangles, WFVALUE 1.
void write_slab(const bench_support::BenchProject& project, int n) {
  Table points({Field("PID"), Field("XP"), Field("YP"), Field("ZP")});
  const double step = 1000.0 / (n - 1);
  for (int layer = 0; layer < 2; ++layer)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const std::size_t r = points.add_row();
        const double x = i * step, y = j * step;
        const double values[] = {double(r + 1), x, y, reef_top(x, y) - 2.0 * layer};
        for (std::size_t f = 0; f < 4; ++f) points.set_number(f, r, values[f]);
      }
  Table triangles({Field("PID1"), Field("PID2"), Field("PID3"), Field("WFVALUE")});
  auto add = [&](int a, int b, int c) {
    const std::size_t r = triangles.add_row();
    const double values[] = {double(a), double(b), double(c), 1};
    for (std::size_t f = 0; f < 4; ++f) triangles.set_number(f, r, values[f]);
  };
  const int below = n * n;
  auto pid = [&](int i, int j) { return j * n + i + 1; };
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      const int a = pid(i, j), b = pid(i + 1, j), c = pid(i, j + 1), d = pid(i + 1, j + 1);
      add(a, b, d);
      add(a, d, c);
      add(below + a, below + d, below + b);
      add(below + a, below + c, below + d);
    }
  // The rim, walked round once; each rim edge a wall of two triangles.
  std::vector<int> rim;
  for (int i = 0; i + 1 < n; ++i) rim.push_back(pid(i, 0));
  for (int j = 0; j + 1 < n; ++j) rim.push_back(pid(n - 1, j));
  for (int i = n - 1; i > 0; --i) rim.push_back(pid(i, n - 1));
  for (int j = n - 1; j > 0; --j) rim.push_back(pid(0, j));
  for (std::size_t k = 0; k < rim.size(); ++k) {
    const int a = rim[k], b = rim[(k + 1) % rim.size()];
    add(a, b, below + b);
    add(a, below + b, below + a);
  }
  project.write("reef_pt", points);
  project.write("reef_tr", triangles);
}

// The start model: one 10 x 10 x 2 m cell per column at the level holding the reef's middle.
void write_start_model(const bench_support::BenchProject& project) {
  Table centres({Field("X"), Field("Y"), Field("Z")});
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j) {
      const std::size_t r = centres.add_row();
      const double x = 5 + 10 * i, y = 5 + 10 * j;
      const double values[] = {x, y, 301 + 2 * std::floor((reef_top(x, y) - 1 - 300) / 2)};
      for (std::size_t f = 0; f < 3; ++f) centres.set_number(f, r, values[f]);
    }
  project.write("_centres", centres);
  project.run("protom  &OUT=_stmp @ROTMOD=0 'N' 'N' '0' '0' '300' '10' '10' '2' '100' '100' '150'");
  project.run("ijkgen  &PROTO=_stmp &IN=_centres &OUT=A1stm *X=X *Y=Y *Z=Z");
}

// The nearest dip point within 100 m: its SDIP into DIP, its DIPDIRN.
void write_dip_parameters(const bench_support::BenchProject& project) {
  Table search({Field("SREFNUM"), Field("SMETHOD"), Field("SDIST1"), Field("SDIST2"), Field("SDIST3"),
                Field("MINNUM1"), Field("MAXNUM1")});
  const std::size_t r = search.add_row();
  const double values[] = {1, 2, 100, 100, 100, 1, 1};
  for (std::size_t f = 0; f < 7; ++f) search.set_number(f, r, values[f]);
  project.write("spardip", search);
  Table estimates({Field("VALUE_IN", platform::dm::FieldType::Alpha, 8),
                   Field("VALUE_OU", platform::dm::FieldType::Alpha, 8), Field("SREFNUM"), Field("IMETHOD")});
  for (const char* in : {"SDIP", "DIPDIRN"}) {
    const std::size_t e = estimates.add_row();
    estimates.set_text(0, e, in);
    estimates.set_text(1, e, std::string(in) == "SDIP" ? "DIP" : "");
    estimates.set_number(2, e, 1);
    estimates.set_number(3, e, 1);
  }
  project.write("epardip", estimates);
}

void DipRun(benchmark::State& state) {
  bench_support::SiteBatchRun run;
  const auto& project = run.project;
  forms::TestDriver driver;
  const int n = static_cast<int>(state.range(0));
  write_slab(project, n);
  write_dip_parameters(project);
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  forms::instance<FRM_PROP>().Check1.set_value(forms::vbUnchecked);
  for (auto _ : state) {
    state.PauseTiming();
    write_start_model(project);
    forms::instance<diptol>().show();
    state.ResumeTiming();
    m_op3_p080();
    m_op4_p081();
    run.throw_logged_error();
  }
  state.counters["triangles"] = 4.0 * (n - 1) * (n - 1) + 8.0 * (n - 1);
}
BENCHMARK(DipRun)->Arg(16)->Arg(51)->Arg(159)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
