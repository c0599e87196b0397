#pragma once
// What the cells of the parameter tables of the project database accept, field by field, wherever a
// grid edits them (forms::accepts_cells): the search parameters (Spar), the variogram parameters
// (Vgrampar_p, Vgrampar_d), the kriging top cuts (Ktop_cut) and the densities (SG, Sg_qy,
// Sg_kelbrun), the domain and dip-domain numbers of their keys among them. The text keys (reef,
// variable) have no rule here: the table's own fields hold them.
#include <string_view>

#include "platform/forms/box_rule.h"

// The rule of `field` of `table` (names compare without regard to case), nullptr when it has none.
const forms::BoxRule* parameter_cell_rule(std::string_view table, std::string_view field);
