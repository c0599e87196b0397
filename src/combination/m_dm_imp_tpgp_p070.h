#pragma once
// The import of tonnage and grade proportions: for every ticked reef, the parcels files
// w<reef>d<dom>_<ft>.csv of its domains become the proportion model <pfx><reef>_tpgp_<ft> (PROPGR,
// the estimate and TP/GP of every class, on the grade prototype) and the efficiency model
// <pfx><reef>_kce<ft> (the estimate, LOWC and BEF), made proportional as <pfx><reef>_kce_<ft> when
// the block-model origins form is set to 2D. Run by the parcels step after it wrote the files.
#include <optional>
#include <string>
#include <vector>

// One parcels line: X, Y, Z, PROPGR, the estimate, LOWC, BEF, the variable, the kriging type and the
// (TP, GP) pair of every class.
struct ParcelLine {
  double x = 0, y = 0, z = 0, propgr = 0, estimate = 0, lowc = 0, bef = 0;
  std::string variable;
  std::vector<double> classes;  // TP1, GP1, TP2, GP2, ...
};

// Nothing when the line does not hold 9 + 2 * classes items with numbers where numbers belong.
std::optional<ParcelLine> read_parcel_line(const std::string& line, int classes);

void m_dm_imp_tpgp_p070();
