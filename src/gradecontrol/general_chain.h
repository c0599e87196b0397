#pragma once
// The estimation chain of the general grade-control window (frm_gc's "Geostatistical Options"
// "Apply") and its one-step compositing run ("Create Composite File"). The chain runs the ticked
// steps of other subsystems through the registry of steps, each from the operation code, batch flag
// and rotated flag the chain defines for it:
//   1 rotate the data (batch clear)           6 geological model (never the short-term code 62)
//   2 start models (11, batch clear)          7 combine geological and grade models (30)
//   3 grade start models (2), local means      8 the rotation forms shown for rotating back (23)
//   4 variogram models (batch set)             9 combine the reefs (batch set)
//   5 kriging (never 62)
class frm_gc;

void run_general_chain(frm_gc& form);
void create_composite_file(frm_gc& form);
