#pragma once
// What "Save String" of the ore-block form stores: the boxes it reads, the checks they must pass and
// the attribute command that gives the picked block string its values.
#include <optional>
#include <string>

struct OreBlockBoxes {
  std::string bench, id, project, material_type, area, volume, density, tonnes, autot, cutot, stot;
};

// Why the boxes cannot be stored, or nothing: the numeric boxes must hold numbers, Id and Project No
// one to four letters or digits (the fields hold four characters), MType one of the material types.
std::optional<std::string> ore_block_refusal(const OreBlockBoxes& boxes);

// The extra command of _tmpstr into _tmp1, the box texts as they stand, Id, Project No and MType in
// double quotes. Only for boxes that ore_block_refusal() passed.
std::string ore_block_save_command(const OreBlockBoxes& boxes);
