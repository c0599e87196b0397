#pragma once
// The grade-control and short-term models of the site suite (site profile 6), each a registered step
// routine that the suite's chains call by name; each sets g_step_done to -1 only when it finished, and
// tells the user which model, file or box stopped it.
//
// m_combine_gc_reefs_p018  the zones' final models folded into gc_combined_p / gc_combined_s (short
//                          term, g_op_code 62: st_combined_p / st_combined_s), the site grades AUTOT,
//                          CUTOT, STOT and FETOT weighted by PROPG.
// m_qy_gc_res_p037         gc_combined (st_combined): the combined model completed with the resource
//                          model lucmod10 inside the project perimeter, the level band and the reefs.
// m_qy_output_gcm_p039     mplan_mod_<id>: gc_combined in the level band for mine planning.
// m_qy_st_gc_p044          the cumulative grade-control model added to st_combined_s.
// m_qy_update_gcmod_p046   gc_combined_dil in the level band and the project perimeter added to gc_mod.
#include <string>
#include <vector>

void m_combine_gc_reefs_p018();
void m_qy_gc_res_p037();
void m_qy_output_gcm_p039();
void m_qy_st_gc_p044();
void m_qy_update_gcmod_p046();

// The site grade fields, in the order every command names them.
inline const std::vector<std::string> kSiteGrades{"AUTOT", "CUTOT", "STOT", "FETOT"};

// The models the combination folds (per ticked reef box, in box order) and what it writes.
struct SiteCombination {
  std::vector<std::string> models;      // proportional models
  std::vector<std::string> sub_celled;  // each proportional model's sub-celled model
  std::string output;                   // proportional result
  std::string sub_celled_output;
};
SiteCombination site_combination();
