#pragma once
// "Indirect Log Normal Change of Support": for every ticked reef and domain with a confidence-limit
// file <reef>d<dom>_mp1_<ft>.txt, the proportion and mean grade of each block's selective mining
// units above every cut-off of cur_cutoff.txt, one line per block in <reef>d<dom>_smu_gtc_<ft>.csv;
// the run is logged in smu_gtc_log.txt.
#include <optional>
#include <string>
#include <vector>

#include "postprocessing/lognormal_block.h"

// One line of a confidence-limit file: the 13 items, numbers read, texts kept.
struct LimitLine {
  double xc = 0, yc = 0, zc = 0, z = 0, vk = 0, propgr = 0, vd = 0, m = 0, p = 0, e = 0;
  std::string variable, krig_type;
  double flag = 0;
};

// The line's items; nothing when it does not hold 13 items with numbers where numbers belong.
std::optional<LimitLine> read_limit_line(const std::string& line);

// The output line of a block (without its line end): items 1 to 4, Vk and Vd after scaling with
// PROPGR between them, m, P and E of the limits, the variable and kriging type, Vk and Vd as read,
// then P and G at each cut-off; numbers as items of a text file (" 2 ,").
std::string smu_gtc_row(const LimitLine& block, const SmuGradeTonnage& smu);

// The most cut-offs the step computes with.
inline constexpr int kMaxSmuCutoffs = 15;

void m_change_of_support_p065();
