#pragma once
// Registers the routines of post-processing with the registry of steps, so that the panel's buttons
// reach them by name.
void register_postprocessing_steps();
