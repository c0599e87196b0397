#pragma once
// The figures of one ore block measured in the grade-control model: the package's totals of the
// block's cells (the TOTAL, FIELD lines of _tstats.csv), the volume-weighted means formed from them,
// the texts the ore-block form shows and the block's material type. Pure: no package, no form.
#include <optional>
#include <string>
#include <string_view>

// The nine totals over the block's cells: VOL and TON, and each W-field, the field times the cell
// volume (WAU = sum of AUTOT x VOL, ...).
struct OreBlockTotals {
  double vol = 0, ton = 0, wau = 0, wcu = 0, ws = 0, wsg = 0, wnsr = 0, wfetot = 0, wmcode = 0;
};

// What reading _tstats.csv gave: the totals, or why they cannot be used.
struct OreBlockTotalsRead {
  std::optional<OreBlockTotals> totals;
  std::string refusal;
};

// Reads the extract: a header line, then one "TOTAL,FIELD" line per statistic, at most ten lines.
// Field names are compared exactly (case counts); when a name stands twice the later line stands.
// Every one of the nine statistics must be there: a missing one is refused, named, rather than
// reported with a made-up value.
OreBlockTotalsRead read_ore_block_totals(std::string_view extract);

// The rounding of the form's boxes: the largest multiple of `step` (1, 0.01, 0.001) not above the
// value, with a hair of tolerance so that a value held just below a multiple in binary (0.29 held
// as 0.28999...) keeps it: floor(x / step + 1e-6) x step.
double floor_to_step(double value, double step);

// The material type of a block from its unrounded means (M = the mean MCODE rounded down):
//   M 4:     NSR 8.32 or above "OM", above 4 "WP", else "W";
//   not 4:   AUTOT 0.9 or above "OHL", 0.5 or above "OLL", else "WOX".
// A mean exactly at a limit joins the band above it.
std::string ore_material_type(double mean_mcode, double mean_nsr, double mean_autot);

// The means and the texts of the form's boxes.
struct OreBlockValues {
  bool has_cells = false;  // VOL above 0; without cells every mean counts as 0
  double sg = 0, autot = 0, cutot = 0, stot = 0, nsr = 0, fetot = 0, mcode = 0;
  std::string volume_text, density_text, tonnes_text;                   // plain form
  std::string autot_text, cutot_text, stot_text, nsr_text, fetot_text;  // plain form
  std::string mcode_text;                                               // signed form, to 0.001 (" 4.5")
  std::string material_type;
};
OreBlockValues ore_block_values(const OreBlockTotals& totals);

// The area of the block's string as the Area box shows it, in m2 to the hundredth as the other boxes
// show their figures: the plain form, rounded down (148.238661382651 -> "148.23").
std::string area_text(double area);
