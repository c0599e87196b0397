#pragma once
// The 2D start model of one reef: the prototype filled inside perimeters instead of wireframes, into
// _tmp1. Either inside the project perimeter as a whole (regular cells, or split and sub-cells), in
// the general grade-control chain (code 11) limited to the reef's grade-control perimeter
// <pfx><reef>_gcpg_per, or inside the reef's domain perimeters <pfx><reef>dom_per one domain at a time,
// the domains' sorted fills added in the order the domain count lists them. Each branch has its own
// fill constants (the regular project-wide fill 1000 m either side of the perimeter, the others 10 m).
#include "blockmodels/start_model_run.h"

ReefFill fill_reef_inside_perimeters(StartModelRun& run);
