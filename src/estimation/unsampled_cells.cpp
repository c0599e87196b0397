#include "estimation/unsampled_cells.h"

#include <optional>

#include "platform/datamine/table.h"

void UnsampledCells::add(const std::string& estimated, const std::string& variable, int domain) {
  for_each_cell(estimated, {"SK", "GM_" + variable}, [&](const CellKey& key, const CellValue& value) {
    const double carried = fill_ == Fill::GlobalMean ? value(1) : kEstimateFloor;
    cells_.count(
        variable, key,
        platform::dm::is_absent(value(0)) ? std::optional(GlobalMeanCell{domain, carried}) : std::nullopt);
  });
}

std::vector<std::string> UnsampledCells::texts(const std::string& reef) const {
  // Cells left unestimated are no "cells estimated": they are counted among the cells kriged.
  const char* counted = fill_ == Fill::GlobalMean ? "cells estimated" : "cells kriged";
  return cells_.texts(reef, counted, [this](const std::string& variable) {
    const std::string fields = variable + "OK and " + variable + "SK";
    return fill_ == Fill::GlobalMean
               ? "had no sample in any search volume and carry their domain's global mean as " + fields
               : "had no sample in any search volume and were left unestimated: they carry the floor "
                 "of 0.01 as " +
                     fields;
  });
}
