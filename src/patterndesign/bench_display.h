#pragma once
// The "General" tab's "Apply" of the design form (error 372): the perimeters of the bench in the
// design window (all of them or the planned ones), and the bench's existing blast holes when asked.
class qy_pbh;

void display_bench(qy_pbh& form);
