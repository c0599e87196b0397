#pragma once
// "Create Between" "Apply" (error 358): the points of the design window become hole strings between
// the surfaces the frame's option names, through the hole draping.
class qy_pbh;

void create_holes_between(qy_pbh& form);
