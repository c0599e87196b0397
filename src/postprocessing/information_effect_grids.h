#pragma once
// The grids of the information-effect run against the reef they are for: the reef's solid within the
// domain's information-effect perimeter. The model the package kriges (infostm, on the prototype
// sproinfo over the perimeter) holds only what of the reef lies in its prototype; the dummy data grid
// (sprodum) drills only the reef under its columns. What a grid leaves out is told with the boxes of
// the post-processing panel that move it. An information effect no block gave is told as missing.
#include <optional>
#include <string>

#include "shared/reef_coverage.h"

// What the reef comes to against a grid: the message when the grid leaves part of it out or the check
// could not be made, and whether it leaves all of it out.
struct GridCover {
  std::optional<std::string> left_out;
  bool holds_none = false;
};

// The reef of box `wfvalue` in <pfx>reef_tr / `points` within the records of DOM `dom` of
// <reef>info_per, against the grid `box` of the grid named `made`: the information-effect model's
// (`dummy` false) or the dummy data grid's. A check that cannot be made (a file that cannot be read,
// no triangle of the WFVALUE, no perimeter of the domain) is told as such.
GridCover information_effect_grid_cover(const std::string& reef, double dom, double wfvalue,
                                        const std::string& triangles, const std::string& points,
                                        const PrototypeBox& box, bool dummy);

// "reef A1 domain 1 has no information effect: none of the 0 blocks of infostm ...": the kriging gave
// no variance to average. `blocks` is the number of blocks of the kriged model (NRECORDS).
std::string missing_information_effect(const std::string& reef, const std::string& dom, double blocks,
                                       const std::string& model);

// The prompt for the dispersion variance: the question, and when the value worked out is below 0
// what that means and what the result takes.
std::string dispersion_prompt(double dispersion);
