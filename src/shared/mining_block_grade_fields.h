#pragma once
// The grade fields of a proportional block model, one of which the person chooses for the mining-block
// resource table to grade its blocks by: the table reads these (beside CW, PROPG and SG) and nothing
// else of the model, and the "Estimation Variables" panel opened for that table offers exactly these, so
// the panel never lists a field the table cannot read, nor the table asks for one the panel does not
// list.
#include <string>
#include <vector>

inline const std::vector<std::string> kMiningBlockGradeFields{"AUOK", "AUSK", "AUI"};
