// The workbench's start beside a bare Qt 6 window's: from the program's start until its main window is
// drawn and pictured, and the program's end. Each pair runs, in turn, oxv logged in by a token with
// OXV_SCREENSHOT set (it pictures its main window 300 ms after it is drawn, then ends) and
// oxv_bench_bare_qt_window (bare_qt_window.cpp), which shows and pictures a window the same way. The
// bare window shows the main window's picture (taken in a first run, kept as an uncompressed BMP): the
// PNG of a window full of controls costs more than a blank one's, and both then pay the same for it.
// Both wait the same 300 ms: the processor time (cpu_ratio) is the figure to read; the wall ratio
// holds the wait on both sides. Peak memory of each is the resident peak from wait4().
//
// Arguments: 0 Qt's offscreen platform, 1 the X server of $DISPLAY (Xvfb), skipped without one.
// The workbench needs the demo installation: run scripts/install-demo with this build first, with
// OXV_DRIVES and XDG_DATA_HOME as the benchmark will see them; a login token is made for each run
// (oxv-usermgr token DEMO), outside the time measured.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <string>

#include "child_process.h"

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

void BM_WorkbenchStartBesideBareQtWindow(benchmark::State& state) {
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
  const auto ours_png = (folder / "oxv.png").string(), bare_png = (folder / "bare.png").string(),
             picture = (folder / "main.bmp").string();
  const auto picture_run = [&] {
    ::setenv("OXV_LOGIN_TOKEN", demo_token().c_str(), 1);
    ::setenv("OXV_SCREENSHOT", ours_png.c_str(), 1);
    const auto run = bench_support::run_child_process(OXV_PATH, {}, "oxv", true);
    ::unsetenv("OXV_LOGIN_TOKEN");
    ::unsetenv("OXV_SCREENSHOT");
    if (!std::filesystem::exists(ours_png)) throw std::runtime_error("oxv pictured no main window");
    return run;
  };
  // The main window's picture, for the bare window to show.
  picture_run();
  if (!QImage(QString::fromStdString(ours_png)).save(QString::fromStdString(picture), "BMP")) {
    state.SkipWithError("the main window's picture cannot be kept as BMP");
    return;
  }
  bench_support::run_beside(
      state, "bare",
      [&] {
        std::filesystem::remove(ours_png);
        return picture_run();
      },
      [&] {
        return bench_support::run_child_process(BARE_WINDOW_PATH, {bare_png, picture}, "the bare window",
                                                true);
      });
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_WorkbenchStartBesideBareQtWindow)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("x_server")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
