#pragma once
// The tables of the walks over the entry points, one per part of the main window, so that a test can
// see that together they cover every enabled button and menu item.
#include <vector>

#include "entrypoints/entry_points.h"

namespace entry_points {

// The workflow buttons in the order of the workflow, with the Model Output and Resource Reporting menus
// and the Reports the steps fill, then the same estimation in rotated space.
std::vector<EntryPoint> workflow_walk();
// The Tools menu, after the steps whose files the tools read.
std::vector<EntryPoint> tools_walk();
// File, Defaults, View, Help, Tables and the variogram model table of the Reports menu.
std::vector<EntryPoint> other_menus_walk();
// The items that end the session on purpose.
std::vector<EntryPoint> session_ends();

}  // namespace entry_points
