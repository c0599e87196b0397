#include "postprocessing/information_effect_grids.h"

#include <cmath>

#include "base/text_rules.h"
#include "shared/reef_solid_columns.h"

namespace {

constexpr const char* kPanel = "the post-processing panel (Post Processing Options)";

}  // namespace

GridCover information_effect_grid_cover(const std::string& reef, double dom, double wfvalue,
                                        const std::string& triangles, const std::string& points,
                                        const PrototypeBox& box, bool dummy) {
  ReefSolid solid;
  solid.triangles = triangles;
  solid.points = points;
  solid.wfvalue = wfvalue;
  solid.perimeter = reef + "info_per.dm";
  solid.perimeter_records = {{"DOM", dom}};
  const ReefCheck check = solid_outside(solid, box);
  GridCover cover;
  // The model's plan is the perimeter's and a margin: its Z range and its numbers of cells move it.
  // The dummy grid's holes stand from its origin at its spacing, each through 1500 m.
  const PrototypeBoxes boxes =
      dummy ? PrototypeBoxes{kPanel,
                             {"X Origin", "Y Origin", "Z Origin"},
                             {"Data grid X direction", "Data grid Y direction", ""}}
            : PrototypeBoxes{kPanel,
                             {"", "", "Z Origin"},
                             {"Number of cells in X", "Number of cells in Y", "Number of cells in Z"}};
  const std::string made = dummy ? "The dummy data grid sprodum" : "The information-effect model infostm";
  cover.left_out = reef_check_text(
      {reef, made, "its solid within the information-effect perimeter of domain " + base::number_text(dom)},
      check, box, boxes);
  // A check not made tells nothing of what the grid holds: the run goes on, and says what it lacked.
  cover.holds_none = check.outside && check.outside->left_out() >= check.outside->reef * (1 - 1e-9);
  return cover;
}

std::string missing_information_effect(const std::string& reef, const std::string& dom, double blocks,
                                       const std::string& model) {
  const std::string head = "reef " + reef + " domain " + dom + " has no information effect: ";
  const std::string tail = ", so the kriging gave no variance to average and no value was taken for it";
  if (!(blocks >= 1))
    return head + model + " holds no block (no cell of its grid holds the reef inside the perimeter)" + tail;
  return head + "none of the " + base::grouped_count(static_cast<std::size_t>(std::llround(blocks))) +
         " blocks of " + model + " was estimated (no datum within the search)" + tail;
}

std::string dispersion_prompt(double dispersion) {
  std::string prompt = "Dispersion Variance. Change if required";
  if (dispersion < 0)
    prompt +=
        "\r\rThe value worked out, BVs - BVl - information effect, is below 0: the information effect is "
        "larger than the variance of the SMU blocks within the parent block. A variance below 0 is taken as "
        "0 in the result file.";
  return prompt;
}
