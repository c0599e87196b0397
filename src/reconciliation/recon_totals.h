#pragma once
// The six totals the block reconciliation tables for a set of cells (a model in the mined volume, a
// zone, a grade-control polygon): volume, tonnage and the tonnage-weighted sums of gold, copper,
// sulphur and density, read back from the statistics CSV of VOL, TON, WAUTOT, WCUTOT, WSTOT and
// WDENSITY.
#include <string>

class Procedure;

struct ReconTotals {
  double volume = 0;
  double tonnage = 0;
  double gold = 0;     // WAUTOT: grams
  double copper = 0;   // WCUTOT
  double sulphur = 0;  // WSTOT
  double density = 0;  // WDENSITY

  // A weighted sum over the tonnage, to 2 decimals (an exact half to the even neighbour); only
  // meaningful when the tonnage is above 0.
  double per_tonne(double sum) const;
};

// The totals of a statistics CSV whose records are VOL, TON, WAUTOT, WCUTOT, WSTOT and WDENSITY in this
// order, each giving its TOTAL. A file without records (no cell to total) gives zeros; a file with
// some but not all six records raises "Input past end of file" (62) naming it.
ReconTotals read_totals_in_order(Procedure& p, const std::string& file);

// The totals of a statistics CSV, each record's TOTAL going to the quantity its FIELD names exactly;
// quantities without a record stay 0.
ReconTotals read_totals_by_field(Procedure& p, const std::string& file);
