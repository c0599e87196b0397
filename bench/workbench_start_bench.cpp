// The workbench's start beside a plain Qt 6 program's that builds the same main window: from the
// program's start until its main window is drawn and pictured, and the program's end. Each pair runs,
// in turn, oxv logged in by a token with OXV_SCREENSHOT set (it pictures its main window 300 ms after
// it is drawn, then ends) and oxv_bench_plain_main_window (plain_main_window.cpp), which builds the
// same window from the same menu and chart designs with Qt alone, on the same project folder, and
// shows and pictures it the same way. Both wait the same 300 ms: the processor time (cpu_ratio) is the
// figure to read; the wall ratio holds the wait on both sides. Peak memory of each is the resident
// peak from wait4().
//
// The two pictures of the last pair are compared pixel by pixel: they are the same window, drawn alike,
// but for the clock (the status bar's time panel, the last of its panels). The counters give the
// picture's pixels, those that differ, and those that differ outside the clock's panel (0 when the
// yardstick is the workbench's window).
//
// A start is timed only when the build's start-up lists fit it (start_order_check.h).
//
// Arguments: 0 Qt's offscreen platform, 1 the X server of $DISPLAY (Xvfb), skipped without one.
// The workbench needs the demo installation: run scripts/install-demo with this build first, with
// OXV_DRIVES and XDG_DATA_HOME as the benchmark will see them; a login token is made for each run
// (oxv-usermgr token DEMO), outside the time measured. Five sets of ten pairs, in a Release build and
// in the run build (each build's own start-up lists; scripts/run's configuration for build/run):
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DOXV_BUILD_TESTS=OFF
//   cmake --build build/bench --target oxv_bench_workbench_start
//   export OXV_DRIVES=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) && scripts/install-demo build/bench
//   Xvfb :N -screen 0 1600x1000x24 &
//   DISPLAY=:N build/bench/bench/oxv_bench_workbench_start --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "base/drives.h"
#include "child_process.h"
#include "start_order_check.h"

namespace {

// A login token for the demo user, good for one login.
std::string demo_token() {
  FILE* out = ::popen((std::string("'") + USERMGR_PATH + "' token DEMO --hours 1 2>/dev/null").c_str(), "r");
  std::string token;
  char buffer[256];
  while (out && fgets(buffer, sizeof buffer, out)) token += buffer;
  if (out) ::pclose(out);
  while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) token.pop_back();
  return token;
}

// The pictures' pixels, those that differ, and those that differ outside the clock: the status bar's
// last panel, 96 pixels wide (1,440 twips), at the bottom right of the window within the picture's
// 1-pixel border and the status bar's 1-pixel margins, 25 pixels high (375 twips) with them.
struct PictureDifference {
  double pixels = 0, differing = 0, outside_clock = 0;
};
PictureDifference difference(const std::string& ours_png, const std::string& plain_png) {
  const QImage ours(QString::fromStdString(ours_png)), plain(QString::fromStdString(plain_png));
  PictureDifference d;
  d.pixels = static_cast<double>(ours.width()) * ours.height();
  if (ours.size() != plain.size()) {
    d.differing = d.outside_clock = d.pixels;
    return d;
  }
  constexpr int kBorder = 1, kMargin = 1, kPanelWidth = 1440 / 15, kBarHeight = 375 / 15;
  const int clock_right = ours.width() - kBorder - kMargin, clock_left = clock_right - kPanelWidth;
  const int clock_bottom = ours.height() - kBorder - kMargin,
            clock_top = ours.height() - kBorder - kBarHeight;
  for (int y = 0; y < ours.height(); ++y)
    for (int x = 0; x < ours.width(); ++x) {
      if (ours.pixel(x, y) == plain.pixel(x, y)) continue;
      ++d.differing;
      if (x < clock_left || x >= clock_right || y < clock_top || y >= clock_bottom) ++d.outside_clock;
    }
  return d;
}

void BM_WorkbenchStartBesidePlainMainWindow(benchmark::State& state) {
  if (const auto stale = bench_support::stale_start_order_lists(); !stale.empty()) {
    state.SkipWithError(stale.c_str());
    return;
  }
  const bool x_server = state.range(0) == 1;
  if (x_server && !std::getenv("DISPLAY")) {
    state.SkipWithError("no X server: set DISPLAY (Xvfb :N)");
    return;
  }
  if (demo_token().empty()) {
    state.SkipWithError("no demo user: run scripts/install-demo with this build first");
    return;
  }
  ::setenv("QT_QPA_PLATFORM", x_server ? "xcb" : "offscreen", 1);
  const auto folder =
      std::filesystem::temp_directory_path() / ("oxv-start-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto ours_png = (folder / "oxv.png").string(), plain_png = (folder / "plain.png").string();
  // The demo's project, which the workbench opens on.
  const std::string project_path = "C:\\oxvdemo";
  const std::string project_folder = base::resolve(project_path).string();
  const auto workbench_run = [&] {
    std::filesystem::remove(ours_png);
    ::setenv("OXV_LOGIN_TOKEN", demo_token().c_str(), 1);
    ::setenv("OXV_SCREENSHOT", ours_png.c_str(), 1);
    const auto run = bench_support::run_child_process(OXV_PATH, {}, "oxv", true);
    ::unsetenv("OXV_LOGIN_TOKEN");
    ::unsetenv("OXV_SCREENSHOT");
    if (!std::filesystem::exists(ours_png)) throw std::runtime_error("oxv pictured no main window");
    return run;
  };
  workbench_run();  // once first, so that both sides find the files they read in the page cache
  bench_support::run_beside(state, "plain", workbench_run, [&] {
    return bench_support::run_child_process(PLAIN_WINDOW_PATH, {plain_png, project_folder, project_path},
                                            "the plain main window", true);
  });
  const auto pictures = difference(ours_png, plain_png);
  state.counters["pixels"] = pictures.pixels;
  state.counters["pixels_differing"] = pictures.differing;
  state.counters["pixels_differing_outside_clock"] = pictures.outside_clock;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_WorkbenchStartBesidePlainMainWindow)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("x_server")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
