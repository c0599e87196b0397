#include "estimation/unsampled_cells.h"

#include <optional>

#include "platform/datamine/table.h"

void UnsampledCells::add(const std::string& estimated, const std::string& variable, int domain) {
  for_each_cell(estimated, {"SK", "GM_" + variable}, [&](const CellKey& key, const CellValue& value) {
    cells_.count(
        variable, key,
        platform::dm::is_absent(value(0)) ? std::optional(GlobalMeanCell{domain, value(1)}) : std::nullopt);
  });
}

std::vector<std::string> UnsampledCells::texts(const std::string& reef) const {
  return cells_.texts(reef, "cells estimated", [](const std::string& variable) {
    return "had no sample in any search volume and carry their domain's global mean as " + variable +
           "OK and " + variable + "SK";
  });
}
