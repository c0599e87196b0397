#pragma once
// What "Save String" of the ore-block form stores: the boxes it reads, what two of them accept and
// the attribute command that gives the picked block string its values.
#include <string>

#include "platform/forms/box_rule.h"

struct OreBlockBoxes {
  std::string bench, id, project, material_type, area, volume, density, tonnes, autot, cutot, stot;
};

// What Id and Project No hold: one to four letters or digits (the fields hold four characters).
const forms::BoxRule& short_code_rule();
// What MType holds: one of the material types W, OM, WP, OHL, OLL and WOX.
const forms::BoxRule& material_type_rule();

// The extra command of _tmpstr into _tmp1, the box texts as they stand, Id, Project No and MType in
// double quotes, and the string's own number `pvalue` (no two blocks of the file may share one). Only
// for boxes whose rules hold.
std::string ore_block_save_command(const OreBlockBoxes& boxes, double pvalue);
