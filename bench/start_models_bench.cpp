// Start models and grade proportional models on the demo project, carried out by the stand-in, with
// prototypes of about 10^4, 10^5 and 10^6 cells over the demo's extent (X 960 to 1560, Y 1960 to
// 2500): reef A1 filled from its solid (3D, cut below the topography), inside its two domain
// perimeters (2D), by the block-model method of site profile 2 (flag estimate, reef solid, ore
// cells), and the grade and geological proportional models of A1's start model.
//
//   cmake --build build/rel --target oxv_bench_start_models && build/rel/bench/oxv_bench_start_models
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/drives.h"
#include "blockmodels/chain_panel.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_stm_opt.h"
#include "blockmodels/geological_proportional_models.h"
#include "blockmodels/grade_proportional_models.h"
#include "blockmodels/m_op1_p010.h"
#include "platform/companions.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine.h"
#include "platform/forms.h"
#include "platform/forms/test_driver.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"
#include "support/demo_project.h"
#include "support/step_project.h"

namespace {

// The demo imported into a drive map of its own.
class Demo {
 public:
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::ScopedCompanion<platform::RecordingErrorLog> errors{
      std::make_shared<platform::RecordingErrorLog>()};

  Demo() {
    root_ = std::filesystem::temp_directory_path() / ("oxv-bench-" + std::to_string(std::random_device{}()));
    const auto proj = root_ / "c" / "proj";
    std::filesystem::create_directories(proj);
    base::set_drives_root(root_);
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::demo_folder()))
      std::filesystem::copy_file(entry.path(), proj / entry.path().filename());
    reset_shared_state();
    g_project_dir = "C:\\proj";
    g_site_profile = 1;
    g_time_delay = 0;
    base::ch_dir("C:\\proj");
    testing_support::main_window();
    forms::TestDriver driver;
    testing_support::run_demo_import(driver);
    std::ofstream(proj / "OXV.mdb");  // the forms of the step look for the project database
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    for (const char* name : {"A1dom_per", "sparf", "eparf"})
      dm->ParseCommand("inpddf  &OUT=" + std::string(name) + " @PRINT=0 '" + name + ".asc'");
    dm->ParseCommand("extra  &IN=bha &OUT=bha @ECHO=0 'HFLAG=0' 'IF (AU>=2)' 'HFLAG=1' 'END' '' 'GO'");
  }
  ~Demo() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  std::filesystem::path root_;
};

// Nine box texts of a prototype over the demo's extent from Z `z0`, `height` m high, with
// `columns_x` x `columns_y` columns of `levels` cells.
void prototype(int first_box, int columns_x, int columns_y, int levels, double z0, double height) {
  const std::string texts[] = {"960",
                               "1960",
                               base::number_text(z0),
                               base::number_text(600.0 / columns_x),
                               base::number_text(540.0 / columns_y),
                               base::number_text(height / levels),
                               std::to_string(columns_x),
                               std::to_string(columns_y),
                               std::to_string(levels)};
  for (int k = 0; k < 9; ++k) forms::instance<FRM_PROP>().Text1[first_box + k].set_text(texts[k]);
}

// The options every run starts from: reef A1 ticked, no display, volume or waste model.
void start_model_options(bool three_d, int reef_box) {
  forms::instance<FRM_PROP>().load();  // its load sets up the reef boxes
  g_op_code = 1;
  g_batch_flag = kFalse;
  auto& prop = forms::instance<FRM_PROP>();
  for (auto* box : {&prop.Check1, &prop.Check3, &prop.Check4}) box->set_value(forms::vbUnchecked);
  (three_d ? prop.Option4 : prop.Option3).set_value(true);
  forms::instance<frm_reefs>().rcb[reef_box].set_value(forms::vbChecked);
}

// A run that fails ends the benchmark with its reason.
void run_step(Demo& demo, forms::TestDriver& driver, void (*step)(), bool interactive,
              const char* ending = "Complete") {
  if (interactive) driver.expect_message(ending);
  step();
  if (!demo.errors->entries().empty()) throw std::runtime_error(demo.errors->entries().front().description);
  if (!driver.failures().empty()) throw std::runtime_error(driver.failures().front());
  if (!driver.unused_answers().empty()) throw std::runtime_error("no " + driver.unused_answers().front());
}

