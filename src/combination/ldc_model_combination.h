#pragma once
// The LDC model combination (operation code 71 of the block-model operations, which no control
// stores yet): for each ticked reef the LDC block files ldc_<reef>_d<dom> of its hard domains are
// placed on the grade prototype sprogr, merged, put onto the geological prototype sprogeo and added
// into the geological model <reef>_pgeom, giving rr_<reef>mod_<ft> with TP1..TP7 rescaled to the
// geological proportion. Every reef's statistics go to log_gg_LDC.txt.
//
// A reef without domains or with a block file missing is left out (named in the log and at the
// end); a cut-off list of other than six grades is refused before anything is sent.

inline constexpr const char* kLdcCombination = "m_op7_ldc_p083";

void m_op7_ldc_p083();
