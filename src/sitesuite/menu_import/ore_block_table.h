#pragma once
// "Export Table" of the site suite: the ore blocks of oreblk_per, one row per block (the first point
// of each block's string), written to oreblk_per.csv through the package.

// The file exported. The ore-block form saves its blocks in oreblk_per; the scratch file the shared
// routines reuse would export whatever ran last.
inline constexpr const char* kOreBlockFile = "oreblk_per";

void export_ore_block_table();
