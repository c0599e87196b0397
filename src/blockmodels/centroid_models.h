#pragma once
// "Centroid model": for each ticked reef its model <projcode>_<reef>mod regularised into the cells of
// the start prototype spro<xsize>, kept inside the reef's solid and outside the intrusives (solids
// with WFVALUE 14) as _tcen<i>, then coded by the porosity step into cen<xsize>_<reef>_mod and its
// CSV copy. Registered as "CreateCentroidModels".
#include <optional>
#include <string>

// The start prototype's X cell size (FRM_PROP.Text1(4)) as every centroid name writes it: the number
// in decimal text, "10.0" giving "10"; nothing when the box holds no number.
std::optional<std::string> centroid_x_size();

void CreateCentroidModels();
