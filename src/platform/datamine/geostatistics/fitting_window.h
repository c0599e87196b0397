#pragma once
// The package's variogram-fitting window, as the running program shows it: varfit opens it on its
// fitting (the experimental points, and as the start the model the model file holds under that
// number, else the model it fitted by itself) and waits while the user edits the model, the
// program's event loop running. The program installs the window when
// it starts (app/main.cpp); dmcmd, batch runs and tests install none, and varfit saves its own fit.
#include <functional>
#include <optional>

#include "platform/datamine/geostatistics/variogram_fitting.h"

namespace platform::dm {

// Shows the fitting until the user saves (true: the fitting holds the model to write) or cancels.
using FittingWindow = std::function<bool(VariogramFitting& fitting)>;

// An empty function removes the window.
void set_fitting_window(FittingWindow window);

bool fitting_window_installed();

// The user's answer, or nothing when no window is installed.
std::optional<bool> open_fitting_window(VariogramFitting& fitting);

}  // namespace platform::dm
