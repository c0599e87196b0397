#pragma once
// "Show Results in Datamine Display Window" and "Display Results in Datamine Display Window": once a
// step has finished, the files it made go into the design window for the person to check, beside what
// the person had loaded there (nothing is unloaded), the view takes them all in and the window comes
// to the front. A file the step did not make this time (absent from the project) is left out.
#include <string>
#include <vector>

#include "platform/datamine.h"

void show_step_results(platform::DatamineObject& dm, const std::vector<std::string>& files);
