#include "reporting/reporting_steps.h"

#include "reporting/m_cal_res_aublk.h"
#include "reporting/m_cal_res_gp_tp_p030.h"
#include "reporting/mining_block_resources.h"
#include "reporting/per_perimeter_resources.h"
#include "reporting/point_file_exports.h"
#include "reporting/tavrin_blocks.h"
#include "reporting/vek_res_table.h"
#include "reporting/whittle_exports.h"
#include "shell/step_registry.h"

// The forms frm_cutoff, frm_blk_est and the older resource form frm_resrep register themselves with
// the form runtime. frm_resrep is built with its routine m_frm_resrep_p (its "Apply"), which heads the
// log log_resource.txt; no menu item, button or step of the system shows that form.
void register_reporting_steps() {
  // Confirmed on frm_ok for operation code 6, and run by frm_blk_est's "Apply".
  shell::register_step_routine("m_cal_res_aublk", [] { m_cal_res_aublk(); });
  // Run by frm_blk_est's "Apply" for operation code 1 and by "Whittle Output (Above Cut-Off Tonnes)".
  shell::register_step_routine("m_cal_res_gp_tp_p030", [] { m_cal_res_gp_tp_p030(); });
  // The "Model Output" menu's Whittle files.
  shell::register_step_routine("m_whittle_above_prop_p099", [] { m_whittle_above_prop_p099(); });
  shell::register_step_routine("m_whittle_interval_p100", [] { m_whittle_interval_p100(); });
  shell::register_step_routine("m_whittle_proportion_p101", [] { m_whittle_proportion_p101(); });
  // The tables per perimeter of the ZBL mining-block evaluation (its planned and actual runs).
  shell::register_step_routine("m_cal_res_gc_p029", [] { m_cal_res_gc_p029(); });
  // "Calculate Resources for mining blocks" (the confirmation form's code 5).
  shell::register_step_routine("m_cal_res_per_p031", [] { m_cal_res_per_p031(); });
  // The Help menu's "Tav_sel" and "Tav_res".
  shell::register_step_routine("m_tavrin_p076", [] { m_tavrin_p076(); });
  shell::register_step_routine("m_tavrinres_p077", [] { m_tavrinres_p077(); });
  // The Help menu's "Vek Res Table".
  shell::register_step_routine("m_vek_res_p062", [] { m_vek_res_p062(); });
  // The Surpac string file of a contacts CSV (input, output), written by the reef contacts tool.
  shell::register_step_routine_with_texts("m_output_surpac_stringfile_p086",
                                          [](const std::vector<std::string>& files) {
                                            m_output_surpac_stringfile_p086(files.at(0), files.at(1));
                                          });
}

namespace {
const bool registered = (register_reporting_steps(), true);
}  // namespace
