#pragma once
// The editing tools of the design form: strings shrunk or expanded, the points kept inside or outside
// a picked string, a string turned into points, all points erased, and the point and hole layouts
// saved and loaded again.
class qy_pbh;

void shrink_string(qy_pbh& form);        // 353
void expand_string(qy_pbh& form);        // 354
void keep_points_inside(qy_pbh& form);   // 355
void keep_points_outside(qy_pbh& form);  // 356
void string_to_points(qy_pbh& form);     // 357
void erase_all_points(qy_pbh& form);     // 374
void save_point_layout(qy_pbh& form);    // 370
void load_point_layout(qy_pbh& form);    // 373
void save_hole_layout(qy_pbh& form);     // 368
void load_hole_layout(qy_pbh& form);     // 369
