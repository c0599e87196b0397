#pragma once
// The cells of a block model file as the design window draws them: each record's centre XC, YC, ZC
// and sizes XINC, YINC, ZINC. Records without a centre or without sizes above 0 are left out.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/datamine/designwindow/scene_cuts.h"
#include "platform/datamine/table.h"

namespace platform::dm {

struct ModelCell {
  Cell cell;
  std::size_t row = 0;  // the record of the file
};

// The cells of `model`; `problem` names the placing field the file lacks when there are none.
std::vector<ModelCell> model_cells(const Table& model, std::string& problem);

}  // namespace platform::dm
