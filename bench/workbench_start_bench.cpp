// The workbench's start beside a plain Qt 6 program's that builds the same main window: from the
// program's start until its main window is drawn and pictured, and the program's end. Each pair runs,
// in turn, oxv logged in by a token with OXV_SCREENSHOT set (it pictures its main window 300 ms after
// it is drawn, then ends) and oxv_bench_plain_main_window (plain_main_window.cpp), which builds the
// same window from the same menu and chart designs with Qt alone, on the same project folder, and
// shows and pictures it the same way. Both wait the same 300 ms: the processor time (cpu_ratio) is the
// figure to read; the wall ratio holds the wait on both sides. Peak memory of each is the resident
// peak from wait4().
//
// Arguments: 0 Qt's offscreen platform, 1 the X server of $DISPLAY (Xvfb), skipped without one.
// The workbench needs the demo installation: run scripts/install-demo with this build first, with
// OXV_DRIVES and XDG_DATA_HOME as the benchmark will see them; a login token is made for each run
// (oxv-usermgr token DEMO), outside the time measured.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/drives.h"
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

void BM_WorkbenchStartBesidePlainMainWindow(benchmark::State& state) {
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
