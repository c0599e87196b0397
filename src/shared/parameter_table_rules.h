#pragma once
// What the cells of the parameter tables of the project database accept, field by field, wherever a
// grid edits them (forms::accepts_cells): the search parameters (Spar), the variogram parameters
// (Vgrampar_p, Vgrampar_d), the kriging top cuts (Ktop_cut), the estimation variables (Grade) and
// the densities (SG, Sg_qy, Sg_kelbrun) and the porosity tables (porosity_ruvessa, _tolma, _wendaro:
// code, dissolution and each reef's SG), the domain and dip-domain numbers of their keys among them.
// The text keys (reef, variable) have no rule here: the table's own fields hold them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/box_rule.h"

namespace forms {
class DBGrid;
}

// The rule of `field` of `table` (names compare without regard to case), nullptr when it has none.
const forms::BoxRule* parameter_cell_rule(std::string_view table, std::string_view field);

// The fields that key a row of `table`: reef, domain, dip domain and variable where the table has
// them (the estimation variables of Grade by the variable alone, the densities by their reef,
// Sg_kelbrun by reef, zone and code, a porosity table by material and code); none for another table.
std::vector<std::string> parameter_row_key(std::string_view table);

// A grid of a parameter table, as every window that edits one declares it: each cell by its field's
// rule, and one row per key (keyed_rows.h).
void edits_parameter_rows(forms::DBGrid& grid);
