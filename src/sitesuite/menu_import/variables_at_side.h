#pragma once
// The estimation-variable panel beside the suite's panels, where the steps that read the variables
// want it: ticking such a step shows it, and so does a chain that finds no variable chosen (a build
// without the panel says so).
void show_variables_at_side();
