#pragma once
// The row the drill-spacing study appends to opt_drill.csv for each reef and domain, so that runs
// with different data grids can be compared side by side.
#include <array>
#include <optional>
#include <string>

#include "base/clock.h"
#include "postprocessing/information_effect_numbers.h"

// The header line, written only when the file is created.
inline constexpr const char* kOptDrillHeader =
    "date,domain,reef,nugget,sill,fbvs,fbvl,bvs,bvl,infoeff,dispar,avgrade,vgram var,parameter,krigtype,"
    "datagridx,datagridy,datagridz,smux,smuy,smuz,parentcellx,parentcelly,parentcellz,lowc,krigeff,avks,"
    "avok,avlg,RSOK,xdisc,ydisc,zdisc";

struct DrillSpacingRow {
  base::DateTime date;
  double domain = 0;
  std::string reef;
  double nugget = 0, fbvs = 0, fbvl = 0;
  InformationEffectVariances variances;
  std::optional<std::string> typed_effect, typed_dispersion;  // prompt answers, as typed
  double avgrade = 0, vrgrade = 0;
  std::string par, krig_type;
  std::array<std::string, 3> data_grid;  // the boxes' texts with the dummy grid, empty otherwise
  std::array<std::string, 3> smu, parent, discretisation;
  DrillSpacingFigures figures;
  double sk_mean = 0, ok_mean = 0, lg_mean = 0, rsok = 0;
};

// The 33 items (without the line end): the date as mm-dd-yyyy, numbers as number items, texts and
// box texts as they are, lowc and krigeff as "####0.000000".
std::string opt_drill_row(const DrillSpacingRow& r);
