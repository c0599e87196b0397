#pragma once
// prop_orig_defaults.txt, the project's block-model prototype settings: eight lines of nine items,
// one line per prototype block in the order Start unrotated, Start rotated, Geo unrotated, Geo
// rotated, Grade unrotated, Grade rotated, Global Mean unrotated, Global Mean rotated; the items of a
// block are X, Y and Z origin, X, Y and Z cell size, and the numbers of cells in X, Y and Z.
//
// Written item by item in print zones of 14 columns (each item but the last padded with blanks to
// the start of a later zone, at least one blank), CR LF at each line end. Read back line by line, the
// items of a line split at commas and at runs of blanks.
#include <array>
#include <string>
#include <vector>

#include "platform/forms/box_rule.h"
#include "shared/settings_file.h"

inline constexpr const char* kPrototypeSettingsFile = "prop_orig_defaults.txt";
inline constexpr int kPrototypeBlocks = 8;
inline constexpr int kPrototypeFields = 9;

using PrototypeTexts = std::array<std::string, kPrototypeFields>;
using PrototypeValues = std::array<double, kPrototypeFields>;

inline constexpr SettingsFile kPrototypeSettings{kPrototypeSettingsFile, "Select Block Model Origins"};
// "Start Unrotated" .. "Global Mean Rotated": how a message names block n (0..7).
std::string prototype_block_name(int block);
// The design value of field k (0..8) of block n: a site's origin, then cell sizes and numbers of cells;
// the start model, a seam model, has one cell in Z.
std::string prototype_design_text(int block, int field);
// What field k (0..8) accepts, in the form's boxes and in the file: origins are coordinates, then
// cell sizes and numbers of cells (box_rules.h).
const forms::BoxRule& prototype_rule(int field);

// Writes the blocks (each item the text as given) to `path`, replacing the file.
void write_prototype_settings(const std::string& path, const std::vector<PrototypeTexts>& blocks);

// Reads the blocks of `path`, line n block n: as many as the file holds, at most eight. A line that
// does not hold nine items each of which its field's rule accepts is set aside alone: its block takes
// its design values, and the person is told the file, the line, why and the form (settings_file.h).
// An empty file is told and gives no block. Raises 53 when the file cannot be opened. `refused`, when
// given, is set to whether anything was told.
std::vector<PrototypeValues> read_prototype_settings(const std::string& path, bool* refused = nullptr);

// Whether the blocks are the placeholder file an earlier version wrote when the file was missing
// (every box its own number: 1..9, 11..19, ..., 71..79), which holds no prototype at all.
bool placeholder_settings(const std::vector<PrototypeValues>& blocks);
