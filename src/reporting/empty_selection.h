#pragma once
// What a resource table says of a model none of whose cells it could count: the perimeter (or the
// part of the start model in it) leaves no cell with tonnage, so the model's table would be all 0.
// The run says so instead of tabling zeros and ending "Complete".
#include <string>

// "no cell of krig_a with tonnage lies inside the perimeter gc_per"
std::string empty_selection_cause(const std::string& model, const std::string& perimeter, bool inside);
