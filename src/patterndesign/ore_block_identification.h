#pragma once
// Naming a new ore block by where it lies: the one string of colour 1 or below in the design window
// (the new perimeter; the others are erased) is written to _tmpper, and its centre gives the block's
// Id, the cell of a 200 m by 200 m grid over the site: its column digits followed at once by its row
// digits (column 12, row 7 give "127"). The Project No is one more than the number of ore blocks
// (distinct OBID) of oreblk_per in that cell on the bench of the bench view. The bench, the Id and the
// Project No go into the ore-block form's boxes.
//
// It reads oreblk_per in a layout with the fields LEVEL, CR (the cell) and OBID (the block within
// the cell), which "Save String" does not write. Nothing in the workflow calls it.
#include <string>

class qy_oreblk1;

// The site origin of the grid: the site's origin of the block-model origins form, from which every
// block's X and Y origin starts.
double ore_block_grid_easting();
double ore_block_grid_northing();

// The Id of the cell holding (x, y).
std::string ore_block_cell(double x, double y);

void identify_new_ore_block(qy_oreblk1& form);
