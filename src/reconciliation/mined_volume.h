#pragma once
// The first stage of the block reconciliation: the reconciliation prototype, the mined volume between
// the previous and the current surveyed surface inside the mining footprint, and the grade-control
// polygons that lie in it. Each function sends its commands in the order given and reads back what
// the package wrote.
#include <array>
#include <string>

#include "reconciliation/block_recon_run.h"

class Procedure;
namespace platform {
class DatamineObject;
}

// The prototype sprorecon from the start-model prototype boxes (origin X, Y, Z; cell size X, Y, Z;
// cells in X, Y, Z): X and Y cells halved in size and doubled in number.
std::string recon_prototype_command(const std::array<std::string, 9>& start_prototype);
// The copy of the polygons that lie in the level window: "{ZP>-9.5,ZP<.5}".
std::string level_window_command(double bottom, double top);

void create_recon_prototype(platform::DatamineObject& dm, const std::array<std::string, 9>& start_prototype);
// The two surfaces joined into rec_tr/rec_pt.
void join_surveyed_surfaces(platform::DatamineObject& dm, const BlockReconRun& run);
// The mined-volume model _tseam and its statistics statseam.csv; reads the mined volume and the
// levels of its cells into the run.
void measure_mined_volume(Procedure& p, platform::DatamineObject& dm, BlockReconRun& run);
// The polygons of the footprint in the level window (cgcpg) and their list _tcountid.csv; counts them
// into the run.
void select_grade_control_polygons(Procedure& p, platform::DatamineObject& dm, BlockReconRun& run);
