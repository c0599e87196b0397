#pragma once
// The routines of data preparation that other steps reach by name through the registry of steps:
// the compositing (the grade-control chains), the composites of original holes and deflections, and
// the selection within reef solids and the boreholes adjusted to the reef surface (frm_ok), and the
// fault-block reef tools (the menus).
// They are registered at start-up; tests that clear the registry register them again.
void register_dataprep_steps();