// 3D: 10 levels of 20 m over Z 1000 to 1200 on 32 x 28, 100 x 90 or 317 x 285 columns (the fill works
// column by column, so the columns make the size).
void StartModel3D(benchmark::State& state) {
  platform::use_standin();
  Demo demo;
  forms::TestDriver driver;  // the forms are set up afresh with it
  g_domain_type = 2;
  start_model_options(true, 13);
  const int columns_x = static_cast<int>(state.range(0));
  const int columns_y = columns_x * 9 / 10;
  prototype(1, columns_x, columns_y, 10, 1000, 200);
  for (auto _ : state) run_step(demo, driver, m_op1_p010, true);
  state.counters["cells"] = 10.0 * columns_x * columns_y;
}
BENCHMARK(StartModel3D)->Arg(32)->Arg(100)->Arg(317)->Iterations(1)->Unit(benchmark::kSecond);

// 2D per domain: one 10 m level at Z 1130 to 1140 of 100 x 90, 333 x 300 or 1000 x 900 columns.
void StartModel2DPerDomain(benchmark::State& state) {
  platform::use_standin();
  Demo demo;
  forms::TestDriver driver;  // the forms are set up afresh with it
  g_domain_type = 1;
  start_model_options(false, 13);
  forms::instance<frm_stm_opt>().Option7.set_value(true);
  const int columns_x = static_cast<int>(state.range(0));
  const int columns_y = columns_x * 9 / 10;
  prototype(1, columns_x, columns_y, 1, 1130, 10);
  for (auto _ : state) run_step(demo, driver, m_op1_p010, true);
  state.counters["cells"] = static_cast<double>(columns_x) * columns_y;
}
BENCHMARK(StartModel2DPerDomain)->Arg(100)->Arg(333)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

// The block-model method of site profile 2 (box 1 is A1, wireframe value 1): 60 x 54 columns of 10 m,
// 3, 31 or 309 levels over Z 1000 to 1200, the chain's levels the same.
void StartModelBlockModelMethod(benchmark::State& state) {
  platform::use_standin();
  Demo demo;
  forms::TestDriver driver;  // the forms are set up afresh with it
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  dm->ParseCommand("extra  &IN=reef_tr &OUT=reef_tr @ECHO=0 'IF (WFVALUE=3)' 'WFVALUE=1' 'END' '' 'GO'");
  g_site_profile = 2;
  g_domain_type = 2;
  start_model_options(true, 1);
  g_batch_flag = kTrue;
  testing_support::load_flag_panel("1000", "1200");
  prototype(1, 60, 54, static_cast<int>(state.range(0)), 1000, 200);
  for (auto _ : state) run_step(demo, driver, m_op1_p010, false);
  state.counters["cells"] = 3240.0 * static_cast<double>(state.range(0));
}
BENCHMARK(StartModelBlockModelMethod)->Arg(3)->Arg(31)->Arg(309)->Iterations(1)->Unit(benchmark::kSecond);

// A proportional model of A1's start model (2 m levels over Z 1000 to 1200) on a prototype of 10
// levels of 20 m (the origins form's boxes from `first_box`), both on 32 x 28, 100 x 90 or 317 x 285
// columns: the step of `code` run once the start model is made.
struct ProportionalModelRun {
  std::int16_t code;
  int first_box;
  void (*step)();
  const char* ending;
};

void proportional_model(benchmark::State& state, const ProportionalModelRun& run) {
  platform::use_standin();
  Demo demo;
  forms::TestDriver driver;  // the forms are set up afresh with it
  g_domain_type = 2;
  start_model_options(true, 13);
  const int columns_x = static_cast<int>(state.range(0));
  const int columns_y = columns_x * 9 / 10;
  prototype(1, columns_x, columns_y, 100, 1000, 200);
  run_step(demo, driver, m_op1_p010, true);
  g_op_code = run.code;
  prototype(run.first_box, columns_x, columns_y, 10, 1000, 200);
  if (run.code == 5) forms::instance<frm_geo_num>().load();  // model 1 only
  for (auto _ : state) run_step(demo, driver, run.step, true, run.ending);
  state.counters["cells"] = 10.0 * columns_x * columns_y;
}

// The grade proportional model on the grade prototype.
void GradeProportionalModel(benchmark::State& state) {
  proportional_model(state, {2, 41, m_op2_p012, "Complete"});
}
BENCHMARK(GradeProportionalModel)->Arg(32)->Arg(100)->Arg(317)->Iterations(1)->Unit(benchmark::kSecond);

// The geological proportional model 1 by regularisation onto the Geo block.
void GeologicalProportionalModel(benchmark::State& state) {
  proportional_model(state, {5, 21, m_op5_p011, "complete"});
}
BENCHMARK(GeologicalProportionalModel)->Arg(32)->Arg(100)->Arg(317)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
