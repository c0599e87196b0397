#pragma once
// The bench the bench view offers when it opens, so that the person starts on the project's bench
// and not on a level under its ground: the bench the last bench view of the session handed on
// (g_project_area, when it holds a level); otherwise the bench through the middle of the project's
// ground, the topography dtopo_pt between its lowest and highest point, on the bench box's 10 m steps.
// Nothing when neither is known: the box keeps its design value.
#include <optional>
#include <string>

std::optional<std::string> offered_bench();
