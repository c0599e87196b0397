#include "dataprep/dataprep_steps.h"

#include "dataprep/borehole_reef_adjustment.h"
#include "dataprep/compositing.h"
#include "dataprep/deflection_composites.h"
#include "dataprep/fault_block_wireframes.h"
#include "dataprep/reef_solid_selection.h"
#include "dataprep/rotation.h"
#include "shell/step_registry.h"

void register_dataprep_steps() {
  shell::register_step_routine("m_compdh_p001", [] { m_compdh_p001(); });
  // Its one caller, the full-reef compositing, writes compdd.
  shell::register_step_routine("m_orig_defl_p003", [] { m_orig_defl_p003("dd"); });
  // Confirmed on frm_ok after "Select Data" chose the reef solids.
  shell::register_step_routine("m_select_bh_within_wf_p095", [] { m_select_bh_within_wf_p095(); });
  // Confirmed on frm_ok after "Adjust boreholes to Reef Surface".
  shell::register_step_routine("m_bh_adjust_reef_p061", [] { m_bh_adjust_reef_p061(); });
  // The fault-block reef tools of the Tools and Calculate menus.
  shell::register_step_routine("m_sdw_p093", [] { m_sdw_p093(); });
  shell::register_step_routine("m_sdwireframe_p094", [] { m_sdwireframe_p094(); });
  shell::register_step_routine("m_sd_addfb_p091", [] { m_sd_addfb_p091(); });
  shell::register_step_routine("m_sd_isopach_p092", [] { m_sd_isopach_p092(); });
  // Step "1) Rotate Data" of the grade-control chain.
  shell::register_step_routine("m_rotate_data_p047", [] { m_rotate_data_p047(); });
  // Step "8) Rotate Back data" of that chain in rotated space.
  shell::register_step_routine("rotate_back_final_models", [] { rotate_back_final_models(); });
}

namespace {
const bool registered = (register_dataprep_steps(), true);
}
