#pragma once
// The program on the screen: the window system's event loop with the Qt view and dialogs installed.
#include <functional>
#include <string>

namespace qtview {

// Starts the window system, installs the view and the dialogs, runs `start` (which shows the first
// windows) and then the event loop until the program ends: when no form is left or on End.
// With OXV_SCREENSHOT set to a file path, the first window shown (or the first window of the form
// named `screenshot_form`, when one is named) is saved there as PNG and the program ends.
int run_application(int argc, char** argv, const std::function<void()>& start,
                    const std::string& screenshot_form = {});

}  // namespace qtview
