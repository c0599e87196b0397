#pragma once
// "Grade and Tonnage Parcels": for every ticked reef and domain with an SMU grade-tonnage file
// <reef>d<dom>_smu_gtc_<ft>.csv, each block's tonnage and mean grade in the classes between the
// cut-offs, one line per block in w<reef>d<dom>_<ft>.csv; the run is logged in log_parcel.txt. The
// proportion model is then imported from these files.
#include <optional>
#include <string>
#include <vector>

#include "postprocessing/parcel_classes.h"

// One line of an SMU grade-tonnage file with N cut-offs: 14 values, then N pairs (P, G).
struct SmuLine {
  double x = 0, y = 0, z_coord = 0, estimate = 0, propgr = 0, lowc = 0, bef = 0;
  std::string variable, krig_type;
  std::vector<float> p, g;
};

// The line's values; nothing when it does not hold exactly 14 + 2N items with numbers where numbers
// belong.
std::optional<SmuLine> read_smu_line(const std::string& line, std::size_t cutoffs);

// The parcels line of a block (without its line end): X, Y, Z, T, z, the two percentages to 2
// decimals, the variable and kriging type, then TPk, GPk for every class; numbers as items of a text
// file (" 2 ,").
std::string parcel_row(const SmuLine& block, const ParcelClasses& classes);

// The most cut-offs the parcels take (15 classes).
inline constexpr int kMaxParcelCutoffs = 14;
// The name under which the import of the proportion model is registered.
inline constexpr const char* kProportionImport = "m_dm_imp_tpgp_p070";

void grade_tonnage_parcels();
