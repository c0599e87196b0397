#pragma once
// "Add Pcode/SG/Dissol" of site profile 1: block models coded by the reef's porosity perimeters. The
// whole model takes PCODE 0 with the SG and DISSOL of the porosity table's first row, the blocks inside
// perimeter j (1 to 5) of <reef>por_per PCODE j with row j + 1, and the parts are added together.
// Operation code 6 rewrites each ticked geological model of each ticked reef with REEF and MODEL;
// operation code 10 (the centroid models) writes cen<xsize>_<reef>_mod and its CSV from _tcen<i>.
// Registered as "m_op6_p"; the table is read through frm_por.Data1.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace forms {
class DataSource;
}

// SG and DISSOL of the six porosity codes 0 to 5 as the commands write them: rows 1 to 6 of the table in
// table order, the reef's column (named like the reef code, without regard to case) and DISSOL. A table
// with fewer than six rows, without the reef's column or DISSOL, or with a value that is not a number,
// raises a runtime error naming what is wrong.
using PorosityRows = std::array<std::pair<std::string, std::string>, 6>;
PorosityRows porosity_rows(const forms::DataSource& table, const std::string& reef);

class StepOutcome;

// The step on the ticked reefs, its end told from the models it coded.
void m_op6_p();
// The coding of the reefs of the boxes given, within the caller's run (the centroid step passes the
// reefs it built and tells its outcome): each model coded is expected of `outcome`, each reef passed
// over is its cause. False when it did not reach its end: no porosity table, or an error reported to
// the error log.
bool add_porosity_codes(const std::vector<std::int16_t>& boxes, StepOutcome& outcome);
