#pragma once
// "Adjust boreholes to Reef Surface": one sample point of every hole, as a two-point string, draped
// onto a reef surface per ticked reef. Holes dipping down (B0 above 0.0001) go onto the reef's top
// surface ect_t, holes dipping up (B0 below 0) onto its bottom surface ect_b; the draped strings of
// each reef and direction are kept as _tperdtm_<reef>_d and _tperdtm_<reef>_u, with the original
// coordinates in XPT, YPT, ZPT. Registered as "m_bh_adjust_reef_p061", the confirmation form's step
// for operation code 7.
#include <string>
#include <vector>

// The surfaces a direction's holes are draped onto and the file the draped strings are kept in.
struct ReefDrape {
  std::string selection_file;  // _tmpd or _tmpu
  std::string triangles, points;
  std::string kept;
};

// Down-dipping holes first, then up-dipping ones.
std::vector<ReefDrape> reef_drapes(const std::string& reef);

void m_bh_adjust_reef_p061();
