#pragma once
// Which records of a block-model extract are cells cut to their reef (model_cells.h): the extract read
// once for the parent cell of each record and the volume its cell's records fill, then rewound for the
// table to read it.
#include <istream>
#include <optional>

#include "shared/model_cells.h"

ReefShares extract_reef_shares(std::istream& extract, const std::optional<CellSize>& parent);
