// Data preparation on the demo project grown to 10, 100 and 1000 times its holes (each DD and RC hole
// repeated under a new name, its collar moved east by 700 m per copy, so the copies lie beyond the
// perimeter and the reef solids and every selection still tests every sample): the import once per
// size, then compositing (full-reef DD, RC and combined, and the combined 1 m interval file), and
// Select Data (project perimeter of bha, bhadd and bharc; bha inside the solids of reefs A1 and C).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/drives.h"
#include "dataprep/dataprep_steps.h"
#include "dataprep/frm_comp.h"
#include "dataprep/frm_select.h"
#include "platform/companions.h"
#include "platform/datamine.h"
#include "platform/forms.h"
#include "platform/forms/test_driver.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/frm_ok.h"
#include "support/demo_project.h"
#include "support/step_project.h"

namespace {

const std::filesystem::path kDemo = testing_support::demo_folder();

// The demo's CSV lines with every hole repeated `copies` times: BHID "DD001" becomes "DD001" then
// "DD001001" ...; collar X moved east by 700 m per copy.
void grow(const std::filesystem::path& proj, const char* csv, int copies, bool collar) {
  std::ifstream in(kDemo / csv);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
  std::ofstream out(proj / csv, std::ios::binary);
  for (int copy = 0; copy < copies; ++copy)
    for (const std::string& line : lines) {
      std::istringstream items(line);
      std::string id, x, rest;
      std::getline(items, id, ',');
      std::getline(items, x, ',');
      std::getline(items, rest);
      if (copy > 0) {
        const std::string number = std::to_string(copy);
        id += std::string(3 - number.size(), '0') + number;
        if (collar) x = std::to_string(std::stod(x) + 700.0 * copy);
      }
      out << id << ',' << x << ',' << rest << "\r\n";
    }
}

class GrownDemo {
 public:
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};

  explicit GrownDemo(int copies) {
    root_ = std::filesystem::temp_directory_path() / ("oxv-bench-" + std::to_string(std::random_device{}()));
    const auto proj = root_ / "c" / "proj";
    std::filesystem::create_directories(proj);
    base::set_drives_root(root_);
    for (const char* file : {"resbdyst.asc", "reef_tr.asc", "reef_pt.asc", "topo_tr.asc", "topo_pt.asc"})
      std::filesystem::copy_file(kDemo / file, proj / file);
    for (const char* csv : {"ddcol.csv", "rccol.csv"}) grow(proj, csv, copies, true);
    for (const char* csv : {"ddass.csv", "ddsur.csv", "ddzone.csv", "rcass.csv", "rczone.csv"})
      grow(proj, csv, copies, false);
    open();
    testing_support::main_window();
    forms::TestDriver driver;
    testing_support::run_demo_import(driver);
    for (const char* file : {"bha", "bhadd", "bharc"})
      std::filesystem::copy_file(path(file), path(file, "_imported"));
  }
  ~GrownDemo() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // The sample files as the import left them, before each run.
  void restore() const {
    for (const char* file : {"bha", "bhadd", "bharc"})
      std::filesystem::copy_file(path(file, "_imported"), path(file),
                                 std::filesystem::copy_options::overwrite_existing);
    open();
  }

 private:
  // The file of a project name, found without regard to case (the import writes BHADD.dm).
  static std::filesystem::path path(const std::string& name, const std::string& suffix = "") {
    return base::resolve("C:\\proj\\" + name + suffix + ".dm");
  }
  static void open() {
    reset_shared_state();
    base::ch_dir("C:\\proj");
    g_project_dir = "C:\\proj";
    g_site_profile = 1;
    g_time_delay = 0;
  }
  std::filesystem::path root_;
};

// Each run on the sample files as the import left them: `choose` ticks the form's boxes (untimed),
// `run` presses the button that carries the step out (timed).
void run_step(benchmark::State& state, const std::function<void(forms::TestDriver&)>& choose,
              const std::function<void(forms::TestDriver&)>& run) {
  platform::use_standin();
  GrownDemo demo(static_cast<int>(state.range(0)));
  register_dataprep_steps();
  for (auto _ : state) {
    state.PauseTiming();
    demo.restore();
    forms::TestDriver driver;
    choose(driver);
    state.ResumeTiming();
    run(driver);
  }
  state.counters["holes"] = 32.0 * static_cast<double>(state.range(0));
}

void Compositing(benchmark::State& state) {
  run_step(
      state,
      [](forms::TestDriver& driver) {
        auto& form = forms::instance<frm_comp>();
        form.show();
        for (auto* box :
             {&form.Check2, &form.Check5, &form.Check6, &form.Check9, &form.Check3, &form.Check10})
          box->set_value(forms::vbChecked);
        driver.expect_message("Complete");
      },
      [](forms::TestDriver& driver) { driver.click(forms::instance<frm_comp>().Command2); });
}
BENCHMARK(Compositing)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

void PerimeterSelection(benchmark::State& state) {
  run_step(
      state,
      [](forms::TestDriver&) {
        auto& form = forms::instance<frm_select>();
        form.show();
        for (auto* box : {&form.Check5, &form.Check1[1], &form.Check1[2], &form.Check1[3]})
          box->set_value(forms::vbChecked);
      },
      [](forms::TestDriver& driver) { driver.click(forms::instance<frm_select>().Command5); });
}
BENCHMARK(PerimeterSelection)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

void ReefSolidSelection(benchmark::State& state) {
  run_step(
      state,
      [](forms::TestDriver& driver) {
        auto& form = forms::instance<frm_select>();
        form.show();
        for (auto* box : {&form.Check11, &form.Check12}) box->set_value(forms::vbChecked);
        form.Option1.set_value(true);
        driver.click(form.Command5);
        for (int reef : {13, 25}) forms::instance<frm_reefs>().rcb[reef].set_value(forms::vbChecked);
        driver.expect_message("Complete");
      },
      [](forms::TestDriver& driver) { driver.click(forms::instance<frm_ok>().Command1); });
}
BENCHMARK(ReefSolidSelection)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
