#pragma once
// The zones the block reconciliation tables: the zone perimeters of REEF_PER (field REEF) and, for
// block model 2, the model's own ZONEM codes.
#include <array>

struct ReconZone {
  const char* code;        // REEF value in REEF_PER: "OX"
  const char* lower;       // in file names: "ox"
  const char* flag_field;  // the flag of the zone's perimeters in _tmpper
  const char* zonem;       // the selection of model 2's cells of the zone
};

// OX, MX, SS and HY in table order. Zone HY of model 2 is ZONEM 400 or 425: two selections, either of
// which takes a cell.
inline constexpr std::array<ReconZone, 4> kReconZones = {{
    {"OX", "ox", "XCOL", "{ZONEM=470}"},
    {"MX", "mx", "XCOLOUR", "{ZONEM=460}"},
    {"SS", "ss", "XCOLOUR", "{ZONEM=450}"},
    {"HY", "hy", "XCOLOUR", "{ZONEM=400}{ZONEM=425}"},
}};
