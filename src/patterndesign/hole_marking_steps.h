#pragma once
// The marking tools of the design form: the perimeters labelled with their project numbers, the
// points inside a picked string recoloured, the points filtered by colour, and the holes marked with
// colour 53 inclined by a bearing and a dip.
#include <string>

class qy_pbh;

void show_project_numbers(qy_pbh& form);  // 363
void recolour_points(qy_pbh& form);       // 364
void filter_points(qy_pbh& form);         // 365
void show_all_points(qy_pbh& form);       // 999
void incline_marked_holes(qy_pbh& form);  // the frame "Set Angle"

// The three expression commands that incline the holes of _tmpbh1 into _tmpbh4.
struct HoleAngle;
std::string incline_command(const HoleAngle& angle);
