#pragma once
// The 3D start model of one reef: the wireframe fill, which makes the reef's cells _tmp from its solid
// (domain types 1 and 2: the solid of the reef's wireframe value in <pfx>reef_tr) or from its reef
// perimeter (type 3: the topography fill inside the project perimeter, within 10 m above the reef's
// perimeters), and the surface step, which turns _tmp into _tmp1: the cells below the topography (and
// above the chain's base level in a chain run), or for the short-term chain (code 62) the cells between
// its base and top levels. For site profile 6 the surface step also cuts the reef's waste cells _tmpw
// into _tmp1w, when the fill made any.
#include <optional>
#include <string>

#include "blockmodels/start_model_run.h"

// False when the reef's solids are missing: the user has been told, and the run is to end.
bool fill_reef_from_wireframe(StartModelRun& run);

void cut_reef_at_surface(StartModelRun& run);

// The message when the start prototype leaves out part of the reef's solid inside the project perimeter
// and below the topography (domain types 1 and 2, the wireframe fill of a run outside a chain's level
// band), or when that could not be checked and what was missing; nothing when the prototype takes it
// all in.
std::optional<std::string> solid_left_out_of_start_model(const StartModelRun& run);
