#pragma once
// The second stage of the block reconciliation: each named block model re-blocked onto the
// reconciliation prototype (<model>x), its cells in the mined volume (_tmod<i>) with volume, tonnage
// and metal, its density checked, and its totals in the mined volume, in each zone of REEF_PER and,
// for model 2, in each of its ZONEM zones, written to the statistics CSVs the workbook reads.
#include "reconciliation/block_recon_run.h"

class Procedure;
namespace platform {
class DatamineObject;
}

// The statistics command of the six totals of a cell file.
std::string totals_statistics_command(const std::string& cells, const std::string& stats);

// The density question for model file `model`: the cells in the mined volume without a density and
// those of density 0 or below.
std::string density_question(const std::string& model, double missing, double zero_or_below);

// Runs the stage; false when the user chose not to go on after the density check of a model.
bool total_models_in_mined_volume(Procedure& p, platform::DatamineObject& dm, const BlockReconRun& run,
                                  ReconProgress& progress);
