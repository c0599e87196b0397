#pragma once
// "Log - Confidence Limits(90%) and Efficiency": for every ticked reef and each of its domains with an
// information-effect file, the blocks of the kriged model inside the domain, each with the
// percentage by which its lognormal lower 90 % limit lies below the estimate and its kriging
// efficiency, in <reef>d<dom>_mp1_<ft>.txt; the run is logged in logconflim_log.txt.
#include <string>

#include "postprocessing/information_effect_file.h"
#include "postprocessing/lognormal_block.h"

// One block as the kriged model lists it.
struct KrigedBlock {
  double xc = 0, yc = 0, zc = 0;
  double estimate = 0;
  double variance = 0;
  double propgr = 0;
};

// The row of a block (without its line end): XC, YC, ZC, the estimate used, the variance as read,
// PROPGR, the dispersion variance, the average grade, P and E in "####0.000000", the variable, the
// kriging type and the flag; numbers as items of a text file (" 2 ,").
std::string confidence_limit_row(const KrigedBlock& block, const InformationEffect& ie,
                                 const ConfidenceBlock& limit);

void confidence_limits_step();
