#include "platform/datamine/geostatistics/fitting_window.h"

#include <utility>

namespace platform::dm {

namespace {

FittingWindow& installed_window() {
  static FittingWindow window;
  return window;
}

}  // namespace

void set_fitting_window(FittingWindow window) {
  installed_window() = std::move(window);
}

bool fitting_window_installed() {
  return static_cast<bool>(installed_window());
}

std::optional<bool> open_fitting_window(VariogramFitting& fitting) {
  const auto& window = installed_window();
  if (!window) return std::nullopt;
  return window(fitting);
}

}  // namespace platform::dm
