// How long the stand-in's geometry commands take on a million points: selexy and selper against
// 50 perimeters of 500 points, cdtran with two turns, seltri against a solid of 50,000 triangles.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF -DOXV_BUILD_VIEW=OFF
//   cmake --build build/bench --target oxv_bench_geometry && build/bench/bench/oxv_bench_geometry
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>

#include "base/drives.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "sphere_wireframe.h"

namespace {

using platform::dm::FieldType;
using platform::dm::Table;

constexpr std::size_t kPoints = 1'000'000;

// A project folder in a temporary drive map holding the points and the perimeters, made current.
class GeometryProject {
 public:
  GeometryProject() {
    root_ = std::filesystem::temp_directory_path() /
            ("oxv-geometry-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_ / "c" / "proj");
    base::set_drives_root(root_);
    base::ch_dir("C:\\proj");
    write_points();
    write_perimeters();
    bench_support::write_sphere_wireframe("sphere_tr", "sphere_pt");
  }
  ~GeometryProject() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void run(const std::string& command) const {
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    dm->ParseCommand(command);
  }

 private:
  // A million samples spread over 10 km by 10 km, Z from 0 to 200, with a grade and a reef code.
  void write_points() const {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    Table points;
    for (const char* f : {"X", "Y", "Z", "AU"}) points.add_field({f, FieldType::Numeric, 0});
    points.add_field({"REEF", FieldType::Alpha, 8});
    points.resize(kPoints);
    for (std::size_t r = 0; r < kPoints; ++r) {
      points.set_number(0, r, unit(random) * 10000);
      points.set_number(1, r, unit(random) * 10000);
      points.set_number(2, r, unit(random) * 200);
      points.set_number(3, r, unit(random) * 10);
      points.set_text(4, r, r % 2 ? "A1" : "B");
    }
    platform::dm::write_table_file(base::resolve("pts.dm"), points);
  }

  // 50 wavy rings of 500 points on a 10 by 5 grid, radius 300 to 500 m, all in the plane Z=100.
  void write_perimeters() const {
    Table perimeters;
    for (const char* f : {"PVALUE", "PTN", "XP", "YP", "ZP", "DOM"})
      perimeters.add_field({f, FieldType::Numeric, 0});
    for (int p = 0; p < 50; ++p) {
      const double cx = 500 + 1000 * (p % 10), cy = 1000 + 2000 * (p / 10);
      for (int i = 0; i < 500; ++i) {
        const double angle = 2 * std::numbers::pi * i / 500, radius = 400 + 100 * std::sin(12 * angle);
        const auto r = perimeters.add_row();
        const double values[] = {
            p + 1.0, i + 1.0, cx + radius * std::cos(angle), cy + radius * std::sin(angle), 100, p % 3 + 1.0};
        for (std::size_t f = 0; f < 6; ++f) perimeters.set_number(f, r, values[f]);
      }
    }
    platform::dm::write_table_file(base::resolve("per.dm"), perimeters);
  }

  std::filesystem::path root_;
};

const GeometryProject& project() {
  static const GeometryProject instance;
  return instance;
}

void run_command(benchmark::State& state, const std::string& command) {
  project();
  for (auto _ : state) project().run(command);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}

// Target: under 1 s on one core.
void BM_SelexyMillionPointsFiftyPerimeters(benchmark::State& state) {
  run_command(state, "selexy  &IN=pts &PERIM=per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0");
}
BENCHMARK(BM_SelexyMillionPointsFiftyPerimeters)->Unit(benchmark::kMillisecond)->Iterations(3);

// Target: under 1.5 s on one core.
void BM_SelperMillionPointsFiftyPerimeters(benchmark::State& state) {
  run_command(state,
              "selper  &IN=pts &PERIMIN=per &OUT=_tmp *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=50 @DMINUS=50 "
              "@PRINT=0");
}
BENCHMARK(BM_SelperMillionPointsFiftyPerimeters)->Unit(benchmark::kMillisecond)->Iterations(3);

// Target: under 0.3 s.
void BM_CdtranMillionRecords(benchmark::State& state) {
  run_command(
      state,
      "cdtran &IN=pts &OUT=_tmp *X=X *Y=Y *Z=Z *NEWX=X *NEWY=Y *NEWZ=Z @ANGLE1=-13 @ANGLE2=5 @ANGLE3=0 "
      "@ROTAXIS1=1 @ROTAXIS2=2 @ROTAXIS3=3 @X0=6690 @Y0=-24090 @Z0=-1200 @XR0=6690 @YR0=-24090 "
      "@ZR0=-1200 @FACTOR=1 @INVERSE=0 @PRINT=0");
}
BENCHMARK(BM_CdtranMillionRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

// Target: under 2 s on 8 threads. The points lie in 10 km x 10 km x 200 m, so the sphere's middle
// cuts through them.
void BM_SeltriMillionPointsFiftyThousandTriangles(benchmark::State& state) {
  run_command(state,
              "seltri  &IN=pts &OUT=_tmp &WIRETR=sphere_tr &WIREPT=sphere_pt *X=X *Y=Y *Z=Z @SELECT=3 "
              "@TOLERANC=0.001");
}
BENCHMARK(BM_SeltriMillionPointsFiftyThousandTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
