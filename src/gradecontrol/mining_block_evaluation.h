#pragma once
// The ZBL mining-block evaluation and its chip samples, each a registered step routine:
//
// m_frm_zbl_evalmb_p      "Apply" of frm_zbl_evalmb: the ticked perimeter files are checked in
//                         place; then, under operation code 1, the stope evaluation runs; under 2
//                         (the plots) the res_log.csv blocks of the reef become <reef>_planres.csv and
//                         <reef>_actualres.csv (mining_block_results.h), the user imports each into the
//                         package, its BLK_ID becomes PVALUE and it is joined onto its perimeters
//                         (P_<reef>_PER, A_<reef>_PER); the joined perimeters, the reef's
//                         grade-control model, mine_bnd and compall are copied to the installation.
// m_zbl_eval_p058         the stope evaluation: the model's cells outside <reef>_stope_per are kept
//                         as <model>_xstope, the user chooses the variables (frm_sel_var, modal), and
//                         the per-perimeter resource table (m_cal_res_gc_p029) runs for the planned
//                         (g_op_code 1) and the actual (2) perimeters on that model.
// m_zbl_get_sampdata_p059 the chip-sample merge: the files of frm_zbl_data's list appended into
//                         comp_sam with coordinates, lengths in metres, U3O8 and AU grades and the
//                         reef code.
#include <string>

void m_frm_zbl_evalmb_p();
void m_zbl_eval_p058();
void m_zbl_get_sampdata_p059();

// The name of the stope-excluded copy of a grade model.
std::string stope_excluded_model(const std::string& model);
