#pragma once
// The estimation chain of the general grade-control window (frm_gc's "Geostatistical Options"
// "Apply") and its one-step compositing run ("Create Composite File"). The chain runs the ticked
// steps of other subsystems through the registry of steps, each from the operation code, batch flag
// and rotated flag the chain defines for it:
//   1 rotate the data (batch clear)            6 geological model (batch set, never the code 62)
//   2 start models (11, batch clear)           7 combine geological and grade models (30, batch set)
//   3 grade start models (2), local means       8 the chain's final models brought back to real
//     (batch set)                                coordinates (23, batch set)
//   4 variogram models (batch set)             9 combine the reefs (batch set)
//   5 kriging (batch set, never 62)
// Every step starts in the space "Rotated space" chose when the run began (rotated or not), whatever
// another form was left on; in rotated space the models 9) combines are those 8) brought back.
// A step run with the batch flag clear reads a person's forms and ends by closing the step's windows;
// the steps in the middle of the chain run with it set, so that they leave the window, the reef and
// variable ticks to the steps after them.
class frm_gc;

void run_general_chain(frm_gc& form);
void create_composite_file(frm_gc& form);
