#pragma once
// A start is timed only with start-up lists that fit the build (CMakeLists.txt,
// oxv_lay_start_code_together): a list recorded in another build type, or before functions were
// renamed, lays out other code than the start runs, and the figure would measure that instead.
#include <cstdlib>
#include <string>

namespace bench_support {

// Runs scripts/check-start-order on the build the benchmark belongs to (what it finds goes to
// standard error); the reason not to time a start when a list is stale, "" when every list fits.
inline std::string stale_start_order_lists() {
  static const std::string reason = [] {
    const std::string check =
        std::string("'") + OXV_SOURCE_DIR + "/scripts/check-start-order' '" + OXV_BINARY_DIR + "' >&2";
    if (std::system(check.c_str()) == 0) return std::string();
    return std::string(
        "a start-up list does not fit this build: record the lists again "
        "(scripts/record-start-order) before timing a start");
  }();
  return reason;
}

}  // namespace bench_support
